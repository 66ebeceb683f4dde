// The world for the behaviours' tests: the game's world fixture with a game
// update of its own (the target cache and the zap list emptied, the lists
// updated in the game step's order, the ship after them, the update counted),
// sprites made to measure, and a behaviour that notes what reaches the end
// of a chain.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/math/FastMath.h"
#include "game/WorldScene.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/ZapList.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/SpriteAI.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"

namespace game_test {

// Counts the updates that reach it; passes nothing on.
class CountingAI : public CSpriteAI {
public:
    CountingAI()
        : CSpriteAI(1, 1)
    {
    }
    void Update(float, CGameSprite*, int32_t) override { ++m_Updates; }
    uint32_t m_Updates = 0;
};

class BehaviourScene : public WorldScene {
protected:
    static constexpr float kTick = 1.0f / 30.0f;

    // One game update over the lists, as the game step runs them.
    void RunUpdate(float seconds = kTick)
    {
        ClearTargetCache();
        ClearZapList();
        static constexpr SpriteListId kOrder[] = { SpriteListId::Ezt, SpriteListId::EnemyShots,
            SpriteListId::Enemies, SpriteListId::Debris, SpriteListId::Goodies, SpriteListId::Effects,
            SpriteListId::Trails, SpriteListId::PlayerShots, SpriteListId::MineExplosions, SpriteListId::Mines };
        for (SpriteListId id : kOrder)
            Game().GetSpriteList(id).UpdateAll(seconds);
        if (CGameSprite* ship = Game().GetShip())
            ship->Update(seconds);
        Game().CountGameUpdate();
    }

    CSpriteList& List(SpriteListId id) { return Game().GetSpriteList(id); }

    // A still sprite without a sequence, appended to the list.
    CWorldSprite* Place(SpriteListId list, float x, float y) { return AddSprite(list, nullptr, x, y); }
    CWorldSprite* MakeShip(float x, float y)
    {
        auto* ship = new CWorldSprite();
        ship->SetPosition(x, y);
        Game().SetShip(ship);
        return ship;
    }

    // The wrapped distance between two sprites, in exact arithmetic.
    float Distance(const CGameSprite* a, const CGameSprite* b)
    {
        CFPoint delta;
        Playfield().GetWrappedDelta(delta, a->GetPositionValue(), b->GetPositionValue());
        return std::sqrt(delta.x * delta.x + delta.y * delta.y);
    }
};

// The bounds of the two-sided 99% interval of a binomial count (normal
// approximation), for seeded trials of a chance.
inline bool WithinBinomial99(double count, double trials, double p)
{
    const double mean = trials * p;
    const double spread = 2.576 * std::sqrt(trials * p * (1.0 - p));
    return count >= mean - spread && count <= mean + spread;
}

} // namespace game_test
