// The justification of the text overlays and, later, the overlay buttons:
// the field holds a row index of the start-up code table "Justify Left",
// "Justify Center", "Justify Right" (GetJustifyCodeTable), which files name
// by row. The rows' own codes (1 to 3) are not read by the overlays.
#pragma once

#include <cstdint>

#include "foundation/lists/CodeTableList.h"

enum OverlayJustification : uint32_t {
    kJustifyLeft = 0,
    kJustifyCenter = 1,
    kJustifyRight = 2,
};
