/*
 * Prepares the options before a new-file dialog opens: the location from a tree selection, then
 * the template object and the title.
 */
#include "editors/browsers/NewFileOptionsFromSelection.h"

#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "objects/libraries/NewFileOptions.h"

namespace {

constexpr const char* kCreateNewTitle = "Create new ";

} // namespace

void SetCreateNewTitle(CNewFileOptions& options)
{
    // The assignment drops the former title, so repeated calls do not pile up text. The display
    // name Ship gives "Create new Ship".
    options.m_DialogText = kCreateNewTitle;
    options.m_DialogText.AppendString(options.m_ClassDisplayName);
}

void PrepareNewFileOptions(CNewFileOptions& options, const CVirtualArray& list, CVirtualTree* tree,
    CVirtualTree::Handle selected, CObject* templateObject)
{
    // A leaf's handle doubles as its index in the list. A childless node whose handle lies beyond
    // the list's count is treated as a folder.
    if (selected != CVirtualTree::kNoHandle && tree) {
        // A leaf of the tree is an item of the list; anything else a folder.
        if (tree->GetChildCount(selected) == 0 && selected < list.GetCount())
            SplitPathChars(list.GetItemName(selected), &options.m_Location, nullptr);
        else
            tree->GetPath(options.m_Location, selected);
    }
    options.SetTemplateObject(templateObject);
    SetCreateNewTitle(options);
}
