// The preview of a sequence: playing and wrapping, stepping, the frame and
// its markers, and the click that places a frame's coordinate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/frames/sequences/SequenceOfCoordinates.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

// A sequence of count 4 x 4 frames with the hot spot in the top-left
// corner, shade 200 (red 200 when drawn), at framesPerSecond.
std::unique_ptr<CSequence> MakeSequence(uint32_t count, const char* framesPerSecond = "10")
{
    auto sequence = std::make_unique<CSequence>();
    sequence->ResetToDefaults();
    // The rate is given as text, so a test can pass a value such as "3e38". It must follow
    // ResetToDefaults, which would put the default rate back.
    CProperty* rate = CSequence::SGetClassInfo()->FindProperty("Frames Per Second");
    sequence->SetPropertyFromText(*rate, CJString(framesPerSecond), nullptr);
    for (uint32_t i = 0; i < count; ++i)
        sequence->AddFrame(MakeFrame(4, 4));
    return sequence;
}

// Compares exactly and wants a fully opaque pixel. A pixel that GetPixelColor cannot deliver also
// counts as no match, so an EXPECT_FALSE on this function does not tell a different color from an
// unreadable position.
bool HasColor(const CFrame& frame, int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue)
{
    CColor color;
    return frame.GetPixelColor(x, y, color) && color.GetRed() == red && color.GetGreen() == green
           && color.GetBlue() == blue && color.GetAlpha() == 255;
}

// White centre, eight black neighbours.
void ExpectMarkerAt(const CFrame& frame, int32_t x, int32_t y)
{
    EXPECT_TRUE(HasColor(frame, x, y, 255, 255, 255)) << x << "," << y;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (dx || dy) {
                EXPECT_TRUE(HasColor(frame, x + dx, y + dy, 0, 0, 0)) << x + dx << "," << y + dy;
            }
        }
    }
}

TEST(SequenceBrowserItem, ANewItemPlaysFromTheStartWithoutMarkers)
{
    auto sequence = MakeSequence(2);
    // The item is given a plain pointer to the sequence, so the sequence is declared first and is
    // destroyed after the item.
    std::unique_ptr<CSequenceBrowserItem> item(CreateSequenceBrowserItem(sequence.get()));
    EXPECT_EQ(item->GetSequence(), sequence.get());
    EXPECT_TRUE(item->IsPlaying());
    EXPECT_FALSE(item->GetShowHotSpot());
    EXPECT_FALSE(item->GetShowCoordinates());
    EXPECT_EQ(item->GetPosition(), 0.0f);

    CRect rect;
    item->GetRect(rect);
    CRect bounds;
    sequence->GetBounds(bounds);
    EXPECT_EQ(rect.left, bounds.left);
    EXPECT_EQ(rect.right, bounds.right);
    EXPECT_EQ(rect.GetWidth(), 4);
    // rect still holds the 4 wide result from above, so the empty result shows that GetRect writes
    // the rectangle even when there is no sequence.
    CSequenceBrowserItem empty(nullptr);
    empty.GetRect(rect);
    EXPECT_TRUE(rect.IsEmpty());
}

TEST(SequenceBrowserItem, UpdateAdvancesByTheRateAndWrapsAtTheEnd)
{
    // The new position is start + seconds * rate, wrapped by the frame count: 3.5 + 0.5 * 10 =
    // 8.5, and 8.5 - 4 - 4 = 0.5. Near 3e38 neighbouring floats lie far more than 4 apart, so
    // subtracting the count step by step would never get anywhere. In float arithmetic 3e38 * 1e10
    // is infinite and has no remainder at all.
    const struct {
        uint32_t frames;
        const char* rate;
        float start;
        float seconds;
        bool playing;
        float expected;
    } cases[] = {
        {4, "10", 3.5f, 0.5f, true, 0.5f}, // 8.5 less the count twice
        {4, "10", 0.0f, 0.25f, true, 2.5f},
        {4, "10", 1.0f, 0.5f, false, 1.0f}, // paused
        {0, "10", 0.0f, 0.5f, true, 0.0f}, // nothing to wrap around
        {4, "3e38", 1.0f, 1.0f, true, 0.0f}, // far past the end
        {4, "3e38", 1.0f, 1e10f, true, 0.0f}, // past every float
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate << " from " << c.start);
        auto sequence = MakeSequence(c.frames, c.rate);
        CSequenceBrowserItem item(sequence.get());
        item.SetPosition(c.start);
        if (!c.playing)
            item.Pause();
        item.Update(c.seconds);
        EXPECT_EQ(item.GetPosition(), c.expected);
    }
}

TEST(SequenceBrowserItem, StepsMoveWholeFramesAndWrapAtBothEnds)
{
    // A step first drops the fraction, then moves by one and wraps: 2.9 back is 2 - 1 = 1, 0.7
    // back is 0 - 1, which wraps to 3, and 3.0 on is 4, which wraps to 0. Without frames the
    // position stays 0.
    const struct {
        uint32_t frames;
        float start;
        bool forward;
        float expected;
    } cases[] = {
        {4, 0.7f, false, 3.0f},
        {4, 3.0f, true, 0.0f},
        {4, 1.5f, true, 2.0f},
        {4, 2.9f, false, 1.0f},
        {0, 0.0f, false, 0.0f},
        {0, 0.0f, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames from " << c.start << (c.forward ? " on" : " back"));
        auto sequence = MakeSequence(c.frames);
        CSequenceBrowserItem item(sequence.get());
        item.Pause();
        item.SetPosition(c.start);
        if (c.forward)
            item.NextFrame();
        else
            item.PreviousFrame();
        EXPECT_EQ(item.GetPosition(), c.expected);
    }
}

TEST(SequenceBrowserItem, DrawPutsTheFrameThenTheHotSpotAndCoordinateMarkers)
{
    auto sequence = MakeSequence(3);
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(sequence.get());
    // Two entries for three frames: frame 1 gets a coordinate and frame 2 is left without one for
    // the last part of the test.
    ASSERT_TRUE(coordinates->GrowTo(2));
    coordinates->SetAt(1, CPoint {10, 6});
    CSequenceBrowserItem item(sequence.get());
    item.Pause();
    // Position 1.6 shows frame 1, since the fraction is dropped.
    item.SetPosition(1.6f);

    CFrame plain;
    plain.Create(32, 32, 32);
    // Drawn at (8, 8), the 4 x 4 frame covers 8 to 11 both ways, and the coordinate (10, 6) falls
    // on (18, 14), outside the frame.
    item.Draw(&plain, CPoint {8, 8});
    EXPECT_TRUE(HasColor(plain, 8, 8, 200, 55, 40)); // the frame, no marker
    EXPECT_TRUE(HasColor(plain, 11, 11, 200, 55, 40));
    EXPECT_FALSE(HasColor(plain, 18, 14, 255, 255, 255));

    CFrame marked;
    marked.Create(32, 32, 32);
    item.SetShowHotSpot(true);
    item.SetShowCoordinates(true);
    item.Draw(&marked, CPoint {8, 8});
    ExpectMarkerAt(marked, 8, 8);
    EXPECT_TRUE(HasColor(marked, 11, 11, 200, 55, 40));
    ExpectMarkerAt(marked, 18, 14);

    // Frame 2 has no coordinate yet: only the hot spot.
    CFrame lastFrame;
    lastFrame.Create(32, 32, 32);
    item.NextFrame();
    item.Draw(&lastFrame, CPoint {8, 8});
    ExpectMarkerAt(lastFrame, 8, 8);
    EXPECT_FALSE(HasColor(lastFrame, 18, 14, 255, 255, 255));
}

TEST(SequenceBrowserItem, AClickOnAPausedFrameSetsItsCoordinate)
{
    auto sequence = MakeSequence(3);
    CSequenceBrowserItem item(sequence.get());
    item.SetShowCoordinates(true);
    item.Pause();
    item.SetPosition(2.0f);
    // The click lands on frame 2 while no coordinate has been set, so the list has to grow to
    // three entries, and the ones before it read as 0.
    ASSERT_TRUE(item.OnMouseDown(0, CPoint {5, -2}));
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(sequence.get());
    ASSERT_EQ(coordinates->GetCount(), 3u);
    EXPECT_EQ(coordinates->GetAt(0).x, 0);
    EXPECT_EQ(coordinates->GetAt(1).y, 0);
    EXPECT_EQ(coordinates->GetAt(2).x, 5);
    EXPECT_EQ(coordinates->GetAt(2).y, -2);
}

TEST(SequenceBrowserItem, OtherClicksChangeNothing)
{
    // Each case breaks one of the conditions a click must meet and keeps the others: coordinates
    // shown, paused, button 0, a position inside the frames. A case that broke two would not show
    // which one refused the click.
    const struct {
        const char* why;
        bool showCoordinates;
        bool playing;
        uint32_t button;
        float position;
    } cases[] = {
        {"coordinates hidden", false, false, 0, 1.0f},
        {"playing", true, true, 0, 1.0f},
        {"right button", true, false, 1, 1.0f},
        {"past the frames", true, false, 0, 7.0f},
        {"before the frames", true, false, 0, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto sequence = MakeSequence(3);
        CSequenceBrowserItem item(sequence.get());
        item.SetShowCoordinates(c.showCoordinates);
        if (!c.playing)
            item.Pause();
        item.SetPosition(c.position);
        EXPECT_FALSE(item.OnMouseDown(c.button, CPoint {5, -2}));
        // Read straight from the property, where the list may be null. A null list and an empty
        // one both mean that the click stored nothing.
        CObject* list = GetSequenceCoordinatesProperty().GetDynamicPointer(*sequence);
        EXPECT_TRUE(!list || static_cast<CSequenceOfCoordinates*>(list)->GetCount() == 0);
    }
    CSequenceBrowserItem nothing(nullptr);
    nothing.SetShowCoordinates(true);
    nothing.Pause();
    EXPECT_FALSE(nothing.OnMouseDown(0, CPoint {5, -2}));
}

} // namespace
