#include "platform/gfx/SdlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Sleep.h"
#include "platform/gfx/DesktopWindowManager.h"
#include "platform/gfx/PresentPacer.h"
#include "platform/gfx/RectQuad.h"
#include "platform/gfx/RendererChoice.h"
#include "platform/gfx/RotatedQuad.h"
#include "platform/gfx/SdlFrameQueue.h"
#include "platform/input/PointerMapping.h"

namespace gfx {

namespace {

// Back buffers and textures above this are refused: no screen needs them and
// a size from a bad settings file must not become a huge allocation.
constexpr uint32_t kLargestSurface = 16384;
// A triangle whose texture repeats more often than this is not drawn: wrap
// addressing is drawn one tile at a time.
constexpr uint64_t kMostTilesPerTriangle = 4096;
// How often the developer output reports the present rate.
constexpr uint32_t kRateReportMs = 5000;

// Textures are told apart by a number no other texture ever gets, so a
// frame that used a texture since freed never compares equal to one using a
// new texture at the same address.
uint64_t NextTextureId()
{
    static uint64_t s_next = 0;
    return ++s_next;
}

class SdlDevice;

uint32_t RoundUpToPowerOfTwo(uint32_t value)
{
    uint32_t result = 1;
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

// One level of a texture kept in memory: locks hand it out, and level 0 is
// uploaded to the renderer at unlock.
class SdlTexture final : public Texture {
public:
    SdlTexture(SdlDevice* device, SDL_Texture* texture, uint32_t width, uint32_t height, uint32_t levels);
    ~SdlTexture() override;

    uint32_t GetWidth() const override { return m_Width; }
    uint32_t GetHeight() const override { return m_Height; }
    uint32_t GetLevelCount() const override { return uint32_t(m_Levels.size()); }
    Result LockRect(uint32_t level, LockedRect& out) override;
    Result UnlockRect(uint32_t level) override;

    SDL_Texture* GetSdlTexture() const { return m_pTexture; }
    // The texel that every pixel of the quad samples, when there is one:
    // all corners at the same coordinate and, with a linear filter, the
    // texels it blends all alike.
    bool FindSingleTexel(const QuadCorner (&corners)[4], Address addressU, Address addressV, Filter filter,
        uint32_t& out) const;
    uint64_t GetId() const { return m_Id; }
    // Counts the uploads: a changed texture draws differently.
    uint64_t GetVersion() const { return m_Version; }
    // The device's frame serial when a queued draw last used the texture.
    uint64_t GetQueuedSerial() const { return m_QueuedSerial; }
    void SetQueuedSerial(uint64_t serial) { m_QueuedSerial = serial; }
    // Level 0 to the renderer.
    void Upload();
    // The device is going away: the SDL texture dies with its renderer.
    void Detach()
    {
        if (m_pTexture)
            SDL_DestroyTexture(m_pTexture);
        m_pTexture = nullptr;
        m_pDevice = nullptr;
    }

private:
    struct Level {
        uint32_t width;
        uint32_t height;
        std::vector<uint32_t> pixels;
    };

    SdlDevice* m_pDevice;
    SDL_Texture* m_pTexture;
    uint32_t m_Width;
    uint32_t m_Height;
    std::vector<Level> m_Levels;
    uint64_t m_Id = NextTextureId();
    uint64_t m_Version = 0;
    uint64_t m_QueuedSerial = 0;
};

class SdlDevice final : public Device, public SdlDeviceInfo {
public:
    SdlDevice(const SdlApiOptions& options)
        : m_Options(options)
    {
    }
    ~SdlDevice() override;

    Result Open(const PresentParams& params);

    Result Reset(const PresentParams& params) override;
    Result TestCooperativeLevel() override { return Result::Ok; }
    Result BeginScene() override;
    Result EndScene() override;
    Result Present() override;
    Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
    Result SetRenderState(RenderState state, uint32_t value) override;
    Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value) override;
    Result SetVertexShader(uint32_t vertexFormat) override;
    Result SetTransform(TransformType type, const Mat4& matrix) override;
    Result SetTexture(uint32_t stage, const TexturePtr& texture) override;
    Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t stride) override;
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format, TexturePtr& out) override;
    Result CreateVertexBuffer(uint32_t bytes, VertexBufferPtr& out) override;
    void CheckTextureRequirements(uint32_t& width, uint32_t& height) override;

    bool ReadBackBuffer(std::vector<uint32_t>& out, uint32_t& width, uint32_t& height) override;
    const char* GetRendererName() const override { return m_RendererName; }
    uint32_t GetPresentCount() const override { return m_PresentCount; }
    uint32_t GetShownFrameCount() const override { return m_ShownCount; }

    void Forget(SdlTexture* texture)
    {
        m_Textures.erase(std::remove(m_Textures.begin(), m_Textures.end(), texture), m_Textures.end());
    }
    // A texture is about to change: draws queued with it run first, with
    // what it held when they were made.
    void BeforeUpload(const SdlTexture& texture)
    {
        if (texture.GetQueuedSerial() == m_FrameSerial)
            RunQueuedDraws();
    }

private:
    // A vertex after the projection, in SDL pixel coordinates, with its
    // colour as floats so that clipping can interpolate it.
    struct ScreenVertex {
        float x, y;
        float r, g, b, a;
        float u, v;
    };

    Result MakeBackBuffer(uint32_t width, uint32_t height);
    void ApplyWindowMode(const PresentParams& params);
    void CoverDisplay();
    void ApplyPresentRate(const PresentParams& params);
    SDL_BlendMode CurrentBlendMode() const;
    // The bound texture as a queued draw takes it.
    QueuedTexture QueueTexture();
    // Runs the draws queued since the last run into the back buffer.
    void RunQueuedDraws();
    // The frame that ran becomes the one the window shows.
    void KeepAsShown();
    // Whether the queued frame draws what the window already shows.
    bool ShowsTheSameAsTheWindow(int outputWidth, int outputHeight) const;
    void ShowBackBuffer(int outputWidth, int outputHeight);
    void WaitForPresentSlot(bool presentWaits);
    void ReportPresentRate();
    static int WatchWindowEvents(void* device, SDL_Event* event);
    Result Draw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices);
    bool DrawAsRectangles(PrimitiveType type, const uint8_t* vertices);
    static bool IsOffBackBuffer(const std::vector<ScreenVertex>& screen, float width, float height);
    bool CoversBackBuffer(const RectCopy& fill) const;
    bool DrawAsRotatedCopy(const QuadCorner (&corners)[4], const SdlTexture& texture, SDL_BlendMode blend,
        SDL_Color colour);
    void DrawTriangles(const std::vector<ScreenVertex>& vertices, const std::vector<uint32_t>& indices);
    void AddTiledTriangle(const ScreenVertex (&corner)[3]);
    void EmitPolygon(const ScreenVertex* polygon, uint32_t count);
    void DrawLines(PrimitiveType type, const std::vector<ScreenVertex>& vertices);

    SdlApiOptions m_Options;
    bool m_VideoStarted = false;
    SDL_Window* m_pWindow = nullptr;
    SDL_Surface* m_pSurface = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pBackBuffer = nullptr;
    const char* m_RendererName = "";
    bool m_bSoftwareRenderer = false;
    uint32_t m_MaxTextureWidth = 0;
    uint32_t m_MaxTextureHeight = 0;
    PresentParams m_Params;
    // The size of the texture the screen is drawn into: the picture's when
    // the params give one, else the back buffer's.
    uint32_t m_DrawWidth = 0;
    uint32_t m_DrawHeight = 0;
    bool m_InScene = false;
    uint32_t m_PresentCount = 0;

    // The frame being drawn, and the last one that reached the back buffer
    // (and, with a window, the window). m_Executed of m_Pending's draws have
    // already run.
    SdlFrameQueue m_Pending;
    SdlFrameQueue m_Shown;
    size_t m_Executed = 0;
    // Bumped whenever queued draws run: textures marked with the current
    // serial are used by draws still waiting.
    uint64_t m_FrameSerial = 1;
    // The window lost its pixels or changed size: the next present shows
    // the frame whatever it draws.
    bool m_Repaint = true;
    int m_ShownOutputWidth = 0;
    int m_ShownOutputHeight = 0;
    uint32_t m_ShownCount = 0;
    PresentPacer m_Pacer;
    bool m_Vsync = false;
    bool m_WatchingEvents = false;
    uint32_t m_RateSince = 0;
    uint32_t m_RatePresents = 0;
    uint32_t m_RateShown = 0;

    bool m_AlphaBlend = false;
    Blend m_SrcBlend = Blend::One;
    Blend m_DestBlend = Blend::Zero;
    Address m_AddressU = Address::Wrap;
    Address m_AddressV = Address::Wrap;
    Filter m_MagFilter = Filter::Point;
    Mat4 m_World = Mat4Identity();
    Mat4 m_View = Mat4Identity();
    Mat4 m_Projection = Mat4Identity();
    Mat4 m_Combined = Mat4Identity();

    TexturePtr m_Texture;
    VertexBufferPtr m_Stream;
    uint32_t m_StreamStride = 0;
    std::vector<SdlTexture*> m_Textures;

    // Reused between draws.
    std::vector<ScreenVertex> m_Screen;
    std::vector<uint32_t> m_Indices;
    std::vector<SDL_Vertex> m_Out;
    std::vector<int> m_OutIndices;
    std::vector<RectCopy> m_Copies;
};

// --- textures -------------------------------------------------------------------------------------

SdlTexture::SdlTexture(SdlDevice* device, SDL_Texture* texture, uint32_t width, uint32_t height, uint32_t levels)
    : m_pDevice(device)
    , m_pTexture(texture)
    , m_Width(width)
    , m_Height(height)
{
    uint32_t w = width;
    uint32_t h = height;
    for (uint32_t i = 0; i < levels; ++i) {
        m_Levels.push_back(Level{w, h, std::vector<uint32_t>(size_t(w) * h, 0u)});
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    // New textures read as zero outside what their owner writes.
    Upload();
}

void SdlTexture::Upload()
{
    if (!m_pTexture)
        return;
    if (m_pDevice)
        m_pDevice->BeforeUpload(*this);
    SDL_UpdateTexture(m_pTexture, nullptr, m_Levels[0].pixels.data(), int(m_Width * 4));
    ++m_Version;
}

namespace {

int64_t AddressTexel(double position, uint32_t size, Address mode)
{
    const int64_t index = int64_t(std::floor(std::clamp(position, -1e9, 1e9)));
    const int64_t extent = int64_t(size);
    if (mode == Address::Wrap)
        return ((index % extent) + extent) % extent;
    return std::clamp<int64_t>(index, 0, extent - 1);
}

// x * y / 255 rounded, as the texture modulation of one channel.
uint8_t Modulate(uint8_t x, uint8_t y)
{
    return uint8_t((uint32_t(x) * y + 127) / 255);
}

} // namespace

bool SdlTexture::FindSingleTexel(const QuadCorner (&corners)[4], Address addressU, Address addressV, Filter filter,
    uint32_t& out) const
{
    const float u = corners[0].u, v = corners[0].v;
    for (const QuadCorner& c : corners) {
        if (c.u != u || c.v != v)
            return false;
    }
    if (!std::isfinite(u) || !std::isfinite(v) || m_Levels.empty())
        return false;
    const Level& level = m_Levels[0];
    // Texel centres sit at +0.5: a linear filter blends the two on either
    // side of the point on each axis, the nearest takes the one it is in.
    const bool linear = filter == Filter::Linear;
    const double x = double(u) * level.width - (linear ? 0.5 : 0.0);
    const double y = double(v) * level.height - (linear ? 0.5 : 0.0);
    const int steps = linear ? 2 : 1;
    bool first = true;
    for (int dy = 0; dy < steps; ++dy) {
        for (int dx = 0; dx < steps; ++dx) {
            const int64_t column = AddressTexel(x + dx, level.width, addressU);
            const int64_t row = AddressTexel(y + dy, level.height, addressV);
            const uint32_t texel = level.pixels[size_t(row) * level.width + size_t(column)];
            if (!first && texel != out)
                return false;
            out = texel;
            first = false;
        }
    }
    return true;
}

SdlTexture::~SdlTexture()
{
    if (m_pDevice)
        m_pDevice->Forget(this);
    Detach();
}

Result SdlTexture::LockRect(uint32_t level, LockedRect& out)
{
    if (level >= m_Levels.size())
        return Result::InvalidCall;
    out.pitch = m_Levels[level].width * 4;
    out.bits = reinterpret_cast<uint8_t*>(m_Levels[level].pixels.data());
    return Result::Ok;
}

Result SdlTexture::UnlockRect(uint32_t level)
{
    if (level >= m_Levels.size())
        return Result::InvalidCall;
    if (level == 0)
        Upload();
    return Result::Ok;
}

// --- device set-up -----------------------------------------------------------------------------------

SdlDevice::~SdlDevice()
{
    if (m_WatchingEvents)
        SDL_DelEventWatch(&SdlDevice::WatchWindowEvents, this);
    // The window's pixels are no longer this device's picture.
    if (m_pWindow)
        platform::SetPointerFrameSize(0, 0);
    // Queued draws hold textures, which forget themselves here as they go.
    m_Pending.Reset();
    m_Shown.Reset();
    m_Texture.reset();
    m_Stream.reset();
    for (SdlTexture* texture : m_Textures)
        texture->Detach();
    m_Textures.clear();
    if (m_pBackBuffer)
        SDL_DestroyTexture(m_pBackBuffer);
    if (m_pRenderer)
        SDL_DestroyRenderer(m_pRenderer);
    if (m_pSurface)
        SDL_FreeSurface(m_pSurface);
    if (m_VideoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result SdlDevice::Open(const PresentParams& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 || params.backBufferWidth > kLargestSurface
        || params.backBufferHeight > kLargestSurface)
        return Result::InvalidCall;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Result::Failed;
    m_VideoStarted = true;

    m_pWindow = static_cast<SDL_Window*>(params.deviceWindow);
    if (m_pWindow) {
        // A renderer that needs another kind of window than the one it is
        // given has SDL make the window again, and the new one forgets its
        // place on the screen (RendererWindowFlags avoids that for the
        // renderer SDL picks first); it is put back where it was.
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(m_pWindow, &x, &y);
        m_pRenderer = CreateWindowRenderer(m_pWindow, SDL_RENDERER_TARGETTEXTURE);
        int nowX = 0;
        int nowY = 0;
        SDL_GetWindowPosition(m_pWindow, &nowX, &nowY);
        if (nowX != x || nowY != y)
            SDL_SetWindowPosition(m_pWindow, x, y);
        SDL_AddEventWatch(&SdlDevice::WatchWindowEvents, this);
        m_WatchingEvents = true;
    } else {
        // Headless: the software renderer draws into the back-buffer texture;
        // the surface only anchors it.
        m_pSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_pSurface)
            m_pRenderer = SDL_CreateSoftwareRenderer(m_pSurface);
    }
    if (!m_pRenderer)
        return Result::Failed;

    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_pRenderer, &info) == 0) {
        m_RendererName = info.name;
        m_bSoftwareRenderer = std::strcmp(info.name, "software") == 0;
        m_MaxTextureWidth = uint32_t(std::max(0, info.max_texture_width));
        m_MaxTextureHeight = uint32_t(std::max(0, info.max_texture_height));
    }
    return Reset(params);
}

Result SdlDevice::MakeBackBuffer(uint32_t width, uint32_t height)
{
    if (m_pBackBuffer && width == m_DrawWidth && height == m_DrawHeight)
        return Result::Ok;
    SDL_Texture* target
        = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(width), int(height));
    if (!target)
        return Result::OutOfMemory;
    SDL_SetRenderTarget(m_pRenderer, nullptr);
    if (m_pBackBuffer)
        SDL_DestroyTexture(m_pBackBuffer);
    m_pBackBuffer = target;
    SDL_SetRenderTarget(m_pRenderer, m_pBackBuffer);
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    return Result::Ok;
}

int SdlDevice::WatchWindowEvents(void* device, SDL_Event* event)
{
    SdlDevice* self = static_cast<SdlDevice*>(device);
    if (event->type != SDL_WINDOWEVENT || !self->m_pWindow
        || event->window.windowID != SDL_GetWindowID(self->m_pWindow))
        return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // What the window showed is gone or no longer fits.
        self->m_Repaint = true;
        break;
    default:
        break;
    }
    return 0;
}

void SdlDevice::ApplyPresentRate(const PresentParams& params)
{
    m_Vsync = false;
    // SDL's software renderer takes the vsync flag but never waits for the
    // display: the pacer alone keeps its rate.
    if (!m_bSoftwareRenderer
        && SDL_RenderSetVSync(m_pRenderer, params.presentInterval == PresentInterval::Immediate ? 0 : 1) == 0) {
        SDL_RendererInfo info;
        m_Vsync = params.presentInterval != PresentInterval::Immediate && SDL_GetRendererInfo(m_pRenderer, &info) == 0
            && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_DisplayMode mode;
    const int display = m_pWindow ? std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)) : 0;
    const bool known = SDL_GetCurrentDisplayMode(display, &mode) == 0;
    m_Pacer.SetRefreshRate(known ? uint32_t(std::max(0, mode.refresh_rate)) : 0);
}

void SdlDevice::CoverDisplay()
{
    // Nothing on a bare X server acts on a full-screen request (SDL only
    // believes the window now covers the display): the window is placed
    // over the display itself, without a border.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &bounds) != 0)
        return;
    SDL_SetWindowFullscreen(m_pWindow, 0);
    SDL_SetWindowBordered(m_pWindow, SDL_FALSE);
    SDL_SetWindowPosition(m_pWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(m_pWindow, bounds.w, bounds.h);
    // A window not yet shown is shown by the first present, with its picture.
    if ((SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN) != 0)
        SDL_RaiseWindow(m_pWindow);
}

void SdlDevice::ApplyWindowMode(const PresentParams& params)
{
    ApplyPresentRate(params);
    if (!m_pWindow)
        return;
    if (params.windowed) {
        // The window's own size and place are the framework's business.
        SDL_SetWindowFullscreen(m_pWindow, 0);
        return;
    }
    if (!platform::IsWindowPlacedByDesktop(m_pWindow)) {
        CoverDisplay();
        return;
    }
    // A real mode of the back-buffer size when the display has one; else the
    // desktop mode, and Present letterboxes the back buffer into it.
    SDL_DisplayMode wanted = {};
    wanted.w = int(params.backBufferWidth);
    wanted.h = int(params.backBufferHeight);
    wanted.refresh_rate = int(params.fullScreenRefreshRate);
    SDL_DisplayMode closest;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w == wanted.w && closest.h == wanted.h
        && SDL_SetWindowDisplayMode(m_pWindow, &closest) == 0
        && SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN) == 0)
        return;
    SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Result SdlDevice::Reset(const PresentParams& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 || params.backBufferWidth > kLargestSurface
        || params.backBufferHeight > kLargestSurface || !m_pRenderer)
        return Result::InvalidCall;
    // What was drawn so far goes to the old back buffer, as it always has;
    // the next frame starts afresh.
    RunQueuedDraws();
    m_Pending.Reset();
    m_Executed = 0;
    const bool picture = params.pictureWidth != 0 && params.pictureHeight != 0 && params.pictureWidth <= kLargestSurface
        && params.pictureHeight <= kLargestSurface;
    const uint32_t drawWidth = picture ? params.pictureWidth : params.backBufferWidth;
    const uint32_t drawHeight = picture ? params.pictureHeight : params.backBufferHeight;
    const Result made = MakeBackBuffer(drawWidth, drawHeight);
    if (made != Result::Ok)
        return made;
    m_Params = params;
    m_DrawWidth = drawWidth;
    m_DrawHeight = drawHeight;
    if (m_pWindow)
        platform::SetPointerFrameSize(drawWidth, drawHeight);
    ApplyWindowMode(params);
    m_InScene = false;
    m_Repaint = true;
    m_Shown.Reset();
    m_Pacer.Restart();
    return Result::Ok;
}

Result SdlDevice::BeginScene()
{
    if (m_InScene)
        return Result::InvalidCall;
    m_InScene = true;
    return Result::Ok;
}

Result SdlDevice::EndScene()
{
    if (!m_InScene)
        return Result::InvalidCall;
    m_InScene = false;
    return Result::Ok;
}

QueuedTexture SdlDevice::QueueTexture()
{
    QueuedTexture queued;
    SdlTexture* texture = static_cast<SdlTexture*>(m_Texture.get());
    if (!texture || !texture->GetSdlTexture())
        return queued;
    texture->SetQueuedSerial(m_FrameSerial);
    queued.m_Keep = m_Texture;
    queued.m_pSdl = texture->GetSdlTexture();
    queued.m_Id = texture->GetId();
    queued.m_Version = texture->GetVersion();
    return queued;
}

void SdlDevice::RunQueuedDraws()
{
    if (m_Executed == m_Pending.GetSize())
        return;
    m_Pending.Execute(m_pRenderer, m_Executed);
    m_Executed = m_Pending.GetSize();
    ++m_FrameSerial;
}

void SdlDevice::KeepAsShown()
{
    // Kept for the comparison only: its textures may go.
    m_Shown.Swap(m_Pending);
    m_Shown.ReleaseTextures();
    m_Pending.Reset();
    m_Executed = 0;
    ++m_ShownCount;
}

bool SdlDevice::ShowsTheSameAsTheWindow(int outputWidth, int outputHeight) const
{
    // Draws that already ran have changed the back buffer.
    return !m_Repaint && m_Executed == 0 && outputWidth == m_ShownOutputWidth && outputHeight == m_ShownOutputHeight
        && m_Pending.DrawsTheSameAs(m_Shown);
}

void SdlDevice::ShowBackBuffer(int outputWidth, int outputHeight)
{
    SDL_SetRenderTarget(m_pRenderer, nullptr);
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    // The drawable's real size, from the renderer: the pointer is mapped back
    // through the same letterbox.
    const platform::Letterbox box =
        platform::ComputeLetterbox(outputWidth, outputHeight, m_DrawWidth, m_DrawHeight);
    const platform::LetterboxRect place = platform::PlaceLetterbox(box, m_DrawWidth, m_DrawHeight);
    SDL_FRect where{place.m_X, place.m_Y, place.m_Width, place.m_Height};
    if (m_bSoftwareRenderer) {
        // The software renderer cuts the rectangle to whole pixels, and a
        // place a hair short of one (159.99998) would move the picture a
        // pixel: its edges go to the nearest.
        const float left = std::round(where.x);
        const float top = std::round(where.y);
        where = SDL_FRect{left, top, std::round(where.x + where.w) - left, std::round(where.y + where.h) - top};
    }
    SDL_SetTextureBlendMode(m_pBackBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_pBackBuffer, SDL_ScaleModeLinear);
    SDL_RenderCopyF(m_pRenderer, m_pBackBuffer, nullptr, &where);
    SDL_RenderPresent(m_pRenderer);
    SDL_SetRenderTarget(m_pRenderer, m_pBackBuffer);
}

void SdlDevice::WaitForPresentSlot(bool presentWaits)
{
    const uint32_t wait = m_Pacer.WaitBefore(platform::GetTickCount32(), presentWaits);
    if (wait != 0)
        (m_Options.sleep ? m_Options.sleep : platform::SleepMilliseconds)(wait);
}

void SdlDevice::ReportPresentRate()
{
    const uint32_t now = platform::GetTickCount32();
    if (m_RateSince == 0) {
        m_RateSince = now == 0 ? 1 : now;
        return;
    }
    const uint32_t elapsed = now - m_RateSince;
    if (elapsed < kRateReportMs)
        return;
    char line[160];
    std::snprintf(line, sizeof line, "screen: %.1f presents per second, %.1f drawn (%s, %s)\n",
        double(m_RatePresents) * 1000.0 / double(elapsed), double(m_RateShown) * 1000.0 / double(elapsed),
        m_RendererName, m_Vsync ? "vsync" : "paced");
    platform::OutputDebugText(line);
    m_RateSince = now == 0 ? 1 : now;
    m_RatePresents = 0;
    m_RateShown = 0;
}

Result SdlDevice::Present()
{
    if (m_InScene)
        return Result::InvalidCall;
    ++m_PresentCount;
    if (!m_pWindow) {
        RunQueuedDraws();
        KeepAsShown();
        return Result::Ok;
    }
    // The window's drawable as the renderer has it (with a target set it
    // would answer the target's size).
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_SetRenderTarget(m_pRenderer, nullptr);
    SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight);
    SDL_SetRenderTarget(m_pRenderer, m_pBackBuffer);
    const bool same = ShowsTheSameAsTheWindow(outputWidth, outputHeight);
    const bool waitsForDisplay = !same && m_Vsync;
    WaitForPresentSlot(waitsForDisplay);
    // Without vsync the turns are counted from when each began, so the time
    // a present takes does not lower the rate below the display's.
    const uint32_t turn = platform::GetTickCount32();
    ++m_RatePresents;
    if (same) {
        // The window already shows these pixels.
        m_Pending.Reset();
    } else {
        RunQueuedDraws();
        // The window is shown only once it has its first picture, at its
        // final size and place: never white or empty first.
        if ((SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN) == 0) {
            SDL_ShowWindow(m_pWindow);
            SDL_RaiseWindow(m_pWindow);
            SDL_SetRenderTarget(m_pRenderer, nullptr);
            SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight);
            SDL_SetRenderTarget(m_pRenderer, m_pBackBuffer);
        }
        ShowBackBuffer(outputWidth, outputHeight);
        KeepAsShown();
        m_Repaint = false;
        m_ShownOutputWidth = outputWidth;
        m_ShownOutputHeight = outputHeight;
        ++m_RateShown;
    }
    m_Pacer.Presented(waitsForDisplay ? platform::GetTickCount32() : turn);
    ReportPresentRate();
    return Result::Ok;
}

Result SdlDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil)
{
    // There is no depth or stencil buffer; only the target flag does anything.
    if (flags & kClearTarget)
        m_Pending.Clear(SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    return Result::Ok;
}

// --- states --------------------------------------------------------------------------------------------

Result SdlDevice::SetRenderState(RenderState state, uint32_t value)
{
    switch (state) {
    case RenderState::AlphaBlendEnable:
        m_AlphaBlend = value != 0;
        return Result::Ok;
    case RenderState::SrcBlend:
        m_SrcBlend = Blend(value);
        return Result::Ok;
    case RenderState::DestBlend:
        m_DestBlend = Blend(value);
        return Result::Ok;
    case RenderState::BlendOp:
        return value == uint32_t(BlendOp::Add) ? Result::Ok : Result::InvalidCall;
    case RenderState::CullMode:
    case RenderState::ZEnable:
    case RenderState::ZWriteEnable:
    case RenderState::Lighting:
        // Two-sided, depth-free and unlit is all SDL draws.
        return Result::Ok;
    }
    return Result::InvalidCall;
}

Result SdlDevice::SetTextureStageState(uint32_t stage, StageState state, uint32_t value)
{
    if (stage != 0)
        return Result::InvalidCall;
    switch (state) {
    case StageState::AddressU:
        m_AddressU = Address(value);
        return Result::Ok;
    case StageState::AddressV:
        m_AddressV = Address(value);
        return Result::Ok;
    case StageState::MagFilter:
        m_MagFilter = Filter(value);
        return Result::Ok;
    case StageState::MinFilter:
        // SDL has one scale mode per texture; magnification decides it.
        return Result::Ok;
    case StageState::ColorOp:
    case StageState::ColorArg1:
    case StageState::ColorArg2:
    case StageState::AlphaOp:
    case StageState::AlphaArg1:
    case StageState::AlphaArg2:
        // SDL always modulates the texture by the vertex colour.
        return Result::Ok;
    }
    return Result::InvalidCall;
}

Result SdlDevice::SetVertexShader(uint32_t vertexFormat)
{
    return vertexFormat == kVertexFormat ? Result::Ok : Result::InvalidCall;
}

Result SdlDevice::SetTransform(TransformType type, const Mat4& matrix)
{
    switch (type) {
    case TransformType::World:
        m_World = matrix;
        break;
    case TransformType::View:
        m_View = matrix;
        break;
    case TransformType::Projection:
        m_Projection = matrix;
        break;
    }
    m_Combined = Mat4Multiply(Mat4Multiply(m_World, m_View), m_Projection);
    return Result::Ok;
}

Result SdlDevice::SetTexture(uint32_t stage, const TexturePtr& texture)
{
    if (stage != 0)
        return Result::InvalidCall;
    if (texture && !dynamic_cast<SdlTexture*>(texture.get()))
        return Result::InvalidCall;
    m_Texture = texture;
    return Result::Ok;
}

Result SdlDevice::SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t stride)
{
    if (stream != 0)
        return Result::InvalidCall;
    m_Stream = buffer;
    m_StreamStride = stride;
    return Result::Ok;
}

SDL_BlendMode SdlDevice::CurrentBlendMode() const
{
    if (!m_AlphaBlend)
        return SDL_BLENDMODE_NONE;
    if (m_SrcBlend == Blend::SrcAlpha && m_DestBlend == Blend::One)
        return SDL_BLENDMODE_ADD;
    if (m_SrcBlend == Blend::One && m_DestBlend == Blend::Zero)
        return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// --- drawing -----------------------------------------------------------------------------------------

Result SdlDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    if (!m_Stream || m_StreamStride != kVertexStride)
        return Result::InvalidCall;
    const uint64_t end = uint64_t(startVertex) + VertexCountOf(type, primitiveCount);
    if (end * kVertexStride > m_Stream->GetSize())
        return Result::InvalidCall;
    uint8_t* bytes = nullptr;
    if (m_Stream->Lock(bytes) != Result::Ok)
        return Result::Failed;
    const Result result = Draw(type, primitiveCount, bytes + size_t(startVertex) * kVertexStride);
    m_Stream->Unlock();
    return result;
}

Result SdlDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
    if (stride != kVertexStride || (!vertices && primitiveCount != 0))
        return Result::InvalidCall;
    return Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices));
}

Result SdlDevice::Draw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices)
{
    if (!m_InScene)
        return Result::InvalidCall;
    const uint64_t count = VertexCountOf(type, primitiveCount);
    if (count == 0)
        return Result::Ok;
    if (count > (1u << 24))
        return Result::InvalidCall;

    const float bw = float(m_DrawWidth);
    const float bh = float(m_DrawHeight);
    m_Screen.resize(size_t(count));
    for (size_t i = 0; i < count; ++i) {
        Vertex in;
        std::memcpy(&in, vertices + i * kVertexStride, sizeof in);
        const Vec4 p = Mat4TransformPoint(m_Combined, in.x, in.y, in.z);
        const float w = p.w != 0.0f ? p.w : 1.0f;
        ScreenVertex& out = m_Screen[i];
        // The device's viewport maps x -1..1 to 0..bw with pixel centres on
        // integers; SDL's centres sit at +0.5.
        out.x = (p.x / w + 1.0f) * 0.5f * bw + 0.5f;
        out.y = (1.0f - p.y / w) * 0.5f * bh + 0.5f;
        out.a = float(in.diffuse >> 24);
        out.r = float((in.diffuse >> 16) & 0xFF);
        out.g = float((in.diffuse >> 8) & 0xFF);
        out.b = float(in.diffuse & 0xFF);
        out.u = in.u;
        out.v = in.v;
    }

    // Whatever lies wholly off the back buffer draws nothing (a pixel's
    // worth of margin keeps edges and lines safe); SDL would clip it at a
    // cost per draw.
    if (IsOffBackBuffer(m_Screen, bw, bh))
        return Result::Ok;
    if (DrawAsRectangles(type, vertices))
        return Result::Ok;
    if (m_bSoftwareRenderer) {
        // The software renderer cuts positions to whole pixels; the first
        // pixel whose centre lies inside is the one to start from.
        for (ScreenVertex& v : m_Screen) {
            v.x = std::ceil(v.x - 0.5f);
            v.y = std::ceil(v.y - 0.5f);
        }
    }

    m_Indices.clear();
    switch (type) {
    case PrimitiveType::PointList:
    case PrimitiveType::LineList:
    case PrimitiveType::LineStrip:
        DrawLines(type, m_Screen);
        return Result::Ok;
    case PrimitiveType::TriangleList:
        for (uint32_t i = 0; i < count; ++i)
            m_Indices.push_back(i);
        break;
    case PrimitiveType::TriangleStrip:
        for (uint32_t i = 0; i + 2 < count; ++i) {
            m_Indices.push_back(i);
            m_Indices.push_back(i + 1);
            m_Indices.push_back(i + 2);
        }
        break;
    case PrimitiveType::TriangleFan:
        for (uint32_t i = 1; i + 1 < count; ++i) {
            m_Indices.push_back(0);
            m_Indices.push_back(i);
            m_Indices.push_back(i + 1);
        }
        break;
    }
    DrawTriangles(m_Screen, m_Indices);
    return Result::Ok;
}

bool SdlDevice::IsOffBackBuffer(const std::vector<ScreenVertex>& screen, float width, float height)
{
    bool left = true, right = true, above = true, below = true;
    for (const ScreenVertex& v : screen) {
        left = left && v.x < -1.0f;
        right = right && v.x > width + 1.0f;
        above = above && v.y < -1.0f;
        below = below && v.y > height + 1.0f;
    }
    return left || right || above || below;
}

bool SdlDevice::CoversBackBuffer(const RectCopy& fill) const
{
    return fill.dstX <= 0 && fill.dstY <= 0 && int64_t(fill.dstX) + fill.dstW >= int64_t(m_Params.backBufferWidth)
        && int64_t(fill.dstY) + fill.dstH >= int64_t(m_Params.backBufferHeight);
}

bool SdlDevice::DrawAsRectangles(PrimitiveType type, const uint8_t* vertices)
{
    // A quad is a fan of two triangles, or a strip of two whose middle
    // vertices are the diagonal; both become corners in perimeter order.
    static const int kFanOrder[4] = {0, 1, 2, 3};
    static const int kStripOrder[4] = {0, 1, 3, 2};
    if (m_Screen.size() != 4 || (type != PrimitiveType::TriangleFan && type != PrimitiveType::TriangleStrip))
        return false;
    const int* order = type == PrimitiveType::TriangleFan ? kFanOrder : kStripOrder;
    // One colour for the whole quad: SDL's copies and fills take one.
    uint32_t diffuse = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t each = 0;
        std::memcpy(&each, vertices + size_t(i) * kVertexStride + offsetof(Vertex, diffuse), sizeof each);
        if (i != 0 && each != diffuse)
            return false;
        diffuse = each;
    }
    QuadCorner corners[4];
    for (int i = 0; i < 4; ++i) {
        const ScreenVertex& v = m_Screen[size_t(order[i])];
        corners[i] = QuadCorner{v.x, v.y, v.u, v.v};
    }
    const uint8_t a = uint8_t(diffuse >> 24);
    const uint8_t r = uint8_t(diffuse >> 16);
    const uint8_t g = uint8_t(diffuse >> 8);
    const uint8_t b = uint8_t(diffuse);
    const SDL_BlendMode blend = CurrentBlendMode();

    SdlTexture* texture = static_cast<SdlTexture*>(m_Texture.get());
    SDL_Texture* sdlTexture = texture ? texture->GetSdlTexture() : nullptr;
    // The screen fills its shapes with a white texture read at one point:
    // a quad that reads one texel throughout is a fill of its colour times
    // that texel, which SDL fills far faster than it draws triangles.
    uint32_t texel = 0xFFFFFFFFu;
    if (!sdlTexture || texture->FindSingleTexel(corners, m_AddressU, m_AddressV, m_MagFilter, texel)) {
        RectCopy fill;
        if (!FindFillRect(corners, fill))
            return false;
        if (fill.dstW > 0 && fill.dstH > 0) {
            const SDL_Color colour{Modulate(r, uint8_t(texel >> 16)), Modulate(g, uint8_t(texel >> 8)),
                Modulate(b, uint8_t(texel)), Modulate(a, uint8_t(texel >> 24))};
            // Opaque blending is a plain fill, which SDL does without
            // reading the target.
            const SDL_BlendMode fillBlend = blend == SDL_BLENDMODE_BLEND && colour.a == 255 ? SDL_BLENDMODE_NONE : blend;
            if (fillBlend == SDL_BLENDMODE_NONE && CoversBackBuffer(fill)) {
                // Nothing drawn before it this frame would show: it is the
                // frame's clear.
                m_Pending.DropFrom(m_Executed);
                m_Pending.Clear(colour);
                return true;
            }
            const SDL_FRect rect{float(fill.dstX), float(fill.dstY), float(fill.dstW), float(fill.dstH)};
            m_Pending.FillRect(fillBlend, colour, rect);
        }
        return true;
    }

    if (!SplitTexturedQuad(corners, texture->GetWidth(), texture->GetHeight(), m_AddressU, m_AddressV, m_Copies))
        return DrawAsRotatedCopy(corners, *texture, blend, SDL_Color{r, g, b, a});
    // Texel for texel copies read the same with either filter; only scaled
    // ones honour a linear one.
    bool scaled = false;
    for (const RectCopy& copy : m_Copies)
        scaled = scaled || copy.srcW != copy.dstW || copy.srcH != copy.dstH;
    const SDL_ScaleMode scale = scaled && m_MagFilter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    const QueuedTexture queued = QueueTexture();
    for (const RectCopy& copy : m_Copies) {
        const SDL_Rect source{copy.srcX, copy.srcY, copy.srcW, copy.srcH};
        const SDL_FRect target{float(copy.dstX), float(copy.dstY), float(copy.dstW), float(copy.dstH)};
        m_Pending.Copy(queued, scale, blend, SDL_Color{r, g, b, a}, source, target);
    }
    return true;
}

bool SdlDevice::DrawAsRotatedCopy(const QuadCorner (&corners)[4], const SdlTexture& texture, SDL_BlendMode blend,
    SDL_Color colour)
{
    RotatedCopy copy;
    if (!FindRotatedCopy(corners, texture.GetWidth(), texture.GetHeight(), copy))
        return false;
    // SDL's software triangles always took the nearest texel; its smooth
    // rotation is slower and samples differently, so there rotated copies
    // keep to the nearest texel as the triangles did.
    const SDL_ScaleMode scale
        = m_MagFilter == Filter::Linear && !m_bSoftwareRenderer ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    const SDL_Rect source{copy.srcX, copy.srcY, copy.srcW, copy.srcH};
    const SDL_FRect target{float(copy.dstX), float(copy.dstY), float(copy.dstW), float(copy.dstH)};
    if (copy.angle == 0.0 && copy.srcW == copy.dstW && copy.srcH == copy.dstH) {
        // Not turned after all (a sprite at a place between pixels): the
        // plain copy puts the same pixels, without the turning's work.
        m_Pending.Copy(QueueTexture(), scale, blend, colour, source, target);
        return true;
    }
    m_Pending.CopyRotated(
        QueueTexture(), scale, blend, colour, source, target, copy.angle, SDL_FPoint{copy.centreX, copy.centreY});
    return true;
}

void SdlDevice::DrawLines(PrimitiveType type, const std::vector<ScreenVertex>& vertices)
{
    // Lines take the vertex colour: the screen draws them with its white
    // texture, which the modulation leaves unchanged.
    const SDL_BlendMode blend = CurrentBlendMode();
    auto colour = [](const ScreenVertex& v) {
        return SDL_Color{uint8_t(v.r), uint8_t(v.g), uint8_t(v.b), uint8_t(v.a)};
    };
    if (type == PrimitiveType::PointList) {
        for (const ScreenVertex& v : vertices)
            m_Pending.Point(blend, colour(v), std::floor(v.x), std::floor(v.y));
        return;
    }
    const size_t step = type == PrimitiveType::LineList ? 2 : 1;
    for (size_t i = 0; i + 1 < vertices.size(); i += step) {
        m_Pending.Line(blend, colour(vertices[i]), std::floor(vertices[i].x), std::floor(vertices[i].y),
            std::floor(vertices[i + 1].x), std::floor(vertices[i + 1].y));
    }
}

void SdlDevice::DrawTriangles(const std::vector<ScreenVertex>& vertices, const std::vector<uint32_t>& indices)
{
    const QueuedTexture queued = QueueTexture();
    const SDL_Texture* sdlTexture = queued.m_pSdl;

    m_Out.clear();
    m_OutIndices.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const ScreenVertex corner[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        bool inside = true;
        if (sdlTexture) {
            for (const ScreenVertex& v : corner)
                inside = inside && v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f;
        }
        if (inside)
            EmitPolygon(corner, 3);
        else
            AddTiledTriangle(corner);
    }
    m_Pending.Geometry(queued, m_MagFilter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest,
        CurrentBlendMode(), m_Out, m_OutIndices);
}

void SdlDevice::EmitPolygon(const ScreenVertex* polygon, uint32_t count)
{
    const int first = int(m_Out.size());
    for (uint32_t i = 0; i < count; ++i) {
        const ScreenVertex& v = polygon[i];
        SDL_Vertex out;
        out.position = SDL_FPoint{v.x, v.y};
        out.color = SDL_Color{uint8_t(std::lround(v.r)), uint8_t(std::lround(v.g)), uint8_t(std::lround(v.b)),
            uint8_t(std::lround(v.a))};
        out.tex_coord = SDL_FPoint{v.u, v.v};
        m_Out.push_back(out);
    }
    for (uint32_t i = 1; i + 1 < count; ++i) {
        m_OutIndices.push_back(first);
        m_OutIndices.push_back(first + int(i));
        m_OutIndices.push_back(first + int(i) + 1);
    }
}

namespace {

// Keeps the part of a convex polygon where the texture coordinate (u when
// onU, else v) lies on the kept side of limit.
uint32_t ClipPolygon(const void* inPolygon, uint32_t count, void* outPolygon, bool onU, float limit, bool keepAbove,
    size_t vertexSize, float (*coordinate)(const void*, bool), void (*lerp)(void*, const void*, const void*, float))
{
    const uint8_t* in = static_cast<const uint8_t*>(inPolygon);
    uint8_t* out = static_cast<uint8_t*>(outPolygon);
    uint32_t written = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const void* a = in + i * vertexSize;
        const void* b = in + ((i + 1) % count) * vertexSize;
        const float da = coordinate(a, onU) - limit;
        const float db = coordinate(b, onU) - limit;
        const bool aIn = keepAbove ? da >= 0.0f : da <= 0.0f;
        const bool bIn = keepAbove ? db >= 0.0f : db <= 0.0f;
        if (aIn)
            std::memcpy(out + written++ * vertexSize, a, vertexSize);
        if (aIn != bIn)
            lerp(out + written++ * vertexSize, a, b, da / (da - db));
    }
    return written;
}

} // namespace

void SdlDevice::AddTiledTriangle(const ScreenVertex (&corner)[3])
{
    // Wrap repeats the texture in every unit cell of (u, v); clamp keeps the
    // edge texels beyond 0 and 1. Either way the triangle is cut at the cell
    // borders and each piece drawn with coordinates inside 0..1, which is
    // exact because the screen's geometry is affine.
    float minU = corner[0].u, maxU = corner[0].u, minV = corner[0].v, maxV = corner[0].v;
    for (const ScreenVertex& v : corner) {
        if (!std::isfinite(v.u) || !std::isfinite(v.v))
            return;
        minU = std::min(minU, v.u);
        maxU = std::max(maxU, v.u);
        minV = std::min(minV, v.v);
        maxV = std::max(maxV, v.v);
    }
    auto cuts = [](Address mode, float lo, float hi, std::vector<float>& out) {
        out.clear();
        out.push_back(lo);
        if (mode == Address::Wrap) {
            if (double(hi) - double(lo) > double(kMostTilesPerTriangle))
                return false;
            for (float c = std::floor(lo) + 1.0f; c < hi; c += 1.0f)
                out.push_back(c);
        } else {
            if (lo < 0.0f && hi > 0.0f)
                out.push_back(0.0f);
            if (lo < 1.0f && hi > 1.0f)
                out.push_back(1.0f);
        }
        out.push_back(hi);
        return true;
    };
    std::vector<float> uCuts;
    std::vector<float> vCuts;
    if (!cuts(m_AddressU, minU, maxU, uCuts) || !cuts(m_AddressV, minV, maxV, vCuts))
        return;
    if (uint64_t(uCuts.size()) * vCuts.size() > kMostTilesPerTriangle)
        return;

    auto coordinate = [](const void* p, bool onU) {
        const ScreenVertex* v = static_cast<const ScreenVertex*>(p);
        return onU ? v->u : v->v;
    };
    auto lerp = [](void* outVertex, const void* pa, const void* pb, float t) {
        const ScreenVertex& a = *static_cast<const ScreenVertex*>(pa);
        const ScreenVertex& b = *static_cast<const ScreenVertex*>(pb);
        ScreenVertex& o = *static_cast<ScreenVertex*>(outVertex);
        o.x = a.x + (b.x - a.x) * t;
        o.y = a.y + (b.y - a.y) * t;
        o.r = a.r + (b.r - a.r) * t;
        o.g = a.g + (b.g - a.g) * t;
        o.b = a.b + (b.b - a.b) * t;
        o.a = a.a + (b.a - a.a) * t;
        o.u = a.u + (b.u - a.u) * t;
        o.v = a.v + (b.v - a.v) * t;
    };
    // A triangle cut by four lines has at most seven corners.
    ScreenVertex bufferA[8];
    ScreenVertex bufferB[8];
    for (size_t iu = 0; iu + 1 < uCuts.size(); ++iu) {
        for (size_t iv = 0; iv + 1 < vCuts.size(); ++iv) {
            uint32_t n = 3;
            std::copy(std::begin(corner), std::end(corner), bufferA);
            n = ClipPolygon(bufferA, n, bufferB, true, uCuts[iu], true, sizeof(ScreenVertex), coordinate, lerp);
            n = ClipPolygon(bufferB, n, bufferA, true, uCuts[iu + 1], false, sizeof(ScreenVertex), coordinate, lerp);
            n = ClipPolygon(bufferA, n, bufferB, false, vCuts[iv], true, sizeof(ScreenVertex), coordinate, lerp);
            n = ClipPolygon(bufferB, n, bufferA, false, vCuts[iv + 1], false, sizeof(ScreenVertex), coordinate, lerp);
            if (n < 3)
                continue;
            const float midU = (uCuts[iu] + uCuts[iu + 1]) * 0.5f;
            const float midV = (vCuts[iv] + vCuts[iv + 1]) * 0.5f;
            const float cellU = std::floor(midU);
            const float cellV = std::floor(midV);
            for (uint32_t k = 0; k < n; ++k) {
                ScreenVertex& v = bufferA[k];
                if (m_AddressU == Address::Wrap)
                    v.u = std::clamp(v.u - cellU, 0.0f, 1.0f);
                else
                    v.u = std::clamp(v.u, 0.0f, 1.0f);
                if (m_AddressV == Address::Wrap)
                    v.v = std::clamp(v.v - cellV, 0.0f, 1.0f);
                else
                    v.v = std::clamp(v.v, 0.0f, 1.0f);
            }
            EmitPolygon(bufferA, n);
        }
    }
}

// --- resources -------------------------------------------------------------------------------------

void SdlDevice::CheckTextureRequirements(uint32_t& width, uint32_t& height)
{
    width = std::max(1u, width);
    height = std::max(1u, height);
    if (m_Options.powerOfTwoTextures) {
        width = RoundUpToPowerOfTwo(width);
        height = RoundUpToPowerOfTwo(height);
    }
    uint32_t maxWidth = kLargestSurface;
    uint32_t maxHeight = kLargestSurface;
    if (m_MaxTextureWidth)
        maxWidth = std::min(maxWidth, m_MaxTextureWidth);
    if (m_MaxTextureHeight)
        maxHeight = std::min(maxHeight, m_MaxTextureHeight);
    if (m_Options.maxTextureSize) {
        maxWidth = std::min(maxWidth, m_Options.maxTextureSize);
        maxHeight = std::min(maxHeight, m_Options.maxTextureSize);
    }
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
}

Result SdlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format, TexturePtr& out)
{
    out.reset();
    if (width == 0 || height == 0 || width > kLargestSurface || height > kLargestSurface
        || format != Format::A8R8G8B8)
        return Result::InvalidCall;
    uint32_t fullChain = 1;
    for (uint32_t size = std::max(width, height); size > 1; size /= 2)
        ++fullChain;
    levels = levels == 0 ? fullChain : std::min(levels, fullChain);
    SDL_Texture* texture = SDL_CreateTexture(
        m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, int(width), int(height));
    if (!texture)
        return Result::OutOfMemory;
    auto made = std::make_shared<SdlTexture>(this, texture, width, height, levels);
    m_Textures.push_back(made.get());
    out = std::move(made);
    return Result::Ok;
}

Result SdlDevice::CreateVertexBuffer(uint32_t bytes, VertexBufferPtr& out)
{
    if (bytes == 0 || bytes > (1u << 28))
        return Result::InvalidCall;
    out = MakeMemoryVertexBuffer(bytes);
    return Result::Ok;
}

bool SdlDevice::ReadBackBuffer(std::vector<uint32_t>& out, uint32_t& width, uint32_t& height)
{
    RunQueuedDraws();
    width = m_DrawWidth;
    height = m_DrawHeight;
    out.assign(size_t(width) * height, 0u);
    if (SDL_RenderReadPixels(m_pRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), int(width * 4)) != 0)
        return false;
    for (uint32_t& pixel : out)
        pixel |= 0xFF000000u;
    return true;
}

// --- the Api ---------------------------------------------------------------------------------------

class SdlApi final : public Api {
public:
    explicit SdlApi(const SdlApiOptions& options)
        : m_Options(options)
    {
    }
    ~SdlApi() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    Result GetAdapterDisplayMode(DisplayMode& out) override
    {
        out = DisplayMode();
        out.format = Format::X8R8G8B8;
        if (m_Options.desktopWidth && m_Options.desktopHeight) {
            out.width = m_Options.desktopWidth;
            out.height = m_Options.desktopHeight;
            return Result::Ok;
        }
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return Result::Failed;
        out.width = uint32_t(std::max(0, mode.w));
        out.height = uint32_t(std::max(0, mode.h));
        out.refreshRate = uint32_t(std::max(0, mode.refresh_rate));
        return Result::Ok;
    }

    Result CreateDevice(const PresentParams& params, std::unique_ptr<Device>& out) override
    {
        auto device = std::make_unique<SdlDevice>(m_Options);
        const Result result = device->Open(params);
        if (result != Result::Ok)
            return result;
        out = std::move(device);
        return Result::Ok;
    }

private:
    SdlApiOptions m_Options;
};

} // namespace

std::unique_ptr<Api> CreateSdlApi(const SdlApiOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return std::make_unique<SdlApi>(options);
}

SdlDeviceInfo* GetSdlDeviceInfo(Device* device)
{
    return dynamic_cast<SdlDevice*>(device);
}

uint32_t RendererWindowFlags()
{
    // SDL tries its drivers in order, or the one the hint names.
    const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    if ((!name || !*name) && SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0)
        name = info.name;
    return name && SDL_strncasecmp(name, "opengl", 6) == 0 ? SDL_WINDOW_OPENGL : 0;
}

} // namespace gfx
