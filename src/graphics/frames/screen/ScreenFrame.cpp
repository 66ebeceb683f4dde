/*
 * Draws frames and shapes on the screen through the graphics device instead of writing pixels in
 * memory. Blit sends the plain, transparent and power-of-two tiling modes straight to textured
 * draws, and clips the other modes itself before passing them to BlitUnclipped. Rectangles, single
 * pixels, lines and fills are built as small shapes and given to Render, which sets the blend mode
 * and picks the drawing routine by the object's exact class. Both shape routines write their
 * vertices into the same shared scratch block, so each must submit them before another one starts.
 */
#include "graphics/frames/screen/ScreenFrame.h"

#include <agg_path_storage.h>

#include <algorithm>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/IniSettings.h"
#include "foundation/system/PerformanceMonitor.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/FrameTexture.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"

DEFINE_CLASS_INFO(CScreenFrame, CFrame, 1.0)

BEGIN_CLASS_PROPERTIES(CScreenFrame)
END_CLASS_PROPERTIES()

namespace {

ScreenPaintHandler g_paintHandler = nullptr;

struct ScreenMonitors {
    CPerformanceMonitor blit{"ScreenDX9_Blit"};
    CPerformanceMonitor render{"ScreenDX8_Render", 1};
    CPerformanceMonitor blitX{"ScreenDX8_BlitX"};
    CPerformanceMonitor fillRender{"ScreenDX8_FillRender"};
    CPerformanceMonitor outlineRender{"ScreenDX8_OutlineRender"};
    CPerformanceMonitor lineFloat{"ScreenDX8_LineFloat"};
    // Listed for the displays; nothing on this screen times them.
    CPerformanceMonitor blitX3D{"ScreenDX8_BlitX3D"};
    CPerformanceMonitor renderParams3D{"ScreenDX8_RenderParams3D"};
};

// A function-local static is built on first use, so the monitors exist even when another file's
// start-up code gets here first.
ScreenMonitors& Monitors()
{
    static ScreenMonitors s_monitors;
    return s_monitors;
}

// Forces the monitors into being at start-up rather than at the first timed draw.
[[maybe_unused]] ScreenMonitors& g_createMonitors = Monitors();

// Long-lived so that flattening a shape reuses their room.
agg::path_storage& FillPath()
{
    static agg::path_storage s_path;
    return s_path;
}

agg::path_storage& OutlinePath()
{
    static agg::path_storage s_path;
    return s_path;
}

// Screen projection and the white texture, which leaves the vertex colour
// as it is.
gfx::Device* PrepareShapeDraw()
{
    // Everything is set again for each shape, since a textured draw may have run in between;
    // DrawTiled, for one, leaves wrap addressing behind.
    gfx::Device* device = GetScreenDevice();
    if (!device)
        return nullptr;
    device->SetTransform(gfx::TransformType::Projection, GetScreenProjection());
    device->SetTexture(0, GetWhiteTexture());
    device->SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Clamp));
    device->SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Clamp));
    return device;
}

// Scales about the shape's own origin and then moves: point (10, 20) with scale 2 at (100, 50)
// lands on (120, 90). Both texture coordinates stay 0, which is enough for an evenly white
// texture.
gfx::Vertex ShapeVertex(double x, double y, float scale, float px, float py, uint32_t color)
{
    return gfx::Vertex{float(x) * scale + px, float(y) * scale + py, 0.0f, color, 0.0f, 0.0f};
}

// The shape as one triangle strip zig-zagging between its two ends (p0,
// p(n-1), p1, p(n-2), ...): exact for convex shapes, which is all the
// screen fills. A closed shape's repeated first point is dropped.
bool DrawFillStrip(const CShape2DFillRenderer& renderer)
{
    agg::path_storage& path = FillPath();
    // The path is static, so without this the previous shape's points would still be in it.
    path.remove_all();
    renderer.m_pShape->AppendToPath(path);
    const uint32_t total = path.total_vertices();
    if (total < 3)
        return false;
    double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    path.vertex(0, &firstX, &firstY);
    path.vertex(total - 1, &lastX, &lastY);
    // Exact comparison is meant: a closed path ends on a copy of its first point, not on one
    // merely close to it.
    const bool closed = firstX == lastX && firstY == lastY;
    const int64_t n = closed ? total - 1 : total;
    if (n < 3)
        return false;
    // The scratch holds n vertices, which is why the loop below also keeps k within 0 and n.
    gfx::Vertex* vertices = GetVertexScratch(uint32_t(n));
    if (!vertices)
        return false;
    gfx::Device* device = PrepareShapeDraw();
    if (!device)
        return false;
    const uint32_t color = renderer.m_Color.GetPixel32();
    // Points are walked in path order, filling every second slot going up and the slots left over
    // coming back. A closed rectangle has 5 points and n 4: p1 goes to slot 1, p2 to slot 3, p3 to
    // slot 2, and the repeated first point to slot 0. The strip p0, p1, p3, p2 then covers it with
    // two triangles.
    int64_t k = closed ? 1 : 0;
    bool forward = true;
    for (uint32_t i = closed ? 1 : 0; i < total && k >= 0 && k < n; ++i) {
        double x = 0, y = 0;
        if (agg::is_stop(path.vertex(i, &x, &y)))
            break;
        vertices[k] = ShapeVertex(x, y, renderer.m_Scale, renderer.m_X, renderer.m_Y, color);
        if (forward) {
            k += 2;
            if (k >= n) {
                // Turns round on the slots not yet filled. Landing on n means n - 2 was written
                // last, so n - 1 is free; landing on n + 1 means n - 1 was written last, so n - 2
                // is next.
                k = k == n ? n - 1 : n - 2;
                forward = false;
            }
        } else {
            k -= 2;
        }
    }
    // A strip of n vertices makes n - 2 triangles, as each vertex after the second adds one.
    const bool drawn = device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, uint32_t(n - 2), vertices,
                           gfx::kVertexStride) == gfx::Result::Ok;
    // Takes the texture off the stage so that it does not stay bound after the draw.
    device->SetTexture(0, nullptr);
    return drawn;
}

// The shape's points as a one-pixel line strip; the line width is not used.
bool DrawOutline(const CShape2DOutlineRenderer& renderer)
{
    agg::path_storage& path = OutlinePath();
    path.remove_all();
    renderer.m_pShape->AppendToPath(path);
    // Nothing is dropped here, unlike in the fill: the repeated first point of a closed shape
    // draws its last side. A rectangle's 5 points give 4 lines.
    const uint32_t n = path.total_vertices();
    if (n < 2)
        return false;
    gfx::Vertex* vertices = GetVertexScratch(n);
    if (!vertices)
        return false;
    gfx::Device* device = PrepareShapeDraw();
    if (!device)
        return false;
    const uint32_t color = renderer.m_Color.GetPixel32();
    for (uint32_t i = 0; i < n; ++i) {
        double x = 0, y = 0;
        path.vertex(i, &x, &y);
        vertices[i] = ShapeVertex(x, y, renderer.m_Scale, renderer.m_X, renderer.m_Y, color);
    }
    const bool drawn
        = device->DrawPrimitiveUP(gfx::PrimitiveType::LineStrip, n - 1, vertices, gfx::kVertexStride) == gfx::Result::Ok;
    device->SetTexture(0, nullptr);
    return drawn;
}

// The power-of-two tiling: one quad over the destination whose texture
// coordinates run one texel per pixel from the source rectangle's corner,
// repeated by wrap addressing.
bool DrawTiled(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect)
{
    gfx::Device* device = GetScreenDevice();
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(source);
    // Having no texture is reported as a failed blit, before any device state has been touched.
    if (!device || !texture->GetTexture())
        return false;
    device->SetTransform(gfx::TransformType::Projection, GetScreenProjection());
    const gfx::TexturePtr& image = texture->GetTexture();
    device->SetTexture(0, image);
    device->SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Wrap));
    device->SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Wrap));
    // Texel sizes come from the texture itself, since wrap addressing repeats at its edges. With a
    // texture 64 wide, a source starting at pixel 16 and a destination 160 wide, u runs from 0.25
    // to 2.75, which is two and a half repeats.
    const float texelU = 1.0f / float(image->GetWidth());
    const float texelV = 1.0f / float(image->GetHeight());
    const float u0 = float(sourceRect.left - source->GetOffsetX()) * texelU;
    const float v0 = float(sourceRect.top - source->GetOffsetY()) * texelV;
    const float u1 = u0 + float(destRect.right - destRect.left) * texelU;
    const float v1 = v0 + float(destRect.bottom - destRect.top) * texelV;
    const float l = float(destRect.left), t = float(destRect.top);
    const float r = float(destRect.right), b = float(destRect.bottom);
    // The corners are in strip order, top pair and then bottom pair. White vertices leave the
    // texture's colours unchanged under the modulate stage.
    const gfx::Vertex quad[4] = {{l, t, 0.0f, 0xFFFFFFFFu, u0, v0}, {r, t, 0.0f, 0xFFFFFFFFu, u1, v0},
        {l, b, 0.0f, 0xFFFFFFFFu, u0, v1}, {r, b, 0.0f, 0xFFFFFFFFu, u1, v1}};
    const bool drawn
        = device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, gfx::kVertexStride) == gfx::Result::Ok;
    device->SetTexture(0, nullptr);
    return drawn;
}

// Brings a value into 0 to size - 1 for negative values too: -3 with size 10 gives 7. The size
// must be above 0.
int32_t WrapInto(int32_t value, int32_t size)
{
    const int32_t r = value % size;
    return r < 0 ? r + size : r;
}

} // namespace

CScreenFrame::CScreenFrame() = default;

CScreenFrame::~CScreenFrame() = default;

CScreenFrame& GetScreenFrame()
{
    static CScreenFrame s_screen;
    return s_screen;
}

void SetScreenPaintHandler(ScreenPaintHandler handler)
{
    g_paintHandler = handler;
}

void CScreenFrame::SetLogicalSize(uint16_t width, uint16_t height)
{
    // Changes the frame's size only, with no pixel memory behind it; the device keeps its set-up
    // until SetFullScreen runs.
    AdoptPixels(width, height, GetFormatFlags(), nullptr, nullptr);
}

bool CScreenFrame::SetFullScreen(bool fullScreen)
{
    m_bFullScreen = fullScreen;
    // Each side falls back on its own, so a screen that was never sized becomes 800 x 600.
    const uint16_t width = GetWidth() ? GetWidth() : 800;
    const uint16_t height = GetHeight() ? GetHeight() : 600;
    AdoptPixels(width, height, kFormat32, nullptr, nullptr);
    if (!GetDisplaySettings().SetUpDevice(fullScreen, width, height))
        return false;
    // The choice is saved only after the device accepted it, so a mode that failed is not written
    // to the options. The member and the logical size keep their new values even on failure.
    const CIniSection& section = GetOptionsIniSection();
    WriteIniInt(section.m_Path, section.m_Section, "Full Screen", fullScreen ? 1 : 0);
    return true;
}

void CScreenFrame::NotifyGameOfPaint(const void* rect)
{
    // The rectangle is not passed on, and with no handler set the call does nothing.
    if (g_paintHandler)
        g_paintHandler();
}

// --- drawing -------------------------------------------------------------------------------------

bool CScreenFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    // All four pointers are needed: both rectangles are read in every mode and rewritten in some.
    if (!source || !sourceRect || !destRect || !type || !GetScreenDevice())
        return false;
    const bool tiled = type == &CBlitNormalWrapPow2::GetInstance();
    if (tiled || type == &CBlitNormal::GetInstance() || type == &CBlitTrans::GetInstance()) {
        CPerformanceMonitorScope timing(Monitors().blit);
        if (tiled)
            return DrawTiled(source, *sourceRect, *destRect);
        // The source rectangle is in the source's frame coordinates: frame
        // point (0, 0), the hot spot, lands here.
        const int32_t x = destRect->left - sourceRect->left;
        const int32_t y = destRect->top - sourceRect->top;
        CRect whole;
        source->GetRect(whole);
        // With a source rectangle starting at -10 and a destination at 100, the hot spot lands at
        // 110. A draw of the entire frame passes no rectangle to DrawAt; a partial one passes the
        // destination.
        const bool all = sourceRect->left == whole.left && sourceRect->top == whole.top
            && sourceRect->right == whole.right && sourceRect->bottom == whole.bottom;
        return GetFrameAsMipMapTexture(source)->DrawAt(x, y, int32_t(type->GetOpacityIndex()), all ? nullptr : destRect);
    }
    // The clipping of a frame's blit, without its pixels.
    sourceRect->left -= source->GetOffsetX();
    // From here on the caller's own rectangles are changed: the source one now counts pixels from
    // 0, and clipping trims both.
    sourceRect->right -= source->GetOffsetX();
    sourceRect->top -= source->GetOffsetY();
    sourceRect->bottom -= source->GetOffsetY();
    // A wrapping mode may read beyond the source's edges, so only the others are cut to its
    // bounds. Trimming one rectangle has to trim the other by the same amount, or the picture
    // would shift.
    if (!type->WrapsSource()) {
        CRect sourceBounds{0, 0, source->GetWidth(), source->GetHeight()};
        if (!ClipBlitRectangles(sourceBounds, *destRect, *sourceRect))
            return false;
    }
    // The second clip swaps the roles: now the destination is held against the screen and the
    // source follows.
    CRect bounds;
    GetRect(bounds);
    if (!ClipBlitRectangles(bounds, *sourceRect, *destRect))
        return false;
    BlitUnclipped(source, sourceRect, destRect, type);
    return true;
}

// Expects the source rectangle in pixels counted from 0, as Blit leaves it, and not in frame
// coordinates. The destination must already be clipped to the screen.
bool CScreenFrame::BlitUnclipped(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (!GetScreenDevice())
        return false;
    if (type == &CBlitNormalWrapAny::GetInstance()) {
        // Whole copies of the source, the first placed so that destination
        // column 0 shows source column sourceRect.left, each clipped to the
        // destination and drawn as a transparent blit at this opacity.
        const int32_t width = source->GetWidth(), height = source->GetHeight();
        // A zero size would divide by zero in WrapInto and keep the loops below from advancing.
        if (width == 0 || height == 0 || destRect->IsEmpty())
            return false;
        CBlitTrans& trans = CBlitTrans::GetInstance();
        // The transparent mode is one shared object, so its opacity is borrowed for the tiles and
        // put back before returning.
        const float previous = trans.GetOpacity();
        trans.SetOpacity(type->GetOpacity());
        const int32_t columns = destRect->GetWidth(), rows = destRect->GetHeight();
        // Starting at or before 0 lines the tiles up with the source position. On the x axis,
        // width 10 and source left 13 give tx -3, 7, 17 and so on, and destination column 0 shows
        // source column 3.
        for (int32_t ty = -WrapInto(sourceRect->top, height); ty < rows; ty += height) {
            for (int32_t tx = -WrapInto(sourceRect->left, width); tx < columns; tx += width) {
                CRect tileDest{destRect->left + tx, destRect->top + ty, destRect->left + tx + width,
                    destRect->top + ty + height};
                CRect tileSource{0, 0, width, height};
                // Edge tiles are trimmed to the destination. The inner call passes the transparent
                // mode, so it takes the single-draw path below and goes no deeper.
                if (ClipBlitRectangles(*destRect, tileSource, tileDest))
                    BlitUnclipped(source, &tileSource, &tileDest, &trans);
            }
        }
        trans.SetOpacity(previous);
        return true;
    }
    // Source pixel (left, top) lands at the destination's corner.
    const int32_t x = destRect->left - sourceRect->left - source->GetOffsetX();
    // The offset is taken off because DrawAt wants the place of the hot spot, not of the first
    // pixel. With offset -8 and the whole source going to 100, that place is 108.
    const int32_t y = destRect->top - sourceRect->top - source->GetOffsetY();
    const bool all = sourceRect->left == 0 && sourceRect->top == 0 && sourceRect->right == source->GetWidth()
        && sourceRect->bottom == source->GetHeight();
    return GetFrameAsMipMapTexture(source)->DrawAt(x, y, int32_t(type->GetOpacityIndex()), all ? nullptr : destRect);
}

// The result is no general sign of success: the transformed blit and the fill return false even
// after drawing, while the outline and objects that render themselves report their own result.
bool CScreenFrame::Render(CRenderableObject* object)
{
    if (!object)
        return false;
    CPerformanceMonitorScope timing(Monitors().render);
    // Bit 0 of the flags selects additive blending. It is set before the class is looked at, so
    // objects that render themselves start from it as well.
    SetScreenBlendMode((object->m_Flags & 1) != 0);
    // The exact class: a derived renderer may draw differently, so it
    // renders itself.
    const CClassInfo* kind = object->GetClassInfo();
    if (kind == CBlitXParams::SGetClassInfo()) {
        CPerformanceMonitorScope blitTiming(Monitors().blitX);
        auto* params = static_cast<CBlitXParams*>(object);
        // Only the presence of a source and a device is checked here; placing and scaling are left
        // to DrawTransformed.
        if (params->m_pSource && GetScreenDevice())
            GetFrameAsMipMapTexture(params->m_pSource)->DrawTransformed(*params);
        return false;
    }
    if (kind == CShape2DFillRenderer::SGetClassInfo()) {
        CPerformanceMonitorScope fillTiming(Monitors().fillRender);
        auto* renderer = static_cast<CShape2DFillRenderer*>(object);
        // This counts the shape's own points. DrawFillStrip checks again on the flattened path,
        // whose number of points can differ.
        if (renderer->m_pShape && renderer->m_pShape->GetPointCount() >= 4)
            DrawFillStrip(*renderer);
        return false;
    }
    if (kind == CShape2DOutlineRenderer::SGetClassInfo()) {
        CPerformanceMonitorScope outlineTiming(Monitors().outlineRender);
        auto* renderer = static_cast<CShape2DOutlineRenderer*>(object);
        if (renderer->m_pShape && renderer->m_pShape->GetPointCount() >= 2)
            return DrawOutline(*renderer);
        return false;
    }
    // Any other class, including one derived from those above, draws itself on this frame.
    return object->Render(this);
}

namespace {

// The closed outline of a rectangle, clockwise from its top-left corner.
void AppendRectangle(Marolvent::CShape2D& shape, const CRect& rect)
{
    // Closing the shape matters to both users: it gives the outline its fourth side, and the fill
    // the repeated first point that it looks for.
    shape.MoveTo(float(rect.left), float(rect.top));
    shape.LineTo(float(rect.right), float(rect.top));
    shape.LineTo(float(rect.right), float(rect.bottom));
    shape.LineTo(float(rect.left), float(rect.bottom));
    shape.Close();
}

} // namespace

void CScreenFrame::FillRect(const CRect& rect, const CColor& color)
{
    Marolvent::CShape2D shape(1, 10);
    AppendRectangle(shape, rect);
    CShape2DFillRenderer renderer;
    // The renderer only points at this local shape. That is enough because Render has submitted
    // the vertices by the time it returns.
    renderer.m_pShape = &shape;
    renderer.m_Color = color;
    Render(&renderer);
}

void CScreenFrame::DrawRectOutline(const CRect& rect, const CColor& color)
{
    Marolvent::CShape2D shape(1, 10);
    AppendRectangle(shape, rect);
    CShape2DOutlineRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_Color = color;
    Render(&renderer);
}

void CScreenFrame::FillWithColor(const CColor& color)
{
    // This is a blended draw like any other fill, so a translucent colour mixes with the picture
    // already there instead of replacing it.
    FillRect(CRect{0, 0, GetWidth(), GetHeight()}, color);
}

void CScreenFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    // A pixel is a filled 1 x 1 square and costs a draw call of its own, so this is slow for many
    // pixels.
    FillRect(CRect{x, y, x + 1, y + 1}, color);
}

void CScreenFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    DrawLineF(float(x1), float(y1), float(x2), float(y2), color, 1.0f);
}

void CScreenFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    CPerformanceMonitorScope timing(Monitors().lineFloat);
    // Drops a line only when both ends lie beyond the same edge. On a screen 800 wide, x from -10
    // to -1 is dropped and x from -10 to 20 is kept; a line that merely passes a corner outside is
    // still sent to the device.
    if (std::max(x1, x2) < 0.0f || std::min(x1, x2) > float(GetWidth()) || std::max(y1, y2) < 0.0f
        || std::min(y1, y2) > float(GetHeight()))
        return;
    Marolvent::CShape2D shape(1, 10);
    shape.MoveTo(x1, y1);
    shape.LineTo(x2, y2);
    // The strip runs to the second point and back.
    shape.Close();
    CShape2DOutlineRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_Color = CColor(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
    renderer.m_LineWidth = width;
    Render(&renderer);
}
