/*
 * Tests a single CSequence: its default settings, the choice of a frame by time or by position,
 * bounds, offsets, change callbacks, text and binary form, and drawing. Settings are mostly
 * changed through SetProperty, the same text route that a settings file uses, while ReadText and
 * TextOf run whole bodies through memory streams. Time comes from g_tick once ReadTestTick is
 * installed as the tick source, and CCountingSequence counts changes in g_changes. Both counters
 * are globals shared by the tests, so a test sets them before relying on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/Clock.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

uint32_t g_tick = 0;
// Installed as the platform's tick source, so a test picks the time by writing g_tick and does not
// have to wait.
uint32_t ReadTestTick()
{
    return g_tick;
}

// Counts the change callbacks instead of saving and rebuilding.
uint32_t g_changes = 0;
void CountChange(CSequence*)
{
    ++g_changes;
}

// The sequence asks this virtual method what to call after a change, so overriding it is enough to
// keep saving and rebuilding out of the test.
class CCountingSequence : public CSequence {
public:
    ChangeCallback GetChangeCallback() const override { return &CountChange; }
};

void SetProperty(CSequence& sequence, const char* name, const char* text)
{
    CProperty* property = CSequence::SGetClassInfo()->FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    sequence.SetPropertyFromText(*property, CJString(text), nullptr);
}

// The bytes are copied out with their explicit size before the stream goes out of scope, since the
// buffer is reached only through the stream.
std::string TextOf(CSequence& sequence)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    sequence.WriteText(stream, true);
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

void ReadText(CSequence& sequence, const std::string& text)
{
    auto* data = static_cast<uint8_t*>(std::malloc(text.size()));
    std::memcpy(data, text.data(), text.size());
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(data, uint32_t(text.size()), true), kFileRead);
    // Reading sets properties one by one, and each could start a rebuild; the switch stays on
    // until the function returns.
    CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
    ASSERT_TRUE(sequence.ReadTextBody(stream));
}

// Ten frames, each 4 x 4 at its own place.
void AddTenFrames(CSequence& sequence)
{
    for (int16_t i = 0; i < 10; ++i)
        sequence.AddFrame(MakeFrame(4, 4, int16_t(i * 10), 0));
}

} // namespace

TEST(Sequence, DefaultsAreTheTableValuesAndTheFrameCountIsNeverWritten)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    // 55 is 32 + 16 + 4 + 2 + 1, so every flag up to 32 is on by default except the one worth 8.
    EXPECT_EQ(sequence.GetFlags(), 55u);
    EXPECT_FLOAT_EQ(sequence.GetFramesPerSecond(), 15.0f);
    EXPECT_EQ(sequence.GetJpegQuality(), 80u);
    EXPECT_EQ(sequence.GetBlitTypeIndex(), CBlitTypeList::GetInstance().Find("Transparent Mask", -1));
    EXPECT_TRUE(sequence.GetMipMapForNativeVersion());

    // Gives the sequence a frame count of 1, so that the missing count in the text is not merely
    // the result of an empty sequence.
    sequence.AddFrame(MakeFrame(2, 2));
    const std::string text = TextOf(sequence);
    EXPECT_NE(text.find("Crop Clor 0="), std::string::npos) << text;
    EXPECT_NE(text.find("JPEG Quality 2=80"), std::string::npos) << text;
    // The frame count property has an empty name, so its line would begin with "=", either
    // directly or after a tab of indentation.
    EXPECT_EQ(text.find("\n="), std::string::npos) << text;
    EXPECT_EQ(text.find("\t="), std::string::npos) << text;
}

// The frame is tick x rate / 1000, rounded to the nearest whole number and wrapped at the frame
// count.
TEST(Sequence, CurrentFrameFollowsTheShared24BitTick)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    platform::SetTickSource(&ReadTestTick);
    EXPECT_EQ(sequence.GetCurrentFrame(), nullptr);
    AddTenFrames(sequence);
    const struct {
        uint32_t tick;
        uint32_t frame;
    } cases[] = {
        {200, 3},                   // 200 x 15 / 1000 = 3.0
        {666, 0},                   // 9.99 rounds to 10, modulo 10
        {0x1000000u + 200, 3},      // only the low 24 bits count
        {0, 0},
    };
    for (const auto& c : cases) {
        g_tick = c.tick;
        EXPECT_EQ(sequence.GetCurrentFrame(), sequence.GetFrame(c.frame)) << c.tick;
    }
    // With a rate that is not a number no particular frame is expected, only that one is still
    // returned.
    SetProperty(sequence, "Frames Per Second", "nan");
    g_tick = 200;
    EXPECT_NE(sequence.GetCurrentFrame(), nullptr);
    // The tick source is global, so it is taken out again and later tests do not run on g_tick.
    platform::SetTickSource(nullptr);
}

TEST(Sequence, PositionsMapOntoFramesWithNegativeIndicesGivingTheLast)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    EXPECT_EQ(sequence.GetFrameAtPosition(0.5f), nullptr);
    AddTenFrames(sequence);
    const struct {
        float position;
        uint32_t frame;
    } cases[] = {
        {1.0f, 9}, {0.95f, 9}, {0.5f, 5}, {-0.5f, 9}, {-0.05f, 0}, {0.0f, 0}, {1e30f, 9},
        {std::numeric_limits<float>::quiet_NaN(), 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sequence.GetFrameAtPosition(c.position), sequence.GetFrame(c.frame)) << c.position;
}

TEST(Sequence, FramesAndBoundsAreLookedUpSafely)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    CRect bounds;
    // Without frames the bounds are inverted, with left above right, so that the first frame's
    // edges replace them by plain minimum and maximum. Left has its own start value of 99999.
    sequence.RecalculateBounds();
    sequence.GetBounds(bounds);
    EXPECT_EQ(bounds.left, 99999);
    EXPECT_EQ(bounds.top, 999999);
    EXPECT_EQ(bounds.right, -999999);
    EXPECT_EQ(bounds.bottom, -999999);

    CFrame* first = MakeFrame(4, 2, -2, -1);
    sequence.AddFrame(first);
    sequence.AddFrame(nullptr);
    sequence.AddFrame(MakeFrame(3, 6, 5, 0));
    // The first frame spans -2 to 2 across and -1 to 1 down, the third 5 to 8 and 0 to 6; together
    // they give -2, -1, 8, 6. The null entry adds nothing to the bounds but counts as a frame.
    sequence.GetBounds(bounds);
    EXPECT_EQ(bounds.left, -2);
    EXPECT_EQ(bounds.top, -1);
    EXPECT_EQ(bounds.right, 8);
    EXPECT_EQ(bounds.bottom, 6);
    EXPECT_EQ(sequence.GetFrameCount(), 3u);
    EXPECT_EQ(sequence.GetFrame(1), nullptr);
    EXPECT_EQ(sequence.GetFrame(3), nullptr);
    CFrame stranger;
    // An unknown frame gives 0, the same as the first frame, so the result does not tell whether
    // the frame belongs to the sequence.
    EXPECT_EQ(sequence.IndexOfFrame(&stranger), 0u);
    EXPECT_EQ(sequence.IndexOfFrame(sequence.GetFrame(2)), 2u);

    // The mipmap flag is handed out with every frame.
    SetProperty(sequence, "Mipmap For Native Version", "0");
    // Set directly on the frame to disagree with the sequence; GetFrame must overwrite it with the
    // sequence's own setting.
    first->SetMipMapForNativeVersion(true);
    EXPECT_FALSE(sequence.GetFrame(0)->GetMipMapForNativeVersion());

    // A count that text claims beyond the frames held reaches no frame.
    ReadText(sequence, "CSequence\r\n{\r\n=40\r\n}\r\n");
    EXPECT_EQ(sequence.GetFrame(20), nullptr);
    EXPECT_EQ(sequence.GetFrameAtPosition(0.5f), nullptr);
    // The new frame is counted on top of the claimed 40, giving 41.
    sequence.AddFrame(MakeFrame(1, 1));
    EXPECT_EQ(sequence.GetFrameCount(), 41u);
}

TEST(Sequence, ACountClaimedByTextIsHeldToWhatASequenceCanHold)
{
    // The binary form writes an entry per counted frame: a claim of billions
    // would take hours to write.
    const struct {
        const char* line;
        uint32_t count;
    } cases[] = {
        {"=40", 40},
        {"=65535", kMaxSequenceFrames},
        {"=65536", kMaxSequenceFrames},
        {"=4000000000", kMaxSequenceFrames},
        {"=-1", kMaxSequenceFrames},
    };
    // Each case gets a new sequence, so no count carries over. The claim of -1 ends at the maximum
    // and not at 0, as a negative number read as unsigned would.
    for (const auto& c : cases) {
        CSequence sequence;
        sequence.ResetToDefaults();
        ReadText(sequence, std::string("CSequence\r\n{\r\n") + c.line + "\r\n}\r\n");
        EXPECT_EQ(sequence.GetFrameCount(), c.count) << c.line;
        CObjectStream binary;
        binary.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
        // The bounds take 16 bytes, so the claim of 40 gives 56 bytes although no frame is held.
        sequence.WriteCustomBinary(binary);
        // The bounds, then one presence byte per entry.
        EXPECT_EQ(binary.GetBuffer()->GetSize(), 16u + c.count) << c.line;
    }
}

// The setting is subtracted from each frame's offset: with X Offset 5, 1 becomes -4 and -3 becomes
// -8. Going back to 0 must restore the exact start values, so a new setting moves frames by its
// difference from the old one.
TEST(Sequence, OffsetsShiftEveryFrameAndComeBackExactlyWithoutAChangeCall)
{
    CCountingSequence sequence;
    sequence.ResetToDefaults();
    sequence.AddFrame(MakeFrame(4, 4, 1, 2));
    sequence.AddFrame(nullptr);
    sequence.AddFrame(MakeFrame(6, 3, -3, 7));
    CRect before;
    sequence.GetBounds(before);
    g_changes = 0;

    SetProperty(sequence, "X Offset", "5");
    EXPECT_EQ(sequence.GetFrame(0)->GetOffsetX(), -4);
    EXPECT_EQ(sequence.GetFrame(2)->GetOffsetX(), -8);
    EXPECT_EQ(sequence.GetFrame(2)->GetOffsetY(), 7);
    CRect moved;
    sequence.GetBounds(moved);
    EXPECT_EQ(moved.left, before.left - 5);
    EXPECT_EQ(moved.right, before.right - 5);
    EXPECT_EQ(moved.top, before.top);

    // X is reset while Y is still shifted, which shows that the two directions do not disturb each
    // other.
    SetProperty(sequence, "Y Offset", "-2");
    SetProperty(sequence, "X Offset", "0");
    SetProperty(sequence, "Y Offset", "0");
    EXPECT_EQ(sequence.GetFrame(0)->GetOffsetX(), 1);
    EXPECT_EQ(sequence.GetFrame(0)->GetOffsetY(), 2);
    EXPECT_EQ(sequence.GetFrame(2)->GetOffsetX(), -3);
    EXPECT_EQ(sequence.GetFrame(2)->GetOffsetY(), 7);
    EXPECT_EQ(g_changes, 0u);
}

TEST(Sequence, OnlyARealChangeOfAFlagQualityOrBlitTypeCallsTheChangeCallback)
{
    CCountingSequence sequence;
    sequence.ResetToDefaults();
    g_changes = 0;
    // The calls column is a running total over all steps and not the count for one step, so the
    // order of the rows matters.
    const struct {
        const char* name;
        const char* value;
        uint32_t calls;
    } steps[] = {
        {"Do Dither", "1", 0},            // already on
        {"Do Dither", "0", 1},
        {"Use 8 Bit Alpha", "0", 1},       // already off
        {"JPEG Quality 2", "80", 1},
        {"JPEG Quality 2", "81", 2},
        {"Blit Type", "Transparent Mask", 2},
        {"Blit Type", "Normal", 3},
        {"Frames Per Second", "20", 3},   // no setter
    };
    for (const auto& step : steps) {
        SetProperty(sequence, step.name, step.value);
        EXPECT_EQ(g_changes, step.calls) << step.name << "=" << step.value;
    }
    // Of all the steps only the dithering one altered a flag, so just that bit is missing from the
    // default 55.
    EXPECT_EQ(sequence.GetFlags(), 55u & ~uint32_t(CSequence::kDoDither));
}

TEST(Sequence, OldFilesSelectBlackBiasAndTheirRetiredNamesAreIgnored)
{
    const int32_t blackBias = CBlitTypeList::GetInstance().Find("Blend Black Bias", -1);
    const int32_t normal = CBlitTypeList::GetInstance().Find("Normal", -1);
    CSequence sequence;
    // Blit Type is read first and the old black bias line then overrides it, whatever the case of
    // its name. The two other old names must neither fail the read nor change a flag.
    ReadText(sequence, "CSequence\r\n{\r\nBlit Type=Normal\r\nload black bias=1\r\nDither=1\r\nQuality2=9\r\n}\r\n");
    EXPECT_EQ(sequence.GetBlitTypeIndex(), blackBias);
    // The same object is read again: Normal replaces the black bias of the first read, and a value
    // of 0 does not select it.
    ReadText(sequence, "CSequence\r\n{\r\nBlit Type=Normal\r\nLoad Black Bias=0\r\n}\r\n");
    EXPECT_EQ(sequence.GetBlitTypeIndex(), normal);
    EXPECT_EQ(sequence.GetFlags(), 55u);
}

// Each draw goes to its own four-pixel column of the target, and one pixel inside the 2 x 2 frame
// is sampled: x = 1, 5, 9 and 13.
TEST(Sequence, DrawingUsesTheSequencesBlitTypeAndSkipsMissingFrames)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    SetProperty(sequence, "Blit Type", "Normal");
    sequence.AddFrame(MakeFrame(2, 2, 0, 0, 200));
    sequence.AddFrame(nullptr);
    sequence.AddFrame(MakeFrame(2, 2, 0, 0, 60));
    CFrame target;
    target.Create(16, 4, 32);
    auto redAt = [&](int32_t x) {
        CColor color;
        EXPECT_TRUE(target.GetPixelColor(x, 1, color));
        return int(color.GetRed());
    };
    sequence.DrawFrame(&target, 0, 0, 0);
    sequence.DrawFrame(&target, 1, 4, 0);
    // Both -1 and 3, the first index past the end, must draw nothing. They share column 8, so a
    // single sample covers both; unlike a negative position, a negative index does not mean the
    // last frame.
    sequence.DrawFrame(&target, -1, 8, 0);
    sequence.DrawFrame(&target, 3, 8, 0);
    sequence.DrawFrameAtPosition(&target, 1.0f, 12, 0);
    EXPECT_EQ(redAt(1), 200);
    EXPECT_EQ(redAt(5), 0);
    EXPECT_EQ(redAt(9), 0);
    EXPECT_EQ(redAt(13), 60);
}
