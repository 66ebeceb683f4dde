// What the ship gets for the goodies it flies into, and for the EZT crystals.
// The pickup notice shows each goody's icon with its text; the goody itself
// is destroyed by the pass (its points, pickup sound and puff).
#include <iterator>

#include "foundation/text/LocalizableString.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/NamedAudio.h"
#include "game/frontend/HudNotice.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/EZTSprite.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerShip.h"

namespace {

// These texts have static storage because kGifts keeps their addresses, and a pickup may read them
// at any time during play.
CLocalizableString g_ExtraLife("EXTRA LIFE");
CLocalizableString g_Mines("MINES");
CLocalizableString g_ElectroMines("ELECTRO MINES");
CLocalizableString g_CompanionDrone("COMPANION DRONE");
CLocalizableString g_RedLasers("RED LASERS");
CLocalizableString g_QuadLasers("QUAD LASERS");
CLocalizableString g_SpreadGun("SPREAD GUN");
CLocalizableString g_BlueMissiles("BLUE MISSILES");
CLocalizableString g_RedMissiles("RED MISSILES");
CLocalizableString g_DrovaerMissiles("DROVAER MISSILES");
CLocalizableString g_Shield("SHIELD");
CLocalizableString g_StarClubber("STAR CLUBBER");
CLocalizableString g_Ezt("EZT", "Endron Zymithium Trisystaline");

// Selects the branch of OnGoodyPickedUp that hands the goody over; several kinds can share one, as
// both mine goodies and all six gun goodies do.
enum class Gift : uint8_t { Life, Mines, Drone, Ammunition, Shield, Mace };

struct GoodyGift {
    WorldSequence m_Icon;
    const CLocalizableString* m_pText;
    Gift m_Gift;
    // The mine kind or the gun, and how many.
    uint32_t m_Which;
    // For mines and guns, the amount handed over: the red laser row adds 30 rounds to gun 1, the
    // electro mine row 5 mines of its kind.
    uint32_t m_Count;
};

// By goody kind.
const GoodyGift kGifts[] = {
    { WorldSequence::ExtraLifeIcon, &g_ExtraLife, Gift::Life, 0, 1 },
    { WorldSequence::MineIcon, &g_Mines, Gift::Mines, CPlayerShip::kNormalMine, 5 },
    { WorldSequence::ElectroMineIcon, &g_ElectroMines, Gift::Mines, CPlayerShip::kElectroMine, 5 },
    { WorldSequence::CompanionDroneIcon, &g_CompanionDrone, Gift::Drone, 0, 1 },
    { WorldSequence::RedLaserIcon, &g_RedLasers, Gift::Ammunition, 1, 30 },
    { WorldSequence::QuadLaserIcon, &g_QuadLasers, Gift::Ammunition, 3, 25 },
    { WorldSequence::SpreadGunIcon, &g_SpreadGun, Gift::Ammunition, 2, 25 },
    { WorldSequence::BlueMissileIcon, &g_BlueMissiles, Gift::Ammunition, 4, 12 },
    { WorldSequence::RedMissileIcon, &g_RedMissiles, Gift::Ammunition, 5, 7 },
    { WorldSequence::DrovaerMissilesIcon, &g_DrovaerMissiles, Gift::Ammunition, 6, 5 },
    { WorldSequence::ShieldIcon, &g_Shield, Gift::Shield, 0, 83 },
    { WorldSequence::MaceBallIcon, &g_StarClubber, Gift::Mace, 0, 1 },
};
// The goody kind is used directly as the row index, so a kind added without a row stops the build
// here. The order of the rows is not checked and must follow the kind numbers.
static_assert(std::size(kGifts) == kGoodyKindCount);

void ShowNotice(CDrovaGame& game, WorldSequence icon, const CJString& text)
{
    game.GetPickupNotice().SetFromSequence(
        game.GetWorldSequence(icon), text.GetCString(), game.GetGameFont(GameFont::Small));
}

} // namespace

// Looks up the row for the goody's kind, shows its notice and then applies its gift to the ship.
void CDrovaGame::OnGoodyPickedUp(CGameSprite* ship, CGameSprite* goody, void*)
{
    CDrovaGame* game = GetDrovaGame();
    auto* player = dynamic_cast<CPlayerShip*>(ship);
    const auto* pickup = dynamic_cast<const CGoodySprite*>(goody);
    // A failed cast gives null, so a wrong pair of sprites ends here with no notice and no gift.
    // The kind is tested last, once the pickup is known to exist, and keeps the table lookup in
    // range.
    if (!game || !player || !pickup || pickup->m_GoodyKind >= kGoodyKindCount)
        return;
    const GoodyGift& gift = kGifts[pickup->m_GoodyKind];
    ShowNotice(*game, gift.m_Icon, *gift.m_pText);
    switch (gift.m_Gift) {
    case Gift::Life:
        // The ship refuses an eleventh life.
        player->SetLives(player->GetLives() + 1);
        break;
    case Gift::Mines:
        player->AddMines(gift.m_Which, gift.m_Count, false);
        break;
    case Gift::Drone:
        game->CreateCompanionDrone(player->GetSequences().Get(ShipSequence::DefaultShot));
        break;
    case Gift::Ammunition:
        player->AddAmmunition(int32_t(gift.m_Which), gift.m_Count, false);
        break;
    case Gift::Shield: {
        // The gift adds to what is left, but the sum is cut at kMaxShield, so a shield taken when
        // nearly full gives only the difference.
        const float health = player->m_Health + kShieldGift;
        player->m_Health = health > kMaxShield ? kMaxShield : health;
        break;
    }
    // CreateGoody refuses kind 11, so the sprite's real type is tested here; a mace whose chain is
    // already gone attaches nothing.
    case Gift::Mace:
        // The pass destroys the ball, chainless, afterwards.
        if (auto* mace = dynamic_cast<CMaceSprite*>(goody); mace && mace->GetChain())
            player->AttachMace(mace->ReleaseChain());
        break;
    }
}

void CDrovaGame::OnEZTPickedUp(CGameSprite* ship, CGameSprite* ezt, void*)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    // The flag is set along with the first playing, so later crystals of level 1 stay silent while
    // it remains set.
    if (game->m_LevelNumber == 1 && !game->m_bResourceVoiceOverPlayed) {
        game->m_pVoiceOverQueue->Play("Endron Zymethium");
        game->m_bResourceVoiceOverPlayed = 1;
    }
    ShowNotice(*game, WorldSequence::EztIcon, g_Ezt);
    PlayAudioEventAt(ezt, "GetEZT");
    // Only the carried count needs a player ship; the notice and the sound have already happened
    // for whatever sprite touched the crystal.
    if (auto* player = dynamic_cast<CPlayerShip*>(ship))
        player->AddEztCarried(1);
}
