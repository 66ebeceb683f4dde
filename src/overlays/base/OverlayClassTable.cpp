#include "overlays/base/OverlayClassTable.h"

namespace {

// Names, parents and declared versions are read by stored layouts: never
// change a row, only add one as its kind is built.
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
    // Texts.
    { "CFrameOverlayTextOverlay", "CFrameOverlay", 0, false },
    { "CFrameOverlayTextMadeOfImagesOverlay", "CFrameOverlay", 0, false },
    // Timelines and their milestones.
    { "CFrameOverlayTimeline", "CFrameOverlay", 1, false },
    { "CFrameOverlayMilestoneABC", "CObject", 1, true },
    { "CFrameOverlayOffsetMilestone", "CFrameOverlayMilestoneABC", 1, false },
    { "CFrameOverlayScaleMilestone", "CFrameOverlayMilestoneABC", 1, false },
    { "CFrameOverlayOpacityMilestone", "CFrameOverlayMilestoneABC", 1, false },
    { "CFrameOverlayRotationMilestone", "CFrameOverlayMilestoneABC", 1, false },
    // Choices, repeats and groups.
    { "CConditionalFrameOverlay", "CFrameOverlay", 0, false },
    { "CArrayIndexFrameOverlay", "CFrameOverlay", 1, false },
    { "CArrayOfFramesFrameOverlayOverlay", "CFrameOverlay", 1, false },
    { "CArrayOfImagesFrameOverlayOverlay", "CFrameOverlay", 0, false },
    { "CNestedFooFrameOverlay", "CFrameOverlay", 1, false },
    { "COffsetScaledAmountFrameOverlay", "CFrameOverlay", 1, false },
    // Toolkit windows, buttons and markers.
    { "CFrameOverlayJWindowOverlay", "CFrameOverlay", 0, false },
    { "CFrameOverlayJButtonOverlay", "CFrameOverlay", 0, false },
    { "CFrameOverlayPositionMarker", "CFrameOverlay", 0, false },
    { "CFrameOverlayButton", "CFrameOverlayPositionMarker", 0, false },
};

} // namespace

std::span<const COverlayClassRow> GetOverlayClassTable()
{
    return kOverlayClasses;
}
