#include "graphics/blit/BlitXParams.h"

#include <agg_conv_transform.h>
#include <agg_path_storage.h>
#include <cmath>
#include <vector>

#include "foundation/math/DrawableRange.h"
#include "foundation/math/FastMath.h"
#include "foundation/system/PerformanceMonitor.h"
#include "graphics/blit/BlitTransBlendColor.h"
#include "graphics/blit/BlitType.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/blit/BlitXPipelines.h"
#include "graphics/blit/RowRoutines.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/derived/MaxAlphaFrameProperty.h"
#include "graphics/frames/derived/MipMapFrameProperty.h"

DEFINE_CLASS_INFO(CBlitXParams, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBlitXParams)
END_CLASS_PROPERTIES()

namespace {

// pi / 180 as the engine's f32 constant.
constexpr float kDegreesToRadians = 0.01745329238474369f;

CPerformanceMonitor g_BlitXMonitor("CFrame_BlitX", 0, 0.0f);
CPerformanceMonitor g_BlitXFastMonitor("CFrame_BlitX_Fast", 0, 0.0f);
CPerformanceMonitor g_BlitXAggMonitor("CFrame_BlitX_AGG", 0, 0.0f);
CPerformanceMonitor g_BlitXAggSetupMonitor("CFrame_BlitX_AGG_Setup", 0, 0.0f);

// Kept for the run so their blocks are reused; draws do not nest.
struct CTransformShared {
    agg::path_storage path;
    BlitXRasterizer rasterizer;
    std::vector<uint8_t> scratch;
};

CTransformShared& Shared()
{
    static CTransformShared shared;
    return shared;
}

bool IsPlain32(const CFrameInterface* frame)
{
    return frame->GetBitDepth() == 32 && frame->GetBytesPerPixel() == 4 && !frame->IsCompressed();
}

// The frame's pixels for AGG, or false when it has none to read or write.
bool AttachBuffer(const CFrameInterface* frame, agg::rendering_buffer& buffer)
{
    const uint32_t width = frame->GetWidth();
    const uint32_t height = frame->GetHeight();
    if (!frame->GetPixels() || width == 0 || height == 0 || frame->GetRowPitch() < width)
        return false;
    buffer.attach(frame->GetPixels(), width, height, int(frame->GetRowPitch() * 4));
    return true;
}

// True when the draw of diagonal² d2 at distance delta from a target span
// of length size cannot reach it.
bool IsCulledOnAxis(float delta, float size, float d2)
{
    if (delta < 0.0f && d2 < delta * delta)
        return true;
    const float beyond = delta - size;
    return beyond > 0.0f && d2 < beyond * beyond;
}

// A strong reduction reads a prepared smaller level of the source, so the
// filter samples pre-averaged pixels. Returns the frame to draw and raises
// the scales to match it; the source itself when no level applies.
CFrameInterface* SelectMipLevel(CFrameInterface* source, float& scaleX, float& scaleY)
{
    if (scaleX > 0.5f || scaleY > 0.5f)
        return source;
    const CMipMapFrameProperty* mips = GetMipMapFrameProperty(source);
    if (!mips)
        return source;
    float levelScaleX = scaleX;
    float levelScaleY = scaleY;
    CFrameInterface* level = mips->SelectLevel(levelScaleX, levelScaleY);
    // The pipelines read 4-byte pixels: a level that is not plain 32-bit
    // (made while the source had another depth) or was cropped to nothing
    // is not drawn, nor is anything from a property copied without levels.
    if (!level || level == source || !IsPlain32(level) || !level->GetPixels())
        return source;
    scaleX = levelScaleX;
    scaleY = levelScaleY;
    return level;
}

// A level's offset in its own pixels. Halving truncated the source's offset;
// the fraction lost is put back so the level lands where the source would,
// while a shift from cropping the level is kept.
float LevelOffset(int16_t levelOffset, int16_t sourceOffset, float ratio)
{
    const float exact = float(sourceOffset) * ratio;
    return float(levelOffset) + (exact - std::trunc(exact));
}

} // namespace

bool MakeBlitXSource32(CFrameInterface* source)
{
    if (IsPlain32(source))
        return true;
    CFrame* frame = dynamic_cast<CFrame*>(source);
    if (!frame || frame->GetWidth() == 0 || frame->GetHeight() == 0)
        return false;
    CFrame converted;
    converted.Create(frame->GetWidth(), frame->GetHeight(), 32);
    CBlitTypeList& modes = CBlitTypeList::GetInstance();
    // "Normal" first; "Transparent Mask" holds the rows Normal lacks (24-bit
    // with a key colour). A mode with no row would draw nothing and lose the
    // source, so the source is only replaced when a routine exists.
    CBlitType* chosen = nullptr;
    for (uint32_t index : { 1u, 0u }) {
        CBlitType* mode = modes.GetValueAt(index);
        if (mode && mode->ChooseBlitFunction(frame, &converted)) {
            chosen = mode;
            break;
        }
    }
    if (!chosen)
        return false;
    const int16_t offsetX = frame->GetOffsetX();
    const int16_t offsetY = frame->GetOffsetY();
    if (!converted.BlitAt(frame, -offsetX, -offsetY, chosen))
        return false;
    frame->CopyFrom(&converted);
    frame->SetOffset(offsetX, offsetY);
    return true;
}

CBlitXParams::CBlitXParams(CFrameInterface* source, float x, float y, float rotation, float scaleX,
    float scaleY, const CColor& color, uint32_t flags, float hotSpotX, float hotSpotY, bool draw)
    : m_pSource(source)
    , m_Rotation(rotation)
    , m_ScaleX(scaleX)
    , m_ScaleY(scaleY)
    , m_HotSpotX(hotSpotX)
    , m_HotSpotY(hotSpotY)
{
    m_X = x;
    m_Y = y;
    m_Color = color;
    m_Flags = flags;
    m_bDraw = draw;
}

CBlitXParams::~CBlitXParams() = default;

CRect CBlitXParams::GetDrawnRect() const
{
    CRect rect;
    rect.Set(int32_t(m_Spare[0]), int32_t(m_Spare[1]), int32_t(m_Spare[2]), int32_t(m_Spare[3]));
    return rect;
}

void CBlitXParams::SetDrawnRect(const CRect& rect)
{
    m_Spare[0] = uint32_t(rect.left);
    m_Spare[1] = uint32_t(rect.top);
    m_Spare[2] = uint32_t(rect.right);
    m_Spare[3] = uint32_t(rect.bottom);
}

bool CBlitXParams::Render(CFrameInterface* target)
{
    CPerformanceMonitorScope timing(g_BlitXMonitor);
    SetDrawnRect(CRect());
    // A tint this faint over the source's strongest alpha never shows.
    const uint32_t sourceMaxAlpha = m_pSource ? GetMaxAlphaFrameProperty(m_pSource)->m_MaxAlpha : 255;
    if (((uint32_t(m_Color.GetAlpha()) * sourceMaxAlpha) & ~0xFFu) <= 2048)
        return true;
    CFrameInterface* source = m_pSource;
    if (!source || !target || source == target || !(m_ScaleX > 0.0f) || !(m_ScaleY > 0.0f))
        return false;
    // A position beyond the drawable range lands on no frame.
    if (!IsDrawablePosition(m_X) || !IsDrawablePosition(m_Y))
        return false;
    const bool draw = m_bDraw;
    // The pipelines and tint modes write 4-byte pixels.
    if (draw && (!IsPlain32(target) || !target->GetPixels()))
        return false;
    if (!MakeBlitXSource32(source))
        return false;
    BlitColor = m_Color.GetPixel32();

    const bool scaled = m_ScaleX != 1.0f || m_ScaleY != 1.0f;
    const bool rotated = std::fabs(m_Rotation) > 0.5f;
    const bool whole = m_X == std::nearbyint(m_X) && m_Y == std::nearbyint(m_Y);
    if (!scaled && !rotated && (m_Flags & (2 | 4 | 8)) == 0 && whole)
        return RenderFast(target, source);

    float scaleX = m_ScaleX;
    float scaleY = m_ScaleY;
    // Offsets are read after the level is chosen: building the levels crops
    // the source.
    CFrameInterface* drawnFrame = SelectMipLevel(source, scaleX, scaleY);
    float hotSpotX = m_HotSpotX;
    float hotSpotY = m_HotSpotY;
    float offsetX = float(source->GetOffsetX());
    float offsetY = float(source->GetOffsetY());
    if (drawnFrame != source) {
        // Powers of two, so these are exact.
        const float ratioX = m_ScaleX / scaleX;
        const float ratioY = m_ScaleY / scaleY;
        hotSpotX *= ratioX;
        hotSpotY *= ratioY;
        offsetX = LevelOffset(drawnFrame->GetOffsetX(), source->GetOffsetX(), ratioX);
        offsetY = LevelOffset(drawnFrame->GetOffsetY(), source->GetOffsetY(), ratioY);
    }
    const float width = float(drawnFrame->GetWidth());
    const float height = float(drawnFrame->GetHeight());
    const float diagonal2 = (width * scaleX) * (width * scaleX) + (height * scaleY) * (height * scaleY);
    if (IsCulledOnAxis(m_X - float(target->GetOffsetX()), float(target->GetWidth()), diagonal2)
        || IsCulledOnAxis(m_Y - float(target->GetOffsetY()), float(target->GetHeight()), diagonal2))
        return true;

    CPerformanceMonitorScope aggTiming(g_BlitXAggMonitor);
    if (m_Flags & 4)
        scaleX = -scaleX;
    if (m_Flags & 8)
        scaleY = -scaleY;
    // The hot spot in pixels from the drawn frame's top-left corner.
    const float pivotX = hotSpotX - offsetX;
    const float pivotY = hotSpotY - offsetY;
    DrawTransformed(target, drawnFrame, pivotX, pivotY, scaleX, scaleY, m_Rotation * kDegreesToRadians);
    if (m_bClip) {
        CRect drawn = GetDrawnRect();
        if (!drawn.Intersect(drawn, m_ClipRect))
            drawn = CRect();
        SetDrawnRect(drawn);
    }
    return true;
}

bool CBlitXParams::RenderFast(CFrameInterface* target, CFrameInterface* source)
{
    CPerformanceMonitorScope timing(g_BlitXFastMonitor);
    CRect sourceRect;
    source->GetRect(sourceRect);
    CRect destRect = sourceRect;
    // The hot spot may carry a drawable position out of the range.
    const float x = m_X - m_HotSpotX;
    const float y = m_Y - m_HotSpotY;
    if (!IsDrawablePosition(x) || !IsDrawablePosition(y))
        return false;
    const int32_t dx = NearestDrawablePixel(x);
    const int32_t dy = NearestDrawablePixel(y);
    destRect.Set(sourceRect.left + dx, sourceRect.top + dy, sourceRect.right + dx, sourceRect.bottom + dy);
    if (!m_bDraw) {
        SetDrawnRect(destRect);
        return false;
    }
    if (m_bClip && !ClipBlitRectangles(m_ClipRect, sourceRect, destRect))
        return false;
    bool result;
    if (m_Flags & 1) {
        result = target->Blit(source, &sourceRect, &destRect, &CBlitTransBlendAddColor::GetInstance());
    } else if (m_Color.GetRed() == 255 && m_Color.GetGreen() == 255 && m_Color.GetBlue() == 255) {
        CBlitType* mask = CBlitTypeList::GetInstance().GetValueAt(0);
        // A caller may have lowered the mode's opacity (disabled controls):
        // put back what was there.
        const float previous = mask->GetOpacity();
        mask->SetOpacity(float(m_Color.GetAlpha()) / 255.0f);
        result = target->Blit(source, &sourceRect, &destRect, mask);
        mask->SetOpacity(previous);
    } else {
        result = target->Blit(source, &sourceRect, &destRect, &CBlitTransBlendMultColor::GetInstance());
    }
    SetDrawnRect(destRect);
    return result;
}

void CBlitXParams::DrawTransformed(CFrameInterface* target, CFrameInterface* source, float pivotX,
    float pivotY, float scaleX, float scaleY, float angle)
{
    CTransformShared& shared = Shared();
    agg::trans_affine matrix;
    agg::rect_i clipBox;
    agg::rendering_buffer targetBuffer, sourceBuffer;
    {
        CPerformanceMonitorScope setupTiming(g_BlitXAggSetupMonitor);
        if (pivotX != 0.0f || pivotY != 0.0f)
            matrix *= agg::trans_affine_translation(-pivotX, -pivotY);
        if (scaleX != 1.0f || scaleY != 1.0f)
            matrix *= agg::trans_affine_scaling(scaleX, scaleY);
        if (angle != 0.0f)
            matrix *= agg::trans_affine_rotation(double(angle));
        if (m_X != 0.0f || m_Y != 0.0f)
            matrix *= agg::trans_affine_translation(m_X, m_Y);

        const double width = source->GetWidth();
        const double height = source->GetHeight();
        shared.path.remove_all();
        shared.path.move_to(0.0, 0.0);
        shared.path.line_to(width, 0.0);
        shared.path.line_to(width, height);
        shared.path.line_to(0.0, height);
        shared.path.close_polygon();

        // Corners through f32, as the engine's other bounds are.
        const double corners[4][2] = { { 0.0, 0.0 }, { width, 0.0 }, { width, height }, { 0.0, height } };
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool finite = true;
        for (int i = 0; i < 4; ++i) {
            double x = corners[i][0], y = corners[i][1];
            matrix.transform(&x, &y);
            const float fx = float(x), fy = float(y);
            finite = finite && std::isfinite(fx) && std::isfinite(fy);
            minX = i == 0 || fx < minX ? fx : minX;
            maxX = i == 0 || fx > maxX ? fx : maxX;
            minY = i == 0 || fy < minY ? fy : minY;
            maxY = i == 0 || fy > maxY ? fy : maxY;
        }
        if (!finite)
            return; // nothing sensible to draw; the drawn rectangle stays empty
        CRect drawn;
        drawn.Set(FloorToInt(minX), FloorToInt(minY), CeilToInt(maxX), CeilToInt(maxY));
        SetDrawnRect(drawn);
        if (!m_bDraw)
            return;
        if (!AttachBuffer(target, targetBuffer) || !AttachBuffer(source, sourceBuffer))
            return;
        const int32_t offsetX = target->GetOffsetX();
        const int32_t offsetY = target->GetOffsetY();
        if (offsetX != 0 || offsetY != 0)
            matrix *= agg::trans_affine_translation(-offsetX, -offsetY);

        clipBox = agg::rect_i(0, 0, int(targetBuffer.width()) - 1, int(targetBuffer.height()) - 1);
        if (m_bClip) {
            auto bound = [](int64_t v) {
                return int(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
            };
            const agg::rect_i wanted(bound(int64_t(m_ClipRect.left) - offsetX),
                bound(int64_t(m_ClipRect.top) - offsetY), bound(int64_t(m_ClipRect.right) - offsetX - 1),
                bound(int64_t(m_ClipRect.bottom) - offsetY - 1));
            if (!clipBox.clip(wanted))
                return;
        }
        shared.rasterizer.reset();
        // One pixel of margin: AGG's clipper keeps edges on the box's border.
        shared.rasterizer.clip_box(clipBox.x1 - 1, clipBox.y1 - 1, clipBox.x2 + 2, clipBox.y2 + 2);
        agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(shared.path, matrix);
        shared.rasterizer.add_path(transformed);
    }

    agg::trans_affine inverse(matrix);
    inverse.invert();
    const uint32_t colorValue = m_Color.GetPixel32();
    const EBlitXPipeline pipeline = ChooseBlitXPipeline(m_Flags, colorValue);
    if (IsBlackmanPipeline(pipeline)) {
        agg::rendering_buffer premultiplied
            = PremultiplyForBlackman(sourceBuffer, colorValue, shared.scratch);
        RunBlitXPipeline(
            pipeline, targetBuffer, premultiplied, colorValue, inverse, shared.rasterizer, &clipBox);
        std::vector<uint8_t>().swap(shared.scratch);
        return;
    }
    RunBlitXPipeline(pipeline, targetBuffer, sourceBuffer, colorValue, inverse, shared.rasterizer, &clipBox);
}

void CBlitXParams::MapToSource(const CFPoint& target, CFPoint& source) const
{
    CFPoint d;
    d.x = target.x - m_X;
    d.y = target.y - m_Y;
    RotateVector(d, -m_Rotation * kDegreesToRadians);
    if (m_Flags & 4)
        d.x = -d.x;
    if (m_Flags & 8)
        d.y = -d.y;
    d.x /= m_ScaleX;
    d.y /= m_ScaleY;
    source.x = d.x + m_HotSpotX;
    source.y = d.y + m_HotSpotY;
}

bool CBlitXParams::HitTest(int32_t x, int32_t y, CColor* out)
{
    if (!m_pSource || !(m_ScaleX > 0.0f) || !(m_ScaleY > 0.0f))
        return false;
    CFPoint point;
    point.x = float(x);
    point.y = float(y);
    CFPoint mapped;
    MapToSource(point, mapped);
    if (!IsDrawablePosition(mapped.x) || !IsDrawablePosition(mapped.y))
        return false;
    CColor color(0, 0, 0, 0);
    m_pSource->GetPixelColor(NearestDrawablePixel(mapped.x), NearestDrawablePixel(mapped.y), color);
    if (out)
        *out = color;
    return color.GetAlpha() > 0;
}
