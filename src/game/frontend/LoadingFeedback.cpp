#include "game/frontend/LoadingFeedback.h"

#include "app/GameBaseServices.h"
#include "foundation/math/Rect.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/Clock.h"

namespace {

// The game's logical screen, whatever the window's size.
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr const char* kOptionsName = "Loading Feedback Display Options";
constexpr const char* kLogoName = "CompanyLogo";

// The animation frame the time asks for: the tick times the frame rate, in
// whole frames, modulo the frame count (not 0). A rate that gives no finite
// number (NaN, infinite, negative from the data) asks for frame 0.
uint32_t FrameForTick(uint32_t tick, float framesPerSecond, uint32_t frameCount)
{
    const float frames = float(tick) * framesPerSecond / 1000.0f;
    if (!(frames >= 0.0f && frames < 18446744073709551616.0f))
        return 0;
    return uint32_t(uint64_t(frames) % frameCount);
}

// Positions come from the data: a sum that leaves the 32-bit range wraps
// instead of overflowing (drawing there finds nothing to draw).
int32_t WrappingAdd(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

// The logo centred on the screen and its overlay layer drawn from there. A
// data set without a logo shows the animation alone; the layer belongs to
// the logo and goes with it.
void DrawCompanyLogo(CScreenFrame& screen)
{
    CFrameList& frames = GetFrameList();
    const int32_t logoIndex = frames.Find(kLogoName, -1);
    CFrame* logo = logoIndex >= 0 ? frames.GetAt(uint32_t(logoIndex)) : nullptr;
    if (!logo)
        return;
    const int32_t x = (kScreenWidth - int32_t(logo->GetWidth())) / 2;
    const int32_t y = (kScreenHeight - int32_t(logo->GetHeight())) / 2;
    screen.BlitAt(logo, x, y, &CBlitNormal::GetInstance());

    CFrameOverlayOptionsList& layers = GetFrameOverlayOptionsList();
    const int32_t layerIndex = layers.Find(kLogoName, -1);
    CFrameOverlayOptions* layer = layerIndex >= 0 ? layers.GetAt(uint32_t(layerIndex)) : nullptr;
    if (!layer)
        return;
    CFrameOverlayDrawContext context;
    context.m_pTarget = &screen;
    context.m_OffsetX = float(x);
    context.m_OffsetY = float(y);
    layer->DrawOverlays(context);
}

// Clears a flag when the run ends, however it ends.
class CRunningScope {
public:
    explicit CRunningScope(bool& flag)
        : m_Flag(flag)
    {
        m_Flag = true;
    }
    ~CRunningScope() { m_Flag = false; }
    CRunningScope(const CRunningScope&) = delete;
    CRunningScope& operator=(const CRunningScope&) = delete;

private:
    bool& m_Flag;
};

} // namespace

bool CLoadingFeedback::Show()
{
    // Drawing loads the logo and its layer on first use, and every object
    // read calls back here.
    if (m_bRunning)
        return false;
    const uint32_t tick = platform::GetTickCount32();
    if (tick - m_LastRunTick <= kMinimumIntervalMs)
        return false;
    CRunningScope running(m_bRunning);
    const bool presented = DrawIfNewFrame(tick);
    m_LastRunTick = tick;
    return presented;
}

bool CLoadingFeedback::DrawIfNewFrame(uint32_t tick)
{
    CLoadingFeedbackDisplayOptions* options = GetDisplayOptions();
    CSequence* animation = GetSequenceList().GetAt(options->m_Sequence);
    if (!animation)
        return false;
    const uint32_t frameCount = animation->GetFrameCount();
    if (frameCount == 0)
        return false;
    // A one-frame animation always asks for frame 0, which was "shown"
    // from the start: it never draws.
    if (FrameForTick(tick, animation->GetFramesPerSecond(), frameCount) == m_ShownFrame)
        return false;

    CGameBaseServices& services = GetGameBaseServices();
    services.PumpWindowsMessages();
    CScreenFrame& screen = GetScreenFrame();
    DrawCompanyLogo(screen);

    // One frame further per drawing step, not to the frame the time asked
    // for: a slow load still shows every frame in turn.
    m_ShownFrame = m_ShownFrame + 1 >= frameCount ? 0 : m_ShownFrame + 1;
    CRect bounds;
    animation->GetBounds(bounds);
    const CRect cleared { WrappingAdd(bounds.left, options->m_X), WrappingAdd(bounds.top, options->m_Y),
        WrappingAdd(bounds.right, options->m_X), WrappingAdd(bounds.bottom, options->m_Y) };
    screen.ClearRect(cleared);
    if (CFrame* frame = animation->GetFrame(m_ShownFrame))
        screen.BlitAt(frame, options->m_X, options->m_Y, &CBlitTrans::GetInstance());
    services.PresentScreen();
    return true;
}

CLoadingFeedbackDisplayOptions* CLoadingFeedback::GetDisplayOptions()
{
    CGeneralObjectList& library = GetGeneralObjectList();
    if (m_OptionsIndex < 0)
        m_OptionsIndex = library.FindOrFail(kOptionsName, -1);
    return static_cast<CLoadingFeedbackDisplayOptions*>(
        library.GetObjectAtOrFail(uint32_t(m_OptionsIndex), CLoadingFeedbackDisplayOptions::SGetClassInfo()));
}

CLoadingFeedback& GetLoadingFeedback()
{
    static CLoadingFeedback feedback;
    return feedback;
}

void ShowLoadingFeedback()
{
    GetLoadingFeedback().Show();
}

CLoadingFeedbackDisplayOptions* GetLoadingFeedbackDisplayOptions()
{
    return GetLoadingFeedback().GetDisplayOptions();
}
