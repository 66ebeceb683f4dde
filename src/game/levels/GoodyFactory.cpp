// The goody factory: the pickups lying on the playfield, each a small
// looping animation that gives the ship something when it flies over it.
#include "game/core/DrovaGame.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/GoodySprite.h"

namespace {

struct CGoodyRow {
    // Frames per tick of its loop.
    float m_AnimationRate;
    SpawnSequence m_Sequence;
    // Kept as the goody's death sound, which the pickup plays.
    SpawnAudio m_PickupAudio;
};

using A = SpawnAudio;
using S = SpawnSequence;

// The kinds that lie on the playfield; the mace, kind 11, is made by its own
// factory.
constexpr uint32_t kPlainGoodyKinds = 11;

// One row per goody kind.
constexpr CGoodyRow kGoodies[kPlainGoodyKinds] = {
    { 0.5f, S::ExtraLife, A::ExtraLife },
    { 0.5f, S::MineGoody, A::PickupGoody },
    { 0.5f, S::ElectroMineGoody, A::PickupGoody },
    { 0.5f, S::CompanionDroneGoody, A::LaunchCompanionDrone },
    { 0.5f, S::RedLaserGoody, A::GetGuns },
    { 0.5f, S::QuadLaserGoody, A::GetGuns },
    { 0.5f, S::SpreadGunGoody, A::GetGuns },
    { 0.5f, S::BlueMissileGoody, A::GetGuns },
    { 0.5f, S::RedMissileGoody, A::GetGuns },
    { 0.5f, S::DrovaerMissiles, A::GetGuns },
    { 1.0f, S::Shield, A::PickupGoody },
};

} // namespace

CGoodySprite* CDrovaGame::CreateGoody(uint32_t kind)
{
    if (kind >= kPlainGoodyKinds)
        return nullptr;
    const CGoodyRow& row = kGoodies[kind];
    const CSpawnAssets& assets = GetSpawnAssets();
    auto* goody = new CGoodySprite();
    goody->AddFlags(CGameSprite::kFrozen);
    goody->SetColor(200, 200, 200);
    goody->m_GoodyKind = kind;
    goody->m_Points = 10;
    // Taking it plays the game's pickup puff; the shield has an effect of
    // its own.
    const bool shield = kind == uint32_t(GoodyKind::Shield);
    goody->SetEndEffect(
        shield ? assets.Get(SpawnSequence::ShieldObtained) : GetGameSequence(GameSequence::GoodiePickUpPuff));
    goody->AddBehaviour(new CLoopAnimationAI(row.m_AnimationRate));
    goody->SetSequence(assets.Get(row.m_Sequence));
    goody->m_pDeathAudio = assets.Get(row.m_PickupAudio);
    if (shield)
        goody->SetColor(192, 0, 240);
    PlaceAtFreeSpot(goody, false);
    GetSpriteList(SpriteListId::Goodies).Add(goody);
    return goody;
}
