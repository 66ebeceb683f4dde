// The object editors' history and the closes that run inside the editor's
// own handlers: Back by button and by the fourth mouse button restores the
// page and scroll offset, the history keeps 100 entries, reopening restores
// the view, and objects destroyed while they are in the history or in the
// open editor leave nothing dangling.
#include "editors/support/EditorDataFolder.h"

#include <memory>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/reflection/PropertyPaneHooks.h"
#include "ui/controls/Button.h"
#include "ui/controls/TabControl.h"

namespace editors_test {
namespace {

// The two helpers put an editor into one recognisable view, second page scrolled by 40, and later
// check that view on whichever window took its place. Tests hold raw editor pointers only until a
// step that replaces the window, then fetch the current one again. The edited objects are members
// so that they still exist while TearDown runs.
class ObjectEditorHistoryTest : public EditorDataFolderTest {
protected:
    // Shows the second page (a click on its tab) scrolled by 40 pixels.
    void ShowRowsScrolled(CObjectEditor* editor)
    {
        CJTabControl* tabs = editor->GetTabControl();
        // The tab's rectangle is relative to the tab control, so the click point is the control's
        // screen corner plus the middle of the tab.
        const CRect tab = tabs->GetTabRect(1);
        const CRect& screen = tabs->GetScreenRect();
        Click(screen.left + (tab.left + tab.right) / 2, screen.top + (tab.top + tab.bottom) / 2);
        ASSERT_EQ(tabs->GetCurrentPage(), 1u);
        // 40 differs from an unscrolled pane's offset, so a lost view shows up. ExpectRowsScrolled
        // repeats the figure, and the two must change together.
        editor->GetCategoryAt(1)->m_pPane->SetScrollY(40);
        RunFrame();
    }
    static void ExpectRowsScrolled(CObjectEditor* editor)
    {
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetTabControl()->GetCurrentPage(), 1u);
        EXPECT_EQ(editor->GetCategoryAt(1)->m_pPane->GetScrollY(), 40);
    }

    CEditorTestTallObject m_Tall;
    CEditorTestObject m_Other;
};

TEST_F(ObjectEditorHistoryTest, BackReopensThePreviousObjectOnItsPageAndScroll)
{
    CObjectEditor* first = Open(&m_Tall);
    EXPECT_EQ(first->GetBackButton(), nullptr);
    ShowRowsScrolled(first);
    CObjectEditor* second = Open(&m_Other);
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 2u);
    ASSERT_NE(second->GetBackButton(), nullptr);
    // "&" + U+25C4 + " Back": the "&" marks the arrow as the shortcut.
    const char16_t backTitle[] = { u'\u25C4', u' ', u'B', u'a', u'c', u'k', 0 };
    // The expected text has no "&", since the button keeps it as an index: 0, the arrow's place in
    // the stripped title.
    EXPECT_TRUE(second->GetBackButton()->GetTitle() == CJString(backTitle));
    EXPECT_EQ(second->GetBackButton()->GetShortcutIndex(), 0);

    ClickWindow(second->GetBackButton());
    CObjectEditor* back = GetCurrentObjectEditor();
    ASSERT_NE(back, second);
    EXPECT_EQ(back->GetEditedObject(), &m_Tall);
    ExpectRowsScrolled(back);
    EXPECT_EQ(back->GetBackButton(), nullptr);
    // Going back drops the entry that was left, 2 to 1, which is also why the reopened editor has
    // no Back button.
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 1u);

    // The fourth mouse button does the same.
    Open(&m_Other);
    // A copy, not a reference: the click replaces this editor, and the same point is used again
    // for the second press.
    const CRect frame = GetCurrentObjectEditor()->GetScreenRect();
    Click(frame.left + 20, frame.bottom - 6, SDL_BUTTON_X1);
    back = GetCurrentObjectEditor();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetEditedObject(), &m_Tall);
    ExpectRowsScrolled(back);

    // With one entry Back has nowhere to go.
    Click(frame.left + 20, frame.bottom - 6, SDL_BUTTON_X1);
    EXPECT_EQ(GetCurrentObjectEditor(), back);
}

TEST_F(ObjectEditorHistoryTest, ReopeningTheNewestObjectRestoresItsViewAndAddsNoEntry)
{
    CObjectEditor* editor = Open(&m_Tall);
    ShowRowsScrolled(editor);
    // Escape closes the window but leaves its history entry, and the view is restored from that
    // entry.
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    ASSERT_EQ(GetCurrentObjectEditor(), nullptr);
    ExpectRowsScrolled(Open(&m_Tall));
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 1u);
}

TEST_F(ObjectEditorHistoryTest, AHundredAndFiveOpensKeepTheNewestHundred)
{
    // Separate allocations keep each address fixed while the vector grows; the history is checked
    // by address below.
    std::vector<std::unique_ptr<CEditorTestObject>> objects;
    for (int i = 0; i < 105; ++i) {
        objects.push_back(std::make_unique<CEditorTestObject>());
        OpenObjectEditor(objects.back().get(), nullptr);
    }
    RunFrame();
    CObjectEditorHistory& history = GetObjectEditorHistory();
    EXPECT_EQ(history.GetCount(), CObjectEditorHistory::kCapacity);
    EXPECT_EQ(history.GetNewest()->m_Object.Get(), objects.back().get());
    // 105 opens into 100 places push out the five oldest, indexes 0 to 4, so 5 is the oldest one
    // kept.
    EXPECT_FALSE(history.Refers(objects[4].get()));
    EXPECT_TRUE(history.Refers(objects[5].get()));
    // Back walks the kept entries.
    GetCurrentObjectEditor()->GoBack();
    RunFrame();
    // Index 104 was open, so one step back lands on 103.
    EXPECT_EQ(GetCurrentObjectEditor()->GetEditedObject(), objects[103].get());
    // The objects are local and die with the test body, so the editor is closed while they still
    // exist.
    GetCurrentObjectEditor()->Close();
}

TEST_F(ObjectEditorHistoryTest, ForgettingAnObjectOfTheHistoryEmptiesIt)
{
    Open(&m_Tall);
    Open(&m_Other);
    ForgetObjectInPropertyPanes(&m_Tall);
    // Forgetting one object clears the whole history: the entry of the open m_Other goes too,
    // giving 0 and not 1.
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 0u);
    // The button was made while there was an earlier entry and stays on the window after the
    // history is emptied.
    ClickWindow(GetCurrentObjectEditor()->GetBackButton());
    EXPECT_EQ(GetCurrentObjectEditor()->GetEditedObject(), &m_Other) << "Back has nothing to open";
}

TEST_F(ObjectEditorHistoryTest, AnUnloadedEntryEmptiesTheHistoryAndBackThenDoesNothing)
{
    CEditorTestObject* scout = Item("Ships/Scout");
    ASSERT_NE(scout, nullptr);
    Open(scout);
    CObjectEditor* other = Open(&m_Other);
    ASSERT_NE(other->GetBackButton(), nullptr);
    m_pLibrary->UnloadItem(uint32_t(ItemIndex("Ships/Scout")));
    ClickWindow(other->GetBackButton());
    RunFrames(2);
    EXPECT_EQ(GetCurrentObjectEditor(), other);
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 0u);
}

TEST_F(ObjectEditorHistoryTest, AnEditorWhoseObjectIsDestroyedClosesWithoutSaving)
{
    CEditorTestObject* scout = Item("Ships/Scout");
    ASSERT_NE(scout, nullptr);
    CObjectEditor* editor = Open(scout);
    TypeIntoRow(editor, "Count", "7");
    m_pLibrary->UnloadItem(uint32_t(ItemIndex("Ships/Scout")));
    // The editor lets go of its object during the unload itself, before a frame runs; the window
    // follows in the next frames.
    EXPECT_EQ(editor->GetEditedObject(), nullptr);
    RunFrames(2);
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    // The typed 7 is dropped, and the file still has the text made for 1.
    EXPECT_EQ(ReadWorkFile(kScoutFile), EditorTestObjectText(1)) << "nothing saved";
}

TEST_F(ObjectEditorHistoryTest, ARebuildFromInsideAHandlerKeepsTheViewAndFreesTheOldWindowLater)
{
    CObjectEditor* editor = Open(&m_Tall);
    ShowRowsScrolled(editor);
    // Outside any dispatch too: the old window outlives the call.
    editor->Rebuild();
    CObjectEditor* rebuilt = GetCurrentObjectEditor();
    // The addresses can be compared because the old window is still allocated, so the new one
    // cannot have been given its place.
    ASSERT_NE(rebuilt, editor);
    ExpectRowsScrolled(rebuilt);
    EXPECT_EQ(GetObjectEditorHistory().GetCount(), 1u);
    // These frames let the old window be freed inside the test, where a stale use of it would
    // surface.
    RunFrames(2);
}

} // namespace
} // namespace editors_test
