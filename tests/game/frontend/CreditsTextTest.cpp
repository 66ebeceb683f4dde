// The end-game credits' text: what each kind of line becomes, the scroll at
// 20 pixels a second from the bottom edge, the fades over the top and bottom
// eighths, the two columns of "~" lines, the underlined headings, pictures,
// the first line coming back once the last has left, and files with nothing
// to show. Text is drawn through recording font services with fixed metrics
// (6 pixels a character, line and text height 10, pixel size 12, so a text
// line is 12 high), and the clock is stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "game/frontend/CreditsText.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/Clock.h"
#include "platform/TempFolder.h"
#include "ui/windows/ToolkitFont.h"

namespace {

struct DrawnText {
    std::string text;
    int32_t x;
    int32_t y;
    float opacity;
};

std::vector<DrawnText> g_Drawn;
uint32_t g_Tick = 1000;

uint32_t Tick()
{
    return g_Tick;
}

std::string Narrow(const CJString& text)
{
    std::string out;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        out += char(text.CharAt(i));
    return out;
}

const ToolkitFontServices kRecordingFont = {
    [](CFont*) { return 10; },
    [](CFont*) { return 10; },
    [](CFont*, const CJString& text, int32_t count) {
        const int32_t length = int32_t(text.GetLength());
        return 6 * (count < 0 || count > length ? length : count);
    },
    [](CFont*, CFrameInterface*, int32_t x, int32_t y, const CJString& text) {
        g_Drawn.push_back({ Narrow(text), x, y, CBlitTrans::GetInstance().GetOpacity() });
    },
    [](CFont*) { return 12; },
};

// Any non-null font: the services never look inside it.
CFont* const kFont = reinterpret_cast<CFont*>(&g_Tick);

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 160;
constexpr int32_t kCentre = kWidth / 2;

class CreditsTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        SetToolkitFontServices(&kRecordingFont);
        platform::SetTickSource(&Tick);
        CFrameList& frames = GetFrameList();
        frames.RemoveAll();
        frames.AddEntry(pictures_test::SolidFrame(4, 4, pictures_test::kPlaceholder), "Placeholder");
        frames.AddEntry(pictures_test::SolidFrame(40, 30, CColor(0, 220, 90, 255)), "Logo");
        m_Target.Create(kWidth, kHeight, 32);
        g_Drawn.clear();
    }
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        platform::SetTickSource(nullptr);
        SetToolkitFontServices(nullptr);
        SetFrameBitDepth(m_SavedDepth);
    }

    std::unique_ptr<CCreditsText> Read(const std::string& bytes)
    {
        const std::string path = m_Folder.File("Credits.txt");
        TempFolder::Write(path, bytes);
        return std::make_unique<CCreditsText>(path.c_str(), kFont);
    }
    std::vector<DrawnText> DrawAfter(CCreditsText& text, uint32_t milliseconds)
    {
        g_Tick += milliseconds;
        g_Drawn.clear();
        m_Target.Clear();
        text.Draw(&m_Target);
        return g_Drawn;
    }
    CColor Pixel(int32_t x, int32_t y) const
    {
        CColor color;
        m_Target.GetPixelColor(x, y, color);
        return color;
    }

    TempFolder m_Folder;
    CFrame m_Target;
    uint32_t m_SavedDepth = 32;
};

TEST_F(CreditsTextTest, ReadsTextLinesPicturesAndMissingPicturesSkippingComments)
{
    auto text = Read("// a comment\r\nDrova\r\nFRAME:Logo\r\nFRAME:No Such Picture\r\n//\r\nRole~Name\r\n\r\n");
    ASSERT_EQ(text->GetLineCount(), 5u);
    const struct {
        const char* text;
        bool picture;
        uint32_t height;
    } expected[] = { { "Drova", false, 12 }, { "Logo", true, 30 }, { "No Such Picture", false, 12 },
        { "Role~Name", false, 12 }, { "", false, 12 } };
    for (uint32_t i = 0; i < 5; ++i) {
        const CCreditsLine& line = text->GetLine(i);
        EXPECT_EQ(Narrow(line.m_Text), expected[i].text) << i;
        EXPECT_EQ(line.m_pFrame != nullptr, expected[i].picture) << i;
        EXPECT_EQ(line.m_Height, expected[i].height) << i;
    }
}

TEST_F(CreditsTextTest, ScrollsUpTwentyPixelsASecondFromTheBottomEdge)
{
    auto text = Read("First\nSecond\nThird\n");
    // The first line starts whole at the bottom edge; the others follow
    // below it, 2 pixels apart.
    std::vector<DrawnText> drawn = DrawAfter(*text, 0);
    ASSERT_EQ(drawn.size(), 1u) << "the lines below the edge are not drawn";
    EXPECT_EQ(drawn[0].text, "First");
    EXPECT_EQ(drawn[0].y, kHeight - 12);
    EXPECT_EQ(drawn[0].x, kCentre - 15) << "centred";

    drawn = DrawAfter(*text, 1000);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].y, kHeight - 12 - 20);
    EXPECT_EQ(drawn[1].text, "Second");
    EXPECT_EQ(drawn[1].y, kHeight - 12 - 20 + 14);
    EXPECT_EQ(drawn[2].y, kHeight - 12 - 20 + 28) << "its top at the edge is drawn";
    drawn = DrawAfter(*text, 2500);
    EXPECT_EQ(drawn[0].y, kHeight - 12 - 70);
    drawn = DrawAfter(*text, 30);
    EXPECT_EQ(drawn[0].y, kHeight - 12 - 71) << "rounded to the nearest pixel (70.6 is 71)";
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f) << "the shared mode is put back";
}

TEST_F(CreditsTextTest, LinesFadeInTheTopAndBottomEighths)
{
    // H = 160: eighths of 20 pixels.
    const struct {
        int32_t y, bottom;
        float opacity;
    } cases[] = {
        { 60, 72, 1.0f },     // the middle
        { 20, 32, 1.0f },     // the top eighth's edge
        { 10, 22, 0.5f },     // half way up the top eighth
        { 0, 12, 0.0f },      // at the very top
        { -5, 7, 0.0f },      // partly above: clamped
        { 128, 140, 1.0f },   // bottom at the bottom eighth's edge
        { 133, 145, 0.75f },  // a quarter into it
        { 148, 160, 0.0f },   // at the very bottom
        { 150, 162, 0.0f },   // partly below: clamped
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CreditsLineOpacity(c.y, c.bottom, kHeight), c.opacity) << c.y;

    // Through the drawing: the first line at y 10 after (160 - 12 - 10) /
    // 20 seconds.
    auto text = Read("First\nSecond\n");
    std::vector<DrawnText> drawn = DrawAfter(*text, 6900);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].y, 10);
    EXPECT_FLOAT_EQ(drawn[0].opacity, 0.5f);
    EXPECT_FLOAT_EQ(drawn[1].opacity, 1.0f);
}

TEST_F(CreditsTextTest, TildeLinesMeetAtTheCentreAndHeadingsAreUnderlined)
{
    auto text = Read("Music~Tracker\n~Alone\nA~B~C\n_Red Heading\n+Green\n");
    // 4.7 s: the lines at y 54, 68, 82, 96 and 110, all between the eighths.
    std::vector<DrawnText> drawn = DrawAfter(*text, 4700);
    ASSERT_EQ(drawn.size(), 7u);
    // The role ends at the centre; the name starts there with its "~".
    EXPECT_EQ(drawn[0].text, "Music");
    EXPECT_EQ(drawn[0].x, kCentre - 30);
    EXPECT_EQ(drawn[1].text, "~Tracker");
    EXPECT_EQ(drawn[1].x, kCentre);
    EXPECT_EQ(drawn[0].y, drawn[1].y);
    // A "~" in front splits nothing.
    EXPECT_EQ(drawn[2].text, "~Alone");
    EXPECT_EQ(drawn[2].x, kCentre - 18);
    // Only the first "~" splits.
    EXPECT_EQ(drawn[3].text, "A");
    EXPECT_EQ(drawn[4].text, "~B~C");
    // The marker is not shown; the heading is centred and underlined one
    // pixel below the text height: from cx - w/2 to cx + w/2 + 1.
    EXPECT_EQ(drawn[5].text, "Red Heading");
    EXPECT_EQ(drawn[5].x, kCentre - 33);
    EXPECT_EQ(drawn[6].text, "Green");
    const int32_t redRow = drawn[5].y + 10 + 1;
    for (int32_t x = kCentre - 33; x <= kCentre + 33; ++x)
        EXPECT_EQ(Pixel(x, redRow).GetPixel32(), CColor(156, 0, 0, 255).GetPixel32()) << x;
    EXPECT_EQ(Pixel(kCentre - 34, redRow).GetAlpha(), 0);
    EXPECT_EQ(Pixel(kCentre + 34, redRow).GetAlpha(), 0);
    EXPECT_EQ(Pixel(kCentre, redRow - 1).GetAlpha(), 0);
    EXPECT_EQ(Pixel(kCentre, redRow + 1).GetAlpha(), 0);
    const int32_t greenRow = drawn[6].y + 11;
    EXPECT_EQ(Pixel(kCentre - 15, greenRow).GetPixel32(), CColor(0, 156, 0, 255).GetPixel32());
    EXPECT_EQ(Pixel(kCentre + 15, greenRow).GetPixel32(), CColor(0, 156, 0, 255).GetPixel32());
}

TEST_F(CreditsTextTest, UnderlinesFadeWithTheirLine)
{
    auto text = Read("_Head\n");
    // 0.4 s: y = 160 - 12 - 8 = 140, bottom 152: opacity 1 - 12/20.
    g_Tick += 400;
    m_Target.FillWithColor(CColor(0, 0, 0, 255));
    text->Draw(&m_Target);
    ASSERT_EQ(g_Drawn.size(), 1u);
    EXPECT_FLOAT_EQ(g_Drawn[0].opacity, 0.4f);
    // Red 156 at alpha round(0.4 x 255) = 102 over black: about 62.
    const CColor underline = Pixel(kCentre, 140 + 11);
    EXPECT_NEAR(underline.GetRed(), 62, 1);
    EXPECT_EQ(underline.GetGreen(), 0);
}

TEST_F(CreditsTextTest, PicturesAreCentredOnTheirHotSpot)
{
    auto text = Read("FRAME:Logo\nAfter\n");
    // A picture line is its picture's height: after 4 s its top is at
    // 160 - 30 - 80.
    DrawAfter(*text, 4000);
    EXPECT_EQ(Pixel(kCentre - 20, 50).GetPixel32(), CColor(0, 220, 90, 255).GetPixel32());
    EXPECT_EQ(Pixel(kCentre + 19, 79).GetPixel32(), CColor(0, 220, 90, 255).GetPixel32());
    EXPECT_EQ(Pixel(kCentre - 21, 60).GetAlpha(), 0);
    EXPECT_EQ(Pixel(kCentre + 20, 60).GetAlpha(), 0);
    EXPECT_EQ(Pixel(kCentre, 49).GetAlpha(), 0);
}

TEST_F(CreditsTextTest, TheFirstLineComesBackOnceTheLastHasLeftTheTop)
{
    auto text = Read("One\nTwo\n");
    // The last line's bottom starts 160 - 12 + 14 + 12 = 174 pixels down,
    // so it reaches the top after 174 / 20 = 8.7 s.
    std::vector<DrawnText> drawn = DrawAfter(*text, 8700);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Two");
    EXPECT_EQ(drawn[0].y, -12) << "its bottom at the top edge: still drawn, no restart";
    drawn = DrawAfter(*text, 50);
    EXPECT_TRUE(drawn.empty()) << "gone above: this draw restarts the scroll";
    drawn = DrawAfter(*text, 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "One");
    EXPECT_EQ(drawn[0].y, kHeight - 12) << "whole at the bottom edge at once";
    drawn = DrawAfter(*text, 1000);
    EXPECT_EQ(drawn[0].y, kHeight - 12 - 20);
}

TEST_F(CreditsTextTest, AFileWithNothingToShowDrawsNothingAndNeverRestarts)
{
    for (const char* bytes : { "", "// only\n// comments\n", "//" }) {
        auto text = Read(bytes);
        EXPECT_EQ(text->GetLineCount(), 0u) << bytes;
        const double start = text->GetStartTime();
        EXPECT_TRUE(DrawAfter(*text, 100000).empty());
        EXPECT_EQ(text->GetStartTime(), start);
        EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    }
    CCreditsText missing(m_Folder.File("Missing.txt").c_str(), kFont);
    EXPECT_EQ(missing.GetLineCount(), 0u);
    m_Target.Clear();
    missing.Draw(&m_Target);
    EXPECT_TRUE(g_Drawn.empty());
}

// What is wrong with a credits file that shows nothing is said, naming it; a
// missing one (a build without credits) and one with a line say nothing.
TEST_F(CreditsTextTest, AFileWithNothingToShowIsNamedWithItsFault)
{
    const std::string path = m_Folder.File("Credits.txt");
    struct Case {
        const char* bytes; // null: a folder in the file's place
        const char* reported; // null: nothing said
    };
    const Case cases[] = {
        { "Written by us\n", nullptr },
        { "", "the file is empty" },
        { "// only\n// comments\n", "it holds only comments" },
        { nullptr, "it is a folder, not a file" },
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        if (c.bytes)
            TempFolder::Write(path, c.bytes);
        else
            std::filesystem::create_directory(path);
        testing::internal::CaptureStderr();
        CCreditsText text(path.c_str(), kFont);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.reported) {
            EXPECT_EQ(said, "") << path;
            continue;
        }
        const std::string line = "Error loading file \"" + path + "\": " + c.reported;
        EXPECT_NE(said.find(line), std::string::npos) << said;
    }
    testing::internal::CaptureStderr();
    CCreditsText missing(m_Folder.File("Missing.txt").c_str(), kFont);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
