/*
 * Keeps the screen's logical size and full screen state and draws outlines straight to the device.
 * The size lives in the frame and has no pixel memory behind it; a mode switch sets it first, then
 * sets up the device with the same numbers. Paint notices go on to one installed handler.
 */
#include "graphics/frames/ScreenFrame.h"

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/IniSettings.h"
#include "graphics/frames/DisplaySettings.h"
#include "graphics/frames/ScreenDevice.h"

DEFINE_CLASS_INFO(CScreenFrame, CFrame, 1.0)

BEGIN_CLASS_PROPERTIES(CScreenFrame)
END_CLASS_PROPERTIES()

namespace {

ScreenPaintHandler g_paintHandler = nullptr;

} // namespace

CScreenFrame::CScreenFrame() = default;

CScreenFrame::~CScreenFrame() = default;

CScreenFrame& GetScreenFrame()
{
    // Built on the first call, and the same object from then on.
    static CScreenFrame s_screen;
    return s_screen;
}

void SetScreenPaintHandler(ScreenPaintHandler handler)
{
    g_paintHandler = handler;
}

void CScreenFrame::SetLogicalSize(uint16_t width, uint16_t height)
{
    AdoptPixels(width, height, GetFormatFlags(), nullptr, nullptr);
}

bool CScreenFrame::SetFullScreen(bool fullScreen)
{
    m_bFullScreen = fullScreen;
    // A screen with no size yet falls back to 800 x 600, each side on its own.
    const uint16_t width = GetWidth() ? GetWidth() : 800;
    const uint16_t height = GetHeight() ? GetHeight() : 600;
    AdoptPixels(width, height, kFormat32, nullptr, nullptr);
    if (!GetDisplaySettings().SetUpDevice(fullScreen, width, height))
        return false;
    // Reached only once the device is set up, so a mode that failed is not stored.
    const CIniSection& section = GetOptionsIniSection();
    WriteIniInt(section.m_Path, section.m_Section, "Full Screen", fullScreen ? 1 : 0);
    return true;
}

void CScreenFrame::NotifyGameOfPaint(const void* rect)
{
    // The handler takes no arguments, so the rectangle is dropped; with no handler set the notice
    // does nothing.
    if (g_paintHandler)
        g_paintHandler();
}

void CScreenFrame::DrawRectOutline(const CRect& rect, const CColor& color)
{
    gfx::Device* device = GetScreenDevice();
    if (!device)
        return;
    gfx::Vertex* vertices = GetVertexScratch(5);
    if (!vertices)
        return;
    // Round the rectangle and back to the first corner: a closed line strip.
    const float corners[5][2] = {{float(rect.left), float(rect.top)}, {float(rect.right), float(rect.top)},
        {float(rect.right), float(rect.bottom)}, {float(rect.left), float(rect.bottom)},
        {float(rect.left), float(rect.top)}};
    for (int i = 0; i < 5; ++i)
        vertices[i] = gfx::Vertex{corners[i][0], corners[i][1], 0.0f, color.GetPixel32(), 0.0f, 0.0f};
    SetScreenBlendMode(false);
    device->SetTransform(gfx::TransformType::Projection, GetScreenProjection());
    // The white texture leaves the vertex colour as it is.
    device->SetTexture(0, GetWhiteTexture());
    device->SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Clamp));
    device->SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Clamp));
    // The count is of lines, not vertices: five points give four sides.
    device->DrawPrimitiveUP(gfx::PrimitiveType::LineStrip, 4, vertices, gfx::kVertexStride);
    device->SetTexture(0, nullptr);
}
