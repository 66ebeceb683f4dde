// Where menus put their pop-ups: on top of a host window, at a point given
// in screen pixels and kept inside the host.
#pragma once

#include <cstdint>

class CJWindow;

void AddPopUpAtScreenPoint(CJWindow* host, CJWindow* popUp, int32_t screenX, int32_t screenY);
