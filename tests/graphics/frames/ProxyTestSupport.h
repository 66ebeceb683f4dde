// A 32-bit frame that notes every drawing call it receives before drawing
// it, so proxy tests can see exactly what a proxy passed on (including what
// a real frame would normalise or clip away).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitType.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2DFillRenderer.h"

// One received call. Fields that do not belong to the call's kind stay 0.
struct CSpyCall {
    std::string kind;
    // Blit keeps its destination rectangle here; DrawLine and SetPixel store points in it, not an
    // area.
    CRect rect;
    // DrawLineF fills all five; Render uses only x1 and y1, for the object's position.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
    CColor color;
    // Blit: the mode's opacity during the call.
    float opacity = 0;
    // Identity only: the Blit source, the m_pSource of a CBlitXParams or the RemapRect table.
    // Compare it, but don't dereference it, since the record can outlive what it points to.
    const void* pointer = nullptr;
    // Render: the renderable as it arrived.
    const CClassInfo* renderClass = nullptr;
    uint32_t flags = 0;
    bool clip = false;
    CRect clipRect;
    // Filled only when the rendered object is of the matching class, so 0 can also mean another
    // kind of object.
    float rotation = 0, scaleX = 0, scaleY = 0, shapeScale = 0;
};

// Each override follows the same order: note the arguments, raise the depth, then call CFrame with
// those arguments. Drawing therefore still happens, and the record shows the arguments as they
// were before CFrame ran.
class CSpyFrame : public CFrame {
public:
    CSpyFrame(uint32_t width = 100, uint32_t height = 100) { Create(width, height, 32); }

    // Needs at least one noted call, as back() on an empty vector is undefined. The next noted
    // call may reallocate m_Calls and leave the reference dangling.
    const CSpyCall& Last() const { return m_Calls.back(); }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const CSpyCall& call : m_Calls)
            kinds.push_back(call.kind);
        return kinds;
    }

    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        // The reference stays valid through the base call, because nested calls write to m_Inner
        // and don't grow m_Calls.
        CSpyCall& call = Note("Blit");
        call.rect = *destRect;
        call.pointer = source;
        // A null mode is recorded as 0, the same as a fully transparent one.
        call.opacity = type ? type->GetOpacity() : 0.0f;
        // Must come after Note: with the depth already raised, Note would hand out m_Inner and
        // this call would be missing from m_Calls.
        CDepth depth(m_Depth);
        return CFrame::Blit(source, sourceRect, destRect, type);
    }
    bool Render(CRenderableObject* object) override
    {
        CSpyCall& call = Note("Render");
        call.renderClass = object->GetClassInfo();
        call.x1 = object->m_X;
        call.y1 = object->m_Y;
        call.color = object->m_Color;
        call.flags = object->m_Flags;
        call.clip = object->m_bClip;
        call.clipRect = object->m_ClipRect;
        // IsKindOf guards the downcast, as the extra fields exist only in this class.
        if (object->IsKindOf(CBlitXParams::SGetClassInfo())) {
            auto* params = static_cast<CBlitXParams*>(object);
            call.pointer = params->m_pSource;
            call.rotation = params->m_Rotation;
            call.scaleX = params->m_ScaleX;
            call.scaleY = params->m_ScaleY;
        }
        if (object->IsKindOf(CShape2DFillRenderer::SGetClassInfo()))
            call.shapeScale = static_cast<CShape2DFillRenderer*>(object)->m_Scale;
        CDepth depth(m_Depth);
        return CFrame::Render(object);
    }
    void ClearRect(const CRect& rect) override
    {
        Note("ClearRect").rect = rect;
        CDepth depth(m_Depth);
        CFrame::ClearRect(rect);
    }
    void FillRect(const CRect& rect, const CColor& color) override
    {
        CSpyCall& call = Note("FillRect");
        call.rect = rect;
        call.color = color;
        CDepth depth(m_Depth);
        CFrame::FillRect(rect, color);
    }
    void FillWithColor(const CColor& color) override
    {
        Note("FillWithColor").color = color;
        CDepth depth(m_Depth);
        CFrame::FillWithColor(color);
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override
    {
        CSpyCall& call = Note("DrawLine");
        // The end points go in as left, top and right, bottom.
        call.rect.Set(x1, y1, x2, y2);
        call.color = color;
        CDepth depth(m_Depth);
        CFrame::DrawLine(x1, y1, x2, y2, color);
    }
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override
    {
        CSpyCall& call = Note("DrawLineF");
        call.x1 = x1;
        call.y1 = y1;
        call.x2 = x2;
        call.y2 = y2;
        call.width = width;
        call.color = color;
        CDepth depth(m_Depth);
        CFrame::DrawLineF(x1, y1, x2, y2, color, width);
    }
    void SetPixel(int32_t x, int32_t y, const CColor& color) override
    {
        CSpyCall& call = Note("SetPixel");
        // Both corners are the same point, so expect MakeRect(x, y, x, y), not a rectangle one
        // pixel wide.
        call.rect.Set(x, y, x, y);
        call.color = color;
        CDepth depth(m_Depth);
        CFrame::SetPixel(x, y, color);
    }
    void RemapRect(const CRect& rect, const CColorTable& table) override
    {
        CSpyCall& call = Note("RemapRect");
        call.rect = rect;
        call.pointer = &table;
        CDepth depth(m_Depth);
        CFrame::RemapRect(rect, table);
    }

    // Outermost calls in order of arrival. Nothing here empties it, so a test that wants only
    // later calls must clear it.
    std::vector<CSpyCall> m_Calls;

private:
    // A frame draws some calls through others (a 32-bit float line is a
    // render): only the outermost call is noted, the inner ones land here.
    CSpyCall& Note(const char* kind)
    {
        if (m_Depth > 0) {
            // Reset so that one nested call doesn't inherit fields from another. If Render draws
            // through FillRect, the depth is 1 on entry, FillRect lands here and Kinds() lists
            // just "Render".
            m_Inner = CSpyCall();
            return m_Inner;
        }
        m_Calls.emplace_back();
        m_Calls.back().kind = kind;
        return m_Calls.back();
    }
    struct CDepth {
        explicit CDepth(int& depth)
            : m_Depth(depth)
        {
            ++m_Depth;
        }
        // Runs on every way out of the override, so the depth returns to 0 and the next outside
        // call is noted.
        ~CDepth() { --m_Depth; }
        int& m_Depth;
    };

    int m_Depth = 0;
    CSpyCall m_Inner;
};

inline CRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CRect rect;
    rect.Set(left, top, right, bottom);
    return rect;
}

// Compares corners exactly, so two empty rectangles at different places are unequal.
inline bool operator==(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest finds this by argument lookup and prints the corners when a comparison fails.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
