// The game editor window over the toolkit's root window, without the game:
// where and how it opens, its palette and the browsers the palette opens
// inside it, Escape and F6, the hook the lower layers ask, the font it
// cannot do without, the palette's place kept in the settings, and object
// editors that take its look and outlive it.
#include "editors/gameeditor/GameEditorScene.h"

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/ListBrowserWindow.h"
#include "editors/gameeditor/EditorToolPalette.h"
#include "editors/gameeditor/GameEditorWindow.h"
#include "game/core/GameEditorHook.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/controls/Button.h"
#include "ui/controls/Spin.h"
#include "ui/controls/list/PopUpMenu.h"
#include "ui/fonts/Font.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/windows/ToolkitFont.h"

namespace editors_test {
namespace {

// The fixture adds two window searches to the editor scene: ChildOf looks one level down for a
// window the palette opened, and CountInTree walks the whole tree to show that nothing was opened
// twice or left behind.
class GameEditorWindowTest : public GameEditorSceneTest {
protected:
    template <class T> static T* ChildOf(CJWindow* parent)
    {
        // Closed windows can still be linked under their parent, so they are skipped; the first
        // open child of type T is returned, or null.
        for (CJWindow* w = parent->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(w); found && !found->IsClosed())
                return found;
        return nullptr;
    }
    // The open windows of that class in the tree under root.
    template <class T> static uint32_t CountInTree(CJWindow* root)
    {
        // The root itself counts too. A closed window adds nothing, but its children are still
        // visited and counted on their own state.
        uint32_t count = dynamic_cast<T*>(root) && !root->IsClosed() ? 1 : 0;
        for (CJWindow* w = root->GetFirstChild(); w; w = w->GetNextSibling())
            count += CountInTree<T>(w);
        return count;
    }
};

TEST_F(GameEditorWindowTest, OpensOverTheRootWithItsPalette)
{
    // The query was installed by the fixture's SetUp, so it already answers while no editor window
    // exists.
    EXPECT_FALSE(IsGameEditorOpen());
    CGameEditorWindow* window = OpenEditor();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsGameEditorOpen());
    EXPECT_EQ(std::string(window->GetTitleText()), "Editor");
    EXPECT_EQ(window->GetParent(), Screen());
    EXPECT_EQ(Screen()->GetFirstChild(), window) << "in front, so Escape and F6 reach it";
    const CRect& rect = window->GetRect();
    // The expected rectangle is far larger than the 800 x 600 scene, so the window covers all of
    // the screen.
    EXPECT_EQ(std::vector<int32_t>({ rect.left, rect.top, rect.right, rect.bottom }),
        std::vector<int32_t>({ 0, 0, 9999, 9999 }));
    EXPECT_EQ(window->GetFont(), ArcadeMain());
    // The cast brings the classic theme to the base type, so that both sides are compared as
    // CSkinTheme pointers.
    EXPECT_EQ(window->GetTheme(), static_cast<CSkinTheme*>(GetClassicTheme()));

    CEditorToolPalette* palette = window->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetParent(), window);
    EXPECT_EQ(palette->GetRect().left, 550);
    EXPECT_EQ(palette->GetRect().top, 100);
    EXPECT_EQ(palette->GetFont(), ArcadeMain());
    EXPECT_EQ(std::string(palette->GetListButton()->GetTitleText()), "List");
    // The shortcut is stored in lower case although the title shows a capital L; the same holds
    // for Browse below.
    EXPECT_EQ(palette->GetListButton()->GetShortcutChar(), uint32_t('l'));
    EXPECT_EQ(std::string(palette->GetListButton()->GetToolTip().GetCString()), "Open List Browser");
    EXPECT_EQ(std::string(palette->GetBrowseButton()->GetTitleText()), "Browse");
    EXPECT_EQ(palette->GetBrowseButton()->GetShortcutChar(), uint32_t('b'));
    EXPECT_EQ(std::string(palette->GetBrowseButton()->GetToolTip().GetCString()), "Open Image Browser");
    // The expected place is worked out from the List button's right edge and the palette's own
    // spacing, so it holds for any button width.
    EXPECT_EQ(palette->GetBrowseButton()->GetRect().left,
        palette->GetListButton()->GetRect().right + palette->GetHorizontalSpacing());

    OpenGameEditorWindow();
    EXPECT_EQ(GetGameEditorWindow(), window) << "one at a time";
    // The getter can only tell of one window, so the tree is counted as well to catch a second one
    // that it would not report.
    EXPECT_EQ(CountInTree<CGameEditorWindow>(Screen()), 1u);
}

TEST_F(GameEditorWindowTest, EscapeAndF6CloseItWithEverythingOpenedFromThePalette)
{
    // The second pass also shows that the editor opens again after it has been closed by a key.
    for (SDL_Scancode key : { SDL_SCANCODE_F6, SDL_SCANCODE_ESCAPE }) {
        SCOPED_TRACE(key);
        CGameEditorWindow* window = OpenEditor();
        ClickWindow(window->GetToolPalette()->GetListButton());
        ClickWindow(window->GetToolPalette()->GetBrowseButton());
        EXPECT_NE(ChildOf<CListBrowserWindow>(window), nullptr);
        EXPECT_NE(ChildOf<CImageBrowserFrameWindow>(window), nullptr);
        // The browser opened last has the keys; the window sees them first.
        Screen()->ActivateChild(window);
        PressKey(key);
        RunFrame();
        EXPECT_EQ(GetGameEditorWindow(), nullptr);
        EXPECT_FALSE(IsGameEditorOpen());
        // Counting the base frame window class over the whole screen catches any frame window left
        // open, not just the editor's own.
        EXPECT_EQ(CountInTree<CJFrameWindow>(Screen()), 0u);
        // An empty list means the window used up the key itself. With an object editor in front,
        // F6 does get this far, as a later test expects.
        EXPECT_TRUE(TakeKeysOfferedToPlugIns().empty());
    }

    // The game's F6 goes through the hook the editors installed at start-up:
    // one call opens, the next closes.
    OpenGameEditor();
    EXPECT_TRUE(IsGameEditorOpen());
    OpenGameEditor();
    EXPECT_FALSE(IsGameEditorOpen());
}

TEST_F(GameEditorWindowTest, ListAndBrowseOpenTheBrowsersInsideOnTheFirstList)
{
    CGameEditorWindow* window = OpenEditor();
    ClickWindow(window->GetToolPalette()->GetListButton());
    CListBrowserWindow* lists = ChildOf<CListBrowserWindow>(window);
    ASSERT_NE(lists, nullptr);
    // Lists are compared by address with the first entry of the global registry, so the test does
    // not depend on which library was registered first.
    EXPECT_EQ(lists->GetList(), CFileListList::GetGlobal().GetItem(0).m_pList);
    EXPECT_EQ(lists->GetFont(), ArcadeMain());

    ClickWindow(window->GetToolPalette()->GetBrowseButton());
    CImageBrowserFrameWindow* images = ChildOf<CImageBrowserFrameWindow>(window);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(std::string(images->GetTitleText()), "Image Browser");
    const CRect& rect = images->GetRect();
    // The last two numbers are width and height here, not right and bottom as in the check of the
    // editor window: the browser spans 20 to 620 across and 20 to 420 down.
    EXPECT_EQ(std::vector<int32_t>({ rect.left, rect.top, rect.GetWidth(), rect.GetHeight() }),
        std::vector<int32_t>({ 20, 20, 600, 400 }));
    EXPECT_EQ(images->GetListChooser()->GetSelectedId(), 0u);
    EXPECT_EQ(images->GetTree(), CFileListList::GetGlobal().GetItem(0).m_pList->GetTree());
}

TEST_F(GameEditorWindowTest, WithoutArcadeMainOpeningIsAFatalDataError)
{
    GetFontList().RemoveAll();
    // The set holds plain pointers to the fonts just removed, so it is emptied along with the
    // list, as TearDown does.
    LibraryFonts().clear();
    // The statement runs in a child process, so its exit does not end the test run. The exit code
    // must be 255 and the error output must contain the font's name.
    EXPECT_EXIT(OpenGameEditorWindow(), testing::ExitedWithCode(255), "Arcade Main");
}

TEST_F(GameEditorWindowTest, ThePaletteOpensWhereItWasLeft)
{
    CEditorToolPalette* palette = OpenEditor()->GetToolPalette();
    // A drag on the palette's grip strip moves it.
    const CRect& start = palette->GetScreenRect();
    // The grip is taken 3 pixels inside the palette's corner, and a frame runs after each mouse
    // step so that the press, the move and the release are handled one after another.
    MoveTo(start.left + 3, start.top + 3);
    RunFrame();
    PressButton();
    RunFrame();
    // The same 3 pixels are in the target, so the palette moves by exactly (-250, 100): from 550
    // to 300 across and from 100 to 200 down.
    MoveTo(start.left + 3 - 250, start.top + 3 + 100);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(palette->GetRect().left, 300);
    EXPECT_EQ(palette->GetRect().top, 200);
    CloseGameEditorWindow();
    RunFrame();
    EXPECT_EQ(Setting("CEditorToolPalette", "Position X"), "300");
    EXPECT_EQ(Setting("CEditorToolPalette", "Position Y"), "200");
    EXPECT_EQ(Setting("CEditorToolPalette", "Show Window"), "1");

    // The palette is fetched again because the earlier pointer belongs to the window that was
    // closed.
    palette = OpenEditor()->GetToolPalette();
    EXPECT_EQ(palette->GetRect().left, 300);
    EXPECT_EQ(palette->GetRect().top, 200);
}

TEST_F(GameEditorWindowTest, ObjectEditorsTakeItsLookAndKeepWorkingAfterItCloses)
{
    CEditorTestObject object;
    object.ResetToDefaults();
    CObjectEditor* plain = Open(&object);
    EXPECT_NE(plain->GetFont(), ArcadeMain()) << "without the editor window, the default look";
    plain->Close();

    OpenEditor();
    CObjectEditor* editor = Open(&object);
    ASSERT_NE(editor, nullptr);
    // The object editor hangs under the screen and not under the editor window, so closing that
    // window does not take it along.
    EXPECT_EQ(editor->GetParent(), Screen());
    EXPECT_EQ(editor->GetFont(), ArcadeMain());

    // F6 with the object editor in front reaches the game, whose handler
    // closes the editor window.
    PressKey(SDL_SCANCODE_F6);
    EXPECT_EQ(TakeKeysOfferedToPlugIns(), std::vector<uint32_t>({ 28 }));
    // The scene runs without the game, so the test itself makes the call that the game's F6
    // handler would lead to.
    ToggleGameEditorWindow();
    RunFrame();
    EXPECT_FALSE(IsGameEditorOpen());
    ASSERT_EQ(GetCurrentObjectEditor(), editor);
    TypeIntoRow(editor, "Count", "7");
    // The typed value must arrive in the object, which shows that the row still works and not
    // merely that the window is still there.
    EXPECT_EQ(object.m_Count, 7);
    editor->Close();
    RunFrame();
}

TEST_F(GameEditorWindowTest, APushButtonTakesSpaceOnlyWhileTheEditorIsOpen)
{
    uint32_t clicks = 0;
    // The command counts through a pointer to the test's own variable, so the clicks can be read
    // without asking the button.
    class CCountCommand : public CCommand {
    public:
        explicit CCountCommand(uint32_t* count)
            : m_pCount(count)
        {
        }
        void Execute() override { ++*m_pCount; }

    private:
        uint32_t* m_pCount;
    };
    // The button is a child of the screen, next to the editor window and not inside it; only
    // whether the editor is open should change what Space does.
    auto* button = new CJButton(Screen(), "Push", nullptr);
    button->SetCommand(new CCountCommand(&clicks));
    Place(button, { 10, 10, 80, 30 });
    PressKey(SDL_SCANCODE_SPACE, 0, " ");
    RunFrame();
    EXPECT_EQ(clicks, 0u);
    OpenEditor();
    // The editor window opens in front, so the button has to be made active again before Space can
    // reach it.
    Screen()->ActivateChild(button);
    PressKey(SDL_SCANCODE_SPACE, 0, " ");
    RunFrame();
    // The count is a running total: exactly 1 also shows that the Space pressed before the editor
    // opened was not acted on late.
    EXPECT_EQ(clicks, 1u);
}

} // namespace
} // namespace editors_test
