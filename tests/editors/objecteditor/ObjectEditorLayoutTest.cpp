// The object editor built from a class record over the headless root
// window: pages by category, which properties get rows and which are
// disabled, label widths, the "Edit" menu, pane heights, titles, and the
// golden picture of an editor in use.
#include "editors/support/EditorScene.h"

#include <algorithm>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/properties/Property.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Spin.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/windows/ToolkitFont.h"

namespace editors_test {
namespace {

// The helpers reduce pages, rows and menus to plain names, so that a test compares a whole list in
// one expectation and a failure prints both lists. Tests open an object, read the built windows
// back through these helpers, and fetch the editor again after a step that rebuilds it.
class ObjectEditorLayoutTest : public EditorSceneTest {
protected:
    static std::vector<std::string> PageTitles(CObjectEditor* editor)
    {
        std::vector<std::string> titles;
        for (uint32_t i = 0; i < editor->GetCategoryCount(); ++i)
            titles.push_back(editor->GetCategoryAt(i)->m_Name.GetCString());
        return titles;
    }
    // A missing row is an ordinary answer here, not a failure, so that tests can also assert that
    // a property has no row.
    static bool HasRow(CObjectEditor* editor, const char* name)
    {
        for (uint32_t i = 0; i < editor->GetPropertyEditorCount(); ++i)
            if (editor->GetPropertyEditorAt(i)->GetProperty()->GetNameString() == name)
                return true;
        return false;
    }
    // The items of a menu: "title" or "title (disabled)".
    static std::vector<std::string> MenuItems(const CJWindow* menu)
    {
        std::vector<std::string> items;
        // A null menu gives an empty list, so the caller's comparison fails with a message instead
        // of the walk crashing.
        for (const CJWindow* item = menu ? menu->GetFirstChild() : nullptr; item; item = item->GetNextSibling())
            items.push_back(std::string(item->GetTitleText()) + (item->IsEnabled() ? "" : " (disabled)"));
        return items;
    }
    // A missing title records a failure and gives null, without ending the test. A window with the
    // right title that is not a menu item also gives null, but records nothing, so callers that go
    // on to use the result assert it first where that matters.
    static CJMenuItem* ItemTitled(const CJWindow* menu, const char* title)
    {
        for (CJWindow* item = menu ? menu->GetFirstChild() : nullptr; item; item = item->GetNextSibling())
            if (std::string(item->GetTitleText()) == title)
                return dynamic_cast<CJMenuItem*>(item);
        ADD_FAILURE() << "no menu item " << title;
        return nullptr;
    }
};

TEST_F(ObjectEditorLayoutTest, RowsFollowTheClassRecordByCategoryAndVisibility)
{
    CEditorTestObject object;
    object.ResetToDefaults();
    CObjectEditor* editor = Open(&object);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetCurrentObjectEditor(), editor);
    EXPECT_EQ(PageTitles(editor), std::vector<std::string>({ "General", "Physics" }));
    EXPECT_EQ(editor->GetTabControl()->GetPageCount(), 2u);
    EXPECT_TRUE(HasRow(editor, "x") && HasRow(editor, "y"));
    // The two properties spell their category with different case, yet must land in the same pane;
    // that is why only two pages are expected above.
    EXPECT_EQ(Row(editor, "x")->GetPaneWindow(), Row(editor, "y")->GetPaneWindow()) << "Physics/ and physics/";
    EXPECT_FALSE(HasRow(editor, "Hidden")) << "visibility 0";

    // No file known: editable; the visibility-3 row shows, disabled.
    EXPECT_TRUE(editor->IsEditable());
    EXPECT_TRUE(RowSpin(editor, "Count")->IsEnabled());
    EXPECT_FALSE(RowSpin(editor, "Locked")->IsEnabled());
    EXPECT_FALSE(Row(editor, "Locked")->GetLabel()->IsEnabled());
    // A disabled row still shows the object's value.
    EXPECT_EQ(std::string(RowSpin(editor, "Locked")->GetTitleText()), "4");

    // Labels are the name and a colon, right-aligned, one width per pane,
    // the 60-character name cut to the widest allowed text.
    const int32_t widest = GetFontStringWidth(editor->GetFont(), CJString(CObjectEditor::kWidestLabel));
    const CJWindow* countLabel = Row(editor, "Count")->GetLabel();
    EXPECT_EQ(std::string(countLabel->GetTitleText()), "Count:");
    for (uint32_t i = 0; i < editor->GetPropertyEditorCount(); ++i) {
        const CJWindow* label = editor->GetPropertyEditorAt(i)->GetLabel();
        // Widths are shared within a pane only, so labels with another parent are skipped. The
        // Physics pane's narrower labels are checked after the loop.
        if (label->GetParent() != countLabel->GetParent())
            continue;
        EXPECT_EQ(label->GetWidth(), widest) << label->GetTitleText();
        // Equal left edges and equal widths together put the right edges, where the text ends, in
        // one column.
        EXPECT_EQ(label->GetRect().left, countLabel->GetRect().left) << label->GetTitleText();
    }
    // Only the label's width is limited: the title keeps the full name and its colon.
    EXPECT_EQ(std::string(Row(editor, kLongPropertyName)->GetLabel()->GetTitleText()),
        std::string(kLongPropertyName) + ":");
    EXPECT_EQ(Row(editor, "x")->GetLabel()->GetWidth(), Row(editor, "y")->GetLabel()->GetWidth());
    EXPECT_LT(Row(editor, "x")->GetLabel()->GetWidth(), widest);

    // Rows stack without overlapping.
    const CRect& speed = Row(editor, "Speed")->GetLabel()->GetRect();
    // A rectangle's bottom is the first line below it, so a row may start exactly where the one
    // above ends.
    EXPECT_GE(speed.top, RowSpin(editor, "Count")->GetRect().bottom);

    EXPECT_EQ(std::string(editor->GetTitleText()), " : CEditorTestObject") << "no file name is known";
    EXPECT_EQ(editor->GetBackButton(), nullptr);
}

TEST_F(ObjectEditorLayoutTest, AnObjectWhoseFileIsMissingIsReadOnlyUnlessShiftIsHeldAtOpening)
{
    CEditorTestObject object;
    object.ResetToDefaults();
    NameFile(&object, "Gone/Missing.EDITEST");
    CObjectEditor* editor = Open(&object);
    // A named file that cannot be found makes the editor read-only, whereas an object with no file
    // name at all, as in the test above, is editable.
    EXPECT_FALSE(editor->IsEditable());
    for (const char* name : { "Count", "Big", "Limit", "Width", "Locked" })
        EXPECT_FALSE(RowSpin(editor, name)->IsEnabled()) << name;
    EXPECT_FALSE(RowCheckBox(editor, "Visible")->IsEnabled());
    EXPECT_FALSE(Row(editor, "Count")->GetLabel()->IsEnabled());

    HoldModifiers(ui_test::kModShift);
    // The frame lets the held key reach the toolkit before the editor opens, as Shift counts only
    // at that moment.
    RunFrame();
    editor = Open(&object);
    ReleaseModifiers(ui_test::kModShift);
    RunFrame();
    // Shift has been released by now, so the editor keeps what was decided at opening.
    EXPECT_TRUE(editor->IsEditable());
    EXPECT_TRUE(RowSpin(editor, "Count")->IsEnabled());
    EXPECT_TRUE(RowCheckBox(editor, "Visible")->IsEnabled());
    EXPECT_FALSE(RowSpin(editor, "Locked")->IsEnabled()) << "visibility 3 stays disabled";
}

TEST_F(ObjectEditorLayoutTest, TheEditMenuOffersDependenciesAndTheDynamicPropertiesNotHeldYet)
{
    CEditorTestObject object;
    object.ResetToDefaults();
    CObjectEditor* editor = Open(&object);
    CJMenuBar* bar = editor->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MenuItems(bar), std::vector<std::string>({ "Edit" }));
    CJMenuItem* edit = ItemTitled(bar, "Edit");
    ASSERT_NE(edit, nullptr);
    // Through the pointer: the pull-down opens, the item's sub-menu opens.
    ClickWindow(edit);
    // The open pop-up exists only after the click, so it is fetched here and not earlier.
    CJMenu* editMenu = edit->GetOpenPopUpMenu();
    ASSERT_NE(editMenu, nullptr);
    // Titles are compared character by character: the spelling and the trailing spaces belong to
    // the expected text, and ItemTitled needs them as well.
    EXPECT_EQ(MenuItems(editMenu),
        std::vector<std::string>({ "Brows Asset Dependencies (disabled)", "Insert Property   " }));
    CJMenuItem* insert = ItemTitled(editMenu, "Insert Property   ");
    ClickWindow(insert);
    CJMenu* insertMenu = insert->GetOpenPopUpMenu();
    ASSERT_NE(insertMenu, nullptr);
    EXPECT_EQ(MenuItems(insertMenu),
        std::vector<std::string>({ "Comment", "Editor Test Bonus", "Editor Test Tag (disabled)" }));

    // Choosing an entry gives the object the value and rebuilds the editor,
    // which shows its row and offers it no more.
    ClickWindow(ItemTitled(insertMenu, "Editor Test Bonus"));
    RunFrame();
    ASSERT_TRUE(object.HasDynamicPropertyValue(CEditorTestObject::GetBonusProperty()));
    // Choosing the entry rebuilt the editor, so the earlier pointer is replaced before anything is
    // read from it.
    editor = GetCurrentObjectEditor();
    ASSERT_NE(editor, nullptr);
    // The test sets no value, so the 7 is what inserting the property gave the object.
    EXPECT_EQ(std::string(RowSpin(editor, "Editor Test Bonus")->GetTitleText()), "7");
    // This time the menus are read through GetPopUpMenu, without clicking them open, since only
    // their items matter.
    CJMenuItem* insertAgain = ItemTitled(ItemTitled(editor->GetMenuBar(), "Edit")->GetPopUpMenu(), "Insert Property   ");
    EXPECT_EQ(MenuItems(insertAgain->GetPopUpMenu()),
        std::vector<std::string>({ "Comment", "Editor Test Tag (disabled)" }));
}

TEST_F(ObjectEditorLayoutTest, TallPanesScrollWithinTheRootLessReserveButNeverBelowTheMinimum)
{
    CEditorTestTallObject object;
    CObjectEditor* editor = Open(&object);
    ASSERT_EQ(editor->GetCategoryCount(), 2u);
    const CPropertyPane* rows = editor->GetCategoryAt(1)->m_pPane;
    // The root is 480 pixels high. The reserve is 140, as the 200-pixel case below shows by
    // leaving 60, so the pane gets 340.
    EXPECT_EQ(rows->GetHeight(), 480 - CObjectEditor::kPaneHeightReserve);
    ASSERT_NE(rows->GetScrollData(), nullptr);
    EXPECT_NE(rows->GetScrollData()->m_pVerticalBar, nullptr);
    // Only the height is limited, so a horizontal bar would mean that the width was worked out
    // wrongly.
    EXPECT_EQ(rows->GetScrollData()->m_pHorizontalBar, nullptr);
    EXPECT_GT(rows->GetContentSize().y, rows->GetHeight());
    const CPropertyPane* general = editor->GetCategoryAt(0)->m_pPane;
    // A pane that fits may have no scroll data at all or scroll data without a bar; both pass.
    EXPECT_TRUE(!general->GetScrollData() || !general->GetScrollData()->m_pVerticalBar);

    // A root of 200 pixels leaves 60: the panes keep 100.
    Screen()->SetSize(Screen()->GetWidth(), 200);
    // The object is opened again because pane heights are worked out while the editor is built.
    editor = Open(&object);
    EXPECT_EQ(editor->GetCategoryAt(1)->m_pPane->GetHeight(), CObjectEditor::kMinimumPaneHeight);
}

// Every window's screen and visible rectangles as its parent's place gives
// them, however many steps the building took to get there.
void ExpectPlacesFollowTheParents(const CJWindow& parent)
{
    // A child's place is its own rectangle moved by the parent's screen corner less the parent's
    // scroll offset. With a parent at 100 scrolled by 40, a child at 50 belongs at 110.
    const int32_t dx = parent.GetScreenRect().left - parent.GetScrollX();
    const int32_t dy = parent.GetScreenRect().top - parent.GetScrollY();
    for (const CJWindow* child = parent.GetFirstChild(); child; child = child->GetNextSibling()) {
        const CRect& at = child->GetRect();
        const CRect screen = { at.left + dx, at.top + dy, at.right + dx, at.bottom + dy };
        CRect visible;
        // Without an overlap the expected rectangle is reset to the default one, so that the check
        // does not depend on what Intersect leaves behind.
        if (!visible.Intersect(screen, parent.GetVisibleRect()))
            visible = CRect();
        const CRect& s = child->GetScreenRect();
        const CRect& v = child->GetVisibleRect();
        EXPECT_TRUE(s.left == screen.left && s.top == screen.top && s.right == screen.right && s.bottom == screen.bottom)
            << child->GetTitleText() << " in " << parent.GetTitleText();
        EXPECT_TRUE(v.left == visible.left && v.top == visible.top && v.right == visible.right &&
            v.bottom == visible.bottom)
            << child->GetTitleText() << " in " << parent.GetTitleText();
        // Each level is measured from its parent's actual place, so one misplaced window is
        // reported by itself and not again for children that follow it correctly.
        ExpectPlacesFollowTheParents(*child);
    }
}

TEST_F(ObjectEditorLayoutTest, PanesReachTheirLastRowsAndEveryWindowShowsWhereItsParentPutsIt)
{
    CEditorTestObject shortObject;
    shortObject.ResetToDefaults();
    CEditorTestTallObject tallObject;
    // The casts give both list elements the same type, without which the type of the braced list
    // could not be deduced.
    for (CObject* object : { static_cast<CObject*>(&shortObject), static_cast<CObject*>(&tallObject) }) {
        CObjectEditor* editor = Open(object);
        ASSERT_NE(editor, nullptr);
        // Both objects run through the same expectations, so the trace adds the class name to tell
        // their failures apart.
        SCOPED_TRACE(object->GetClassInfo()->GetName());
        ExpectPlacesFollowTheParents(*editor);
        for (uint32_t i = 0; i < editor->GetCategoryCount(); ++i) {
            const CPropertyPane* pane = editor->GetCategoryAt(i)->m_pPane;
            const JWindowScrollData* scroll = pane->GetScrollData();
            // The scroll bar is a child of the pane like the rows. It is left out of the reach
            // below, or its own edges would count as row edges.
            const CJWindow* bar = scroll ? scroll->m_pVerticalBar : nullptr;
            int32_t right = 0;
            int32_t bottom = 0;
            for (const CJWindow* row = pane->GetFirstChild(); row; row = row->GetNextSibling()) {
                if (row == bar)
                    continue;
                right = std::max(right, row->GetRect().right);
                bottom = std::max(bottom, row->GetRect().bottom);
            }
            // Pages share the tallest one's size; a scrolled pane keeps
            // exactly the rows' reach as its content.
            const CPoint content = pane->GetContentSize();
            // The content may be larger than this pane's rows need, because pages take the tallest
            // one's size, but never smaller, or the last row could not be reached.
            EXPECT_GE(content.x, right + pane->GetMargin()) << pane->GetTitleText();
            EXPECT_GE(content.y, bottom + pane->GetMargin()) << pane->GetTitleText();
            if (bar) {
                // With a bar, extra content would be blank space to scroll into: rows ending at
                // 700 with a margin of 4 must give exactly 704.
                EXPECT_EQ(content.y, bottom + pane->GetMargin()) << pane->GetTitleText();
            }
        }
    }
}

TEST_F(ObjectEditorLayoutTest, TheTitleNamesTheFileWithoutItsExtensionAndTheClass)
{
    CEditorTestObject object;
    NameFile(&object, "tmp/-Foo/Properties.txt");
    // For this path the title comes from the folder, without its leading dash, and not from the
    // file name: "-Foo/Properties.txt" gives "Foo".
    EXPECT_EQ(std::string(Open(&object)->GetTitleText()), "Foo : CEditorTestObject");

    CJWindowAlphaTheme skin;
    NameFile(&skin, "Skins/Drova.JWindowSkin");
    // In the ordinary case the folder and the extension go, and the file's own name stays.
    EXPECT_EQ(std::string(Open(&skin)->GetTitleText()), "Drova : CJWindowAlphaTheme");
}

} // namespace
} // namespace editors_test
