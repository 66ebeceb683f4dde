#include "overlays/base/OverlayClassTable.h"

namespace {

// Names, parents and declared versions are read by stored layouts: never
// change a row, only add one as its kind is built. Still to come with the
// toolkit overlays: CFrameOverlayPositionMarker (CFrameOverlay, 0),
// CFrameOverlayButton (CFrameOverlayPositionMarker, 0),
// CFrameOverlayJWindowOverlay and CFrameOverlayJButtonOverlay
// (CFrameOverlay, 0).
constexpr COverlayClassRow kOverlayClasses[] = {
    // The base, the files and the substitutions.
    { "CFrameOverlay", "CObject", 0, true },
    { "CFrameOverlayOptions", "CObject", 0, false },
    { "CTextSubstitution", "CObject", 1, false },
    { "CTextSubstitutionList", "CObject", 1, false },
    // Pictures, boxes and bars.
    { "CFrameOverlayFrameOverlay", "CFrameOverlay", 0, false },
    { "CFrameOverlaySequenceOverlay", "CFrameOverlay", 0, false },
    { "CBoxFrameOverlay", "CFrameOverlay", 1, false },
    { "CThermometerFrameOverlay", "CFrameOverlay", 1, false },
};

} // namespace

std::span<const COverlayClassRow> GetOverlayClassTable()
{
    return kOverlayClasses;
}
