// CFrameAsMipMapTexture: a frame's picture as a device texture with a stored
// four-vertex quad, so the screen can draw the frame. It is the frame's value
// of a program-only dynamic property, made at the frame's first draw on the
// screen and kept (never refreshed) until the frame drops its dynamic values.
// Texture and quad survive a device reset.
#pragma once

#include <cstdint>

#include "graphics/frames/Clipping.h"
#include "objects/reflection/ReflectionMacros.h"
#include "platform/gfx/Device.h"

class CBlitXParams;
class CFrameInterface;
class CPObjectProperty;

// out = the overlap of a and b; whether it is not empty.
bool IntersectFRect(CFRect& out, const CFRect& a, const CFRect& b);

class CFrameAsMipMapTexture : public CObject {
    DECLARE_CLASS_INFO(CFrameAsMipMapTexture)

public:
    CFrameAsMipMapTexture() = default;
    // Releases the quad, then the texture.
    ~CFrameAsMipMapTexture() override;
    CFrameAsMipMapTexture(const CFrameAsMipMapTexture&) = delete;
    CFrameAsMipMapTexture& operator=(const CFrameAsMipMapTexture&) = delete;

    // A new object becomes the frame's value, then CreateData fills it; the
    // size and frame are stored even when the texture could not be made, so
    // creation is not tried again.
    static CFrameAsMipMapTexture* Create(CFrameInterface* frame);

    // The texture (sized as the device accepts) with the frame's pixels from
    // its top-left texel, then the quad.
    bool CreateData(CFrameInterface* frame);
    // The quad over the frame's rectangle, hot spot at (0, 0); the extents
    // are the part of a textureWidth x textureHeight texture the frame fills.
    bool BuildQuad(CFrameInterface* frame, uint32_t textureWidth, uint32_t textureHeight);

    // The frame with its hot spot at (x, y), alpha 0..255, clipped to clip
    // (screen coordinates) when given. Leaves a translated projection on the
    // device. False when the clip misses the frame or nothing can be drawn.
    bool DrawAt(int32_t x, int32_t y, int32_t alpha, const CRect* clip);
    // Offset, scale, mirror and rotation of a transformed blit; its colour
    // tints, its clip rectangle is not applied. Leaves the transformed
    // projection on the device.
    bool DrawTransformed(const CBlitXParams& params);

    const gfx::TexturePtr& GetTexture() const { return m_pTexture; }
    const gfx::VertexBufferPtr& GetQuad() const { return m_pQuad; }
    const CFRect& GetExtents() const { return m_Extents; }
    const CFRect& GetQuadRect() const { return m_QuadRect; }

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    // Not owned.
    CFrameInterface* m_pFrame = nullptr;

private:
    gfx::TexturePtr m_pTexture;
    gfx::VertexBufferPtr m_pQuad;
    CFRect m_Extents;
    CFRect m_QuadRect;
};

// The "XBox360 Mip Map Frame Texture" property of CFrameInterface and its
// derived classes; never written to an object file.
CPObjectProperty& GetFrameTextureProperty();

// The frame's texture object, made on first use.
CFrameAsMipMapTexture* GetFrameAsMipMapTexture(CFrameInterface* frame);
