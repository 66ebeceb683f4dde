// CFrameOverlayTimeline: a group of overlays animated together. Five
// channels (offset, scale x, scale y, opacity, rotation) start from an
// initial value and move through milestones at the draw context's time;
// the group can be rendered once into a cached picture, turned and scaled
// about one common centre, and drawn with a motion-blur trail.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/timelines/FrameOverlayMilestone.h"

class CFrame;

// The five channels evaluated at one time.
struct CTimelineChannelValues {
    CFPoint m_Offset;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Opacity = 1.0f;
    float m_Rotation = 0.0f; // degrees
};

class CFrameOverlayTimeline : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayTimeline)

public:
    // Ghost draws of the motion-blur trail at most, besides the loop's own
    // stops: with a step multiplier of 1 the weight never fades and the
    // trail would otherwise run back to time 0 on every draw.
    static constexpr uint32_t kMaxMotionBlurGhosts = 256;
    // The cached picture's time before its first draw: later than any
    // context time, so the first draw makes it.
    static constexpr float kNoCachedPictureTime = 8999999488.0f;

    CFrameOverlayTimeline();
    ~CFrameOverlayTimeline() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    // Moves every overlay of the list; the channels stay.
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The first overlay of the list whose own search finds one, or that has
    // the ID: it is marked selected and the window offset (when given) is
    // kept for drawing. Null when none.
    CFrameOverlay* FindById(
        const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset) override;

    // The channels at time seconds; animating is set when a channel lies
    // between two milestones and left alone otherwise.
    CTimelineChannelValues EvaluateChannels(float time, bool& animating) const;
    // The largest of the five lists' summed durations, never below 0.
    float GetTotalDuration() const;
    // The context the overlays draw with at context.m_Time: the channels
    // composed into a copy (opacity scaled by opacityFactor); while editing
    // the copy as it is.
    CFrameOverlayDrawContext ComposeContext(
        const CFrameOverlayDrawContext& context, float opacityFactor) const;

    // Append owned objects (null kept as a null entry).
    void AddOverlay(CFrameOverlay* overlay);
    void AddOffsetMilestone(CFrameOverlayOffsetMilestone* milestone);
    void AddScaleXMilestone(CFrameOverlayScaleMilestone* milestone);
    void AddScaleYMilestone(CFrameOverlayScaleMilestone* milestone);
    void AddOpacityMilestone(CFrameOverlayOpacityMilestone* milestone);
    void AddRotationMilestone(CFrameOverlayRotationMilestone* milestone);

    const CFrame* GetCachedPicture() const { return m_pCachedPicture.get(); }
    float GetCachedPictureTime() const { return m_CachedPictureTime; }
    const CPoint& GetWindowOffset() const { return m_WindowOffset; }

    CFPoint m_InitialOffset;
    CPropertyArray<COwnedObjectPointer<CFrameOverlayOffsetMilestone>> m_OffsetMilestoneList;
    float m_InitialScaleX = 1.0f;
    CPropertyArray<COwnedObjectPointer<CFrameOverlayScaleMilestone>> m_ScaleXMilestoneList;
    float m_InitialScaleY = 1.0f;
    CPropertyArray<COwnedObjectPointer<CFrameOverlayScaleMilestone>> m_ScaleYMilestoneList;
    float m_InitialOpacity = 1.0f;
    CPropertyArray<COwnedObjectPointer<CFrameOverlayOpacityMilestone>> m_OpacityMilestoneList;
    float m_InitialRotation = 0.0f; // degrees
    CPropertyArray<COwnedObjectPointer<CFrameOverlayRotationMilestone>> m_RotationMilestoneList;
    CPropertyArray<COwnedObjectPointer<CFrameOverlay>> m_ListOfOverlays;
    bool m_bShouldCacheFrame = false;
    bool m_bShouldUseTimelineCenter = false;
    CFPoint m_Center;
    bool m_bUseMotionBlur = false;
    uint32_t m_MotionBlurTimeSteps = 15;
    float m_FirstStepOpacity = 0.5f;
    float m_AdditionalStepOpacityMultiplier = 0.8f;

private:
    // Keeps, drops or remakes the cached picture for this draw.
    void UpdateCachedPicture(const CFrameOverlayDrawContext& context);
    // One draw of the group at context.m_Time faded by opacityFactor.
    void DrawOnce(CFrameOverlayDrawContext& context, float opacityFactor);
    // The current-time draw and its fading ghosts before it.
    void DrawWithMotionBlur(CFrameOverlayDrawContext& context);
    // Every overlay of the list, with this timeline's window offset added.
    void DrawOverlayList(CFrameOverlayDrawContext& context);
    void DrawCenterCross(CFrameOverlayDrawContext& context) const;

    // Run-time only.
    CPoint m_WindowOffset;
    std::unique_ptr<CFrame> m_pCachedPicture;
    float m_CachedPictureTime = kNoCachedPictureTime;
};
