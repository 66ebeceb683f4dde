/*
 * Builds a game object on top of the base scene for each test and takes it down in reverse order.
 * The tests open windows on the scene's screen window, and the click helpers turn a window or a
 * list row into screen coordinates for the base scene's click. The game is given a pointer to the
 * fixture's own statistics, so what a test adds through AddPlayer is what the game works with.
 * ReadLevels swaps the data folder for the length of one call.
 */
#include "game/frontend/FrontEndScene.h"

#include <cstdio>
#include <filesystem>

#include "foundation/files/FileNames.h"
#include "game/core/GeneralObjectList.h"
#include "game/levels/SpawnAssets.h"
#include "platform/DiskNames.h"
#include "ui/controls/list/ListBox.h"

namespace game_test {

void FrontEndScene::SetUp()
{
    BuiltDataScene::SetUp();
    UseDrovaLookForScene();
    // Another scene may have emptied the general objects: they are read
    // from the data again.
    CGeneralObjectList& objects = InitialiseGeneralObjectList();
    objects.RemoveAll();
    objects.Initialise(nullptr, "Resources", 0);
    m_Stats.Load(StatsFile().c_str());
    m_pDrovaGame = std::make_unique<CDrovaGame>(nullptr);
    m_pDrovaGame->SetStats(&m_Stats);
    // A game the windows start lays out its level without the factories'
    // pictures and sounds, which the scene does not load.
    m_pDrovaGame->SetSpawnAssets(CSpawnAssets {});
}

void FrontEndScene::TearDown()
{
    // The windows go first: they reach the game and the statistics.
    Screen()->CloseAllChildren();
    m_pDrovaGame.reset();
    GetGeneralObjectList().RemoveAll();
    BuiltDataScene::TearDown();
}

CPlayerStats* FrontEndScene::AddPlayer(
    const char* name, uint32_t difficulty, uint32_t maxStartLevel, uint32_t startLevel)
{
    // Nothing here deletes the player: the raw pointer goes to the statistics, and the caller gets
    // the same one back.
    auto* player = new CPlayerStats();
    player->ResetToDefaults();
    player->SetName(name);
    player->SetLevelOfDifficulty(difficulty);
    player->SetMaxStartLevel(maxStartLevel);
    player->SetStartLevel(startLevel);
    m_Stats.AddPlayer(player);
    return player;
}

void FrontEndScene::OpenWindow(CJWindow* window)
{
    Screen()->AddChildOnTop(window, kPlaceCentred, nullptr, kDefaultOffset, kDefaultOffset, 0);
    Screen()->ActivateChild(window);
    RunFrame();
}

void FrontEndScene::ClickOn(CJWindow* window)
{
    // A failed assertion leaves only this helper; the calling test runs on without the click.
    ASSERT_NE(window, nullptr);
    const CRect& rect = window->GetScreenRect();
    Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void FrontEndScene::ClickRow(CJListBox* list, int32_t row)
{
    ASSERT_NE(list, nullptr);
    const CRect& rect = list->GetScreenRect();
    // Aims at the middle of the row. With the top at 100, an inset of 2, rows 16 high and no
    // scrolling, row 2 gives 100 + 2 + 32 + 8 = 142.
    const int32_t y = rect.top + list->GetTextInset() + row * list->GetRowHeight() + list->GetRowHeight() / 2
        - list->GetScrollPosition();
    Click(rect.left + 40, y);
}

void FrontEndScene::ReadLevels(const std::map<uint32_t, std::string>& files)
{
    TempFolder levels;
    std::filesystem::create_directories(levels.File("Levels"));
    for (const auto& [number, text] : files) {
        char name[32];
        std::snprintf(name, sizeof name, "Levels/Level %02u.ini", number);
        TempFolder::Write(levels.File(name), text);
    }
    // Kept as a copy, because the folder is changed before it is put back.
    const std::string data = GetDataFolder();
    SetDataFolder(levels.Path().c_str());
    // Cleared after each change of folder, so that names remembered from one do not answer for the
    // other.
    platform::ClearDiskNameCache();
    m_pDrovaGame->ReadLevelList();
    SetDataFolder(data.c_str());
    platform::ClearDiskNameCache();
}

} // namespace game_test
