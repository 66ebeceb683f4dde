// The mace factory: a ball with a new chain, lying at a free spot or where
// the cheat puts it, or a ball given back to a chain the ship let go of.
#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/MaceCode.h"
#include "game/levels/MaceSprite.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/MaceChain.h"

namespace {

constexpr uint32_t kDefaultLinks = 24;
// A level file may ask for any length; a chain longer than this is no play.
constexpr uint32_t kMostLinks = 200;
constexpr float kBallDrag = 0.97f;
constexpr float kLinkDrag = 0.95f;
constexpr float kEndDrag = 0.99f;
// A mace the ship has just dropped stays out of its reach this long.
constexpr float kDroppedPickupDelay = 2.0f;

} // namespace

CMaceSprite* CDrovaGame::CreateMace(CMaceChain* chain, CGameSprite* source)
{
    const CSpawnAssets& assets = GetSpawnAssets();
    auto* ball = new CMaceSprite();
    ball->SetColor(200, 200, 200);
    ball->SetDrag(kBallDrag);
    ball->m_Points = 0;
    ball->SetSequence(assets.Get(SpawnSequence::MaceEnd));
    ball->m_pDeathAudio = assets.Get(SpawnAudio::PickupMace);
    if (source) {
        ball->m_Velocity = source->m_Velocity;
        ball->SetPositionFrom(source->GetPositionValue());
    } else {
        PlaceAtFreeSpot(ball, false);
    }
    if (chain) {
        ball->StartPickupDelay(kDroppedPickupDelay);
        ball->TakeChain(chain);
    } else {
        const uint32_t asked = GetLevelInfo().m_MaceLength;
        const uint32_t links = asked == 0 ? kDefaultLinks : asked < kMostLinks ? asked : kMostLinks;
        auto* fresh = new CMaceChain(ball, links, assets.Get(SpawnSequence::MaceChainLink), kLinkDrag,
            assets.Get(SpawnSequence::MaceEnd), kEndDrag, assets.Get(SpawnAudio::ChainTaut));
        ball->TakeChain(fresh);
        fresh->m_Charges = int32_t(links / 2);
    }
    GetSpriteList(SpriteListId::Goodies).Add(ball);
    return ball;
}

void OnMaceCodeTyped()
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    game->SetCheated(true);
    CMaceSprite* ball = game->CreateMace(nullptr, nullptr);
    if (CGameSprite* ship = game->GetShip())
        ball->SetPositionFrom(ship->GetPositionValue());
    if (CMaceChain* chain = ball->GetChain())
        chain->LayOut();
}
