// What the credits run shows: the camera that leads to the next credit
// point while the autopilot travels and otherwise follows the ship without
// ever moving against its flight, the kills that place a credit's parts,
// and the credits drawn where they were placed.
#include <algorithm>
#include <cmath>

#include "game/core/DrovaGame.h"
#include "game/frontend/CreditGroupDrawing.h"
#include "game/frontend/CreditsRun.h"
#include "game/frontend/HudPictures.h"
#include "game/sprites/GameSprite.h"
#include "game/world/VirtualFrame.h"

namespace {

float Length(const CFPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

void CDrovaGame::UpdateCreditsCamera()
{
    CCreditsRun& run = GetCreditsRun();
    CGameSprite* ship = GetShip();
    CVirtualFrame* playfield = GetPlayfield();
    if (!ship || !playfield)
        return;
    const CFPoint& velocity = ship->m_Velocity;
    const float speed = std::max(CCreditsRun::kCameraSpeedFactor * Length(velocity), CCreditsRun::kCameraMinimumSpeed);
    CFPoint target = run.m_bLock ? run.m_CreditPoint : ship->GetPositionValue();
    playfield->WrapNear(run.m_CameraPoint, target);
    CFPoint step { target.x - run.m_CameraPoint.x, target.y - run.m_CameraPoint.y };
    const float length = Length(step);
    if (length > speed) {
        step.x *= speed / length;
        step.y *= speed / length;
    }
    // Following the ship, the camera never backs against its flight.
    if (!run.m_bLock) {
        if (step.x * velocity.x < 0.0f)
            step.x = 0.0f;
        if (step.y * velocity.y < 0.0f)
            step.y = 0.0f;
    }
    run.m_CameraPoint.x += step.x;
    run.m_CameraPoint.y += step.y;
    playfield->CenterOn(run.m_CameraPoint.x, run.m_CameraPoint.y);
}

void CDrovaGame::RecordCreditKill(CGameSprite* sprite)
{
    CCreditsRun& run = GetCreditsRun();
    const int32_t current = run.m_CurrentGroup;
    if (!sprite || current < 0 || uint32_t(current) >= run.m_Groups.GetGroupCount())
        return;
    CTextGroup& group = run.m_Groups.GetGroup(uint32_t(current));
    if (!group.m_bPartAShown) {
        group.m_bPartAShown = 1;
        group.m_PointA = sprite->GetRoundedPosition();
    } else {
        group.m_bPartBShown = 1;
        group.m_PointB = sprite->GetRoundedPosition();
    }
}

void CDrovaGame::DrawCredits()
{
    CCreditsRun& run = GetCreditsRun();
    CHudPictures& pictures = GetHudPictures();
    const CCreditLogos logos { pictures.GetSequence(HudSequence::CompanyLogo),
        pictures.GetSequence(HudSequence::GameLogo) };
    for (const int32_t index : { run.m_CurrentGroup, run.m_PreviousGroup }) {
        if (index >= 0 && uint32_t(index) < run.m_Groups.GetGroupCount())
            DrawCreditGroup(GetPlayfield(), run.m_Groups.GetGroup(uint32_t(index)), GetGameFont(GameFont::Ocr), logos,
                GetUpdateCount());
    }
}
