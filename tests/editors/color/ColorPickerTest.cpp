// The colour picker in the UI scene: its start, the gradient checked pixel
// by pixel against a double-precision conversion written from the standard
// definition of the hue-saturation-lightness model, the slider's top end,
// drags that leave the field, the target colour's alpha, where the window
// opens, and its golden picture.
#include "ui/support/UiScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "editors/color/ColorPickerWindow.h"
#include "editors/color/HueGradientControl.h"
#include "editors/color/SelectedColorControl.h"
#include "editors/support/ClassicWindowLook.h"
#include "objects/messages/Command.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"

namespace editors_test {
namespace {

// The channels are signed, so that the difference of two of them can go below zero before its
// absolute value is taken.
struct Rgb {
    int r;
    int g;
    int b;
};

// Hue in degrees, saturation and lightness 0..1: chroma C = (1 - |2L - 1|) S,
// H' = H / 60, X = C (1 - |H' mod 2 - 1|), the sector of H' picks the
// order of (C, X, 0), and m = L - C / 2 lifts all three. Each channel
// times 255, truncated.
Rgb StandardHslToRgb(double hue, double saturation, double lightness)
{
    // Hue 120, saturation 1 and lightness 0.25 give a chroma of 0.5, sector 2, a second value of 0
    // and a lift of 0. Green becomes 0.5 * 255 = 127.5, cut to 127, and red and blue stay 0.
    const double chroma = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    double sector = std::fmod(hue / 60.0, 6.0);
    // fmod keeps the sign of its first argument, so a hue of -60 gives -1 and is moved to sector
    // 5. A hue of 360 wraps to 0 and is red again.
    if (sector < 0.0)
        sector += 6.0;
    const double second = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    switch (int(sector)) {
    case 0: r = chroma; g = second; break;
    case 1: r = second; g = chroma; break;
    case 2: g = chroma; b = second; break;
    case 3: g = second; b = chroma; break;
    case 4: r = second; b = chroma; break;
    default: r = chroma; b = second; break;
    }
    const double lift = lightness - chroma / 2.0;
    return { int((r + lift) * 255.0), int((g + lift) * 255.0), int((b + lift) * 255.0) };
}

// Counts into an int owned by the test, which can then read the number without holding on to the
// command. The int has to outlive the command's last run.
class CCountingCommand : public CCommand {
public:
    explicit CCountingCommand(int* count)
        : m_pCount(count)
    {
    }
    void Execute() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class ColorPickerTest : public ui_test::UiSceneTest {
protected:
    // The classic look is put in place before the picker is built and stays for the whole test.
    // The frame run at the end lets the scene process the new window before a test reads from it.
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pLook = std::make_unique<ScopedClassicWindowLook>();
        m_pPicker = new CColorPickerWindow(Screen());
        Screen()->AddChildOnTop(m_pPicker, kPlaceNone);
        RunFrame();
    }
    // The scene goes down first and the look after it, so the look is still in place while the
    // base class tears down.
    void TearDown() override
    {
        UiSceneTest::TearDown();
        m_pLook.reset();
    }

    static std::string Text(const CJStatic* label) { return label->GetTitleText(); }
    static std::string RgbaOf(const CColor& c)
    {
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue())
            + "," + std::to_string(c.GetAlpha());
    }
    // Reads the gradient's own picture in field coordinates and not the screen, so whatever is
    // drawn over the field has no effect. A point outside the picture fails the expectation.
    Rgb GradientPixel(int32_t x, int32_t y)
    {
        CColor color;
        EXPECT_TRUE(m_pPicker->GetGradient()->GetGradient().GetPixelColor(x, y, color));
        return { color.GetRed(), color.GetGreen(), color.GetBlue() };
    }
    // Clicks at a point given relative to the field's top-left corner, wherever the picker has
    // opened.
    void PickAt(int32_t x, int32_t y)
    {
        const CRect& field = m_pPicker->GetGradient()->GetScreenRect();
        Click(field.left + x, field.top + y);
    }

    std::unique_ptr<ScopedClassicWindowLook> m_pLook;
    CColorPickerWindow* m_pPicker = nullptr;
};

TEST_F(ColorPickerTest, AFreshPickerIsGreyWithUnknownValuesAndOpensAtTheRightEdge)
{
    EXPECT_EQ(std::string(m_pPicker->GetTitleText()), "Color");
    EXPECT_EQ(RgbaOf(m_pPicker->GetSwatch()->GetColor()), "127,127,127,255");
    EXPECT_EQ(RgbaOf(m_pPicker->GetColor()), "127,127,127,255");
    EXPECT_EQ(Text(m_pPicker->GetHueLabel()), "??");
    EXPECT_EQ(Text(m_pPicker->GetSaturationLabel()), "??");
    EXPECT_EQ(Text(m_pPicker->GetLightnessLabel()), "??");
    EXPECT_EQ(m_pPicker->GetScreenRect().right, 640);
    EXPECT_EQ(m_pPicker->GetScreenRect().top, 0);
    EXPECT_EQ(m_pPicker->GetLightnessSlider()->GetValue(), 64u);
    EXPECT_EQ(m_pPicker->GetLightnessSlider()->GetWidth(), m_pPicker->GetGradient()->GetWidth());
    EXPECT_EQ(m_pPicker->GetSwatch()->GetWidth(), 20);
    EXPECT_EQ(std::string(m_pPicker->GetGradient()->GetTitleText()), "~CHueGradientControl");
    EXPECT_EQ(m_pPicker->GetGradient()->GetGradient().GetBitDepth(), 32u) << "the screen's depth";

    // The top row has saturation 0, so the chroma is 0 and every channel is the lightness: 0.5 *
    // 255, cut to 127.
    const Rgb corner = GradientPixel(0, 0);
    EXPECT_EQ(corner.r, 127);
    EXPECT_EQ(corner.g, 127);
    EXPECT_EQ(corner.b, 127);
    // Column 0 is hue 0 and row 127 is full saturation. At lightness 0.5 the chroma is then 1 and
    // the lift 0, which gives pure red.
    const Rgb red = GradientPixel(0, 127);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST_F(ColorPickerTest, TheGradientMatchesTheStandardConversionWithinOneLevel)
{
    for (const float lightness : { 0.5f, 0.25f }) {
        m_pPicker->SetLightness(lightness);
        int worst = 0;
        for (int32_t y = 0; y < 128; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                // Dividing by 255 and 127 puts hue 360 on the last column and saturation 1 on the
                // last row, so both ends of each range are compared.
                const Rgb want = StandardHslToRgb(x / 255.0 * 360.0, y / 127.0, lightness);
                const Rgb got = GradientPixel(x, y);
                // Keeps the largest difference of any single channel over the whole field, so one
                // bad pixel is enough to fail the check.
                worst = std::max({ worst, std::abs(got.r - want.r), std::abs(got.g - want.g),
                    std::abs(got.b - want.b) });
            }
        }
        EXPECT_LE(worst, 1) << "lightness " << lightness;
    }
    // Spot checks at lightness 0.25: pure green and blue at full saturation.
    const Rgb green = GradientPixel(85, 127);
    EXPECT_EQ(green.g, 127);
    EXPECT_LE(green.r, 1);
    const Rgb blue = GradientPixel(170, 127);
    EXPECT_EQ(blue.b, 127);
    EXPECT_LE(blue.g, 1);
}

TEST_F(ColorPickerTest, SliderValues127And128BothGiveFullLightness)
{
    CJSlider* slider = m_pPicker->GetLightnessSlider();
    // 127 / 127 is already full lightness, and 128 has to give the same and not a value above 1.
    // At lightness 1 the chroma is 0, so the colour is white at any hue.
    for (const uint32_t value : { 127u, 128u }) {
        slider->SetValue(value, false);
        EXPECT_EQ(Text(m_pPicker->GetLightnessLabel()), "255") << value;
        EXPECT_EQ(m_pPicker->GetGradient()->GetLightness(), 1.0f);
        EXPECT_EQ(RgbaOf(m_pPicker->GetColor()), "255,255,255,255");
    }
    slider->SetValue(32, false);
    // 32 / 127 * 255 is about 64.25, which the label shows as 64. The corner pixel below has no
    // saturation and so shows the same level as grey.
    EXPECT_EQ(Text(m_pPicker->GetLightnessLabel()), "64");
    const Rgb darker = GradientPixel(0, 0);
    EXPECT_EQ(darker.r, int(32.0f / 127.0f * 255.0f));
}

TEST_F(ColorPickerTest, PickingShowsTheValuesAndADragLeavingTheFieldKeepsTheLastPick)
{
    int changes = 0;
    m_pPicker->SetCommand(new CCountingCommand(&changes));
    // The middle of the 256 x 128 field: 128 / 256 * 360 is hue 180, and 64 / 128 * 255 = 127.5 is
    // shown as 127.
    PickAt(128, 64);
    EXPECT_GT(changes, 0) << "each change runs the command";
    EXPECT_EQ(Text(m_pPicker->GetHueLabel()), "180");
    EXPECT_EQ(Text(m_pPicker->GetSaturationLabel()), "127");
    EXPECT_EQ(Text(m_pPicker->GetLightnessLabel()), "??") << "the lightness has not changed";
    const std::string cyan = RgbaOf(m_pPicker->GetSwatch()->GetColor());

    // Pressed inside, dragged out past the right edge, released there.
    const CRect& field = m_pPicker->GetGradient()->GetScreenRect();
    MoveTo(field.left + 250, field.top + 10);
    PressButton();
    RunFrame();
    // Taken while the button is still down, as the state to be kept. The check that follows shows
    // that the press itself did pick a new colour.
    const std::string atRightEdge = RgbaOf(m_pPicker->GetSwatch()->GetColor());
    EXPECT_NE(atRightEdge, cyan);
    const std::string hue = Text(m_pPicker->GetHueLabel());
    const std::string saturation = Text(m_pPicker->GetSaturationLabel());
    // The pointer first leaves past the right edge only, then past the bottom as well. A frame is
    // run after each move, so that each position is processed separately.
    MoveTo(field.right + 30, field.top + 100);
    RunFrame();
    MoveTo(field.right + 40, field.bottom + 20);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(Text(m_pPicker->GetHueLabel()), hue);
    EXPECT_EQ(Text(m_pPicker->GetSaturationLabel()), saturation);
    EXPECT_EQ(RgbaOf(m_pPicker->GetSwatch()->GetColor()), atRightEdge);
}

TEST_F(ColorPickerTest, APickedColourKeepsTheTargetsAlphaAndIsOpaqueWithoutATarget)
{
    // A pick divides by the field's size (127 / 128 saturated), the
    // gradient's pixels by the size less one.
    PickAt(0, 127);
    // The saturation is 127 / 128 = 0.992, so at lightness 0.5 the lift is 0.0039. Red becomes
    // 0.9961 * 255, cut to 254, and the other two channels stay just below 1 and are cut to 0.
    EXPECT_EQ(RgbaOf(m_pPicker->GetSwatch()->GetColor()), "254,0,0,255");
    CColor target(1, 2, 3, 40);
    m_pPicker->SetTargetColor(&target);
    // The top-left corner has saturation 0 and so gives grey. Red, green and blue of the target
    // are replaced while its alpha of 40 stays, and the swatch takes on that alpha too.
    PickAt(0, 0);
    EXPECT_EQ(RgbaOf(target), "127,127,127,40");
    EXPECT_EQ(RgbaOf(m_pPicker->GetSwatch()->GetColor()), "127,127,127,40");
    // The target is a local variable and the picker lives on until TearDown(), so the pointer is
    // taken back before the variable goes away.
    m_pPicker->SetTargetColor(nullptr);
}

TEST_F(ColorPickerTest, GoldenPicture)
{
    // Moves the lightness off its starting value of 64, so the picture shows a number in that
    // label as well.
    m_pPicker->GetLightnessSlider()->SetValue(80, false);
    PickAt(64, 96);
    // Takes the pointer away from the field before the picture is made, and the two frames let the
    // scene settle.
    MoveTo(10, 470);
    RunFrames(2);
    // Saved before the comparison, so the picture is there to look at when the match fails.
    SavePicture("color_picker");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/color_picker"));
}

} // namespace
} // namespace editors_test
