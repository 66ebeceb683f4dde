// The free-spot search: a random place on the playfield where a sprite
// overlaps nothing that matters (by the sprites' pixels). A crowded or
// mistaken level could leave no such place, so the search is bounded.
#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/sprites/GameSprite.h"
#include "game/world/VirtualFrame.h"
#include "platform/DebugOutput.h"

namespace {

// What a placed sprite must not touch: a backdrop sprite the other backdrop
// sprites, anything else what the ship meets.
constexpr SpriteListId kSolidLists[] = { SpriteListId::Goodies, SpriteListId::Enemies, SpriteListId::Debris,
    SpriteListId::Ezt };

bool Overlaps(CDrovaGame& game, CGameSprite* sprite, bool backdrop)
{
    if (backdrop)
        return game.GetSpriteList(SpriteListId::Backdrop)
            .CollideWithSprite(nullptr, nullptr, sprite, nullptr, nullptr, false);
    for (SpriteListId id : kSolidLists) {
        if (game.GetSpriteList(id).CollideWithSprite(nullptr, nullptr, sprite, nullptr, nullptr, false))
            return true;
    }
    return false;
}

} // namespace

bool CDrovaGame::PlaceAtFreeSpot(CGameSprite* sprite, bool backdrop)
{
    if (!sprite || !m_pPlayfield)
        return true;
    const uint32_t width = uint32_t(m_pPlayfield->GetWidth());
    const uint32_t height = uint32_t(m_pPlayfield->GetHeight());
    for (uint32_t tries = 0; tries < kFreeSpotTries; ++tries) {
        const float x = float(GameRandom.GetInt(width));
        const float y = float(GameRandom.GetInt(height));
        sprite->SetPosition(x, y);
        if (!Overlaps(*this, sprite, backdrop))
            return true;
    }
    if (!m_bFreeSpotGaveUp) {
        m_bFreeSpotGaveUp = 1;
        platform::OutputDebugText(backdrop ? "Level start: no free spot for a backdrop sprite; left out\n"
                                           : "Level start: no free spot for a sprite; it overlaps\n");
    }
    // A backdrop sprite is only decoration: better none than a pile.
    return !backdrop;
}
