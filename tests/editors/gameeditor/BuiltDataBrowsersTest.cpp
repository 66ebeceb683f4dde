// The palette's browsers over a copy of the built data: "&Browse" on the
// sequence library, its folders and its sequences loaded, playing and
// opened with Enter, and
// "&List" on the general objects, whose level-select style sheet opens in
// the object editor.
#include "editors/gameeditor/BuiltDataEditorScene.h"

#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/ListBrowserWindow.h"
#include "editors/gameeditor/EditorToolPalette.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpMenu.h"

namespace editors_test {
namespace {

// Adds one lookup helper to the built-data scene. Both tests take the same path through it: click
// a palette button, find the browser window that this opened under the editor, pick a library in
// the window's chooser, and run a frame before reading what the window shows.
class BuiltDataBrowsersTest : public BuiltDataEditorTest {
protected:
    template <class T> static T* ChildOf(CJWindow* parent)
    {
        // Only direct children are searched, and one that is closed but still linked is passed
        // over. Null means that no open window of type T was found.
        for (CJWindow* w = parent->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(w); found && !found->IsClosed())
                return found;
        return nullptr;
    }
};

TEST_F(BuiltDataBrowsersTest, BrowseShowsTheSequencesOfAFolderPlaying)
{
    CGameEditorWindow* editor = OpenEditor();
    ClickWindow(editor->GetToolPalette()->GetBrowseButton());
    CImageBrowserFrameWindow* window = ChildOf<CImageBrowserFrameWindow>(editor);
    ASSERT_NE(window, nullptr);
    window->GetListChooser()->SelectItemById(ListEntry("Sequences"), false);
    RunFrame();
    CSequenceList& sequences = GetSequenceList();
    // The folder id picked next comes from the sequences' own tree, so it fits the folder list
    // only once the window has switched to that tree.
    ASSERT_EQ(window->GetTree(), sequences.GetTree());
    window->GetFolderList()->SelectItemById(FindTreeNode(*sequences.GetTree(), "Cursors"), false);
    RunFrame();

    CImageBrowser* browser = window->GetBrowser();
    std::vector<std::string> labels;
    for (uint32_t i = 0; i < browser->GetCellCount(); ++i)
        labels.push_back(browser->GetCell(i).m_Label.GetCString());
    // The order matters further down: cell 1, whose position is watched and which is selected for
    // Enter, has to be DirCursor.
    EXPECT_EQ(labels, std::vector<std::string>({ "Sequences", "DirCursor", "MouseCursor" }));
    EXPECT_TRUE(browser->HasPendingItems());
    ClickWindow(window->GetLoadNowButton());
    EXPECT_FALSE(browser->HasPendingItems());

    const auto* arrow = dynamic_cast<const CSequenceBrowserItem*>(browser->GetCell(1).GetBridge());
    ASSERT_NE(arrow, nullptr);
    // The comparison is by pointer: the cell must show the library's own sequence object, which is
    // also what the object editor is expected to open at the end.
    EXPECT_EQ(arrow->GetSequence(), sequences.GetAt(uint32_t(sequences.Find("DirCursor", -1))));
    // Only a change of position is checked, not its size, so the test does not depend on the
    // sequence's speed.
    const float before = arrow->GetPosition();
    RunFrames(4);
    EXPECT_NE(arrow->GetPosition(), before) << "the sequence plays";
    SavePicture("built_data_sequences");

    // Enter on a sequence opens it in the object editor.
    window->ActivateChild(browser);
    browser->SetSelection(1);
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    EXPECT_EQ(EditedObject(), arrow->GetSequence());
}

TEST_F(BuiltDataBrowsersTest, ListShowsTheGeneralObjectsAndEditsTheStyleSheet)
{
    CGameEditorWindow* editor = OpenEditor();
    ClickWindow(editor->GetToolPalette()->GetListButton());
    CListBrowserWindow* window = ChildOf<CListBrowserWindow>(editor);
    ASSERT_NE(window, nullptr);
    window->GetChooser()->SelectItemById(ListEntry("General Objects"), false);
    RunFrame();
    CGeneralObjectList& objects = GetGeneralObjectList();
    ASSERT_EQ(window->GetList(), &objects);
    // A miss must stop the test here, because the casts below would turn -1 into the id
    // 4294967295.
    const int32_t sheet = objects.Find("LevelSelectButtonPositions", -1);
    ASSERT_GE(sheet, 0);
    window->GetItemList()->SelectItemById(uint32_t(sheet), false);
    RunFrame();
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), uint32_t(sheet)) << "listed";
    ClickWindow(window->GetEditButton());
    RunFrame();
    CObject* edited = EditedObject();
    ASSERT_NE(edited, nullptr);
    // Casting null also gives null, so the assert before this keeps "no editor opened" apart from
    // "an object of another class opened".
    EXPECT_NE(dynamic_cast<CLevelSelectStyleSheet*>(edited), nullptr);
    SavePicture("built_data_general_objects");
}

} // namespace
} // namespace editors_test
