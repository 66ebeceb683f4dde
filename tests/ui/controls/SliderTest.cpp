// The slider: page steps and size, the thumb's place, keys, the wheel and
// drags (also on sliders whose thumb cannot travel, and through pushed SDL
// events), the dimmed state and the drawing of track, groove and thumb.
#include "ui/controls/Slider.h"

#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTrans.h"
#include "ui/input/KeyboardState.h"
#include "ui/support/UiScene.h"
#include "ValueControlSupport.h"

namespace windows_test {
namespace {

class SliderTest : public ValueControlTest {
protected:
    // Fixed font: text height 10, so the thumb is 11 wide; "~CJSlider" is 54
    // pixels, so the slider is 64 x 20 and the thumb travels 53 pixels.
    CJSlider* AddSlider(uint32_t count, int32_t x = 100, int32_t y = 100)
    {
        return Add(new CJSlider(m_pScreen, count, 0), x, y);
    }
    // A left-button drag from one screen x to the next, along y 110.
    void Drag(std::initializer_list<int32_t> xs)
    {
        int32_t last = *xs.begin();
        m_pScreen->OnMouseDown(0, CPoint { last, 110 });
        for (int32_t x : xs) {
            m_pScreen->OnMouseMove(CPoint { x, 110 }, CPoint { x - last, 0 }, nullptr);
            last = x;
        }
        m_pScreen->OnMouseUp(0, CPoint { last, 110 });
    }
};

TEST_F(SliderTest, PageStepAndSizeComeFromTheCountAndTheFont)
{
    struct Case {
        uint32_t count, pageStep, expected;
    };
    for (const Case& c : { Case { 100, 0, 5 }, Case { 5, 0, 1 }, Case { 1, 0, 1 }, Case { 30, 7, 7 } }) {
        CJSlider slider(m_pScreen, c.count, c.pageStep);
        EXPECT_EQ(slider.GetPageStep(), c.expected) << c.count << " " << c.pageStep;
    }
    CJSlider* slider = AddSlider(100);
    EXPECT_EQ(RectText(slider->GetRect()), "100,100,164,120");
    EXPECT_TRUE(slider->IsTabStop());
    EXPECT_TRUE(slider->IsAlwaysFramed());
    EXPECT_STREQ(slider->GetTitleText(), "~CJSlider");
}

TEST_F(SliderTest, ThumbFollowsTheValueAndChangesAreAnnounced)
{
    CJSlider* slider = AddSlider(11);
    struct Case {
        uint32_t value;
        int32_t offset;
    };
    // (53 v + 5) / 10, rounded to the nearest pixel.
    for (const Case& c : { Case { 0, 0 }, Case { 1, 5 }, Case { 5, 27 }, Case { 10, 53 } }) {
        slider->SetValue(c.value, true);
        EXPECT_EQ(slider->GetThumbOffset(), c.offset) << c.value;
    }
    EXPECT_EQ(RectText(slider->GetThumbRect()), "53,0,64,20");
    EXPECT_TRUE(m_pScreen->m_Codes.empty());

    // The previous value comes back; past the end is the last position; an
    // unchanged value is not announced.
    EXPECT_EQ(slider->SetValue(3, false), 10u);
    EXPECT_EQ(slider->SetValue(50, false), 3u);
    EXPECT_EQ(slider->GetValue(), 10u);
    slider->SetValue(10, false);
    EXPECT_EQ(m_pScreen->m_Codes, std::vector<uint32_t>({ kCommandChanged, kCommandChanged }));

    CJSlider* single = AddSlider(1, 100, 200);
    single->SetValue(5, false);
    EXPECT_EQ(single->GetValue(), 0u);
    EXPECT_EQ(single->GetThumbOffset(), 0);
}

TEST_F(SliderTest, KeysAndTheWheelMoveByPages)
{
    CJSlider* slider = AddSlider(100);
    struct Case {
        uint32_t start, key, expected;
    };
    const Case cases[] = {
        { 50, kKeyCommandHome, 0 },
        { 6, kKeyCommandLeft, 1 },
        { 5, kKeyCommandLeft, 0 }, // not above the page step
        { 3, kKeyCommandLeft, 0 },
        { 50, kKeyCommandRight, 55 },
        { 97, kKeyCommandRight, 99 },
        { 3, kKeyCommandEnd, 99 },
    };
    for (const Case& c : cases) {
        slider->SetValue(c.start, true);
        EXPECT_TRUE(m_pScreen->OnKeyDown(c.key)) << c.key;
        EXPECT_EQ(slider->GetValue(), c.expected) << c.start << " key " << c.key;
    }
    EXPECT_FALSE(slider->OnKeyDown(kKeyCommandUp));

    // Below 1 is Left, 1 and above Right.
    slider->SetValue(50, true);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(0, CPoint { 110, 110 }));
    EXPECT_EQ(slider->GetValue(), 45u);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(-3, CPoint { 110, 110 }));
    EXPECT_EQ(slider->GetValue(), 40u);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(2, CPoint { 110, 110 }));
    EXPECT_EQ(slider->GetValue(), 45u);
}

TEST_F(SliderTest, DragPutsTheThumbCentreUnderThePointer)
{
    // 54 positions over 53 pixels of travel: one value per pixel, the thumb
    // centre (5 pixels in) under the pointer.
    CJSlider* slider = AddSlider(54);
    Drag({ 131 });
    EXPECT_EQ(slider->GetValue(), 26u);
    EXPECT_EQ(slider->GetThumbOffset(), 26);
    Drag({ 131, 158, 400 });
    EXPECT_EQ(slider->GetValue(), 53u);
    Drag({ 150, 106, 105, 20 });
    EXPECT_EQ(slider->GetValue(), 0u);
    Drag({ 106 });
    EXPECT_EQ(slider->GetValue(), 1u);
    // A right-button press is no drag.
    EXPECT_FALSE(m_pScreen->OnMouseDown(1, CPoint { 150, 110 }));
    EXPECT_EQ(slider->GetValue(), 1u);
}

TEST_F(SliderTest, ThumbsWithoutRoomToTravelKeepTheirValueWhenDragged)
{
    // Exactly text height + 1 wide, narrower still, and a single position.
    struct Case {
        int32_t width;
        uint32_t count, value;
    };
    for (const Case& c : { Case { 11, 10, 4 }, Case { 6, 10, 7 }, Case { 64, 1, 0 } }) {
        CJSlider* slider = AddSlider(c.count);
        slider->SetWidth(c.width);
        slider->SetValue(c.value, true);
        Drag({ 100, 101, 150, 400 });
        EXPECT_EQ(slider->GetValue(), c.value) << c.width;
        EXPECT_EQ(slider->GetThumbOffset(), 0);
        delete slider;
    }
}

TEST_F(SliderTest, DimmedSliderStillTakesKeysWheelAndDrags)
{
    CJSlider* slider = AddSlider(54);
    slider->SetDimmed(true);
    EXPECT_TRUE(slider->IsTracking());
    EXPECT_TRUE(m_pScreen->OnKeyDown(kKeyCommandEnd));
    EXPECT_EQ(slider->GetValue(), 53u);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(-1, CPoint { 110, 110 }));
    EXPECT_EQ(slider->GetValue(), 50u);
    Drag({ 120 });
    EXPECT_EQ(slider->GetValue(), 15u);
    slider->SetDimmed(false);
    EXPECT_FALSE(slider->IsTracking());
}

TEST_F(SliderTest, TrackGrooveAndThumbAreDrawnWhereTheNumbersSay)
{
    // Slider 64 x 20 at (100, 100), value 0: the track is rows 105..114,
    // sunken with two strong bevel lines (dialog unit 2); the groove is row
    // 110 (black 160) over row 111 (white 48) from x 102; the thumb is
    // x 100..110, raised, framed one pixel out.
    AddSlider(11);
    Draw();
    struct Probe {
        int32_t x, y;
        int expected;
    };
    const int dark = Under(0, 160);
    const int light = Under(255, 48);
    const Probe probes[] = {
        { 140, 104, 200 },   // above the track
        { 140, 105, dark },  // the sunken track's top lines
        { 140, 106, dark },
        { 140, 107, 200 },   // inside the track
        { 140, 110, dark },  // the groove
        { 140, 111, light },
        { 140, 112, 200 },
        { 140, 113, light }, // the track's bottom lines
        { 140, 114, light },
        { 140, 115, 200 },   // below the track
        { 105, 100, light }, // the raised thumb: light top, dark bottom
        { 105, 119, dark },
        { 109, 103, dark },  // its right edge
        { 111, 103, 0 },     // the always-on frame around the thumb (black)
        { 112, 103, 200 },   // right of it
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(Pixel(p.x, p.y).GetRed(), p.expected, 1) << p.x << "," << p.y;
}

TEST_F(SliderTest, DimmedOrDisabledSliderDrawsFadedAndPutsTheLookBack)
{
    CJSlider* slider = AddSlider(11);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "dimmed" : "disabled");
        slider->SetDimmed(kind == 0);
        slider->SetEnabled(kind != 0 ? false : true);
        Draw();
        // Half-alpha bevels: black 80 in the groove, white 24 below it.
        EXPECT_NEAR(Pixel(140, 110).GetRed(), Under(0, 80), 1);
        EXPECT_NEAR(Pixel(140, 111).GetRed(), Under(255, 24), 1);
        EXPECT_NEAR(Pixel(105, 100).GetRed(), Under(255, 24), 1);
        // Everything shared is back as it was.
        const ToolkitState& state = GetToolkitState();
        EXPECT_EQ(state.m_BevelLight.GetAlpha(), 24);
        EXPECT_EQ(state.m_BevelLightStrong.GetAlpha(), 48);
        EXPECT_EQ(state.m_BevelDark.GetAlpha(), 128);
        EXPECT_EQ(state.m_BevelDarkStrong.GetAlpha(), 160);
        EXPECT_FLOAT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
        EXPECT_FLOAT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 1.0f);
    }
}

TEST_F(SliderTest, FocusFrameSurroundsTheThumb)
{
    CJSlider* slider = AddSlider(11);
    slider->SetValue(10, true); // thumb at 53
    SetFocusVisible(true);
    Draw();
    // From (thumb left - 1, top - 1) to (thumb left + 12, bottom + 1), in the
    // screen's colour 3 (red 96).
    EXPECT_EQ(Pixel(152, 99).GetRed(), 96);
    EXPECT_EQ(Pixel(164, 120).GetRed(), 96);
    EXPECT_EQ(Pixel(151, 99).GetRed(), 200);
    EXPECT_NE(Pixel(140, 99).GetRed(), 96);
}

} // namespace
} // namespace windows_test

namespace ui_test {
namespace {

class SliderScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pSlider = new CJSlider(Screen(), 54, 0);
        Place(m_pSlider, { 100, 100, 164, 120 });
        RunFrame();
    }
    CJSlider* m_pSlider = nullptr;
};

TEST_F(SliderScene, DragWheelAndKeysThroughPushedEventsAlsoWhenDimmed)
{
    for (bool dimmed : { false, true }) {
        SCOPED_TRACE(dimmed ? "dimmed" : "plain");
        m_pSlider->SetDimmed(dimmed);
        m_pSlider->SetValue(0, true);
        MoveTo(131, 110);
        PressButton();
        RunFrame();
        EXPECT_EQ(m_pSlider->GetValue(), 26u);
        // Held, the pointer may leave the slider.
        MoveTo(300, 300);
        RunFrame();
        EXPECT_EQ(m_pSlider->GetValue(), 53u);
        ReleaseButton();
        RunFrame();
        MoveTo(120, 110);
        RunFrame();
        EXPECT_EQ(m_pSlider->GetValue(), 53u);

        // Page step 3 (64 / 20).
        Wheel(-1);
        RunFrame();
        EXPECT_EQ(m_pSlider->GetValue(), 50u);
        PressKey(SDL_SCANCODE_HOME);
        EXPECT_EQ(m_pSlider->GetValue(), 0u);
        PressKey(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(m_pSlider->GetValue(), 3u);
    }
    SavePicture("slider_dimmed");
}

} // namespace
} // namespace ui_test
