// The graphics device the screen frame draws through: exactly the calls the
// screen makes, one to one, so the screen's code reads like its design. An
// Api stands for the system's graphics object (display mode, device
// creation); a Device for one device presenting into the main window.
//
// Textures and vertex buffers are reference counted and stay safe to release
// after their device is gone: frames hold them until exit, possibly longer
// than the screen's device lives. Once the device is gone they only free
// their own memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/Matrix4.h"

namespace gfx {

enum class Result {
    Ok,
    Failed,
    // Present: the device was lost (another program took the display).
    DeviceLost,
    // TestCooperativeLevel: the device was lost and can be reset now.
    DeviceNotReset,
    OutOfMemory,
    InvalidCall,
};

enum class Format { Unknown, X8R8G8B8, A8R8G8B8 };

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
};

enum class SwapEffect { Discard, Flip, Copy };
enum class PresentInterval { Default, Immediate, One };

struct PresentParams {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    // The window presented into and the focus window: the main window (an
    // SDL_Window), or null for a device that only draws (headless).
    void* deviceWindow = nullptr;
    void* focusWindow = nullptr;
    bool windowed = false;
    bool autoDepthStencil = false;
    uint32_t flags = 0;
    // Full screen only; 0 is the display's default rate.
    uint32_t fullScreenRefreshRate = 0;
    PresentInterval presentInterval = PresentInterval::Default;
    // The size the screen is drawn at, when it is not the back buffer's: the
    // picture is then drawn once at this size and shown scaled to the back
    // buffer as one image, so pieces drawn side by side meet without seams.
    // 0 draws at the back buffer's size.
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
};

// The one vertex layout the screen draws with: position, diffuse ARGB (alpha
// in the top byte, the same word as a colour value's first four bytes) and
// one texture coordinate pair. z is always 0.
struct Vertex {
    float x;
    float y;
    float z;
    uint32_t diffuse;
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 24, "the screen's vertices are 24 bytes");
constexpr uint32_t kVertexStride = 24;
// Position, diffuse and one texture coordinate set.
constexpr uint32_t kVertexFormat = 0x142;

enum class PrimitiveType { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };
// Vertices read for primitiveCount primitives of the type.
uint64_t VertexCountOf(PrimitiveType type, uint32_t primitiveCount);

enum class RenderState { CullMode, ZEnable, ZWriteEnable, Lighting, AlphaBlendEnable, SrcBlend, DestBlend, BlendOp };
enum class Cull : uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };
enum class Blend : uint32_t { Zero = 1, One = 2, SrcAlpha = 5, InvSrcAlpha = 6 };
enum class BlendOp : uint32_t { Add = 1 };

enum class StageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, AddressU, AddressV, MinFilter, MagFilter };
enum class TextureOp : uint32_t { Disable = 1, SelectArg1 = 2, Modulate = 4 };
enum class TextureArg : uint32_t { Diffuse = 0, Current = 1, Texture = 2 };
enum class Address : uint32_t { Wrap = 1, Clamp = 3 };
enum class Filter : uint32_t { None = 0, Point = 1, Linear = 2 };

enum class TransformType { View, Projection, World };

// Clear flags.
constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearZBuffer = 2;
constexpr uint32_t kClearStencil = 4;

struct LockedRect {
    uint32_t pitch = 0;
    uint8_t* bits = nullptr;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual uint32_t GetLevelCount() const = 0;
    // Rows of 32-bit ARGB pixels of one level; new textures read as zero.
    virtual Result LockRect(uint32_t level, LockedRect& out) = 0;
    virtual Result UnlockRect(uint32_t level) = 0;
};

class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    virtual uint32_t GetSize() const = 0;
    virtual Result Lock(uint8_t*& out) = 0;
    virtual Result Unlock() = 0;
};

using TexturePtr = std::shared_ptr<Texture>;
using VertexBufferPtr = std::shared_ptr<VertexBuffer>;

class Device {
public:
    virtual ~Device() = default;

    virtual Result Reset(const PresentParams& params) = 0;
    virtual Result TestCooperativeLevel() = 0;
    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    // Whole back buffer into the whole window.
    virtual Result Present() = 0;
    // The whole render target (no rectangles).
    virtual Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;

    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value) = 0;
    // Fixed-function vertex format code (kVertexFormat).
    virtual Result SetVertexShader(uint32_t vertexFormat) = 0;
    virtual Result SetTransform(TransformType type, const Mat4& matrix) = 0;
    // The device keeps a reference to what is bound until it is unbound.
    virtual Result SetTexture(uint32_t stage, const TexturePtr& texture) = 0;
    virtual Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t stride) = 0;

    // From the bound stream source.
    virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // From memory, stride 24.
    virtual Result DrawPrimitiveUP(
        PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) = 0;

    // levels 0 means a full chain down to 1 x 1.
    virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format, TexturePtr& out) = 0;
    virtual Result CreateVertexBuffer(uint32_t bytes, VertexBufferPtr& out) = 0;

    // Adjusts a texture size to what the device accepts: powers of two when
    // it requires them, and its largest size.
    virtual void CheckTextureRequirements(uint32_t& width, uint32_t& height) = 0;
};

// The system's graphics object.
class Api {
public:
    virtual ~Api() = default;
    // The default adapter's current mode: the desktop size and format.
    virtual Result GetAdapterDisplayMode(DisplayMode& out) = 0;
    virtual Result CreateDevice(const PresentParams& params, std::unique_ptr<Device>& out) = 0;
};

// A vertex buffer in plain memory, zero-filled; it needs no device.
VertexBufferPtr MakeMemoryVertexBuffer(uint32_t bytes);

// Fills the mip levels below level 0 of a texture. Textures made for the
// screen have one level, so there is nothing to fill.
Result FilterTexture(Texture& texture);

// Where the screen gets its Api. The default makes the SDL one; tests install
// a recording one, or a factory answering null for a machine without
// graphics. Null restores the default.
using ApiFactory = std::unique_ptr<Api> (*)();
void SetApiFactory(ApiFactory factory);
std::unique_ptr<Api> CreateApi();

} // namespace gfx
