#include "game/enemies/TargetCache.h"

#include "game/sprites/SpriteList.h"

namespace {

CTargetCache g_Cache;
CTargetSearchCounts g_Counts;

void ForgetOnDeletion(CGameSprite*)
{
    // Any deletion: the answer might name the sprite, or the sprite might be
    // the searcher whose address a new sprite is about to take.
    g_Cache = CTargetCache {};
}

} // namespace

const CTargetCache& GetTargetCache()
{
    return g_Cache;
}

CTargetCache& GetWritableTargetCache()
{
    return g_Cache;
}

void ClearTargetCache()
{
    g_Cache = CTargetCache {};
    // The lists' one deletion notice is the cache's.
    SetSpriteDeletionHook(&ForgetOnDeletion);
}

CTargetSearchCounts& GetTargetSearchCounts()
{
    return g_Counts;
}
