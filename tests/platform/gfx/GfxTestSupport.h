// Shared pieces of the graphics-device tests: the screen's kind of
// projection for a back buffer of the logical size, vertex building, and a
// headless SDL device whose back buffer can be read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/SdlDevice.h"

namespace gfxtest {

// Logical x, y land on back-buffer x - 0.5, y - 0.5, the mapping the screen
// sets up when both sizes are equal.
inline gfx::Mat4 PixelProjection(uint32_t width, uint32_t height)
{
    const float w = float(width);
    const float h = float(height);
    const float k = 1.0f / 500.0f;
    const gfx::Mat4 p = gfx::Mat4PerspectiveLH(k * w, k * h, 1.0f, 100000.0f);
    const gfx::Mat4 t = gfx::Mat4Translation(-(w * 0.5f + 0.5f), h * 0.5f + 0.5f, 500.0f);
    return gfx::Mat4Multiply(gfx::Mat4Multiply(gfx::Mat4Scaling(1.0f, -1.0f, 1.0f), t), p);
}

// A triangle fan for the rectangle with the uv rectangle.
inline std::vector<gfx::Vertex> Quad(float left, float top, float right, float bottom, uint32_t argb, float u0 = 0.0f,
    float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f)
{
    return {{left, top, 0.0f, argb, u0, v0}, {right, top, 0.0f, argb, u1, v0}, {right, bottom, 0.0f, argb, u1, v1},
        {left, bottom, 0.0f, argb, u0, v1}};
}

inline void UseDummyVideoUnlessSet()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
}

inline gfx::PresentParams WindowedParams(uint32_t width, uint32_t height, void* window = nullptr)
{
    gfx::PresentParams params;
    params.backBufferWidth = width;
    params.backBufferHeight = height;
    params.backBufferCount = 1;
    params.windowed = true;
    params.deviceWindow = window;
    params.focusWindow = window;
    params.backBufferFormat = gfx::Format::X8R8G8B8;
    return params;
}

// Fixed states the way the screen sets them, then a scene on black.
inline void PrepareLikeScreen(gfx::Device& device, uint32_t width, uint32_t height)
{
    device.SetRenderState(gfx::RenderState::CullMode, uint32_t(gfx::Cull::None));
    device.SetVertexShader(gfx::kVertexFormat);
    device.SetTransform(gfx::TransformType::View, gfx::Mat4Identity());
    device.SetTransform(gfx::TransformType::Projection, PixelProjection(width, height));
    device.BeginScene();
    device.Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
}

inline void SetBlend(gfx::Device& device, bool additive)
{
    device.SetRenderState(gfx::RenderState::DestBlend, uint32_t(additive ? gfx::Blend::One : gfx::Blend::InvSrcAlpha));
    device.SetRenderState(gfx::RenderState::SrcBlend, uint32_t(gfx::Blend::SrcAlpha));
    device.SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
}

inline gfx::TexturePtr MakeTexture(gfx::Device& device, uint32_t width, uint32_t height, uint32_t (*pixel)(uint32_t, uint32_t))
{
    gfx::TexturePtr texture;
    if (device.CreateTexture(width, height, 1, gfx::Format::A8R8G8B8, texture) != gfx::Result::Ok)
        return nullptr;
    gfx::LockedRect locked;
    if (texture->LockRect(0, locked) != gfx::Result::Ok)
        return nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(locked.bits + size_t(y) * locked.pitch);
        for (uint32_t x = 0; x < width; ++x)
            row[x] = pixel(x, y);
    }
    texture->UnlockRect(0);
    return texture;
}

} // namespace gfxtest
