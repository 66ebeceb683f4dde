// The edit box's context menu: Undo, the clipboard operations, Select All
// and the zoom editor, each entry enabled as its operation can run. It opens
// at the pointer on the tree's root and tells the edit when it closes.
#include "ui/controls/edit/Edit.h"

#include "ui/controls/edit/ObjectFunctionCanExecuteLParamCommand.h"
#include "ui/controls/menus/CloseNotification.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"

namespace {

using ClipboardCommand = CObjectFunctionCanExecuteLParamCommand<CJEdit, CClipboardQueryType>;
using EditCommand = CObjectFunctionCommand<CJEdit>;

void AddEntry(CJPullDownMenu* menu, const char* title, CCommand* command)
{
    menu->AddItem(new CJTextMenuItem(menu, title, command));
}

} // namespace

bool CJEdit::OpenContextMenu()
{
    // The menu takes the edit's theme.
    CJPullDownMenu* menu = new CJPullDownMenu(this);
    auto clipboard = [this](bool (CJEdit::*operation)(CClipboardQueryType)) {
        return new ClipboardCommand(this, operation, kClipboardCarryOut, kClipboardQuery);
    };
    AddEntry(menu, "Undo", clipboard(&CJEdit::Undo));
    menu->AddSeparator();
    AddEntry(menu, "Cut", clipboard(&CJEdit::ClipboardCut));
    AddEntry(menu, "Copy", clipboard(&CJEdit::ClipboardCopy));
    AddEntry(menu, "Paste", clipboard(&CJEdit::ClipboardPaste));
    AddEntry(menu, "Delete", clipboard(&CJEdit::ClipboardDelete));
    menu->AddSeparator();
    AddEntry(menu, "Select All", new EditCommand(this, &CJEdit::SelectAll));
    if (m_bZoomAllowed) {
        menu->AddSeparator();
        AddEntry(menu, "Zoom Into Text Editor (&F2&)", new EditCommand(this, &CJEdit::OpenZoomEditor));
    }
    // Remembered before it opens: while it is open the focus may come back
    // to this edit (the menu hides before running an entry), and that must
    // keep the undo text and the selection.
    m_ContextMenu = menu;
    GetRootWindow()->OpenOnTop(menu, kPlaceAtPointer);
    menu->AddChild(new CCloseNotification(new EditCommand(this, &CJEdit::ClearContextMenu)), kPlaceNone);
    return true;
}

void CJEdit::ClearContextMenu()
{
    m_ContextMenu = nullptr;
}
