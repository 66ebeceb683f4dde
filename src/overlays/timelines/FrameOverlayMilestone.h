// Milestones of a timeline channel: each says how long the move from the
// previous value to its own takes and how that move is shaped. The shape is
// a row of the "Linear"/"Fast"/"Slow" code table.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

// Rows of the interpolation code table (GetLinearFastSlowCodeTable).
enum class MilestoneInterpolation : uint32_t {
    kLinear = 0, // f
    kFast = 1, // square root of f
    kSlow = 2, // f x f
};

// The fraction f of a move shaped by an interpolation row. A row the table
// does not hold counts as "Linear"; "Fast" before the move starts (f < 0,
// a negative time) stays at the start, as a square root has no value there.
float ShapeMilestoneFraction(uint32_t interpolation, float fraction);

class CFrameOverlayMilestoneABC : public CObject {
    DECLARE_CLASS_INFO(CFrameOverlayMilestoneABC)

public:
    CFrameOverlayMilestoneABC() = default;
    ~CFrameOverlayMilestoneABC() override;

    float m_Duration = 1.0f; // seconds
    uint32_t m_Interpolation = 0; // row of the interpolation table
};

class CFrameOverlayOffsetMilestone : public CFrameOverlayMilestoneABC {
    DECLARE_CLASS_INFO(CFrameOverlayOffsetMilestone)

public:
    CFrameOverlayOffsetMilestone() = default;
    ~CFrameOverlayOffsetMilestone() override;

    CFPoint m_Offset;
};

class CFrameOverlayScaleMilestone : public CFrameOverlayMilestoneABC {
    DECLARE_CLASS_INFO(CFrameOverlayScaleMilestone)

public:
    CFrameOverlayScaleMilestone() = default;
    ~CFrameOverlayScaleMilestone() override;

    float m_Scale = 1.0f;
};

class CFrameOverlayOpacityMilestone : public CFrameOverlayMilestoneABC {
    DECLARE_CLASS_INFO(CFrameOverlayOpacityMilestone)

public:
    CFrameOverlayOpacityMilestone() = default;
    ~CFrameOverlayOpacityMilestone() override;

    float m_Opacity = 1.0f;
};

class CFrameOverlayRotationMilestone : public CFrameOverlayMilestoneABC {
    DECLARE_CLASS_INFO(CFrameOverlayRotationMilestone)

public:
    CFrameOverlayRotationMilestone() = default;
    ~CFrameOverlayRotationMilestone() override;

    float m_Rotation = 0.0f; // degrees
};
