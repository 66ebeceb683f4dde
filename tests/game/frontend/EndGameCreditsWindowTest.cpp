// The end-game window: as large as the screen with the credits centred over
// the picture (or at the top left without one), the picture drawn upright in
// the middle, input ignored for five seconds and after that closing it and
// returning the game to the menu; and the whole window over the data's font
// and look with a fixture picture and credits, as a golden picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <string>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "game/BuiltDataScene.h"
#include "game/WorldScene.h"
#include "game/frontend/CreditsControl.h"
#include "game/frontend/CreditsText.h"
#include "game/frontend/EndGameCreditsWindow.h"
#include "graphics/frames/FrameList.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/TempFolder.h"

using namespace game_test;

namespace {

std::array<int32_t, 4> Edges(const CRect& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

const CColor kPicture { 30, 60, 110, 255 };

class EndGameCreditsWindowTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        SetDataFolder(".");
        m_Work.Write("Credits.txt", "_Drova\nProgramming~The Team\n\nThanks For Playing\n");
    }

    CEndGameCreditsWindow* OpenedWindow() const
    {
        return dynamic_cast<CEndGameCreditsWindow*>(Screen()->GetFirstChild());
    }
    // Frames until the window has been up for the seconds.
    void RunFor(float seconds)
    {
        for (int frame = 0; frame < int(seconds * 30.0f + 0.5f); ++frame)
            RunFrame();
    }

    // Whether the game went back to the menu.
    int Returns() const { return Game().IsMenuMode() ? 1 : 0; }

    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(EndGameCreditsWindowTest, FillsTheScreenWithTheCreditsCentredOverThePicture)
{
    // 800 x 500: drawn from y = (600 - 500) / 2.
    GetFrameList().AddEntry(pictures_test::SolidFrame(800, 500, kPicture), "CompletedGame");
    OpenEndGameCredits();
    CEndGameCreditsWindow* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsModal());
    EXPECT_EQ(Edges(window->GetRect()), Edges(CRect { 0, 0, 800, 600 }));
    // 320 x 200 dialog units of 2 pixels, 400 high over a picture, centred.
    const CJCreditsControl* control = window->GetCreditsControl();
    EXPECT_FALSE(control->IsFramed());
    EXPECT_EQ(Edges(control->GetRect()), Edges(CRect { 80, 100, 720, 500 }));
    EXPECT_EQ(control->GetText().GetLineCount(), 4u);

    RunFrame();
    EXPECT_EQ(Pixel(10, 50), 0x1E3C6Eu) << "the picture's first row";
    EXPECT_EQ(Pixel(790, 549), 0x1E3C6Eu) << "its last";
    EXPECT_NE(Pixel(10, 49), 0x1E3C6Eu);
    EXPECT_NE(Pixel(10, 550), 0x1E3C6Eu);
}

TEST_F(EndGameCreditsWindowTest, WithoutThePictureTheCreditsKeepTheirPlaceAndSize)
{
    auto* window = new CEndGameCreditsWindow(nullptr, "Credits.txt", "No Such Picture", nullptr);
    Screen()->OpenModal(window, kPlaceCentred);
    EXPECT_EQ(Edges(window->GetRect()), Edges(CRect { 0, 0, 800, 600 }));
    const CRect& control = window->GetCreditsControl()->GetRect();
    EXPECT_EQ(control.GetWidth(), 640);
    EXPECT_EQ(control.GetHeight(), 400);
    EXPECT_LT(control.left, 80) << "at the top left, not centred";
    EXPECT_LT(control.top, 100);
    RunFrame();
}

TEST_F(EndGameCreditsWindowTest, ClicksInTheFirstFiveSecondsDoNotCloseItOneAfterReturnsToTheMenu)
{
    OpenEndGameCredits();
    RunFor(2.0f);
    Click(400, 300);
    Click(20, 20);
    EXPECT_NE(OpenedWindow(), nullptr);
    EXPECT_EQ(Returns(), 0);
    RunFor(3.5f);
    ASSERT_GT(OpenedWindow()->GetSecondsShown(), 5.0f);
    Click(400, 300);
    EXPECT_EQ(OpenedWindow(), nullptr) << "closed";
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr);
    EXPECT_EQ(Returns(), 1) << "back to the menu, once";
    RunFor(0.5f);
    EXPECT_EQ(Returns(), 1);
}

TEST_F(EndGameCreditsWindowTest, KeysInTheFirstFiveSecondsDoNotCloseItOneAfterDoes)
{
    OpenEndGameCredits();
    RunFor(1.0f);
    TypeKey(' ');
    TypeKey('q');
    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_NE(OpenedWindow(), nullptr);
    EXPECT_EQ(Returns(), 0);
    RunFor(4.5f);
    TypeKey(' ');
    EXPECT_EQ(OpenedWindow(), nullptr);
    EXPECT_EQ(Returns(), 1);
}

TEST_F(EndGameCreditsWindowTest, AnEmptyCreditsFileShowsThePictureAlone)
{
    m_Work.Write("Credits.txt", "");
    GetFrameList().AddEntry(pictures_test::SolidFrame(800, 600, kPicture), "CompletedGame");
    OpenEndGameCredits();
    ASSERT_NE(OpenedWindow(), nullptr);
    EXPECT_EQ(OpenedWindow()->GetCreditsControl()->GetText().GetLineCount(), 0u);
    RunFor(20.0f);
    SavePicture("end_credits_empty");
    // Inside the window's frame and below its title.
    for (int32_t y = 40; y < 590; y += 7)
        for (int32_t x = 10; x < 790; x += 7)
            ASSERT_EQ(Pixel(x, y), 0x1E3C6Eu) << x << ", " << y;
}

// Over the data's fonts and window look: a picture and credits of the
// test's own, 17.5 seconds into the scroll, when the lines fill the area
// from its fading top to its fading bottom.
class EndGameCreditsPicture : public BuiltDataScene { };

TEST_F(EndGameCreditsPicture, TheCreditsScrollOverThePicture)
{
    UseDrovaLookForScene();
    GetFrameList().AddEntry(pictures_test::MakeFrame(800, 600,
                                [](int32_t x, int32_t y) {
                                    // A night sky with a few stars over a planet's rim.
                                    const int32_t dx = x - 400, dy = y - 1500;
                                    const int32_t d2 = dx * dx + dy * dy;
                                    if (d2 < 1040 * 1040) {
                                        const uint32_t shade = uint32_t(std::min(40, (1040 * 1040 - d2) / 4000));
                                        return CColor(60 + shade, 40 + shade / 2, 30, 255);
                                    }
                                    if ((uint32_t(x) * 7919u + uint32_t(y) * 104729u) % 1499u == 0)
                                        return CColor(230, 230, 255, 255);
                                    return CColor(uint32_t(8 + y / 40), uint32_t(10 + y / 30), uint32_t(40 + y / 8), 255);
                                }),
        "CompletedGame");
    GetFrameList().AddEntry(pictures_test::MakeFrame(240, 40,
                                [](int32_t x, int32_t y) {
                                    const bool rim = y < 3 || y > 36 || x < 3 || x > 236;
                                    return rim ? CColor(250, 200, 60, 255) : CColor(90, 60, 10, 200);
                                }),
        "Credits Banner");
    TempFolder folder;
    const std::string file = folder.File("Credits.txt");
    TempFolder::Write(file,
        "// The closing credits.\n"
        "FRAME:Credits Banner\n"
        "_Drova\n"
        "\n"
        "+Programming\n"
        "Game Code~The Drova Team\n"
        "Engine~The Drova Team\n"
        "Tools~The Drova Team\n"
        "\n"
        "+Art\n"
        "Ships and Pictures~Drawn in Code\n"
        "Fonts~DejaVu\n"
        "FRAME:No Such Picture\n"
        "\n"
        "+Sound\n"
        "Effects~Synthesised\n"
        "Music~The Tracker\n"
        "\n"
        "_Testing\n"
        "Headless Runs~Every Build\n"
        "\n"
        "~Thanks\n"
        "Thanks For Playing\n"
        "\n"
        "The End\n");
    auto* window = new CEndGameCreditsWindow(nullptr, file.c_str(), "CompletedGame", nullptr);
    Screen()->OpenModal(window, kPlaceCentred);
    AdvanceClock(17500);
    RunFrame();
    SavePicture("end_credits");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "game/end_credits"));
}

} // namespace
