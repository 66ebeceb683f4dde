// A drawing target for the world's tests: an 800 x 600 32-bit frame behind a
// proxy that notes every blit, transformed blit, clear, line and pixel as it
// arrives, then draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/ProxyFrame.h"

namespace game_test {

// Each override notes its arguments first and then calls the proxy, so the records hold what the
// caller passed even if drawing alters it, and the picture in m_Pixels can still be checked.
class RecordingFrame : public CProxyFrame {
public:
    // Sources and blit types are borrowed pointers, good for comparing while their owners live;
    // the rectangles are copies.
    struct BlitCall {
        CFrameInterface* source;
        CRect sourceRect;
        CRect destRect;
        CBlitType* type;
    };
    struct RenderCall {
        CFrameInterface* source;
        float x, y, rotation;
        CColor color;
    };
    struct LineCall {
        float x1, y1, x2, y2;
    };

    RecordingFrame(uint32_t width = 800, uint32_t height = 600)
    {
        // The frame needs its size and depth before it becomes the target. The proxy is given the
        // address of a member, so this object should stay where it was made.
        m_Pixels.Create(width, height, 32);
        SetTarget(&m_Pixels);
    }

    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        // Both rectangles are read here, so neither may be null, whatever the target itself would
        // accept.
        m_Blits.push_back({ source, *sourceRect, *destRect, type });
        return CProxyFrame::Blit(source, sourceRect, destRect, type);
    }
    bool Render(CRenderableObject* object) override
    {
        // Only CBlitXParams objects are noted; another kind of renderable is still drawn but
        // leaves no record.
        if (auto* blit = dynamic_cast<CBlitXParams*>(object))
            m_Renders.push_back({ blit->m_pSource, blit->m_X, blit->m_Y, blit->m_Rotation, blit->m_Color });
        return CProxyFrame::Render(object);
    }
    void ClearRect(const CRect& rect) override
    {
        m_Clears.push_back(rect);
        CProxyFrame::ClearRect(rect);
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override
    {
        // Whole coordinates are turned into floats so that both line calls share one list in order
        // of arrival. Colour and width are not kept.
        m_Lines.push_back({ float(x1), float(y1), float(x2), float(y2) });
        CProxyFrame::DrawLine(x1, y1, x2, y2, color);
    }
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override
    {
        m_Lines.push_back({ x1, y1, x2, y2 });
        CProxyFrame::DrawLineF(x1, y1, x2, y2, color, width);
    }
    void SetPixel(int32_t x, int32_t y, const CColor& color) override
    {
        m_Points.push_back({ x, y });
        CProxyFrame::SetPixel(x, y, color);
    }

    // Empties the records only. The pixels drawn so far stay, so a test that needs a blank picture
    // has to clear it separately.
    void Forget()
    {
        m_Blits.clear();
        m_Renders.clear();
        m_Clears.clear();
        m_Lines.clear();
        m_Points.clear();
    }

    CFrame m_Pixels;
    std::vector<BlitCall> m_Blits;
    std::vector<RenderCall> m_Renders;
    std::vector<CRect> m_Clears;
    std::vector<LineCall> m_Lines;
    std::vector<CPoint> m_Points;
};

} // namespace game_test
