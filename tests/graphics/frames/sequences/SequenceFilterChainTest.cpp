/*
 * Checks which image filters CSequence::BuildFilterChain links together for given sequence
 * settings. A chain is a linked list walked from its head through GetNext, so the tests mostly
 * reduce it to a list of filter ids and compare that. With a null argument the build supplies the
 * chain itself; a chain passed in is adjusted and returned. The frame bit depth and the rebuild
 * switch are program-wide, so the tests put them back after use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/String.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/PixelFilters.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFiles.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"

namespace {

// The walk starts behind the head, so the head's own id is left out and a chain without filters
// gives an empty vector. Ids keep chain order, so comparing the vectors checks the order as well.
std::vector<int32_t> IdsOf(const CFrameFilter* head)
{
    std::vector<int32_t> ids;
    for (const CFrameFilter* filter = head->GetNext(); filter; filter = filter->GetNext())
        ids.push_back(filter->GetId());
    return ids;
}

// False has two meanings: the chain has no bit depth filter, or it has one that does not dither.
bool IsDithered(const CFrameFilter* head)
{
    const auto* depth = dynamic_cast<const CFilterChangeBitDepth*>(head->FindFilter(CFrameFilter::kChangeBitDepth));
    return depth && depth->GetDither();
}

} // namespace

TEST(SequenceFilterChain, DefaultChainHoldsTheFiveBuildFilters)
{
    EXPECT_EQ(IdsOf(GetDefaultSequenceFilterChain()), (std::vector<int32_t> {3, 6, 7, 8, 11}));
}

TEST(SequenceFilterChain, FlagsAndBlitTypeAdjustTheChain)
{
    // The expected ids hold for 32 bits only, so the depth is fixed here and the old one put back
    // after the loop.
    const uint32_t oldDepth = GetFrameBitDepth();
    SetFrameBitDepth(32);
    const struct {
        const char* what;
        const char* property;
        const char* value;
        std::vector<int32_t> ids;
        bool dithered = true;
    } cases[] = {
        {"defaults: centred, dithered", nullptr, nullptr, {2, 3, 6, 7, 8, 11}},
        {"no centring", "Center Hot Spot", "0", {3, 6, 7, 8, 11}},
        {"no run-length encoding", "Run Length Encode", "0", {2, 3, 6, 7, 11}},
        {"not blended with black", "Blended With Black", "0", {2, 3, 6, 8, 11}},
        {"no colour-0 crop", "Crop Clor 0", "0", {2, 3, 7, 8, 11}},
        // At 32 bits the black bias brings back its own black-blending removal.
        {"black bias", "Blit Type", "Blend Black Bias", {2, 3, 4, 6, 7, 8, 11}},
        {"amplify light", "Blit Type", "Blend Amplify Light", {2, 3, 5, 6, 8, 11}},
        {"no dithering", "Do Dither", "0", {2, 3, 6, 7, 8, 11}, false},
    };
    for (const auto& c : cases) {
        CSequence sequence;
        sequence.ResetToDefaults();
        if (c.property) {
            // Holds the switch on while the property is set, so that the change does not start a
            // rebuild; it ends with this block, before the chain is built.
            CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
            sequence.SetPropertyFromText(*CSequence::SGetClassInfo()->FindProperty(c.property), CJString(c.value),
                nullptr);
        }
        const CFrameFilter* chain = sequence.BuildFilterChain(nullptr);
        EXPECT_EQ(IdsOf(chain), c.ids) << c.what;
        EXPECT_EQ(IsDithered(chain), c.dithered) << c.what;
    }
    SetFrameBitDepth(oldDepth);
}

TEST(SequenceFilterChain, EightBitAlphaLowersTheDeadAlphaThresholdOfTheGivenChain)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    {
        CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
        sequence.SetPropertyFromText(*CSequence::SGetClassInfo()->FindProperty("Use 8 Bit Alpha"), CJString("1"),
            nullptr);
    }
    CFrameFilter own(CFrameFilter::kHead);
    own.AddFilterById(CFrameFilter::kRemoveDeadAlpha);
    own.AddFilterById(CFrameFilter::kRunLength);
    // The same pointer must come back: the build works on the caller's chain instead of making
    // another.
    ASSERT_EQ(sequence.BuildFilterChain(&own), &own);
    const auto* deadAlpha = dynamic_cast<const CFilterRemoveDeadAlpha*>(own.FindFilter(CFrameFilter::kRemoveDeadAlpha));
    ASSERT_NE(deadAlpha, nullptr);
    EXPECT_EQ(deadAlpha->GetThreshold(), 3u);
    EXPECT_TRUE(own.HasFilter(CFrameFilter::kRunLength));
    // Lowering the threshold to 3 in the caller's chain must not reach the default chain, which
    // keeps its five filters and its threshold of 5.
    EXPECT_EQ(IdsOf(GetDefaultSequenceFilterChain()), (std::vector<int32_t> {3, 6, 7, 8, 11}));
    const auto* fresh
        = dynamic_cast<const CFilterRemoveDeadAlpha*>(GetDefaultSequenceFilterChain()->FindFilter(CFrameFilter::kRemoveDeadAlpha));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetThreshold(), 5u);
}
