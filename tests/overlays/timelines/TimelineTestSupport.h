// What the timeline tests draw with: a probe overlay that notes every
// context it is drawn with and, when given a picture, blits it through the
// separate-opacity transform step as the frame overlay does; a proxy frame
// that counts the drawing reaching it; and timeline builders.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/frames/proxies/ProxyFrame.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

class CFrame;

class COvTimeTestProbe : public CFrameOverlay {
    DECLARE_CLASS_INFO(COvTimeTestProbe)

public:
    COvTimeTestProbe() = default;
    explicit COvTimeTestProbe(const char* id, CPoint position = {});
    ~COvTimeTestProbe() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    CPoint m_Position;

    // Run-time only.
    CFrame* m_pPicture = nullptr; // not owned
    std::vector<CFrameOverlayDrawContext> m_Seen;
};

// Passes everything on and counts the blits and renders (a transformed blit
// arrives as a render).
class COvTimeRecordingProxy : public CProxyFrame {
public:
    explicit COvTimeRecordingProxy(CFrameInterface* target)
        : CProxyFrame(target)
    {
    }

    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        ++m_Draws;
        return CProxyFrame::Blit(source, sourceRect, destRect, type);
    }
    bool Render(CRenderableObject* object) override
    {
        ++m_Draws;
        return CProxyFrame::Render(object);
    }

    uint32_t m_Draws = 0;
};

namespace timeline_test {

CFrameOverlayScaleMilestone* NewScale(float duration, float value, uint32_t interpolation = 0);
CFrameOverlayRotationMilestone* NewRotation(float duration, float value, uint32_t interpolation = 0);
CFrameOverlayOpacityMilestone* NewOpacity(float duration, float value, uint32_t interpolation = 0);
CFrameOverlayOffsetMilestone* NewOffset(float duration, CFPoint value, uint32_t interpolation = 0);

} // namespace timeline_test
