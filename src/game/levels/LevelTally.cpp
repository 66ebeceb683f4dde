// The level-end tally: five seconds in which the carried EZT is delivered,
// one every fourth update, and then the time bonus is paid a second at a
// time; a key or a click ends it at once, and whatever is left is paid
// before the next level starts.
#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/PlayerShip.h"
#include "sound/SoundList.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

namespace {

// The keys pressed while the ship went into the gate are not taken as a
// wish to skip.
constexpr float kKeysIgnoredSeconds = 0.5f;
constexpr float kBonusDelaySeconds = 1.5f;

} // namespace

void CDrovaGame::UpdateTally(float seconds)
{
    m_TallyTimer = m_TallyTimer - seconds > 0.0f ? m_TallyTimer - seconds : 0.0f;
    m_pEztCounterIcon->Update(seconds);
    CPlayerShip* ship = m_pPlayerShip;
    const CLevelInfo& info = *m_pLevelInfo;
    auto bonusLeft = [&]() {
        return ship ? float(info.m_BonusSeconds) - ship->GetLevelTime() : 0.0f;
    };
    const float elapsed = kTallySeconds - m_TallyTimer;
    if (!(elapsed > kKeysIgnoredSeconds)) {
        GetKeyboardState()->ClearPressedKeys(false);
    } else {
        if (ship && ship->GetEztCarried() > 0) {
            if ((m_UpdateCount & 3) == 0)
                ship->DeliverEZT(1);
            m_TallyTimer += seconds;
        } else if (ship && elapsed > kBonusDelaySeconds && bonusLeft() > 0.0f) {
            ship->AddPoints(int32_t(info.m_BonusPointsPerSecond));
            ship->SetLevelTime(ship->GetLevelTime() + 1.0f);
            m_TallyTimer += seconds;
            GetSoundList().PlayByName("TallyTimeBonus.ogg");
        }
        if (GetMouseState()->GetButtons() != 0 || GetKeyboardState()->TakeNextPressedKey() != 0) {
            GetKeyboardState()->ClearPressedKeys(false);
            m_TallyTimer = 0.0f;
        }
    }
    if (m_TallyTimer != 0.0f)
        return;
    m_bNewLevelShield = 1;
    if (ship) {
        const float health = ship->m_Health + kShieldGift;
        ship->m_Health = health > kMaxShield ? kMaxShield : health;
        ship->DeliverEZT(ship->GetEztCarried());
        const float remaining = bonusLeft();
        if (remaining > 0.0f)
            ship->AddPoints(int32_t(remaining * float(info.m_BonusPointsPerSecond)));
    }
    StartLevel(m_LevelNumber + 1);
}
