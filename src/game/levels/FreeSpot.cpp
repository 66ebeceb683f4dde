// The free-spot search: a random place on the playfield where a sprite
// overlaps nothing that matters (by the sprites' pixels). A crowded or
// mistaken level could leave no such place, so the search is bounded.
#include <memory>

#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/levels/FreeSpotIndex.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/WorldBounds.h"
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

bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void CDrovaGame::BeginLayOut()
{
    m_bLayingOut = 1;
}

void CDrovaGame::EndLayOut()
{
    m_bLayingOut = 0;
    for (auto& index : m_pFreeSpotIndexes)
        index.reset();
}

bool CDrovaGame::PlaceAtFreeSpot(CGameSprite* sprite, bool backdrop)
{
    if (!sprite || !m_pPlayfield)
        return true;
    // During a lay-out, the index of what the sprite must not touch; made
    // again when the world changed size, and not used for a sprite that may
    // be in one of its lists, as it moves here.
    CFreeSpotIndex* index = nullptr;
    const CRect& world = GetWorldBounds();
    if (m_bLayingOut && world.right > world.left && world.bottom > world.top) {
        std::unique_ptr<CFreeSpotIndex>& slot = m_pFreeSpotIndexes[backdrop ? 1 : 0];
        if (slot && !SameRect(slot->GetWorld(), world))
            slot.reset();
        if (!slot) {
            if (backdrop)
                slot = std::make_unique<CFreeSpotIndex>(world, std::initializer_list<CSpriteList*> {
                    &GetSpriteList(SpriteListId::Backdrop) });
            else
                slot = std::make_unique<CFreeSpotIndex>(world,
                    std::initializer_list<CSpriteList*> { &GetSpriteList(kSolidLists[0]),
                        &GetSpriteList(kSolidLists[1]), &GetSpriteList(kSolidLists[2]),
                        &GetSpriteList(kSolidLists[3]) });
        } else {
            slot->Refresh();
        }
        if (slot->MayHold(sprite))
            slot.reset();
        index = slot.get();
    }
    // The sprite's boxes only move with it; one that cannot collide fits
    // the first spot.
    CRect bounds;
    const bool solid = index && sprite->IsTouchable() && sprite->GetCollisionBoundsAskedAbout(bounds);

    const uint32_t width = uint32_t(m_pPlayfield->GetWidth());
    const uint32_t height = uint32_t(m_pPlayfield->GetHeight());
    for (uint32_t tries = 0; tries < kFreeSpotTries; ++tries) {
        const float x = float(GameRandom.GetInt(width));
        const float y = float(GameRandom.GetInt(height));
        sprite->SetPosition(x, y);
        const bool overlaps = index ? solid && index->Overlaps(sprite, bounds) : Overlaps(*this, sprite, backdrop);
        if (!overlaps)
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
