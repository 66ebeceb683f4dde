/*
 * Shapes the progress of an animated move and registers the stored properties of the milestone
 * classes. The shared base registers the duration and the interpolation row, and each derived
 * class adds the one value its channel moves to. A channel divides the time spent in a milestone
 * by its duration, passes that fraction through the shaping function and blends from the previous
 * value to the milestone's own.
 */
#include "overlays/timelines/FrameOverlayMilestone.h"

#include <cmath>

#include "foundation/lists/CodeTableList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PointProperty.h"
#include "objects/reflection/ClassInfo.h"

float ShapeMilestoneFraction(uint32_t interpolation, float fraction)
{
    switch (static_cast<MilestoneInterpolation>(interpolation)) {
    case MilestoneInterpolation::kFast:
        // Runs ahead of linear between 0 and 1: a quarter of the way through, the result is
        // already 0.5. NaN compares false and so gives 0.
        return fraction > 0.0f ? std::sqrt(fraction) : 0.0f;
    case MilestoneInterpolation::kSlow:
        // Lags behind linear between 0 and 1: at 0.5 the result is 0.25, while 0 and 1 stay as
        // they are.
        return fraction * fraction;
    case MilestoneInterpolation::kLinear:
        break;
    }
    return fraction;
}

DEFINE_ABSTRACT_CLASS_INFO(CFrameOverlayMilestoneABC, CObject, 1)

BEGIN_CLASS_PROPERTIES(CFrameOverlayMilestoneABC)
    classInfo.AddProperty(
        new CFloatProperty("Time To Transition", PROPERTY_FIELD(m_Duration), 1, 1.0f, nullptr, 0.0f, 0.0f, 0.1f));
    // The stored number is a row of the code table whose order MilestoneInterpolation repeats, so
    // the table and the enum must stay in step.
    classInfo.AddProperty(new CListProperty(
        "Interpolation Type", PROPERTY_FIELD(m_Interpolation), &GetLinearFastSlowCodeTable(), 1, nullptr));
END_CLASS_PROPERTIES()

CFrameOverlayMilestoneABC::~CFrameOverlayMilestoneABC() = default;

DEFINE_CLASS_INFO(CFrameOverlayOffsetMilestone, CFrameOverlayMilestoneABC, 1)

BEGIN_CLASS_PROPERTIES(CFrameOverlayOffsetMilestone)
    classInfo.AddProperty(new CFPointProperty("Offset", PROPERTY_FIELD(m_Offset), 1, 0.0f, 0.0f));
END_CLASS_PROPERTIES()

CFrameOverlayOffsetMilestone::~CFrameOverlayOffsetMilestone() = default;

DEFINE_CLASS_INFO(CFrameOverlayScaleMilestone, CFrameOverlayMilestoneABC, 1)

BEGIN_CLASS_PROPERTIES(CFrameOverlayScaleMilestone)
    classInfo.AddProperty(
        new CFloatProperty("Scale", PROPERTY_FIELD(m_Scale), 1, 1.0f, nullptr, 0.0f, 9.0f, 0.05f));
END_CLASS_PROPERTIES()

CFrameOverlayScaleMilestone::~CFrameOverlayScaleMilestone() = default;

DEFINE_CLASS_INFO(CFrameOverlayOpacityMilestone, CFrameOverlayMilestoneABC, 1)

BEGIN_CLASS_PROPERTIES(CFrameOverlayOpacityMilestone)
    classInfo.AddProperty(
        new CFloatProperty("Opacity", PROPERTY_FIELD(m_Opacity), 1, 1.0f, nullptr, 0.0f, 1.0f, 0.05f));
END_CLASS_PROPERTIES()

CFrameOverlayOpacityMilestone::~CFrameOverlayOpacityMilestone() = default;

DEFINE_CLASS_INFO(CFrameOverlayRotationMilestone, CFrameOverlayMilestoneABC, 1)

BEGIN_CLASS_PROPERTIES(CFrameOverlayRotationMilestone)
    classInfo.AddProperty(new CFloatProperty(
        "Rotation", "degrees", PROPERTY_FIELD(m_Rotation), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
END_CLASS_PROPERTIES()

CFrameOverlayRotationMilestone::~CFrameOverlayRotationMilestone() = default;
