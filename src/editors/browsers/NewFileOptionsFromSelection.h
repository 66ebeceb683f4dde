// What the "New" and "Duplicate" buttons of a list's choosers hand the
// new-file dialog: the folder the chooser's selection stands in, the object
// to copy, and the dialog's title.
#pragma once

#include "foundation/lists/VirtualTree.h"

class CNewFileOptions;
class CObject;
class CVirtualArray;

// The dialog's title: "Create new " and the class's display name.
void SetCreateNewTitle(CNewFileOptions& options);

// The location is the selected item's folder, or the selected folder
// itself; nothing selected leaves the last location. templateObject is the
// object the new file copies (null for a fresh one); it must outlive the
// dialog.
void PrepareNewFileOptions(CNewFileOptions& options, const CVirtualArray& list, CVirtualTree* tree,
    CVirtualTree::Handle selected, CObject* templateObject);
