/*
 * Draws frames through the screen device by keeping a texture and a ready-made quad for each
 * frame. The lookup at the end finds the object in the frame's dynamic property or creates and
 * attaches one; creation copies the pixels into the texture, then stores the quad in frame
 * coordinates. Both draw methods place that quad through the projection matrix, using the stored
 * vertices when colour and clipping allow and four scratch vertices otherwise. Without a device,
 * texture or quad nothing is drawn.
 */
#include "graphics/frames/FrameTexture.h"

#include <algorithm>
#include <cstring>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/system/TinkerOptions.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/derived/DerivedFrameProperty.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CFrameAsMipMapTexture, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameAsMipMapTexture)
END_CLASS_PROPERTIES()

namespace {

constexpr float kDegreesToRadians = 0.01745329238474369f;
constexpr uint32_t kQuadBytes = 4 * gfx::kVertexStride;

CPerformanceMonitor& CreateDataMonitor()
{
    // A local static is built on first call, so the file-level reference at the end can safely
    // trigger it during static initialisation.
    static CPerformanceMonitor s_monitor("FrameAsMipMap_CreateData");
    return s_monitor;
}

// The four corners of rect in triangle-fan order.
void WriteFan(gfx::Vertex* out, const CFRect& rect, const CFRect& extents, uint32_t color)
{
    // The fan shares corner 0: its two triangles are 0-1-2 and 0-2-3, so changing the order would
    // break the rectangle.
    out[0] = gfx::Vertex{rect.left, rect.top, 0.0f, color, extents.left, extents.top};
    out[1] = gfx::Vertex{rect.right, rect.top, 0.0f, color, extents.right, extents.top};
    out[2] = gfx::Vertex{rect.right, rect.bottom, 0.0f, color, extents.right, extents.bottom};
    out[3] = gfx::Vertex{rect.left, rect.bottom, 0.0f, color, extents.left, extents.bottom};
}

void SetClampLinear(gfx::Device& device)
{
    // Linear filtering reads neighbouring texels; clamping keeps the border from picking up colour
    // from the opposite edge.
    device.SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Clamp));
    device.SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Clamp));
    device.SetTextureStageState(0, gfx::StageState::MinFilter, uint32_t(gfx::Filter::Linear));
    device.SetTextureStageState(0, gfx::StageState::MagFilter, uint32_t(gfx::Filter::Linear));
}

void DrawStoredQuad(gfx::Device& device, const gfx::VertexBufferPtr& quad)
{
    device.SetStreamSource(0, quad, gfx::kVertexStride);
    device.DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0, 2);
    device.SetStreamSource(0, nullptr, 0);
}

// Copies rows of 32-bit pixels into the locked texture, no more than it holds.
void CopyRows(const CFrameInterface& frame, const gfx::LockedRect& locked, uint32_t textureWidth,
    uint32_t textureHeight)
{
    // The texture can differ in size from the frame, so the smaller of each dimension bounds the
    // copy on both sides.
    const uint32_t width = std::min<uint32_t>(frame.GetWidth(), textureWidth);
    const uint32_t height = std::min<uint32_t>(frame.GetHeight(), textureHeight);
    const uint8_t* pixels = frame.GetPixels();
    const uint32_t* rows = frame.GetRowOffsets();
    if (!pixels || !rows)
        return;
    // Row offsets count pixels and are multiplied by 4, while the locked pitch is used directly as
    // bytes. Rows are copied one by one because the two strides may differ.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(locked.bits + size_t(y) * locked.pitch, pixels + size_t(rows[y]) * 4, size_t(width) * 4);
}

} // namespace

bool IntersectFRect(CFRect& out, const CFRect& a, const CFRect& b)
{
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    // The strict comparison makes touching rectangles empty: 0..10 and 10..20 give 10..10 and
    // false. The edges in out are written in either case.
    return out.left < out.right && out.top < out.bottom;
}

CFrameAsMipMapTexture::~CFrameAsMipMapTexture()
{
    m_pQuad.reset();
    m_pTexture.reset();
}

CFrameAsMipMapTexture* CFrameAsMipMapTexture::Create(CFrameInterface* frame)
{
    auto* texture = new CFrameAsMipMapTexture();
    // Attached before the data is made and whatever CreateData answers, so a frame whose texture
    // failed still has an object; later lookups return it without another attempt.
    GetFrameTextureProperty().SetDynamicPointer(*frame, texture);
    texture->CreateData(frame);
    texture->m_Width = frame->GetWidth();
    texture->m_Height = frame->GetHeight();
    texture->m_pFrame = frame;
    return texture;
}

bool CFrameAsMipMapTexture::CreateData(CFrameInterface* frame)
{
    CPerformanceMonitorScope timing(CreateDataMonitor());
    gfx::Device* device = GetScreenDevice();
    if (!device)
        return false;
    uint32_t width = frame->GetWidth();
    uint32_t height = frame->GetHeight();
    // The sizes held after this call, not the frame's own, are used for the texture and for the
    // quad's extents.
    device->CheckTextureRequirements(width, height);
    gfx::TexturePtr texture;
    if (device->CreateTexture(width, height, 1, gfx::Format::A8R8G8B8, texture) != gfx::Result::Ok || !texture)
        return false;
    // Assigned only once creation has succeeded, so a failure above leaves the previous texture in
    // place.
    m_pTexture = texture;

    gfx::LockedRect locked;
    if (texture->LockRect(0, locked) == gfx::Result::Ok && locked.bits) {
        // Plain 32-bit rows copy as they are; anything else (other depths,
        // run-length frames) is drawn into a plain 32-bit frame first.
        if (frame->GetBitDepth() == 32 && !frame->IsCompressed()) {
            CopyRows(*frame, locked, texture->GetWidth(), texture->GetHeight());
        } else {
            CFrame flat;
            flat.Create(frame->GetWidth(), frame->GetHeight(), 32);
            // Placing the hot spot at minus the offset brings the top-left pixel to (0, 0): with
            // offset -10 the blit goes to x 10, and -10 + 10 is 0.
            flat.BlitAt(frame, -frame->GetOffsetX(), -frame->GetOffsetY(), &CBlitNormal::GetInstance());
            CopyRows(flat, locked, texture->GetWidth(), texture->GetHeight());
        }
        texture->UnlockRect(0);
    }
    gfx::FilterTexture(*texture);
    // Dropping the old buffer makes BuildQuad create a new one, as it otherwise reuses what it
    // finds.
    m_pQuad.reset();
    return BuildQuad(frame, width, height);
}

bool CFrameAsMipMapTexture::BuildQuad(CFrameInterface* frame, uint32_t textureWidth, uint32_t textureHeight)
{
    if (!m_pQuad) {
        gfx::Device* device = GetScreenDevice();
        if (!device || device->CreateVertexBuffer(kQuadBytes, m_pQuad) != gfx::Result::Ok || !m_pQuad) {
            m_pQuad.reset();
            return false;
        }
    }
    CRect rect;
    frame->GetRect(rect);
    // The quad stays in frame coordinates with the hot spot at the origin, so drawing at a
    // position needs only a translation.
    m_QuadRect = CFRect{float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
    m_Extents.left = 0.0f;
    m_Extents.top = 0.0f;
    // Only the part of the texture that the frame fills is shown: 100 pixels in a texture 128 wide
    // give 0.78125. A zero texture size gives 0 instead of a division by zero.
    m_Extents.right = textureWidth ? float(frame->GetWidth()) / float(textureWidth) : 0.0f;
    m_Extents.bottom = textureHeight ? float(frame->GetHeight()) / float(textureHeight) : 0.0f;
    uint8_t* bytes = nullptr;
    if (m_pQuad->Lock(bytes) != gfx::Result::Ok || !bytes)
        return false;
    gfx::Vertex fan[4];
    // Opaque white leaves the texture's colours unchanged; any other tint or alpha needs fresh
    // vertices.
    WriteFan(fan, m_QuadRect, m_Extents, 0xFFFFFFFFu);
    std::memcpy(bytes, fan, sizeof(fan));
    m_pQuad->Unlock();
    return true;
}

bool CFrameAsMipMapTexture::DrawAt(int32_t x, int32_t y, int32_t alpha, const CRect* clip)
{
    gfx::Device* device = GetScreenDevice();
    // A frame whose texture could not be made shows nothing.
    if (!device || !m_pTexture || !m_pQuad)
        return false;
    // The translation comes first in the product, so the quad is moved in screen pixels before it
    // is projected, and the stored vertices need no rewriting.
    device->SetTransform(gfx::TransformType::Projection,
        gfx::Mat4Multiply(gfx::Mat4Translation(float(x), float(y), 0.0f), GetScreenProjection()));
    SetScreenBlendMode(false);
    device->SetTexture(0, m_pTexture);
    SetClampLinear(*device);

    if (!clip && alpha >= 255) {
        DrawStoredQuad(*device, m_pQuad);
    } else {
        // Alpha is limited to 0..255 before the shift so that it cannot spill out of the top byte;
        // 128 gives 0x80FFFFFF.
        const uint32_t color = uint32_t(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu;
        CFRect rect = m_QuadRect;
        CFRect extents = m_Extents;
        if (clip) {
            // The clip arrives in destination coordinates and is moved into the quad's: a clip
            // edge at 110 with x 100 becomes 10.
            const CFRect local{float(clip->left - x), float(clip->top - y), float(clip->right - x),
                float(clip->bottom - y)};
            CFRect cut;
            if (!IntersectFRect(cut, local, m_QuadRect)) {
                // The texture was bound before the clip test, so this early exit has to unbind it
                // too.
                device->SetTexture(0, nullptr);
                return false;
            }
            // Texture extent per frame pixel. The divisors are above zero because the cut just
            // found is not empty and lies inside the quad. For a quad -10..22 with extents 0..1,
            // du is 1/32, and a cut starting at 6 begins at 16/32 = 0.5.
            const float du = (m_Extents.right - m_Extents.left) / (m_QuadRect.right - m_QuadRect.left);
            const float dv = (m_Extents.bottom - m_Extents.top) / (m_QuadRect.bottom - m_QuadRect.top);
            extents.left = m_Extents.left + (cut.left - m_QuadRect.left) * du;
            extents.right = m_Extents.left + (cut.right - m_QuadRect.left) * du;
            extents.top = m_Extents.top + (cut.top - m_QuadRect.top) * dv;
            extents.bottom = m_Extents.top + (cut.bottom - m_QuadRect.top) * dv;
            rect = cut;
        }
        gfx::Vertex* vertices = GetVertexScratch(4);
        if (vertices) {
            WriteFan(vertices, rect, extents, color);
            device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, vertices, gfx::kVertexStride);
        }
    }
    device->SetTexture(0, nullptr);
    return true;
}

bool CFrameAsMipMapTexture::DrawTransformed(const CBlitXParams& params)
{
    gfx::Device* device = GetScreenDevice();
    if (!device || !m_pTexture || !m_pQuad)
        return true;
    // Bits 4 and 8 mirror the picture horizontally and vertically by negating the scale, which
    // turns it about the hot spot.
    const float scaleX = (params.m_Flags & 4) ? -params.m_ScaleX : params.m_ScaleX;
    const float scaleY = (params.m_Flags & 8) ? -params.m_ScaleY : params.m_ScaleY;
    // The order matters: the hot spot goes to the origin first so that scaling and rotation pivot
    // on it, and the position is added last. With hot spot (16, 16), scale 2, no rotation and
    // position (100, 50), the point (20, 16) becomes (4, 0), then (8, 0), then (108, 50).
    gfx::Mat4 m = gfx::Mat4Translation(-params.m_HotSpotX, -params.m_HotSpotY, 0.0f);
    m = gfx::Mat4Multiply(m, gfx::Mat4Scaling(scaleX, scaleY, 1.0f));
    m = gfx::Mat4Multiply(m, gfx::Mat4RotationZ(params.m_Rotation * kDegreesToRadians));
    m = gfx::Mat4Multiply(m, gfx::Mat4Translation(params.m_X, params.m_Y, 0.0f));
    m = gfx::Mat4Multiply(m, GetScreenProjection());
    device->SetTransform(gfx::TransformType::Projection, m);
    SetScreenBlendMode((params.m_Flags & 1) != 0);
    device->SetTexture(0, m_pTexture);

    // The option leaves out only the drawing; transform, blend mode and texture are still set, and
    // the bindings are cleared below.
    if (!GetSkipBlitXDrawPrimitiveOption().GetValue()) {
        SetClampLinear(*device);
        const uint32_t color = params.m_Color.GetPixel32();
        // The stored vertices are white, so any other colour has to go through the scratch
        // vertices.
        if (!params.m_bClip && color == 0xFFFFFFFFu) {
            DrawStoredQuad(*device, m_pQuad);
        } else if (gfx::Vertex* vertices = GetVertexScratch(4)) {
            WriteFan(vertices, m_QuadRect, m_Extents, color);
            device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, vertices, gfx::kVertexStride);
        }
    }
    device->SetStreamSource(0, nullptr, 0);
    device->SetTexture(0, nullptr);
    return true;
}

CPObjectProperty& GetFrameTextureProperty()
{
    // A cache of the device: never written to an object file, never offered
    // in the editor.
    static CPObjectProperty& s_property =
        RegisterDerivedFrameProperty("XBox360 Mip Map Frame Texture", CFrameAsMipMapTexture::SGetClassInfo(), 1);
    return s_property;
}

CFrameAsMipMapTexture* GetFrameAsMipMapTexture(CFrameInterface* frame)
{
    CObject* value = GetFrameTextureProperty().GetDynamicPointer(*frame);
    // The kind is tested first because static_cast checks nothing; a null or foreign value leads
    // to a new texture object, which Create stores in the same property.
    if (value && value->IsKindOf(CFrameAsMipMapTexture::SGetClassInfo()))
        return static_cast<CFrameAsMipMapTexture*>(value);
    return CFrameAsMipMapTexture::Create(frame);
}

namespace {

// These references exist for their initialisers, which register the property and build the monitor
// during static initialisation instead of at the first draw.
[[maybe_unused]] CPObjectProperty& g_registerTextureProperty = GetFrameTextureProperty();
[[maybe_unused]] CPerformanceMonitor& g_createDataMonitor = CreateDataMonitor();

} // namespace
