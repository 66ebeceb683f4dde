/*
 * Keeps the one graphics device of the process and the things drawn with it in file-level objects,
 * handed out by small functions. A device comes in through SetScreenDevice, and the white texture
 * is made from it when first asked for. ReleaseScreenDevice undoes both and forgets the desktop
 * size, but leaves the ready flag and the vertex scratch as they are. Nothing here takes a lock.
 */
#include "graphics/frames/screen/ScreenDevice.h"

#include <cstring>
#include <new>

#include "foundation/system/CallAtStartup.h"
#include "foundation/text/String.h"

namespace {

std::unique_ptr<gfx::Device> g_device;
bool g_deviceReady = false;
uint32_t g_desktopWidth = 0;
uint32_t g_desktopHeight = 0;

gfx::TexturePtr g_whiteTexture;

struct VertexScratch {
    std::unique_ptr<gfx::Vertex[]> block;
    uint32_t capacity = 0;
};
VertexScratch g_scratch;

// Declared after the objects it releases, so that it runs while they still
// live. Textures held by frames may go later still: they are safe to release
// after their device.
CCallAtExit g_releaseDeviceAtExit(&ReleaseScreenDevice);

gfx::TexturePtr& WhiteTexture()
{
    return g_whiteTexture;
}

VertexScratch& Scratch()
{
    return g_scratch;
}

} // namespace

gfx::Device* GetScreenDevice()
{
    return g_device.get();
}

void SetScreenDevice(std::unique_ptr<gfx::Device> device)
{
    // Any device held before is destroyed by this assignment.
    g_device = std::move(device);
}

void ReleaseScreenDevice()
{
    // The texture goes before the device that made it. Zeroing the desktop size makes the next
    // SetUpDevice read it afresh.
    WhiteTexture().reset();
    g_device.reset();
    g_desktopWidth = 0;
    g_desktopHeight = 0;
}

bool IsDirect3DDeviceReady()
{
    return g_deviceReady;
}

void MarkDirect3DDeviceReady()
{
    g_deviceReady = true;
}

void ClearDirect3DDeviceReady()
{
    g_deviceReady = false;
}

CJString& GetLastDeviceError()
{
    static CJString s_text;
    return s_text;
}

uint32_t GetDesktopWidth()
{
    return g_desktopWidth;
}

uint32_t GetDesktopHeight()
{
    return g_desktopHeight;
}

void SetDesktopSize(uint32_t width, uint32_t height)
{
    g_desktopWidth = width;
    g_desktopHeight = height;
}

void SetScreenBlendMode(bool additive)
{
    gfx::Device* device = GetScreenDevice();
    // The mode is not remembered for a device that is set later.
    if (!device)
        return;
    device->SetRenderState(gfx::RenderState::DestBlend, uint32_t(additive ? gfx::Blend::One : gfx::Blend::InvSrcAlpha));
    device->SetRenderState(gfx::RenderState::SrcBlend, uint32_t(gfx::Blend::SrcAlpha));
    device->SetRenderState(gfx::RenderState::BlendOp, uint32_t(gfx::BlendOp::Add));
    device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
}

const gfx::TexturePtr& GetWhiteTexture()
{
    gfx::TexturePtr& texture = WhiteTexture();
    gfx::Device* device = GetScreenDevice();
    if (texture || !device)
        return texture;
    // A full mip chain as it has always been made; only level 0 is drawn.
    if (device->CreateTexture(32, 32, 0, gfx::Format::A8R8G8B8, texture) != gfx::Result::Ok) {
        // A pointer left filled by a failed call would count as a finished texture in the test
        // above.
        texture.reset();
        return texture;
    }
    gfx::LockedRect locked;
    if (texture->LockRect(0, locked) == gfx::Result::Ok) {
        // Filled row by row because the pitch may be larger than the 128 bytes of a row's pixels.
        for (uint32_t y = 0; y < 32; ++y)
            std::memset(locked.bits + size_t(y) * locked.pitch, 0xFF, 32 * 4);
        texture->UnlockRect(0);
    }
    return texture;
}

gfx::Vertex* GetVertexScratch(uint32_t count)
{
    VertexScratch& scratch = Scratch();
    // The test for no block lets a first request for 0 vertices still return a usable pointer.
    // Capacity is then recorded as 0, so a following request for 1 allocates again.
    if (!scratch.block || count > scratch.capacity) {
        gfx::Vertex* block = new (std::nothrow) gfx::Vertex[count == 0 ? 1 : count];
        if (!block)
            return nullptr;
        // Replaced only once the new block exists; pointers handed out earlier are invalid from
        // here on.
        scratch.block.reset(block);
        scratch.capacity = count;
    }
    return scratch.block.get();
}
