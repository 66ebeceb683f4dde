// The exit gate's whirl: while the ship goes in, what is drawn over the gate
// is drawn into a frame of its own, warped around the gate and laid over the
// playfield's target.
#include "game/sprites/ExitGate.h"

#include "game/core/DrovaGame.h"
#include "game/world/VirtualFrame.h"
#include "game/world/WarpEffect.h"
#include "game/world/WorldPixels.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/screen/ScreenFrame.h"

namespace {

CVirtualFrame* GetGamePlayfield()
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetPlayfield() : nullptr;
}

} // namespace

void CExitGate::EnsureWarpBuffers()
{
    if (!m_pWarpEffect)
        m_pWarpEffect = std::make_unique<CWarpEffect>(kWarpSize, kWarpSize);
    // The warp frame is the playfield's target while the whirl is drawn;
    // it cannot change under the playfield then.
    if (m_pSavedTarget)
        return;
    CVirtualFrame* playfield = GetGamePlayfield();
    CFrameInterface* screen
        = playfield && playfield->GetTarget() ? playfield->GetTarget() : &GetScreenFrame();
    const uint32_t width = screen->GetWidth();
    const uint32_t height = screen->GetHeight();
    const uint32_t depth = screen->GetBitDepth() ? screen->GetBitDepth() : GetFrameBitDepth();
    if (m_pWarpFrame && m_pWarpFrame->GetWidth() == width && m_pWarpFrame->GetHeight() == height
        && m_pWarpFrame->GetBitDepth() == depth)
        return;
    m_pWarpFrame = std::make_unique<CFrame>();
    m_pWarpFrame->Create(width, height, depth);
}

void CExitGate::BeginWarp()
{
    CVirtualFrame* playfield = GetGamePlayfield();
    if (m_pSavedTarget || !playfield || !playfield->GetTarget())
        return;
    EnsureWarpBuffers();
    if (!m_pWarpFrame || !m_pWarpFrame->GetPixels())
        return;
    m_pWarpFrame->Clear();
    m_pSavedTarget = playfield->GetTarget();
    playfield->SetTarget(m_pWarpFrame.get());
}

void CExitGate::DrawWarp()
{
    CVirtualFrame* playfield = GetGamePlayfield();
    if (!m_pSavedTarget || !playfield) {
        m_pSavedTarget = nullptr;
        return;
    }
    float x = GetPositionValue().x;
    float y = GetPositionValue().y;
    playfield->WorldToView(x, y);
    m_pWarpEffect->Apply(*m_pWarpFrame, TruncatedPixel(x), TruncatedPixel(y));
    m_pSavedTarget->BlitAt(m_pWarpFrame.get(), 0, 0, &CBlitTrans::GetInstance());
    // Drawn anew every frame: nothing made from it is worth keeping.
    m_pWarpFrame->DropDerivedCaches();
    RestorePlayfieldTarget();
}

void CExitGate::RestorePlayfieldTarget()
{
    if (!m_pSavedTarget)
        return;
    CVirtualFrame* playfield = GetGamePlayfield();
    if (playfield && playfield->GetTarget() == m_pWarpFrame.get())
        playfield->SetTarget(m_pSavedTarget);
    m_pSavedTarget = nullptr;
}
