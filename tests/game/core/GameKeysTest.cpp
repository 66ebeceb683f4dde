// The game's own keys and words under the main loop's pass, over the built
// data: F10's screenshots (one file per press, the first free number, the
// picture as the screen shows it without the performance line), the five
// typed codes with their name on the screen, F6's game editor, and the
// switch that turns the codes and F6 off when a mounted archive holds the
// release's "Credits.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/text/String.h"
#include "game/core/GameEditorHook.h"
#include "game/frontend/GameMessage.h"
#include "game/frontend/OnScreenMessage.h"
#include "game/frontend/RunningGameScene.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/MaceChain.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/TgaFileIO.h"
#include "sound/SoundDevice.h"

namespace game_test {
namespace {

int g_EditorOpened = 0;
// The performance line runs three text lines down, above this row.
constexpr int kPerformanceLineBottom = 110;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class GameKeys : public RunningGameScene {
protected:
    void SetUp() override
    {
        RunningGameScene::SetUp();
        g_EditorOpened = 0;
        m_PreviousOpener = SetGameEditorOpener([] { ++g_EditorOpened; });
        // The message of an earlier test is over.
        COnScreenMessage::Access().Update(60.0f);
    }
    void TearDown() override
    {
        SetGameEditorOpener(m_PreviousOpener);
        Game().SetRealTime(true);
        Game().SetDisplayFps(false);
        RunningGameScene::TearDown();
    }

    // The files of the program folder whose names start "Screen Shot".
    std::vector<std::string> Screenshots() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Program.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Screen Shot", 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string MessageText() const
    {
        const COnScreenMessage& message = COnScreenMessage::Access();
        return message.GetSecondsLeft() > 0.0f ? message.GetText().GetCString() : "";
    }
    // The level's tally run through at once: the next level starts.
    void FinishLevel()
    {
        Game().BeginTally();
        Game().SetTallyTimer(0.0f);
        Game().UpdateTally(0.0f);
    }
    uint32_t UpdatesOfAPass(uint32_t milliseconds)
    {
        const uint32_t before = Game().GetUpdateCount();
        RunGameFrame(milliseconds);
        return Game().GetUpdateCount() - before;
    }

private:
    GameEditorOpener m_PreviousOpener = nullptr;
};

// Pixels of the two pictures that differ by more than 2 levels in a channel.
std::vector<std::pair<int, int>> Differences(const golden::Picture& a, const golden::Picture& b)
{
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.pixels[size_t(y) * size_t(a.width) + size_t(x)];
            const uint32_t q = b.pixels[size_t(y) * size_t(b.width) + size_t(x)];
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 2) {
                    out.emplace_back(x, y);
                    break;
                }
            }
        }
    }
    return out;
}

TEST_F(GameKeys, F10WritesOneScreenshotAPressUnderTheFirstFreeNumber)
{
    Game().ReturnToMenu();
    Game().SetDisplayFps(true);
    MoveTo(600, 450);
    // The performance line shows once the rate meters have seen 30 passes.
    RunGameFrames(35);
    ShowGameMessage(CJString("A message"), 10.0f);

    // Held for six passes: one file.
    KeyDown(SDL_SCANCODE_F10);
    RunGameFrame();
    const golden::Picture shown = PresentedPicture();
    RunGameFrames(5);
    KeyUp(SDL_SCANCODE_F10);
    RunGameFrame();
    ASSERT_EQ(Screenshots(), (std::vector<std::string> { "Screen Shot 00.TGA" }));
    EXPECT_EQ(MessageText(), "Screen Shot 00.TGA");

    // The picture is what the screen showed (the menu screen, the main menu,
    // the message and the pointer), less the performance line.
    const std::string bytes = ReadBytes(m_Program.File("Screen Shot 00.TGA"));
    CFrame shot;
    ASSERT_TRUE(CTGAFileIO::Read(shot, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()),
        "Screen Shot 00.TGA", nullptr, 32));
    ASSERT_EQ(shot.GetWidth(), 800u);
    ASSERT_EQ(shot.GetHeight(), 600u);
    const golden::Picture picture = golden::PictureOfFrame(shot);
    for (uint32_t alpha : { picture.pixels.front() >> 24, picture.pixels.back() >> 24 })
        EXPECT_EQ(alpha, 0xFFu);
    // The two paths round translucent text apart here and there, as the
    // goldens allow (0.5% of the pixels).
    uint32_t inLine = 0, elsewhere = 0;
    for (const auto& [x, y] : Differences(shown, picture))
        ++(y < kPerformanceLineBottom ? inLine : elsewhere);
    EXPECT_GT(inLine, 500u) << "the screen shows the performance line";
    EXPECT_LE(elsewhere, 800u * 600u / 200u);

    // A file made by hand keeps its number and its bytes.
    TempFolder::Write(m_Program.File("Screen Shot 01.TGA"), "made by hand");
    TapKey(SDL_SCANCODE_F10);
    EXPECT_EQ(Screenshots(),
        (std::vector<std::string> { "Screen Shot 00.TGA", "Screen Shot 01.TGA", "Screen Shot 02.TGA" }));
    EXPECT_EQ(ReadBytes(m_Program.File("Screen Shot 01.TGA")), "made by hand");
    EXPECT_EQ(MessageText(), "Screen Shot 02.TGA");
}

TEST_F(GameKeys, MakeAlphaOpaqueFillsTheAlphaOfThirtyTwoBitFramesOnly)
{
    CFrame deep;
    deep.Create(3, 2, 32);
    deep.SetPixel(1, 1, CColor(10, 20, 30, 0));
    CDrovaGame::MakeAlphaOpaque(&deep);
    const golden::Picture picture = golden::PictureOfFrame(deep);
    for (uint32_t pixel : picture.pixels)
        EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ(picture.pixels[4] & 0xFFFFFF, 0x0A141Eu);

    CFrame shallow;
    shallow.Create(3, 2, 16);
    const std::vector<uint8_t> before(shallow.GetPixels(), shallow.GetPixels() + 3 * 2 * 2);
    CDrovaGame::MakeAlphaOpaque(&shallow);
    EXPECT_EQ(std::vector<uint8_t>(shallow.GetPixels(), shallow.GetPixels() + 3 * 2 * 2), before);
    CDrovaGame::MakeAlphaOpaque(nullptr);
}

TEST_F(GameKeys, BigCannonsArmsTheShipAndTheLevelFinishedThenIsNotRecorded)
{
    StartPlaying();
    RunGameFrame();
    std::string before = ReadBytes(StatsFile());
    FinishLevel();
    ASSERT_EQ(Game().GetLevelNumber(), 2u);
    EXPECT_NE(ReadBytes(StatsFile()), before) << "a level finished honestly is recorded";

    Game().StartNewGame(1);
    RunGameFrame();
    CPlayerShip& ship = *Game().GetPlayerShip();
    std::array<uint32_t, 7> guns {};
    for (int32_t gun = 1; gun <= 6; ++gun)
        guns[size_t(gun)] = ship.GetAmmunition(gun);
    const uint32_t mines[2] = { ship.GetMines(0), ship.GetMines(1) };
    before = ReadBytes(StatsFile());
    TypeText("Big Cannons");
    RunGameFrame();
    EXPECT_TRUE(Game().IsCheated());
    EXPECT_EQ(MessageText(), "Big Cannons");
    for (int32_t gun = 1; gun <= 6; ++gun)
        EXPECT_EQ(ship.GetAmmunition(gun), guns[size_t(gun)] + 20) << gun;
    EXPECT_EQ(ship.GetMines(0), mines[0] + 20);
    EXPECT_EQ(ship.GetMines(1), mines[1] + 20);
    FinishLevel();
    ASSERT_EQ(Game().GetLevelNumber(), 2u);
    EXPECT_EQ(ReadBytes(StatsFile()), before);
}

TEST_F(GameKeys, KeepArmoursAndBoltCountAsCheatsAndShowTheirNames)
{
    StartPlaying();
    RunGameFrame();
    Game().GetShip()->m_Health = 40.0f;
    TypeText("keep armours");
    RunGameFrame();
    EXPECT_TRUE(Game().IsCheated());
    EXPECT_EQ(Game().GetShip()->m_Health, 500.0f) << "letter case does not matter";
    EXPECT_EQ(MessageText(), "Keep Armours");

    Game().StartNewGame(1);
    RunGameFrame();
    EXPECT_FALSE(Game().IsCheated());
    const CFPoint at = Game().GetShip()->GetPositionValue();
    TypeText("Bolt");
    RunGameFrame();
    EXPECT_TRUE(Game().IsCheated());
    EXPECT_EQ(MessageText(), "Bolt");
    CMaceSprite* mace = nullptr;
    for (CGameSprite* s = Game().GetSpriteList(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList())
        mace = mace ? mace : dynamic_cast<CMaceSprite*>(s);
    ASSERT_NE(mace, nullptr);
    EXPECT_NEAR(mace->GetPositionValue().x, at.x, 8.0f);
    EXPECT_NEAR(mace->GetPositionValue().y, at.y, 8.0f);
    ASSERT_NE(mace->GetChain(), nullptr);
    EXPECT_NE(mace->GetChain()->GetFirstLink(), nullptr);
}

TEST_F(GameKeys, QrxRunsOneFixedStepAPassAndVtkTogglesThePerformanceLineInTheMenus)
{
    StartPlaying();
    RunGameFrames(2);
    // In real time a sixth of a second (the longest pass) is five steps.
    EXPECT_EQ(UpdatesOfAPass(167), 5u);
    TypeText("QRX");
    RunGameFrame();
    EXPECT_FALSE(Game().IsRealTime());
    EXPECT_EQ(MessageText(), "QRX");
    EXPECT_FALSE(Game().IsCheated());
    for (uint32_t milliseconds : { 167u, 1u, 500u })
        EXPECT_EQ(UpdatesOfAPass(milliseconds), 1u) << milliseconds;
    TypeText("QRX");
    RunGameFrame();
    EXPECT_TRUE(Game().IsRealTime());
    EXPECT_EQ(UpdatesOfAPass(1), 0u);

    Game().ReturnToMenu();
    RunGameFrame();
    ASSERT_NE(Game().GetRootWindow()->GetFirstChild(), nullptr);
    EXPECT_FALSE(Game().IsDisplayFps());
    TypeText("VTK");
    RunGameFrame();
    EXPECT_TRUE(Game().IsDisplayFps());
    EXPECT_EQ(MessageText(), "VTK");
    TypeText("vtk");
    RunGameFrame();
    EXPECT_FALSE(Game().IsDisplayFps());
}

TEST_F(GameKeys, F6OpensTheGameEditorDuringPlay)
{
    StartPlaying();
    RunGameFrame();
    TapKey(SDL_SCANCODE_F6);
    EXPECT_EQ(g_EditorOpened, 1);
}

// A release: the data comes in an archive that holds "Credits.txt".
class ReleasedGameKeys : public GameKeys {
protected:
    void SetUp() override
    {
        // Mounted before the game is made: the game asks only once.
        TempFolder::Write(
            m_Archive.File("Release.zip"), zipfixture::Build({ { "Credits.txt", "Made by\n" } }));
        ASSERT_TRUE(CArchiveManager::Get().Mount(m_Archive.File("Release.zip").c_str(), 1, 0, "/", false, 0));
        GameKeys::SetUp();
    }
    void TearDown() override
    {
        GameKeys::TearDown();
        CArchiveManager::Get().UnmountAll();
    }
    TempFolder m_Archive;
};

TEST_F(ReleasedGameKeys, TheCodesAndF6DoNothing)
{
    ASSERT_TRUE(ArchivesContainFile("Credits.txt", 0));
    EXPECT_FALSE(Game().IsFeatureEnabled("Editor"));
    EXPECT_FALSE(Game().IsFeatureEnabled("CheatCodes"));
    StartPlaying();
    RunGameFrame();
    Game().GetShip()->m_Health = 40.0f;
    TypeText("Keep Armours");
    TypeText("Big Cannons");
    TypeText("QRX");
    TypeText("VTK");
    TypeText("Bolt");
    RunGameFrame();
    TapKey(SDL_SCANCODE_F6);
    EXPECT_EQ(g_EditorOpened, 0);
    for (CGameSprite* s = Game().GetSpriteList(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList())
        EXPECT_EQ(dynamic_cast<CMaceSprite*>(s), nullptr) << "no mace laid";
    EXPECT_FALSE(Game().IsCheated());
    EXPECT_EQ(Game().GetShip()->m_Health, 40.0f);
    EXPECT_TRUE(Game().IsRealTime());
    EXPECT_FALSE(Game().IsDisplayFps());
    EXPECT_EQ(MessageText(), "");
}

} // namespace
} // namespace game_test
