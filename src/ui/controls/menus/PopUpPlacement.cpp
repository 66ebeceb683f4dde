#include "ui/controls/menus/PopUpPlacement.h"

#include "ui/windows/JWindow.h"

void AddPopUpAtScreenPoint(CJWindow* host, CJWindow* popUp, int32_t screenX, int32_t screenY)
{
    // The offsets are the host's content coordinates (past its client
    // origin); for the root window they are the screen point itself.
    const CRect& hostScreen = host->GetScreenRect();
    const int32_t dx = screenX - hostScreen.left + host->GetScrollX() - host->GetClientLeft();
    const int32_t dy = screenY - hostScreen.top + host->GetScrollY() - host->GetClientTop();
    host->AddChildOnTop(popUp, kPlaceAtOffset, nullptr, dx, dy, kPlacePixelOffsets | kPlaceKeepInside);
}
