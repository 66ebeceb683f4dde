/*
 * Sets up the shared screen frame on a recording device and checks the calls it sends, the
 * settings it stores and the pixels it leaves. A case usually calls SetFullScreen and then reads
 * m_Log, the record of what the device was asked to do. Cases that need real pixels call
 * UseSdlUnderneath before that and fetch the back buffer with ReadBack afterwards. The screen, the
 * desktop size and the last device error are process-wide, so the cases lean on the fixture to
 * release the device and supply a private settings file.
 */
#include "ScreenFrameTestSupport.h"

#include <cstring>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "foundation/math/Rect.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using screentest::ScreenFixture;

class ScreenFrameTest : public ScreenFixture {};

// Compared as a whole with the last device error, so the two spaces between the sentences count.
constexpr const char kDirectXText[]
    = "Microsoft DirectX 8.1 or newer is required to play this game.  Please install DirectX 8.1 or newer.";

TEST_F(ScreenFrameTest, RegisteredAndBuiltWithItsDefaults)
{
    ASSERT_NE(CScreenFrame::SGetClassInfo(), nullptr);
    EXPECT_STREQ(CScreenFrame::SGetClassInfo()->GetName(), "CScreenFrame");
    EXPECT_EQ(CScreenFrame::SGetClassInfo()->GetParent(), CFrame::SGetClassInfo());
    // A local object shows the constructor's own values; the shared screen may carry state from
    // earlier work.
    CScreenFrame screen;
    EXPECT_EQ(screen.GetWidth(), 0);
    EXPECT_EQ(screen.GetHeight(), 0);
    EXPECT_EQ(screen.GetPixels(), nullptr);
    EXPECT_EQ(screen.m_BackBufferCount, 0u);
    EXPECT_FALSE(screen.m_bBackBuffersInVideoMemory);
    EXPECT_TRUE(screen.m_b565);
    EXPECT_EQ(screen.m_Brightness, 1.0f);
    EXPECT_TRUE(screen.IsFullScreen());
    // State 2 is the idle state. With level and brightness both at 1.0, Present draws no overlay,
    // so a new screen shows its picture unchanged.
    EXPECT_EQ(screen.m_FadeState, 2);
    EXPECT_EQ(screen.m_FadeLevel, 1.0f);
    EXPECT_EQ(screen.m_HoldTime, 5.0f);
    EXPECT_FALSE(screen.m_bSplashShown);
    // Callers fetch the screen anew each time and expect its state to persist, so two calls must
    // give one object.
    EXPECT_EQ(&GetScreenFrame(), &GetScreenFrame());
}

TEST_F(ScreenFrameTest, WindowedSetUpOnTheSoftwareDeviceGivesAnOpaqueBlackBackBuffer)
{
    // Has to come before SetFullScreen, because MakeRecordingApi reads this choice and the desktop
    // size at the moment it makes the Api.
    UseSdlUnderneath(1024, 768);
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(false)) << GetLastDeviceError().GetCString();
    EXPECT_FALSE(screen.IsFullScreen());
    // No logical size was set, so set-up picks 800 x 600 and does not take the 1024 x 768 of the
    // desktop.
    EXPECT_EQ(screen.GetWidth(), 800);
    EXPECT_EQ(screen.GetHeight(), 600);
    EXPECT_EQ(screen.GetBitDepth(), 32u);
    // The picture lives in the device's back buffer; the frame has no pixel memory to hand out
    // even after a successful set-up.
    EXPECT_EQ(screen.GetPixels(), nullptr);
    EXPECT_EQ(GetDesktopWidth(), 1024u);
    EXPECT_EQ(GetDesktopHeight(), 768u);

    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadBack(pixels, w, h));
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    for (uint32_t pixel : pixels)
        ASSERT_EQ(pixel, 0xFF000000u);
    EXPECT_NE(SettingsText().find("Full Screen=0"), std::string::npos) << SettingsText();
}

TEST_F(ScreenFrameTest, SetUpSendsPresentationStatesAndAnOpenScene)
{
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(true));
    // The log holds the parameters as the device received them, so these checks cover what was
    // really asked for and not what the settings say.
    const gfx::RecordedCall* create = m_Log->Last(gfx::CallKind::CreateDevice);
    ASSERT_NE(create, nullptr);
    const gfx::PresentParams& p = create->params;
    EXPECT_EQ(p.backBufferWidth, 800u);
    EXPECT_EQ(p.backBufferHeight, 600u);
    EXPECT_EQ(p.backBufferCount, 1u);
    EXPECT_EQ(p.multiSampleCount, 0u);
    EXPECT_EQ(p.swapEffect, gfx::SwapEffect::Discard);
    EXPECT_FALSE(p.windowed);
    EXPECT_FALSE(p.autoDepthStencil);
    EXPECT_EQ(p.backBufferFormat, gfx::Format::X8R8G8B8);
    EXPECT_EQ(p.fullScreenRefreshRate, 0u);
    EXPECT_EQ(p.presentInterval, gfx::PresentInterval::Immediate);

    // After the device: fixed states, vertex format, view and projection,
    // then a scene on black, in this order.
    const size_t start = size_t(m_Log->IndexOf(gfx::CallKind::CreateDevice)) + 1;
    // The + 1 steps over CreateDevice itself, so after[0] is the first call made once the device
    // exists.
    std::vector<gfx::RecordedCall> after(m_Log->calls.begin() + long(start), m_Log->calls.end());
    using gfx::CallKind;
    // The fixed indices used further down follow from this table: 0 to 3 are render states, 4 to 9
    // texture stage states, 10 the vertex format, 11 and 12 the transforms, 13 BeginScene and 14
    // Clear.
    const CallKind order[] = {CallKind::SetRenderState, CallKind::SetRenderState, CallKind::SetRenderState,
        CallKind::SetRenderState, CallKind::SetTextureStageState, CallKind::SetTextureStageState,
        CallKind::SetTextureStageState, CallKind::SetTextureStageState, CallKind::SetTextureStageState,
        CallKind::SetTextureStageState, CallKind::SetVertexShader, CallKind::SetTransform, CallKind::SetTransform,
        CallKind::BeginScene, CallKind::Clear};
    // Stops the case on a different length, since the loop and the fixed indices would otherwise
    // read past the end.
    ASSERT_EQ(after.size(), std::size(order));
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].kind, order[i]) << i;
    const uint32_t states[4][2] = {{uint32_t(gfx::RenderState::CullMode), uint32_t(gfx::Cull::None)},
        {uint32_t(gfx::RenderState::ZEnable), 0}, {uint32_t(gfx::RenderState::ZWriteEnable), 0},
        {uint32_t(gfx::RenderState::Lighting), 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[size_t(i)].args[0], states[i][0]);
        EXPECT_EQ(after[size_t(i)].args[1], states[i][1]);
    }
    // For a texture stage call the value is the third argument. Modulate with Texture and Diffuse
    // multiplies the texel by the vertex colour.
    EXPECT_EQ(after[4].args[2], uint32_t(gfx::TextureOp::Modulate));
    EXPECT_EQ(after[5].args[2], uint32_t(gfx::TextureArg::Texture));
    EXPECT_EQ(after[6].args[2], uint32_t(gfx::TextureArg::Diffuse));
    EXPECT_EQ(after[10].args[0], 0x142u);
    EXPECT_EQ(after[11].args[0], uint32_t(gfx::TransformType::View));
    const gfx::Mat4 identity = gfx::Mat4Identity();
    // Compares bytes and not numbers, so a matrix holding -0.0 where the identity has 0.0 would
    // fail as well.
    EXPECT_EQ(std::memcmp(&after[11].matrix, &identity, sizeof(gfx::Mat4)), 0);
    EXPECT_EQ(after[12].args[0], uint32_t(gfx::TransformType::Projection));
    EXPECT_EQ(after[14].args[0], gfx::kClearTarget);
    EXPECT_EQ(after[14].args[1], 0xFF000000u);
    EXPECT_NE(SettingsText().find("Full Screen=1"), std::string::npos);
}

TEST_F(ScreenFrameTest, WindowedPresentationTakesTheDesktopFormatAndDefaultInterval)
{
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
    const gfx::RecordedCall* create = m_Log->Last(gfx::CallKind::CreateDevice);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->params.windowed);
    EXPECT_EQ(create->params.backBufferFormat, gfx::Format::X8R8G8B8);
    // Full screen asks for Immediate; a windowed device takes the default interval.
    EXPECT_EQ(create->params.presentInterval, gfx::PresentInterval::Default);
}

TEST_F(ScreenFrameTest, FailuresLeaveTheirTextAndTouchNothingElse)
{
    CScreenFrame& screen = GetScreenFrame();
    // The fixture released the device, so this attempt has to create one and runs into the
    // failure.
    m_Log->failCreateDevice = true;
    EXPECT_FALSE(screen.SetFullScreen(false));
    EXPECT_STREQ(GetLastDeviceError().GetCString(), "Failed to create D3D8 device");
    EXPECT_EQ(GetScreenDevice(), nullptr);
    // The mode is written once the device is up, so a failed set-up leaves no entry at all.
    EXPECT_EQ(SettingsText().find("Full Screen"), std::string::npos);

    // From here the factory yields no Api, which is a different failure with its own text from an
    // Api that cannot create a device.
    gfx::SetApiFactory(&screentest::MakeNoApi);
    EXPECT_FALSE(screen.SetFullScreen(true));
    EXPECT_STREQ(GetLastDeviceError().GetCString(), kDirectXText);
    EXPECT_EQ(SettingsText().find("Full Screen"), std::string::npos);

    // With a device, a refused reset keeps that device and the stored mode.
    gfx::SetApiFactory(&screentest::MakeRecordingApi);
    m_Log->failCreateDevice = false;
    ASSERT_TRUE(screen.SetFullScreen(true));
    // Kept for comparing addresses after the refused reset; a device that had been released and
    // made again would be a different one.
    gfx::Device* device = GetScreenDevice();
    m_Log->failReset = true;
    EXPECT_FALSE(screen.SetFullScreen(false));
    EXPECT_STREQ(GetLastDeviceError().GetCString(), "Failed to reset D3D8 device");
    EXPECT_EQ(GetScreenDevice(), device);
    EXPECT_NE(SettingsText().find("Full Screen=1"), std::string::npos);
    EXPECT_EQ(SettingsText().find("Full Screen=0"), std::string::npos);
}

TEST_F(ScreenFrameTest, SecondSetUpResetsAndKeepsTheFirstDesktopSize)
{
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(true));
    // Changes the desktop after the first set-up. If the second set-up asked for the size again,
    // it would report 640 x 480.
    m_Log->desktop.width = 640;
    m_Log->desktop.height = 480;
    ASSERT_TRUE(screen.SetFullScreen(false));
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateDevice), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::Reset), 1u);
    EXPECT_EQ(GetDesktopWidth(), 1024u);
    EXPECT_EQ(GetDesktopHeight(), 768u);
    // Windowed on the kept 1024 x 768 desktop: the back buffer stays 800 x 600.
    EXPECT_EQ(m_Log->Last(gfx::CallKind::Reset)->params.backBufferWidth, 800u);
    EXPECT_NE(SettingsText().find("Full Screen=0"), std::string::npos);
}

TEST_F(ScreenFrameTest, LogicalSizeAlreadySetIsKept)
{
    CScreenFrame& screen = GetScreenFrame();
    // A size other than zero set before set-up takes the place of the usual 800 x 600, and the
    // back buffer settings follow it.
    screen.SetLogicalSize(1024, 768);
    m_Log->desktop = gfx::DisplayMode{1920, 1080, 60, gfx::Format::X8R8G8B8};
    ASSERT_TRUE(screen.SetFullScreen(true));
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 768);
    EXPECT_EQ(GetDisplaySettings().m_BackBufferWidth, 1024u);
    EXPECT_EQ(GetDisplaySettings().m_BackBufferHeight, 768u);
}

TEST_F(ScreenFrameTest, BlendSwitchSetsTheFourStatesInOrder)
{
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(true));
    // Normal blending gives source x alpha + destination x (1 - alpha); additive drops the last
    // factor. With source 200, destination 100 and alpha one half, that is 150 against 200.
    for (bool additive : {false, true}) {
        // Clearing per pass makes the count of four belong to one switch. The second pass changes
        // one value but still expects all four states to be sent.
        m_Log->Clear();
        SetScreenBlendMode(additive);
        ASSERT_EQ(m_Log->calls.size(), 4u);
        const uint32_t expected[4][2] = {
            {uint32_t(gfx::RenderState::DestBlend), uint32_t(additive ? gfx::Blend::One : gfx::Blend::InvSrcAlpha)},
            {uint32_t(gfx::RenderState::SrcBlend), uint32_t(gfx::Blend::SrcAlpha)},
            {uint32_t(gfx::RenderState::BlendOp), uint32_t(gfx::BlendOp::Add)},
            {uint32_t(gfx::RenderState::AlphaBlendEnable), 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m_Log->calls[size_t(i)].args[0], expected[i][0]);
            EXPECT_EQ(m_Log->calls[size_t(i)].args[1], expected[i][1]);
        }
    }
}

TEST_F(ScreenFrameTest, WhiteTextureIsMadeOnceAndRetriedAfterAFailure)
{
    // Without a device there is nothing to make the texture on, so the answer is null and the next
    // call may try again.
    EXPECT_EQ(GetWhiteTexture(), nullptr);
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(true));
    m_Log->failCreateTexture = true;
    EXPECT_EQ(GetWhiteTexture(), nullptr);
    m_Log->failCreateTexture = false;
    const gfx::TexturePtr& white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GetWhiteTexture().get(), white.get());
    // One failed and one successful attempt. The repeated call above was answered from the kept
    // texture.
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateTexture), 2u);
    const gfx::RecordedCall* create = m_Log->Last(gfx::CallKind::CreateTexture);
    EXPECT_EQ(create->args[0], 32u);
    EXPECT_EQ(create->args[1], 32u);
    EXPECT_EQ(create->args[2], 0u);
    // Zero levels in the request means the full chain: 32, 16, 8, 4, 2 and 1 make six.
    EXPECT_EQ(white->GetLevelCount(), 6u);
    gfx::LockedRect locked;
    ASSERT_EQ(white->LockRect(0, locked), gfx::Result::Ok);
    // Rows are found through the pitch, which may be larger than the 128 bytes a row of 32 pixels
    // uses. Every byte at 0xFF means opaque white.
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32 * 4; ++x)
            ASSERT_EQ(locked.bits[y * locked.pitch + x], 0xFF);
    white->UnlockRect(0);
}

TEST_F(ScreenFrameTest, VertexScratchGrowsToExactRequestsAndNeverShrinks)
{
    gfx::Vertex* hundred = GetVertexScratch(100);
    ASSERT_NE(hundred, nullptr);
    // Writes the last vertex of the request to show that the block really holds 100.
    hundred[99].x = 1.0f;
    EXPECT_EQ(GetVertexScratch(10), hundred);
    EXPECT_EQ(GetVertexScratch(100), hundred);
    // One vertex more than the block holds forces growth. The old pointer is not used after this,
    // since growing may replace the block.
    gfx::Vertex* more = GetVertexScratch(101);
    ASSERT_NE(more, nullptr);
    more[100].x = 2.0f; // the whole new block is usable (ASan checks)
    EXPECT_EQ(GetVertexScratch(50), more);
}

TEST_F(ScreenFrameTest, PixelOperationsFindNoPixels)
{
    UseSdlUnderneath();
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(false));
    CColor colour;
    EXPECT_FALSE(screen.GetPixelColor(10, 10, colour));
    EXPECT_EQ(screen.GetPixel(10, 10), 0u);
    CRect rect{0, 0, 100, 100};
    // Drops the set-up calls, so that an empty log below speaks for the four operations alone.
    m_Log->Clear();
    screen.Clear();
    screen.ClearRect(rect);
    screen.FillWithByte(0xAB);
    CColorTable table;
    screen.RemapRect(rect, table);
    EXPECT_TRUE(m_Log->calls.empty());
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    // A second check beside the empty log: the picture must still be the black that set-up left,
    // with no trace of the 0xAB fill.
    ASSERT_TRUE(ReadBack(pixels, w, h));
    for (uint32_t pixel : pixels)
        ASSERT_EQ(pixel, 0xFF000000u);
}

TEST_F(ScreenFrameTest, RectOutlineIsDrawnOnTheBackBuffer)
{
    UseSdlUnderneath();
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(false));
    // Needs no BeginScene here, because set-up leaves a scene open.
    screen.DrawRectOutline(CRect{100, 50, 200, 150}, CColor(255, 0, 0, 255));
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadBack(pixels, w, h));
    // One pixel wide along each edge, nothing inside.
    EXPECT_EQ(pixels[50 * w + 150], 0xFFFF0000u);
    EXPECT_EQ(pixels[100 * w + 100], 0xFFFF0000u);
    // The right and bottom edges are drawn at x = 200 and y = 150 themselves, so the rectangle's
    // far coordinates are part of the outline.
    EXPECT_EQ(pixels[100 * w + 200], 0xFFFF0000u);
    EXPECT_EQ(pixels[150 * w + 150], 0xFFFF0000u);
    EXPECT_EQ(pixels[100 * w + 150], 0xFF000000u);
    EXPECT_EQ(pixels[49 * w + 150], 0xFF000000u);
    EXPECT_EQ(pixels[51 * w + 150], 0xFF000000u);
}

// At namespace scope so that the paint handler can count without capturing anything.
int g_paints = 0;

TEST_F(ScreenFrameTest, PaintGoesToTheInstalledHandler)
{
    g_paints = 0;
    // With no handler installed a paint must simply pass; it adds nothing to the count.
    GetScreenFrame().NotifyGameOfPaint(nullptr);
    SetScreenPaintHandler([] { ++g_paints; });
    GetScreenFrame().NotifyGameOfPaint(nullptr);
    // Takes the handler out again, as it would otherwise stay installed for later cases.
    SetScreenPaintHandler(nullptr);
    EXPECT_EQ(g_paints, 1);
}

TEST_F(ScreenFrameTest, DeviceReadyFlag)
{
    // The flag is process-wide, so the case sets its own starting point and clears the flag again
    // at the end.
    ClearDirect3DDeviceReady();
    EXPECT_FALSE(IsDirect3DDeviceReady());
    MarkDirect3DDeviceReady();
    EXPECT_TRUE(IsDirect3DDeviceReady());
    ClearDirect3DDeviceReady();
}

} // namespace
