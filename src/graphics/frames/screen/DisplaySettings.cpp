/*
 * Chooses the back-buffer size, creates or resets the graphics device, and builds the matrix that
 * places logical screen pixels. SetUpDevice drives the rest in a fixed order: the desktop size is
 * recorded, the back buffer is sized from it, the device is made ready, and the projection is
 * stored and sent to it. The stored matrix is shared by the whole process through
 * GetScreenProjection. The safe-area methods go the other way, from back-buffer pixels to logical
 * coordinates.
 */
#include "graphics/frames/screen/DisplaySettings.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/FastMath.h"
#include "foundation/math/Rect.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"

namespace {

const char kFullScreenUsesDesktopKey[] = "Full screen uses Desktop Resolution";

// Stays the identity until ComputeProjection or UpdateViewTransform first replaces it.
gfx::Mat4 g_screenProjection = gfx::Mat4Identity();

} // namespace

CDisplaySettings& GetDisplaySettings()
{
    static CDisplaySettings s_settings;
    return s_settings;
}

const gfx::Mat4& GetScreenProjection()
{
    return g_screenProjection;
}

bool CDisplaySettings::GetFullScreenUsesDesktopResolution()
{
    const CIniSection& section = GetOptionsIniSection();
    return ReadIniInt(section.m_Path, section.m_Section, kFullScreenUsesDesktopKey, 0) != 0;
}

void CDisplaySettings::SetFullScreenUsesDesktopResolution(bool on)
{
    const CIniSection& section = GetOptionsIniSection();
    WriteIniInt(section.m_Path, section.m_Section, kFullScreenUsesDesktopKey, on ? 1 : 0);
}

bool CDisplaySettings::SetUpDevice(bool fullScreen, uint32_t width, uint32_t height)
{
    // The Api lives for the set-up only; the device keeps what it needs.
    std::unique_ptr<gfx::Api> api = gfx::CreateApi();
    if (!api) {
        GetLastDeviceError()
            = "Microsoft DirectX 8.1 or newer is required to play this game.  Please install DirectX 8.1 or newer.";
        return false;
    }

    gfx::DisplayMode mode;
    // Read only while no desktop size is recorded. A later set-up may run while the adapter is
    // already in a full-screen mode, and would otherwise take that mode for the desktop.
    if (GetDesktopWidth() == 0 && api->GetAdapterDisplayMode(mode) == gfx::Result::Ok)
        SetDesktopSize(mode.width, mode.height);

    // Needs the desktop size recorded above, and must run before the back-buffer members are
    // copied into params.
    ComputeBackBufferSize(fullScreen, width, height);
    FitMainWindowToScreenSize();

    gfx::PresentParams params;
    params.backBufferWidth = m_BackBufferWidth;
    params.backBufferHeight = m_BackBufferHeight;
    params.backBufferCount = 1;
    params.multiSampleCount = 0;
    params.swapEffect = gfx::SwapEffect::Discard;
    params.deviceWindow = GetMainWindowHandle();
    params.focusWindow = GetMainWindowHandle();
    params.autoDepthStencil = false;
    params.flags = 0;
    // The logical screen is drawn once at its own size and scaled to the back
    // buffer as one image: each piece scaled on its own would leave seams
    // between tiles.
    params.pictureWidth = width;
    params.pictureHeight = height;
    // Full screen picks its own pixel format, while a window takes the format the desktop has at
    // the moment.
    if (fullScreen) {
        params.windowed = false;
        params.backBufferFormat = gfx::Format::X8R8G8B8;
        params.fullScreenRefreshRate = 0;
        params.presentInterval = gfx::PresentInterval::Immediate;
    } else {
        params.windowed = true;
        gfx::DisplayMode current;
        api->GetAdapterDisplayMode(current);
        params.backBufferFormat = current.format;
        params.presentInterval = gfx::PresentInterval::Default;
    }

    // An existing device is reset in place, so pointers to it stay good. Only the first set-up
    // creates one.
    gfx::Device* device = GetScreenDevice();
    if (device) {
        if (device->Reset(params) != gfx::Result::Ok) {
            GetLastDeviceError() = "Failed to reset D3D8 device";
            return false;
        }
    } else {
        std::unique_ptr<gfx::Device> created;
        if (api->CreateDevice(params, created) != gfx::Result::Ok || !created) {
            GetLastDeviceError() = "Failed to create D3D8 device";
            return false;
        }
        // The plain pointer is taken before the move, because created is empty afterwards.
        device = created.get();
        SetScreenDevice(std::move(created));
    }

    using gfx::RenderState;
    using gfx::StageState;
    // These are set after a reset as well as after a creation, since a Direct3D reset puts render
    // states back to their defaults. Culling must be off because the y flip in the projection
    // reverses the winding of the triangles, and without a depth buffer the order of drawing
    // decides what is on top.
    device->SetRenderState(RenderState::CullMode, uint32_t(gfx::Cull::None));
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    device->SetRenderState(RenderState::Lighting, 0);
    // Texture times vertex colour, for colour and alpha alike. A white texture therefore shows the
    // plain vertex colour, and a white vertex shows the plain texture.
    device->SetTextureStageState(0, StageState::ColorOp, uint32_t(gfx::TextureOp::Modulate));
    device->SetTextureStageState(0, StageState::ColorArg1, uint32_t(gfx::TextureArg::Texture));
    device->SetTextureStageState(0, StageState::ColorArg2, uint32_t(gfx::TextureArg::Diffuse));
    device->SetTextureStageState(0, StageState::AlphaOp, uint32_t(gfx::TextureOp::Modulate));
    device->SetTextureStageState(0, StageState::AlphaArg1, uint32_t(gfx::TextureArg::Texture));
    device->SetTextureStageState(0, StageState::AlphaArg2, uint32_t(gfx::TextureArg::Diffuse));
    device->SetVertexShader(gfx::kVertexFormat);

    // Must come after SetScreenDevice, because it fetches the device from there to set the
    // transforms.
    UpdateViewTransform(width, height);

    // The device always stays inside a scene between two presents.
    device->BeginScene();
    device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    return true;
}

void CDisplaySettings::ComputeBackBufferSize(bool fullScreen, uint32_t width, uint32_t height)
{
    // The requested width plays no part in this first size; it counts only in the desktop
    // comparison and the window shrink below. The constant is a little above 4/3, so cutting off
    // the fraction loses no pixel: height 600 gives about 800.00002 and so 800.
    m_BackBufferHeight = height;
    // 4/3 as a single-precision constant, multiplied in double precision.
    m_BackBufferWidth = uint32_t(double(float(height)) * double(1.3333333730697632f));

    const uint32_t desktopWidth = GetDesktopWidth();
    const uint32_t desktopHeight = GetDesktopHeight();
    if (fullScreen) {
        // One side of the desktop being large enough will do: a 1280 x 720 desktop is taken for a
        // 1024 x 768 request. The option is read only after that test passes.
        if ((desktopWidth >= width || desktopHeight >= height) && GetFullScreenUsesDesktopResolution()) {
            m_BackBufferWidth = desktopWidth;
            m_BackBufferHeight = desktopHeight;
        }
        // Full screen leaves here in either case, so the shrinking below concerns windows only.
        return;
    }
    // Room for the window's frame and the task bar around the client area.
    const uint64_t roomWidth = uint64_t(width) + 30;
    const uint64_t roomHeight = uint64_t(height) + 100;
    if (desktopWidth >= roomWidth && desktopHeight >= roomHeight)
        return;
    // The tighter axis decides for both. An 800 x 600 window on an 800 x 600 desktop needs 830 x
    // 700, the factors are about 0.964 and 0.857, and the result is 686 x 514.
    const float factor = std::min(float(desktopWidth) / float(roomWidth), float(desktopHeight) / float(roomHeight));
    // Nearest, halves to even (the default rounding mode).
    m_BackBufferWidth = uint32_t(std::nearbyint(float(width) * factor));
    m_BackBufferHeight = uint32_t(std::nearbyint(float(height) * factor));
}

void CDisplaySettings::ComputeProjection(uint32_t width, uint32_t height)
{
    // Only stores the matrix. Unlike UpdateViewTransform it sends nothing to the device, and it
    // projects onto the back buffer rather than onto the logical picture.
    g_screenProjection = ProjectOnto(width, height, m_BackBufferWidth, m_BackBufferHeight);
}

gfx::Mat4 CDisplaySettings::ProjectOnto(uint32_t width, uint32_t height, uint32_t targetWidth,
    uint32_t targetHeight) const
{
    const float logicalWidth = float(width);
    const float logicalHeight = float(height);
    const float aspect = float(targetWidth) / float(targetHeight);
    const float rx = logicalWidth / float(targetWidth);
    const float ry = logicalHeight / float(targetHeight);
    // The area with the target's aspect that holds the logical screen.
    float viewWidth = logicalWidth;
    float viewHeight = logicalHeight;
    // The axis with the larger ratio fills the target, and the other is widened to match the
    // aspect. For 800 x 600 onto 1280 x 720 the ratios are 0.625 and 0.833, so the height stays
    // 600 and the width grows to about 1066.7, leaving equal margins left and right.
    if (ry <= rx)
        viewHeight = logicalWidth / aspect;
    else
        viewWidth = logicalHeight * aspect;

    // The perspective matrix wants the view size at the near plane. Scaling by near over camera
    // distance makes the view exactly viewWidth x viewHeight at the distance where z is 0, so one
    // unit there is one logical pixel. With the default 1 and 500, a width of 800 becomes 1.6.
    const float k = m_NearPlane / m_CameraDistance;
    const gfx::Mat4 perspective = gfx::Mat4PerspectiveLH(k * viewWidth, k * viewHeight, m_NearPlane, m_FarPlane);
    // The half pixel puts texel centres on pixel centres.
    const gfx::Mat4 translation = gfx::Mat4Translation(m_ProjectionOffsetX - (logicalWidth * 0.5f + 0.5f),
        logicalHeight * 0.5f + 0.5f, m_CameraDistance);
    // y grows downwards on the screen.
    const gfx::Mat4 flip = gfx::Mat4Scaling(1.0f, -1.0f, 1.0f);
    // With row vectors the leftmost matrix applies first. As y is already negated when the
    // translation is added, half the height is added rather than subtracted: for height 600, y 0
    // goes to 300.5 and y 600 to -299.5.
    return gfx::Mat4Multiply(gfx::Mat4Multiply(flip, translation), perspective);
}

void CDisplaySettings::UpdateViewTransform(uint32_t width, uint32_t height)
{
    // The device draws the logical screen at its own size and scales that
    // picture to the back buffer, centred and aspect-true, as the projection
    // onto the back buffer would: the draws are projected onto the picture.
    g_screenProjection = ProjectOnto(width, height, width, height);
    // The stored matrix is renewed even without a device. The view can stay the identity because
    // the camera distance is already part of the projection's translation.
    if (gfx::Device* device = GetScreenDevice()) {
        device->SetTransform(gfx::TransformType::View, gfx::Mat4Identity());
        device->SetTransform(gfx::TransformType::Projection, g_screenProjection);
    }
}

void CDisplaySettings::MapBackBufferToScreen(float* x, float* y) const
{
    // Each axis is scaled by its own ratio: with a back buffer 1280 wide and a screen 800 wide, x
    // 640 becomes 400.
    const CScreenFrame& screen = GetScreenFrame();
    *x = *x / float(m_BackBufferWidth) * float(screen.GetWidth());
    *y = *y / float(m_BackBufferHeight) * float(screen.GetHeight());
}

CRect& CDisplaySettings::GetSafeAreaRect(CRect& out) const
{
    // The margin is half of what the percentage leaves over: 90 gives 0.05, so a back buffer 800
    // wide has its safe area from 40 to 760.
    const float margin = (1.0f - m_SafeAreaPercent * 0.01f) * 0.5f;
    float left = margin * float(m_BackBufferWidth);
    float top = margin * float(m_BackBufferHeight);
    float right = (1.0f - margin) * float(m_BackBufferWidth);
    float bottom = (1.0f - margin) * float(m_BackBufferHeight);
    MapBackBufferToScreen(&left, &top);
    MapBackBufferToScreen(&right, &bottom);
    out.left = FloorToInt(left);
    out.top = FloorToInt(top);
    out.right = CeilToInt(right);
    out.bottom = CeilToInt(bottom);
    return out;
}

void CDisplaySettings::DrawSafeArea() const
{
    CRect area;
    GetSafeAreaRect(area);
    GetScreenFrame().DrawRectOutline(area, CColor(255, 200, 200, 192));
}
