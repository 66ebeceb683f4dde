// The census of bad guys and the room for one more.
#include "game/core/DrovaGame.h"

#include "game/levels/LevelInfo.h"
#include "game/sprites/WorldSprite.h"

namespace {

bool IsBadGuy(const CGameSprite* sprite)
{
    const auto* world = dynamic_cast<const CWorldSprite*>(sprite);
    return world && world->m_bBadGuy;
}

} // namespace

uint32_t CDrovaGame::CountBadGuys()
{
    uint32_t count = 0;
    for (CGameSprite* s = GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
        count += IsBadGuy(s) ? 1 : 0;
    return count;
}

bool CDrovaGame::HasBadGuy()
{
    for (CGameSprite* s = GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList()) {
        if (IsBadGuy(s))
            return true;
    }
    return false;
}

bool CDrovaGame::HasRoomForBadGuy()
{
    // A level without a wave has no room: it places and spawns no enemy.
    const CWaveInfo* wave = m_pLevelInfo ? m_pLevelInfo->m_pCurrentWave : nullptr;
    return wave && CountBadGuys() < wave->m_MaxBadGuys;
}
