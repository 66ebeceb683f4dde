// The splash player on the headless screen with a fake tick: centring, the
// presents of each showing, the fades, what ends the minimum time, and the
// copies that keep the library's frames untouched.
#include "app/GameBaseTestSupport.h"
#include "app/SplashPlayer.h"
#include "foundation/system/IniSettings.h"
#include "foundation/math/Color.h"
#include "foundation/system/FrameworkServices.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"
#include "objects/reflection/ReflectionMacros.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "platform/Clock.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/SdlDevice.h"
#include "support/ScopedScreenSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Fills whatever it is drawn onto and notes the target.
class CSplashTestLayer : public CFrameOverlay {
    DECLARE_CLASS_INFO(CSplashTestLayer)

public:
    void Draw(CFrameOverlayDrawContext& context) override
    {
        m_pSeenTarget = context.m_pTarget;
        context.m_pTarget->FillWithColor(CColor(0, 0, 255, 255));
    }
    void OffsetBy(int32_t, int32_t) override {}

    CFrameInterface* m_pSeenTarget = nullptr;
};

DEFINE_CLASS_INFO(CSplashTestLayer, CFrameOverlay, 0)
BEGIN_CLASS_PROPERTIES(CSplashTestLayer)
END_CLASS_PROPERTIES()

namespace {

constexpr uint32_t kScreenWidth = 200;
// 4:3, so that the back buffer read back is the logical screen unscaled.
constexpr uint32_t kScreenHeight = 150;
constexpr uint32_t kTickStepMs = 10;

// The fake tick moves on by a fixed step at every reading; each reading also
// notes the fade level, which is the level of the picture presented last.
uint32_t g_tick = 0;
std::vector<float> g_levelsSeen;
// The first reading after a fade-out began: the wait before it has ended.
uint32_t g_fadeOutSeenAt = 0;

uint32_t FakeTick()
{
    g_levelsSeen.push_back(GetScreenFrame().m_FadeLevel);
    if (g_fadeOutSeenAt == 0 && GetScreenFrame().m_FadeState == 1)
        g_fadeOutSeenAt = g_tick;
    g_tick += kTickStepMs;
    return g_tick;
}

// The pump runs the test's script against the tick.
using PumpScript = void (*)(uint32_t tick);
PumpScript g_script = nullptr;

class ScriptedServices final : public IFrameworkServices {
public:
    void FitMainWindowToScreenSize() override {}
    void PumpWindowsMessages() override
    {
        if (g_script)
            g_script(g_tick);
    }
};

// The SDL device with a look at every picture just before it is shown: the
// screen clears its back buffer right after presenting, so the fade can only
// be read back here.
class PresentWatchingDevice final : public gfx::Device {
public:
    explicit PresentWatchingDevice(std::unique_ptr<gfx::Device> inner)
        : m_pInner(std::move(inner))
    {
    }

    gfx::Result Present() override
    {
        gfx::SdlDeviceInfo* info = gfx::GetSdlDeviceInfo(m_pInner.get());
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        if (info && info->ReadBackBuffer(pixels, width, height) && !pixels.empty())
            g_presentedCentreRed.push_back((pixels[size_t(height / 2) * width + width / 2] >> 16) & 0xFF);
        ++g_presents;
        return m_pInner->Present();
    }
    gfx::Result Reset(const gfx::PresentParams& params) override { return m_pInner->Reset(params); }
    gfx::Result TestCooperativeLevel() override { return m_pInner->TestCooperativeLevel(); }
    gfx::Result BeginScene() override { return m_pInner->BeginScene(); }
    gfx::Result EndScene() override { return m_pInner->EndScene(); }
    gfx::Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override
    {
        return m_pInner->Clear(flags, argb, z, stencil);
    }
    gfx::Result SetRenderState(gfx::RenderState state, uint32_t value) override
    {
        return m_pInner->SetRenderState(state, value);
    }
    gfx::Result SetTextureStageState(uint32_t stage, gfx::StageState state, uint32_t value) override
    {
        return m_pInner->SetTextureStageState(stage, state, value);
    }
    gfx::Result SetVertexShader(uint32_t format) override { return m_pInner->SetVertexShader(format); }
    gfx::Result SetTransform(gfx::TransformType type, const gfx::Mat4& matrix) override
    {
        return m_pInner->SetTransform(type, matrix);
    }
    gfx::Result SetTexture(uint32_t stage, const gfx::TexturePtr& texture) override
    {
        return m_pInner->SetTexture(stage, texture);
    }
    gfx::Result SetStreamSource(uint32_t stream, const gfx::VertexBufferPtr& buffer, uint32_t stride) override
    {
        return m_pInner->SetStreamSource(stream, buffer, stride);
    }
    gfx::Result DrawPrimitive(gfx::PrimitiveType type, uint32_t start, uint32_t count) override
    {
        return m_pInner->DrawPrimitive(type, start, count);
    }
    gfx::Result DrawPrimitiveUP(gfx::PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride) override
    {
        return m_pInner->DrawPrimitiveUP(type, count, vertices, stride);
    }
    gfx::Result CreateTexture(
        uint32_t width, uint32_t height, uint32_t levels, gfx::Format format, gfx::TexturePtr& out) override
    {
        return m_pInner->CreateTexture(width, height, levels, format, out);
    }
    gfx::Result CreateVertexBuffer(uint32_t bytes, gfx::VertexBufferPtr& out) override
    {
        return m_pInner->CreateVertexBuffer(bytes, out);
    }
    void CheckTextureRequirements(uint32_t& width, uint32_t& height) override
    {
        m_pInner->CheckTextureRequirements(width, height);
    }

    gfx::Device* Inner() const { return m_pInner.get(); }

    // The red of the screen's centre in every picture presented, and the
    // number of presents.
    static std::vector<uint32_t> g_presentedCentreRed;
    static uint32_t g_presents;

private:
    std::unique_ptr<gfx::Device> m_pInner;
};

std::vector<uint32_t> PresentWatchingDevice::g_presentedCentreRed;
uint32_t PresentWatchingDevice::g_presents = 0;

class PresentWatchingApi final : public gfx::Api {
public:
    explicit PresentWatchingApi(std::unique_ptr<gfx::Api> inner)
        : m_pInner(std::move(inner))
    {
    }
    gfx::Result GetAdapterDisplayMode(gfx::DisplayMode& out) override { return m_pInner->GetAdapterDisplayMode(out); }
    gfx::Result CreateDevice(const gfx::PresentParams& params, std::unique_ptr<gfx::Device>& out) override
    {
        std::unique_ptr<gfx::Device> inner;
        const gfx::Result result = m_pInner->CreateDevice(params, inner);
        if (inner)
            out = std::make_unique<PresentWatchingDevice>(std::move(inner));
        return result;
    }

private:
    std::unique_ptr<gfx::Api> m_pInner;
};

std::unique_ptr<gfx::Api> MakeWatchingApi()
{
    gfx::SdlApiOptions options;
    options.desktopWidth = 1024;
    options.desktopHeight = 768;
    std::unique_ptr<gfx::Api> sdl = gfx::CreateSdlApi(options);
    if (!sdl)
        return nullptr;
    return std::make_unique<PresentWatchingApi>(std::move(sdl));
}

bool ReadBackScreen(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
{
    auto* device = dynamic_cast<PresentWatchingDevice*>(GetScreenDevice());
    gfx::SdlDeviceInfo* info = device ? gfx::GetSdlDeviceInfo(device->Inner()) : nullptr;
    return info && info->ReadBackBuffer(pixels, width, height);
}

void FillFrame(CFrame& frame, uint32_t width, uint32_t height, const CColor& color)
{
    frame.Create(width, height, 32);
    frame.FillWithColor(color);
}

uint32_t PixelAt(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y)
{
    return pixels[size_t(y) * kScreenWidth + x];
}

class SplashPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
        PresentWatchingDevice::g_presentedCentreRed.clear();
        SetFrameworkServices(&m_Services);
        platform::SetTickSource(&FakeTick);
        g_tick = 5000;
        g_script = nullptr;
        g_levelsSeen.clear();
        GetKeyboardState()->ClearAll(true);
        GetMouseState()->SetButtons(0);
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
    }
    void TearDown() override
    {
        platform::SetTickSource(nullptr);
        SetFrameworkServices(nullptr);
        g_script = nullptr;
        GetKeyboardState()->ClearAll(true);
        GetMouseState()->SetButtons(0);
        GetScreenFrame().m_BackBufferCount = 0;
        GetScreenFrame().m_FadeLevel = 1.0f;
        GetScreenFrame().m_FadeState = 2;
        SetFrameBitDepth(m_SavedDepth);
    }

    static uint32_t PresentCount() { return PresentWatchingDevice::g_presents; }

    screentest::ScopedScreenSettings m_Screen{ &MakeWatchingApi, kScreenWidth, kScreenHeight };
    ScriptedServices m_Services;
    uint32_t m_SavedDepth = 32;
};

TEST_F(SplashPlayer, CentresWithTruncatingDivision)
{
    struct Case {
        uint32_t width, height;
        int32_t left, top;
    };
    // 200 - 101 = 99 -> 49; 150 - 52 = 98 -> 49; 200 - 203 = -3 -> -1 (not -2).
    const Case cases[] = { { 101, 52, 49, 49 }, { 203, 153, -1, -1 }, { 200, 150, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CFrame frame;
        FillFrame(frame, c.width, c.height, CColor(255, 0, 0, 255));
        CSplashPlayer splash;
        splash.Show(&frame, nullptr, nullptr);
        splash.DrawSplash(&GetScreenFrame());
        const CRect& dest = splash.GetDestinationRect();
        EXPECT_EQ(dest.left, c.left);
        EXPECT_EQ(dest.top, c.top);
        EXPECT_EQ(dest.right - dest.left, int32_t(c.width));
        EXPECT_EQ(dest.bottom - dest.top, int32_t(c.height));
    }
    // The odd frame read back: black up to column 48, red from 49 to 149.
    CFrame frame;
    FillFrame(frame, 101, 51, CColor(255, 0, 0, 255));
    CSplashPlayer splash;
    splash.Show(&frame, nullptr, nullptr);
    splash.DrawSplash(&GetScreenFrame());
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(ReadBackScreen(pixels, width, height));
    ASSERT_EQ(width, kScreenWidth);
    // 150 - 51 = 99 -> rows 49 to 99.
    EXPECT_EQ(PixelAt(pixels, 48, 49), 0xFF000000u);
    EXPECT_EQ(PixelAt(pixels, 49, 48), 0xFF000000u);
    EXPECT_EQ(PixelAt(pixels, 49, 49), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 149, 99), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 150, 99), 0xFF000000u);
    EXPECT_EQ(PixelAt(pixels, 149, 100), 0xFF000000u);
}

// Black at once, then a rising level over 0.25 s of tick with two presents
// (one back buffer + 1) and one counted draw for every redraw; the fade-out
// falls the same way.
TEST_F(SplashPlayer, TrueColourSplashFadesInAndOutOverAQuarterSecond)
{
    gamebase_test::RecordingServices services;
    services.settingsFile = GetOptionsIniSection().m_Path;
    gamebase_test::ScopedServices installed(&services);
    gamebase_test::RecordingGame game;
    GetScreenFrame().m_BackBufferCount = 1;
    CFrame frame;
    FillFrame(frame, 20, 10, CColor(255, 255, 255, 255));
    CSplashPlayer splash;
    const uint32_t presentsBefore = PresentCount();
    const uint32_t tickBefore = g_tick;
    g_levelsSeen.clear();
    std::vector<uint32_t>& presented = PresentWatchingDevice::g_presentedCentreRed;
    presented.clear();
    splash.Show(&frame, nullptr, nullptr);

    // Read back at every present: black first, never darker than the
    // picture before, white at the end.
    ASSERT_GE(presented.size(), 4u);
    EXPECT_EQ(presented.front(), 0u);
    for (size_t i = 1; i < presented.size(); ++i)
        EXPECT_GE(presented[i], presented[i - 1]) << i;
    EXPECT_EQ(presented.back(), 255u);

    // The first reading is the start of the fade; every later one follows a
    // redraw at the level it shows.
    ASSERT_GE(g_levelsSeen.size(), 3u);
    const std::vector<float> fadeIn(g_levelsSeen.begin() + 2, g_levelsSeen.end());
    EXPECT_EQ(fadeIn.front(), 0.0f);
    for (size_t i = 1; i < fadeIn.size(); ++i)
        EXPECT_GE(fadeIn[i], fadeIn[i - 1]) << i;
    EXPECT_EQ(GetScreenFrame().m_FadeLevel, 1.0f);
    const uint32_t fadeMs = g_tick - tickBefore;
    EXPECT_GE(fadeMs, 250u);
    EXPECT_LE(fadeMs, 250u + 3 * kTickStepMs);
    // Each redraw of the loop and the last one present twice.
    const uint32_t redraws = uint32_t(fadeIn.size()) + 1;
    EXPECT_EQ(PresentCount() - presentsBefore, 2 * redraws);
    EXPECT_EQ(game.GetDrawCount(), redraws);

    g_script = [](uint32_t) { GetKeyboardState()->OnKeyDown(kKeyEscape); };
    g_levelsSeen.clear();
    presented.clear();
    splash.WaitAndFadeOut();
    EXPECT_EQ(GetScreenFrame().m_FadeLevel, 0.0f);
    // The fade has advanced by one tick step before the first redraw.
    ASSERT_GE(presented.size(), 4u);
    EXPECT_GT(presented.front(), 200u);
    for (size_t i = 1; i < presented.size(); ++i)
        EXPECT_LE(presented[i], presented[i - 1]) << i;
    EXPECT_EQ(presented.back(), 0u);
    EXPECT_EQ(splash.GetShownFrame(), nullptr);
    // From the start of the fade-out the level only falls.
    size_t start = 0;
    while (start < g_levelsSeen.size() && g_levelsSeen[start] == 1.0f)
        ++start;
    ASSERT_LT(start, g_levelsSeen.size());
    for (size_t i = start + 1; i < g_levelsSeen.size(); ++i)
        EXPECT_LE(g_levelsSeen[i], g_levelsSeen[i - 1]) << i;
    EXPECT_GE(g_levelsSeen.size() - start, 250u / kTickStepMs - 1);
}

struct WaitCase {
    const char* name;
    PumpScript script;
    bool endsEarly;
    uint32_t buttonsAfter;
};

// The wait counts from the showing; the scripts act once each on the tick
// since then, as the events would arrive.
uint32_t g_shownAt = 0;
uint32_t g_eventsDone = 0;

bool EventDue(uint32_t tick, uint32_t atMs, uint32_t index)
{
    if (tick - g_shownAt < atMs || (g_eventsDone & (1u << index)))
        return false;
    g_eventsDone |= 1u << index;
    return true;
}

// Each case starts with the left button held.
const WaitCase kWaitCases[] = {
    { "key at 1 s",
        [](uint32_t tick) {
            if (EventDue(tick, 1000, 0))
                GetKeyboardState()->OnKeyDown(kKeyEscape);
        },
        true, kMouseButtonLeft },
    { "left button held throughout", [](uint32_t) {}, false, kMouseButtonLeft },
    { "held left released, pressed again at 1 s",
        [](uint32_t tick) {
            if (EventDue(tick, 500, 0))
                GetMouseState()->SetButtons(0);
            if (EventDue(tick, 1000, 1))
                GetMouseState()->SetButtons(kMouseButtonLeft);
        },
        true, 0 },
    { "right pressed at 1 s with left held",
        [](uint32_t tick) {
            if (EventDue(tick, 1000, 0))
                GetMouseState()->SetButtons(kMouseButtonLeft | kMouseButtonRight);
        },
        true, kMouseButtonRight },
};

TEST_F(SplashPlayer, AKeyOrANewClickEndsTheMinimumTime)
{
    for (const WaitCase& c : kWaitCases) {
        SCOPED_TRACE(c.name);
        GetKeyboardState()->ClearAll(true);
        GetMouseState()->SetButtons(kMouseButtonLeft);
        CFrame frame;
        FillFrame(frame, 20, 10, CColor(0, 255, 0, 255));
        CSplashPlayer splash;
        splash.Show(&frame, nullptr, nullptr);
        g_shownAt = splash.GetShownAt();
        g_eventsDone = 0;
        g_script = c.script;
        g_fadeOutSeenAt = 0;
        splash.WaitAndFadeOut();
        g_script = nullptr;
        // The fade-out's first tick reading comes right after the wait's last.
        ASSERT_NE(g_fadeOutSeenAt, 0u);
        const uint32_t waited = g_fadeOutSeenAt - g_shownAt;
        if (c.endsEarly) {
            EXPECT_GE(waited, 1000u);
            EXPECT_LE(waited, 1000u + 2 * kTickStepMs);
        } else {
            EXPECT_GE(waited, 3000u);
            EXPECT_LE(waited, 3000u + 2 * kTickStepMs);
        }
        EXPECT_EQ(GetKeyboardState()->TakeNextPressedKey(), 0u);
        EXPECT_FALSE(GetKeyboardState()->IsKeyDown(kKeyEscape));
        EXPECT_EQ(GetMouseState()->GetButtons(), c.buttonsAfter);
    }
}

TEST_F(SplashPlayer, AFrameWithoutPixelsIsSkipped)
{
    CFrame empty;
    CSplashPlayer splash;
    const uint32_t presentsBefore = PresentCount();
    splash.Show(&empty, nullptr, nullptr);
    splash.Show(nullptr, nullptr, nullptr);
    EXPECT_EQ(PresentCount(), presentsBefore);
    EXPECT_EQ(splash.GetShownFrame(), nullptr);
    EXPECT_EQ(splash.GetShownAt(), 0u);
}

// The overlay layer goes onto the player's own copy; the library's frame
// keeps its pixels.
TEST_F(SplashPlayer, AnOverlayLayerIsDrawnOntoACopy)
{
    CFrame frame;
    FillFrame(frame, 8, 6, CColor(255, 0, 0, 255));
    CFrameOverlayOptions options;
    auto* layer = new CSplashTestLayer;
    options.AddOverlay(layer);
    CSplashPlayer splash;
    splash.Show(&frame, &options, nullptr);
    CFrame* shown = splash.GetShownFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, &frame);
    EXPECT_EQ(layer->m_pSeenTarget, shown);
    CColor color;
    ASSERT_TRUE(frame.GetPixelColor(3, 3, color));
    EXPECT_EQ(color.GetRed(), 255u);
    EXPECT_EQ(color.GetBlue(), 0u);
    ASSERT_TRUE(shown->GetPixelColor(3, 3, color));
    EXPECT_EQ(color.GetBlue(), 255u);
    EXPECT_EQ(color.GetRed(), 0u);
}

TEST_F(SplashPlayer, ACompressedFrameIsCopiedToThePlainCurrentDepth)
{
    // Value 0 is the transparent key of the runs: the left half is drawn.
    CFrame frame;
    frame.Create(8, 6, 16);
    frame.FillRect(CRect{ 0, 0, 4, 6 }, CColor(0, 255, 0, 255));
    const bool wasEnabled = IsRLEColor0Enabled();
    SetRLEColor0Enabled(true);
    CFilterRLEColor0 encoder(CFilterRLEColor0::kAlphaLayer);
    CRect context;
    const bool encoded = encoder.Apply(frame, context);
    SetRLEColor0Enabled(wasEnabled);
    ASSERT_TRUE(encoded);
    ASSERT_TRUE(frame.IsCompressed());
    const uint32_t flagsBefore = frame.GetFormatFlags();
    CSplashPlayer splash;
    splash.Show(&frame, nullptr, nullptr);
    CFrame* shown = splash.GetShownFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, &frame);
    EXPECT_FALSE(shown->IsCompressed());
    EXPECT_EQ(shown->GetBitDepth(), 32u);
    EXPECT_EQ(frame.GetFormatFlags(), flagsBefore);
    CColor color;
    ASSERT_TRUE(shown->GetPixelColor(1, 3, color));
    EXPECT_EQ(color.GetGreen(), 255u);
    EXPECT_EQ(color.GetRed(), 0u);
}

} // namespace
