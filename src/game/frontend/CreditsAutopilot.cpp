// The credits run's autopilot, which the ship's control behaviour asks in
// place of the player's controls: the enemies of the current credit first
// (fly to its point, then aim and fire), then the goodies they dropped,
// then the open exit gate, else on to the next credit, which brings its
// enemies a quarter of a screen from its point. The ship's shield is held
// at its cap meanwhile.
#include <cmath>

#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/CreditEnemyKind.h"
#include "game/frontend/CreditsRun.h"
#include "game/sprites/EnemySprite.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/PlayerShip.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/FrameInterface.h"

namespace {

// Draws for a new credit point; far more than a 3872 x 3232 world needs to
// find one 1000 pixels away, so the last try stands only in theory.
constexpr uint32_t kCreditPointTries = 10000;

// The goody to collect: the first, unless it is a mace with two or more
// others waiting behind it.
CGameSprite* GoodyToCollect(CSpriteList& goodies)
{
    CGameSprite* first = goodies.GetHead();
    const auto* goody = dynamic_cast<const CGoodySprite*>(first);
    if (!goody || goody->m_GoodyKind != uint32_t(GoodyKind::Mace))
        return first;
    CGameSprite* second = first->GetNextInList();
    return second && second->GetNextInList() ? second : first;
}

float SpeedOf(const CGameSprite& sprite)
{
    return std::sqrt(sprite.m_Velocity.x * sprite.m_Velocity.x + sprite.m_Velocity.y * sprite.m_Velocity.y);
}

// An enemy of a kind the level's wave picks, still for its first two
// seconds as it materialises, at (x, y).
void BringCreditEnemy(CDrovaGame& game, float x, float y)
{
    if (CEnemySprite* enemy = game.CreateEnemy(PickCreditEnemyKind(game.GetLevelInfo()), true, false))
        enemy->SetPosition(x, y);
}

// The ship has reached the credit point: the next credit's point and its
// enemies, or after the last credit the exit gate.
void StartNextCredit(CDrovaGame& game, CCreditsRun& run)
{
    ++run.m_NextGroup;
    run.m_PreviousGroup = run.m_CurrentGroup;
    if (run.m_NextGroup >= int32_t(run.m_Groups.GetGroupCount())) {
        run.m_CurrentGroup = CCreditsRun::kNoGroup;
        if (auto* exitGate = dynamic_cast<CExitGate*>(game.GetExitGate()))
            exitGate->Start(1);
        return;
    }
    run.m_CurrentGroup = run.m_NextGroup;
    const CVirtualFrame& playfield = *game.GetPlayfield();
    const CFPoint ship = game.GetShip()->GetPositionValue();
    run.m_CreditPoint = ship;
    CFPoint point;
    for (uint32_t i = 0; i < kCreditPointTries; ++i) {
        point = CFPoint { float(GameRandom.GetInt(playfield.GetWidth())), float(GameRandom.GetInt(playfield.GetHeight())) };
        if (!(playfield.GetDistanceSquared(ship, point) < CCreditsRun::kMinimumHopSquared))
            break;
    }
    CFPoint delta;
    playfield.GetWrappedDelta(delta, ship, point);
    // The two enemies stand a quarter screen from the point on a diagonal,
    // the first on the side the ship comes from.
    float sx = 1.0f;
    float sy = 1.0f;
    if (delta.x * delta.y > 0.0f)
        sx = -1.0f;
    if (GameRandom.GetInt(2) != 0) {
        sx = -sx;
        sy = -1.0f;
    }
    run.m_CreditPoint = point;
    const CFrameInterface* screen = game.GetTargetFrame();
    const float quarterWidth = float(screen ? int32_t(screen->GetWidth()) / 4 : 0);
    const float quarterHeight = float(screen ? int32_t(screen->GetHeight()) / 4 : 0);
    BringCreditEnemy(game, point.x - quarterWidth * sx, point.y - quarterHeight * sy);
    CTextGroup& group = run.m_Groups.GetGroup(uint32_t(run.m_CurrentGroup));
    if (group.m_Lines.size() > 1)
        BringCreditEnemy(game, point.x + quarterWidth * sx, point.y + quarterHeight * sy);
    group.m_bPartAShown = 0;
    group.m_bPartBShown = 0;
}

} // namespace

void CDrovaGame::CreditsAutopilot(float seconds, CFPoint& thrust, float& heading)
{
    CCreditsRun& run = GetCreditsRun();
    CCreditsPilot& pilot = run.m_Pilot;
    run.m_bLock = 0;
    run.m_Timer -= seconds;
    pilot.SetThrust(0.0f);
    CGameSprite* ship = GetShip();
    const CVirtualFrame* playfield = GetPlayfield();
    if (ship && playfield) {
        ship->m_Health = CCreditsRun::kShield;
        const CFPoint at = ship->GetPositionValue();
        const float speed = SpeedOf(*ship);
        auto* exitGate = dynamic_cast<CExitGate*>(GetExitGate());
        if (CGameSprite* enemy = GetSpriteList(SpriteListId::Enemies).GetHead()) {
            const bool travelling
                = pilot.SteerTowards(*playfield, at, speed, run.m_CreditPoint, CCreditsRun::kEnemyRadius, false, seconds);
            if (!travelling && pilot.AimAndFire(*playfield, at, enemy->GetPositionValue(), seconds) && GetPlayerShip())
                GetPlayerShip()->FireCurrentGun();
        } else if (CGameSprite* goody = GoodyToCollect(GetSpriteList(SpriteListId::Goodies))) {
            run.m_bLock = 1;
            pilot.SteerTowards(*playfield, at, speed, goody->GetPositionValue(), CCreditsRun::kGoodyRadius, true, seconds);
        } else if (exitGate && exitGate->IsGateActive()) {
            pilot.SteerTowards(*playfield, at, speed, exitGate->GetPositionValue(), CCreditsRun::kGateRadius, true, seconds);
        } else if (pilot.SteerTowards(
                       *playfield, at, speed, run.m_CreditPoint, CCreditsRun::kCreditPointRadius, false, seconds)) {
            run.m_bLock = 1;
        } else {
            StartNextCredit(*this, run);
        }
    }
    heading = pilot.GetHeading();
    thrust = CFPoint { pilot.GetThrust(), 0.0f };
    RotateVector(thrust, heading);
}
