// The splash player: draws, fades and waits by itself, since the main loop
// does not run while the engine and the game load.
#include "app/SplashPlayer.h"

#include <cmath>

#include "app/GameBase.h"

#include "foundation/system/FrameworkServices.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "platform/Clock.h"
#include "platform/Sleep.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kWaitNapMs = 5;

float SecondsSince(uint32_t& previousTick)
{
    const uint32_t now = platform::GetTickCount32();
    const float seconds = float(now - previousTick) / 1000.0f;
    previousTick = now;
    return seconds;
}

} // namespace

CSplashPlayer::FrameHolder::~FrameHolder()
{
    if (m_bOwned)
        delete m_pFrame;
}

CSplashPlayer::CSplashPlayer() = default;

CSplashPlayer::~CSplashPlayer() = default;

CFrame* CSplashPlayer::GetShownFrame() const
{
    return m_pHolder ? m_pHolder->m_pFrame : nullptr;
}

void CSplashPlayer::Show(CFrame* frame, CFrameOverlayOptions* overlays, CTextSubstitutionList* substitutions)
{
    if (!frame || !frame->GetPixels())
        return;
    WaitAndFadeOut();
    m_pHolder = std::make_unique<FrameHolder>();
    m_pHolder->m_pFrame = frame;

    // Compressed frames cannot be drawn into, and the library's own frame
    // must not take the overlay layer.
    const bool special = (frame->GetFormatFlags() & CFrameInterface::kCompressionMask) != 0;
    // The holder never owns the caller's frame, so an overlay layer always
    // goes onto a copy.
    if (special || overlays)
        ReplaceWithOwnedCopy();
    if (overlays)
        overlays->DrawOnFrame(m_pHolder->m_pFrame, substitutions, false, nullptr);

    // The screen has no palette modes, so every splash takes the true-colour
    // fade (a palette fade would leave the screen at the last fade level).
    CScreenFrame& screen = GetScreenFrame();
    screen.FadeOut(0.25f, 5.0f, 0);
    screen.UpdateFade(1.0f);
    screen.FadeIn(0.25f, 0);
    FadeWhile(true);
    ShowSplashOnScreen();
}

void CSplashPlayer::WaitAndFadeOut()
{
    Wait();
    if (m_pHolder) {
        GetScreenFrame().FadeOut(0.25f, 5.0f, 0);
        FadeWhile(false);
        ShowSplashOnScreen();
    }
    m_pHolder.reset();
}

void CSplashPlayer::FadeWhile(bool fadingIn)
{
    CScreenFrame& screen = GetScreenFrame();
    uint32_t previous = platform::GetTickCount32();
    if (fadingIn) {
        while (screen.m_FadeLevel < 1.0f) {
            ShowSplashOnScreen();
            screen.UpdateFade(SecondsSince(previous));
        }
    } else {
        while (screen.m_FadeLevel > 0.0f) {
            screen.UpdateFade(SecondsSince(previous));
            ShowSplashOnScreen();
        }
    }
}

void CSplashPlayer::ReplaceWithOwnedCopy()
{
    CFrame* source = m_pHolder->m_pFrame;
    CObject* object = source->GetClassInfo()->CreateObject();
    auto* copy = dynamic_cast<CFrame*>(object);
    if (!copy) {
        delete object;
        copy = new CFrame;
    }
    copy->Create(source->GetWidth(), source->GetHeight(), GetFrameBitDepth());
    CRect sourceRect;
    source->GetRect(sourceRect);
    CRect destRect;
    copy->GetRect(destRect);
    copy->Blit(source, &sourceRect, &destRect, &CBlitNormal::GetInstance());

    auto holder = std::make_unique<FrameHolder>();
    holder->m_pFrame = copy;
    holder->m_bOwned = true;
    m_pHolder = std::move(holder);
}

void CSplashPlayer::Wait()
{
    CKeyboardState* keyboard = GetKeyboardState();
    CMouseState* mouse = GetMouseState();
    keyboard->ClearAll(false);
    uint32_t now = platform::GetTickCount32();
    uint32_t heldAtStart = mouse->GetButtons();
    if (m_ShownAt != 0) {
        const uint32_t displayMs = uint32_t(std::lround(m_DisplayTime * 1000.0f));
        while (now - m_ShownAt < displayMs) {
            // Nothing is drawn while the picture stands: a short nap keeps the
            // wait from spinning a core, and is well below what a key or a
            // click would notice.
            platform::SleepMilliseconds(kWaitNapMs);
            PumpWindowsMessages();
            now = platform::GetTickCount32();
            if (keyboard->TakeNextPressedKey() != 0) {
                keyboard->ClearAll(false);
                break;
            }
            const uint32_t buttons = mouse->GetButtons();
            // Released buttons no longer count as held from the start.
            heldAtStart &= buttons;
            if (buttons & ~heldAtStart) {
                // The click only ends the splash: it must not reach the game.
                mouse->SetButtons(buttons & ~kMouseButtonLeft);
                break;
            }
        }
    }
    keyboard->ClearAll(false);
    m_ShownAt = now;
}

void CSplashPlayer::DrawSplash(CFrameInterface* target)
{
    target->Clear();
    CFrame* frame = GetShownFrame();
    if (!frame)
        return;
    frame->GetRect(m_SourceRect);
    CRect targetRect;
    target->GetRect(targetRect);
    const int32_t dx = ((targetRect.right - targetRect.left) - (m_SourceRect.right - m_SourceRect.left)) / 2;
    const int32_t dy = ((targetRect.bottom - targetRect.top) - (m_SourceRect.bottom - m_SourceRect.top)) / 2;
    m_DestinationRect = m_SourceRect;
    m_DestinationRect.left += dx;
    m_DestinationRect.right += dx;
    m_DestinationRect.top += dy;
    m_DestinationRect.bottom += dy;
    m_pBlitType = &CBlitNormal::GetInstance();
    CRect sourceRect = m_SourceRect;
    CRect destRect = m_DestinationRect;
    target->Blit(frame, &sourceRect, &destRect, m_pBlitType);
}

void CSplashPlayer::ShowSplashOnScreen()
{
    CScreenFrame& screen = GetScreenFrame();
    for (uint32_t i = 0; i <= screen.m_BackBufferCount; ++i) {
        DrawSplash(&screen);
        screen.Present();
    }
    if (CGameBase* game = GetCurrentGame())
        game->AddToDrawCount(1);
}
