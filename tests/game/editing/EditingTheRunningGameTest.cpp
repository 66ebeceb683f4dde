// A developer's session over the running game, every input a pushed SDL
// event: the level select open for the profile "Ed", F6, the level
// select's progress path moved in the shape editor through "&List", the
// Scout's sequence offset through "&Browse"; then the game quit and started
// again over the same folders, which shows both changes. The two asset
// files are replaced by a rename, and outside the data folder only the
// configuration, the editors' layouts and the statistics change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "editors/browsers/ImageBrowser.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/ListBrowserWindow.h"
#include "editors/gameeditor/EditorToolPalette.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "editors/objecteditor/WindowedBrowsableImage.h"
#include "editors/shape/PropertyShapeEditor.h"
#include "editors/shape/Shape2DEditorFrame.h"
#include "editors/shape/Shape2DPropertyEditor.h"
#include "foundation/math/Color.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/editing/RunningEditorScene.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/levels/EnemyKindTable.h"
#include "game/sprites/EnemySprite.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/pictures/PictureLibraries.h"
#include "ui/controls/Button.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/list/PopUpMenu.h"

namespace game_test {
namespace {

constexpr const char* kSheetFile = "Resources/Objects/LevelSelectButtonPositions.Object.txt";
constexpr const char* kScoutFile = "Resources/Enemies/-Scout/Properties.txt";

struct FileState {
    uintmax_t size = 0;
    int64_t modified = 0;
    uint64_t inode = 0;
    bool operator==(const FileState&) const = default;
};

// Every file below the folder, by its path, leaving out one sub-folder.
std::map<std::string, FileState> FilesBelow(const std::string& folder, const std::string& leaveOut = "")
{
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || (!leaveOut.empty() && path.rfind(leaveOut, 0) == 0))
            continue;
        struct stat status { };
        stat(path.c_str(), &status);
        files[path.substr(folder.size() + 1)] = { uintmax_t(status.st_size),
            int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, uint64_t(status.st_ino) };
    }
    return files;
}

// The files that are new or differ.
std::set<std::string> Changed(const std::map<std::string, FileState>& before, const std::map<std::string, FileState>& after)
{
    std::set<std::string> changed;
    for (const auto& [path, state] : after)
        if (auto found = before.find(path); found == before.end() || !(found->second == state))
            changed.insert(path);
    return changed;
}

// The box of the pixels unlike the background colour.
struct Box {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box InkBox(CFrame& frame)
{
    Box box;
    for (int32_t y = 0; y < int32_t(frame.GetHeight()); ++y)
        for (int32_t x = 0; x < int32_t(frame.GetWidth()); ++x) {
            CColor color;
            frame.GetPixelColor(x, y, color);
            if ((color.GetPixel32() & 0xFFFFFFu) == 0)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

// How many pixels of the rectangle differ between the pictures.
uint32_t Differing(const golden::Picture& a, const golden::Picture& b, int32_t left, int32_t top, int32_t right,
    int32_t bottom)
{
    uint32_t count = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            count += a.pixels[size_t(y) * size_t(a.width) + size_t(x)] != b.pixels[size_t(y) * size_t(b.width) + size_t(x)];
    return count;
}

class EditingTheRunningGame : public RunningEditorScene {
protected:
    // The Scout as the enemy factory makes it, its first picture drawn
    // with its place at (100, 100) onto black.
    Box ScoutDrawn()
    {
        PlayNewGame(1);
        CEnemySprite* scout = Game()->CreateEnemy(EnemyType::kScout, false, false);
        EXPECT_NE(scout, nullptr);
        if (!scout)
            return {};
        scout->SetPositionFrom(CFPoint { 100.0f, 100.0f });
        std::unique_ptr<CFrame> canvas(pictures_test::SolidFrame(200, 200, CColor(0, 0, 0, 255)));
        scout->DrawFrameAt(canvas.get(), 0, 0.0f);
        Game()->ReturnToMenu();
        RunGameFrame();
        return InkBox(*canvas);
    }
    // From the main menu, "&Start Game": the level select.
    CLevelSelectMenu* OpenLevelSelect()
    {
        RunGameFrames(2);
        CMainMenu* menu = FindInGame<CMainMenu>();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        ClickInGame(menu->GetStartButton());
        RunGameFrame();
        return FindInGame<CLevelSelectMenu>();
    }
    CEditorToolPalette* Palette() const
    {
        CGameEditorWindow* window = GetGameEditorWindow();
        return window ? window->GetToolPalette() : nullptr;
    }
    CLevelSelectStyleSheet* Sheet() const
    {
        CGeneralObjectList& objects = GetGeneralObjectList();
        return dynamic_cast<CLevelSelectStyleSheet*>(
            objects.GetAt(uint32_t(objects.Find("LevelSelectButtonPositions", -1))));
    }
    static uint64_t InodeOf(const std::string& path)
    {
        struct stat status { };
        return stat(path.c_str(), &status) == 0 ? uint64_t(status.st_ino) : 0;
    }
    // What a descriptor opened on the file before a save reads after it.
    struct OpenedBefore {
        explicit OpenedBefore(const std::string& path)
            : m_Stream(path, std::ios::binary)
        {
        }
        std::string ReadNow() { return std::string(std::istreambuf_iterator<char>(m_Stream), {}); }
        std::ifstream m_Stream;
    };
    // Files of the folder the saves would leave behind.
    static std::vector<std::string> TemporaryFilesIn(const std::string& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos || name.find('~') != std::string::npos
                || name.rfind(".", 0) == 0)
                found.push_back(name);
        }
        return found;
    }
};

TEST_F(EditingTheRunningGame, ThePathAndTheScoutEditedOverTheGameAreThereWhenItStartsAgain)
{
    // The profile as the front end keeps it, before the game starts.
    CPlayerStats* ed = m_Stats.GetPlayer(0);
    ASSERT_NE(ed, nullptr);
    ed->SetName("Ed");
    ed->SetMaxStartLevel(5);
    ASSERT_TRUE(m_Stats.Save());
    const std::string dataFolder = m_OwnDataFolder;
    const auto settingsBefore = FilesBelow(m_Settings.Path());
    const auto programBefore = FilesBelow(m_Program.Path(), dataFolder);

    StartTheGame();
    const Box scoutBefore = ScoutDrawn();
    ASSERT_GT(scoutBefore.right, 0) << "the Scout draws";
    CLevelSelectMenu* select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    const LevelButtonRecord dotBefore = select->GetButton(0);
    RunGameFrame();
    const golden::Picture levels = PresentedPicture();

    // F6: the level select shows its path alone, without headings, levels
    // or buttons.
    TapKey(SDL_SCANCODE_F6);
    ASSERT_NE(Palette(), nullptr);
    RunGameFrame();
    const golden::Picture pathOnly = PresentedPicture();
    CFrame* background = LibraryFrame("LevelSelectBackground");
    ASSERT_NE(background, nullptr);
    const auto showsBackground = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        uint32_t differing = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) {
                CColor color;
                background->GetPixelColor(x, y, color);
                differing += (pathOnly.pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) != (color.GetPixel32() & 0xFFFFFFu);
            }
        return differing;
    };
    EXPECT_EQ(showsBackground(20, 10, 400, 40), 0u) << "no heading";
    EXPECT_EQ(showsBackground(390, 390, 540, 470), 0u) << "no buttons";
    EXPECT_GT(Differing(levels, pathOnly, 20, 10, 400, 40), 100u);

    // "&List", "General Objects", the style sheet, "Edit".
    ClickInGame(Palette()->GetListButton());
    CListBrowserWindow* lists = FindInGame<CListBrowserWindow>();
    ASSERT_NE(lists, nullptr);
    ChooseInGame(lists->GetChooser(), ListEntry("General Objects"));
    ASSERT_EQ(lists->GetList(), &GetGeneralObjectList());
    CLevelSelectStyleSheet* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    ClickRowInGame(lists->GetItemList(),
        lists->GetItemList()->FindRowById(uint32_t(GetGeneralObjectList().Find("LevelSelectButtonPositions", -1))));
    ClickInGame(lists->GetEditButton());
    CObjectEditor* sheetEditor = GetCurrentObjectEditor();
    ASSERT_NE(sheetEditor, nullptr);
    ASSERT_EQ(sheetEditor->GetEditedObject(), sheet);

    // "Edit" on the "Progress Path" row: the shape editor frame.
    auto* pathRow = dynamic_cast<CShape2DPropertyEditor*>(Row(sheetEditor, "Progress Path"));
    ASSERT_NE(pathRow, nullptr);
    ClickInGame(pathRow->GetEditButton());
    CShape2DEditorFrame* frame = FindInGame<CShape2DEditorFrame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::string(frame->GetTitleText()), "Object Editor Shape Editor");
    // Made 600 x 400 at (20, 20), then opened centred over the game.
    EXPECT_EQ(frame->GetWidth(), 600);
    EXPECT_EQ(frame->GetHeight(), 400);
    EXPECT_EQ(frame->GetRect().left, 100);
    EXPECT_EQ(frame->GetRect().top, 100);

    // Tab selects point 0; Shift with Right four times and Down three
    // times moves it by (40, 30), the path behind at once.
    const CFPoint start = sheet->m_ProgressPath.GetPoint(0);
    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(frame->GetTool()->GetSelection(), std::vector<uint32_t>({ 0 }));
    HoldModifiers(ui_test::kModShift);
    TapKeys(SDL_SCANCODE_RIGHT, 4);
    TapKeys(SDL_SCANCODE_DOWN, 3);
    ReleaseModifiers(ui_test::kModShift);
    const CFPoint moved = sheet->m_ProgressPath.GetPoint(0);
    EXPECT_EQ(moved.x, start.x + 40.0f);
    EXPECT_EQ(moved.y, start.y + 30.0f);
    RunGameFrame();
    // The path's first stretch now starts below where it started.
    EXPECT_GT(Differing(pathOnly, PresentedPicture(), int32_t(moved.x) - 6, int32_t(start.y) + 4,
                  int32_t(moved.x) + 6, int32_t(moved.y) - 2),
        0u);

    // The frame and the object editor close; the file is replaced.
    OpenedBefore sheetBefore(dataFolder + "/" + kSheetFile);
    const std::string sheetText = ReadDataFile(kSheetFile);
    const uint64_t sheetInode = InodeOf(dataFolder + "/" + kSheetFile);
    CloseInGame(frame);
    EXPECT_EQ(FindInGame<CShape2DEditorFrame>(), nullptr);
    CloseInGame(sheetEditor);
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    EXPECT_NE(ReadDataFile(kSheetFile), sheetText);
    EXPECT_NE(InodeOf(dataFolder + "/" + kSheetFile), sheetInode) << "replaced by a rename";
    EXPECT_EQ(sheetBefore.ReadNow(), sheetText);

    // "&Browse", "Sequences", the Scout's folder: its cell; Enter opens it.
    ClickInGame(Palette()->GetBrowseButton());
    CImageBrowserFrameWindow* images = FindInGame<CImageBrowserFrameWindow>();
    ASSERT_NE(images, nullptr);
    ChooseInGame(images->GetListChooser(), ListEntry("Sequences"));
    CSequenceList& sequences = GetSequenceList();
    ASSERT_EQ(images->GetTree(), sequences.GetTree());
    CJListBox* folders = images->GetFolderList();
    int32_t enemiesRow = -1;
    for (int32_t row = 0; row < int32_t(folders->GetRowCount()); ++row) {
        CJString text;
        if (std::string(folders->GetItemText(text, row).GetCString()) == "Enemies")
            enemiesRow = row;
    }
    ASSERT_GE(enemiesRow, 0);
    ClickRowInGame(folders, enemiesRow);
    CImageBrowser* browser = images->GetBrowser();
    int32_t scoutCell = -1;
    for (uint32_t i = 0; i < browser->GetCellCount(); ++i)
        if (std::string(browser->GetCell(i).m_Label.GetCString()) == "Scout")
            scoutCell = int32_t(i);
    ASSERT_GE(scoutCell, 0);
    const CRect& cell = browser->GetCell(uint32_t(scoutCell)).m_CellRect;
    const CRect& area = browser->GetScreenRect();
    ClickInGame(area.left + (cell.left + cell.right) / 2 - browser->GetScrollX(),
        area.top + (cell.top + cell.bottom) / 2 - browser->GetScrollY());
    TapKey(SDL_SCANCODE_RETURN);
    CSequence* scout = sequences.GetAt(uint32_t(sequences.Find("Scout", -1)));
    CObjectEditor* scoutEditor = GetCurrentObjectEditor();
    ASSERT_NE(scoutEditor, nullptr);
    ASSERT_EQ(scoutEditor->GetEditedObject(), scout);

    // Its "Image" page, with the preview playing; 12 into "X Offset".
    CJTabControl* tabs = scoutEditor->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    int32_t imagePage = -1;
    for (uint32_t i = 0; i < scoutEditor->GetCategoryCount(); ++i)
        if (std::string(scoutEditor->GetCategoryAt(i)->m_Name.GetCString()) == "Image")
            imagePage = int32_t(i);
    ASSERT_GE(imagePage, 0);
    const CRect& tab = tabs->GetTabRect(uint32_t(imagePage));
    ClickInGame(tabs->GetScreenRect().left + (tab.left + tab.right) / 2,
        tabs->GetScreenRect().top + (tab.top + tab.bottom) / 2);
    EXPECT_EQ(tabs->GetCurrentPage(), uint32_t(imagePage));
    CWindowedBrowsableImage* preview = nullptr;
    for (CJWindow* child = scoutEditor->GetCategoryAt(uint32_t(imagePage))->m_pPane->GetFirstChild(); child;
         child = child->GetNextSibling())
        if (auto* found = dynamic_cast<CWindowedBrowsableImage*>(child))
            preview = found;
    ASSERT_NE(preview, nullptr) << "the page shows the sequence";
    auto* playing = dynamic_cast<CSequenceBrowserItem*>(preview->GetItem());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->GetSequence(), scout);
    EXPECT_TRUE(playing->IsPlaying());
    // The Scout turns in the preview as the game runs: another heading shows.
    const CRect shown = preview->GetScreenRect();
    RunGameFrame();
    const golden::Picture turning = PresentedPicture();
    const float shownPosition = playing->GetPosition();
    RunGameFrames(4);
    EXPECT_NE(playing->GetPosition(), shownPosition);
    EXPECT_GT(Differing(turning, PresentedPicture(), shown.left, shown.top, shown.right, shown.bottom), 0u);
    TypeIntoRow(scoutEditor, "X Offset", "12");
    EXPECT_EQ(scout->GetXOffset(), 12);
    OpenedBefore scoutBeforeSave(dataFolder + "/" + kScoutFile);
    const std::string scoutText = ReadDataFile(kScoutFile);
    const uint64_t scoutInode = InodeOf(dataFolder + "/" + kScoutFile);
    CloseInGame(scoutEditor);
    EXPECT_NE(ReadDataFile(kScoutFile).find("X Offset=12"), std::string::npos);
    EXPECT_NE(InodeOf(dataFolder + "/" + kScoutFile), scoutInode) << "replaced by a rename";
    EXPECT_EQ(scoutBeforeSave.ReadNow(), scoutText);
    EXPECT_EQ(TemporaryFilesIn(dataFolder + "/Resources/Objects"), std::vector<std::string>());
    EXPECT_EQ(TemporaryFilesIn(dataFolder + "/Resources/Enemies/-Scout"), std::vector<std::string>());

    // F6 closes the editor; the level select, left and opened again, has
    // level 1 moved.
    TapKey(SDL_SCANCODE_F6);
    EXPECT_FALSE(IsGameEditorOpen());
    ClickInGame(FindInGame<CLevelSelectMenu>()->GetCancelButton());
    select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetButton(0).m_X, dotBefore.m_X + 40.0f);
    EXPECT_EQ(select->GetButton(0).m_Y, dotBefore.m_Y + 30.0f);

    // Quit, and start again over the same folders, reading them afresh.
    QuitTheGame();
    ReadTheDataAgain();
    StartTheGame();
    // The sequence's offset moves its frames' offsets the other way: the
    // picture stands 12 pixels further left.
    const Box scoutAfter = ScoutDrawn();
    EXPECT_EQ(scoutAfter.left, scoutBefore.left - 12);
    EXPECT_EQ(scoutAfter.right, scoutBefore.right - 12);
    EXPECT_EQ(scoutAfter.top, scoutBefore.top);
    EXPECT_EQ(scoutAfter.bottom, scoutBefore.bottom);
    select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetButton(0).m_X, dotBefore.m_X + 40.0f);
    EXPECT_EQ(select->GetButton(0).m_Y, dotBefore.m_Y + 30.0f);
    RunGameFrame();
    const golden::Picture movedLevels = PresentedPicture();
    // The dot left its old place and shows at the new one.
    const auto around = [](const golden::Picture& a, const golden::Picture& b, float x, float y) {
        return Differing(a, b, int32_t(x) - 4, int32_t(y) - 4, int32_t(x) + 5, int32_t(y) + 5);
    };
    EXPECT_GT(around(levels, movedLevels, dotBefore.m_X, dotBefore.m_Y), 10u);
    EXPECT_GT(around(levels, movedLevels, dotBefore.m_X + 40.0f, dotBefore.m_Y + 30.0f), 10u);
    QuitTheGame();

    EXPECT_EQ(Changed(programBefore, FilesBelow(m_Program.Path(), dataFolder)), std::set<std::string>());
    const std::set<std::string> allowed { "Drova.CFG", "Stats.dat", "config/drova/DrovaEditor.ini" };
    for (const std::string& path : Changed(settingsBefore, FilesBelow(m_Settings.Path())))
        EXPECT_TRUE(allowed.count(path)) << path;
}

} // namespace
} // namespace game_test
