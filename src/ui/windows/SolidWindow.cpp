#include "ui/windows/SolidWindow.h"

CJSolidWindow::CJSolidWindow(CJWindow* themeParent)
    : CSkinnedFrameWindow(themeParent)
{
}

CJSolidWindow::CJSolidWindow(CJWindow* themeParent, const CJString& title)
    : CSkinnedFrameWindow(themeParent, title)
{
}

CJSolidWindow::CJSolidWindow(CJWindow* themeParent, const char* title)
    : CSkinnedFrameWindow(themeParent, title)
{
}

// Only the front child sees a clipboard command: an editor behind the
// active one must not cut what the player did not select.
bool CJSolidWindow::ClipboardCut(uint32_t type)
{
    CJWindow* front = GetFirstChild();
    return front && front->ClipboardCut(type);
}

bool CJSolidWindow::ClipboardCopy(uint32_t type)
{
    CJWindow* front = GetFirstChild();
    return front && front->ClipboardCopy(type);
}

bool CJSolidWindow::ClipboardPaste(uint32_t type)
{
    CJWindow* front = GetFirstChild();
    return front && front->ClipboardPaste(type);
}

bool CJSolidWindow::ClipboardDelete(uint32_t type)
{
    CJWindow* front = GetFirstChild();
    return front && front->ClipboardDelete(type);
}

bool CJSolidWindow::UpdateHint(const CPoint&)
{
    ShowHint(1, CJString(), -1, -1);
    return true;
}
