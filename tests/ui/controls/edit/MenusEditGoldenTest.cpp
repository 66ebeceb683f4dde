// The golden picture of the toolkit's menus, edit box and column header,
// drawn headless after scripted events: a menu bar with its "Edit" menu and
// that menu's "Size" sub-menu open (one row hovered, one dimmed), a
// multi-line edit box with a selection over two lines and the caret, and a
// column header sorted by its second column.
#include "ui/support/UiScene.h"

#include "EditSupport.h"
#include "objects/messages/Command.h"
#include "ui/controls/Header.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace ui_test {
namespace {

using edit_test::Narrow;
using edit_test::NotifiedParent;

class MenusEditGolden : public UiSceneTest {
protected:
    MenusEditGolden()
    {
        m_SceneOptions.m_Width = 320;
        m_SceneOptions.m_Height = 240;
    }
    void SetUp() override
    {
        UiSceneTest::SetUp();
        // A quiet window texture for the menus, taken up by the next window
        // built.
        Add("Window Texture", skins_test::MakeFrame(8, 8, [](int32_t x, int32_t y) {
            const uint32_t lift = ((x + y) & 1) ? 8 : 0;
            return CColor(64 + lift, 72 + lift, 96 + lift, 255);
        }));
        GetToolkitState().m_bSharedImagesLoaded = false;
    }

    CJTextMenuItem* AddItem(CJMenu* menu, const char* title, CCommand* command = nullptr)
    {
        auto* item = new CJTextMenuItem(menu, title, command);
        menu->AddItem(item);
        return item;
    }
    // Points the pointer at the middle of the window, then clicks there.
    void HoverAndClick(CJWindow* window)
    {
        const CRect& r = window->GetScreenRect();
        MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        RunFrame();
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(MenusEditGolden, MenusEditBoxAndHeader)
{
    // The edit box and the header in a plain panel.
    auto* panel = new NotifiedParent;
    Place(panel, { 0, 40, 320, 240 });
    auto* edit = new CJEdit(Screen(), CJString(""));
    edit->SetWidth(150);
    edit->SetLineCount(4);
    // As in the zoom editor: the focus keeps the selection.
    edit->SetSelectOnFocus(false);
    edit->SetRect({ 10, 90, 160, 90 + edit->GetHeight() });
    panel->AddChild(edit, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    auto* header = new CJHeader(Screen());
    header->SetRect({ 172, 90, 312, 90 + header->GetHeight() });
    header->AddColumn(CJString("Name"), 50);
    header->AddColumn(CJString("Size"), 40);
    header->AddColumn(CJString("Date"), 45);
    panel->AddChild(header, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    // The menu bar and its menus.
    auto* bar = new CJMenuBar(Screen());
    AddItem(bar, "File");
    CJTextMenuItem* editItem = AddItem(bar, "Edit");
    AddItem(bar, "View");
    Place(bar, { 0, 0, bar->GetWidth(), bar->GetHeight() });
    auto* editMenu = new CJPullDownMenu(bar);
    AddItem(editMenu, "Undo", new CFunctionCommand([] {}, [] { return false; }));
    AddItem(editMenu, "Copy");
    editMenu->AddSeparator();
    CJTextMenuItem* sizeItem = AddItem(editMenu, "Size");
    AddItem(editMenu, "Quit");
    auto* sizeMenu = new CJPullDownMenu(editMenu);
    AddItem(sizeMenu, "Small");
    CJTextMenuItem* large = AddItem(sizeMenu, "Large");
    sizeItem->SetPopUpMenu(sizeMenu, true);
    editItem->SetPopUpMenu(editMenu, true);

    // Typed into the edit box, then two lines' worth selected from its end.
    HoverAndClick(edit);
    // A few characters a frame: the typed queue holds ten.
    for (const char* part : { "The quick", " brown ", "fox jumps", " over ", "the lazy", " dog" }) {
        TypeText(part);
        RunFrame();
    }
    for (int i = 0; i < 4; ++i)
        PressKey(SDL_SCANCODE_LEFT);
    PressKey(SDL_SCANCODE_UP, kModShift);
    ASSERT_EQ(Narrow(edit->GetTitle()), "The quick brown fox jumps over the lazy dog");
    ASSERT_EQ(edit->GetAnchor(), 39u);
    ASSERT_EQ(edit->GetCaret(), 19u);

    // The header sorted by "Size": a click on it.
    const CRect& h = header->GetScreenRect();
    Click(h.left + 50 + 20, (h.top + h.bottom) / 2);
    ASSERT_EQ(header->GetSortColumn(), 1u);

    // Edit > Size opened with the pointer, "Large" hovered.
    HoverAndClick(editItem);
    ASSERT_EQ(editItem->GetOpenPopUpMenu(), editMenu);
    HoverAndClick(sizeItem);
    ASSERT_EQ(sizeItem->GetOpenPopUpMenu(), sizeMenu);
    const CRect& l = large->GetScreenRect();
    MoveTo(l.left + 4, (l.top + l.bottom) / 2);
    RunFrame();
    ASSERT_TRUE(large->IsHovered());

    // One picture shows every state at once: the open menus hold the focus,
    // so the edit box is given it back by hand to show its caret (blinking
    // on) and its selection.
    edit->SetActive(true);
    while (!(Now() & 256))
        AdvanceClock(1);
    RunFrame(0.0f);

    // The edit's content starts at (10 + 4, 130 + 4); lines are 12 apart and
    // characters 6 wide. The caret before character 19 of the first line;
    // the selection from there to the first line's end (width - gap) and on
    // the second line up to the anchor (character 19 of that line too).
    const int32_t left = 14;
    const int32_t top = 134;
    EXPECT_EQ(Pixel(left + 19 * 6, top + 6), 0x3F9AFFu);
    EXPECT_EQ(Pixel(left + 19 * 6 + 3, top), 0x655B55u);
    EXPECT_EQ(Pixel(10 + 150 - 4, top), 0x655B55u);
    EXPECT_NE(Pixel(10 + 150 - 4 + 1, top), 0x655B55u);
    EXPECT_EQ(Pixel(left, top + 13), 0x655B55u);
    EXPECT_EQ(Pixel(left + 19 * 6, top + 13), 0x655B55u);
    EXPECT_NE(Pixel(left + 19 * 6 + 1, top + 13), 0x655B55u);
    EXPECT_NE(Pixel(left - 1, top + 13), 0x655B55u);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/menus_edit"));
}

} // namespace
} // namespace ui_test
