#include "game/sprites/SpriteList.h"

#include "foundation/system/PerformanceMonitor.h"
#include "game/sprites/CollisionBounds.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/WorldBounds.h"

namespace {

SpriteDeletionHook g_DeletionHook = nullptr;

// Timers of the polygon collision, registered for the monitor list; the
// passes below do not run under them.
CPerformanceMonitor g_PolygonCheckCollideMonitor("PolygonCheckCollide");
CPerformanceMonitor g_AutoCollidePolygonsMonitor("AutoCollidePolygons", 1);

} // namespace

SpriteDeletionHook SetSpriteDeletionHook(SpriteDeletionHook hook)
{
    const SpriteDeletionHook previous = g_DeletionHook;
    g_DeletionHook = hook;
    return previous;
}

CFPoint& GetListHitPoint()
{
    static CFPoint point;
    return point;
}

CFPoint& GetSpriteHitPoint()
{
    static CFPoint point;
    return point;
}

CSpriteList::~CSpriteList()
{
    DeleteAll();
}

void CSpriteList::Add(CGameSprite* sprite)
{
    if (!sprite)
        return;
    // A sprite that comes finished is counted as if it finished now, so the
    // delete pass of UpdateAll does not miss it.
    CGameSprite::NoteFinishing(sprite->m_Life.m_Flags);
    sprite->m_Life.m_pNext = nullptr;
    sprite->m_Life.m_pPrevious = m_pTail;
    if (m_pTail)
        m_pTail->m_Life.m_pNext = sprite;
    else
        m_pHead = sprite;
    m_pTail = sprite;
    ++m_AddedCount;
}

void CSpriteList::Unlink(CGameSprite* sprite)
{
    if (sprite->m_Life.m_pPrevious)
        sprite->m_Life.m_pPrevious->m_Life.m_pNext = sprite->m_Life.m_pNext;
    else
        m_pHead = sprite->m_Life.m_pNext;
    if (sprite->m_Life.m_pNext)
        sprite->m_Life.m_pNext->m_Life.m_pPrevious = sprite->m_Life.m_pPrevious;
    else
        m_pTail = sprite->m_Life.m_pPrevious;
    sprite->m_Life.m_pNext = nullptr;
    sprite->m_Life.m_pPrevious = nullptr;
    ++m_RemovedCount;
}

void CSpriteList::Remove(CGameSprite* sprite)
{
    // Found by walking, so a sprite of another list is left where it is.
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext) {
        if (s == sprite) {
            Unlink(sprite);
            return;
        }
    }
}

void CSpriteList::DeleteSprite(CGameSprite* sprite)
{
    Unlink(sprite);
    if (g_DeletionHook)
        g_DeletionHook(sprite);
    delete sprite;
}

void CSpriteList::DeleteAll()
{
    // A deleted sprite may leave an effect in this very list; that goes too.
    while (m_pHead)
        DeleteSprite(m_pHead);
}

void CSpriteList::DrawAll(CFrameInterface* target)
{
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext)
        s->Draw(target);
}

void CSpriteList::UpdateAll(float seconds)
{
    // The link and the flags are read through one reference to the
    // sprite's life state: this runs for every sprite of every step.
    // Sprites finished before the pass are seen in it; those finished during
    // it (by their own update or another's) move the finish count on. The
    // delete pass walks the list again only when there is one or the other.
    const uint32_t finishCount = CGameSprite::GetFinishCount();
    bool sawFinished = false;
    for (CGameSprite* s = m_pHead; s;) {
        const CGameSprite::CLifeState& life = s->m_Life;
        CGameSprite* next = life.m_pNext;
        if (!(life.m_Flags & CGameSprite::kFinished))
            s->Update(seconds);
        else
            sawFinished = true;
        s = next;
    }
    if (!sawFinished && CGameSprite::GetFinishCount() == finishCount)
        return;
    for (CGameSprite* s = m_pHead; s;) {
        const CGameSprite::CLifeState& life = s->m_Life;
        CGameSprite* next = life.m_pNext;
        if (life.m_Flags & CGameSprite::kFinished)
            DeleteSprite(s);
        s = next;
    }
}

uint32_t CSpriteList::GetCount() const
{
    uint32_t count = 0;
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext)
        ++count;
    return count;
}

uint32_t CSpriteList::GetLiveCount() const
{
    uint32_t count = 0;
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext)
        count += s->IsFinished() ? 0 : 1;
    return count;
}

bool CSpriteList::HasLiveSprite() const
{
    for (CGameSprite* s = m_pHead; s;) {
        const CGameSprite::CLifeState& life = s->m_Life;
        if (!(life.m_Flags & CGameSprite::kFinished))
            return true;
        s = life.m_pNext;
    }
    return false;
}

uint32_t CSpriteList::GetActiveCount() const
{
    uint32_t count = 0;
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext)
        count += s->IsActive() ? 1 : 0;
    return count;
}

CGameSprite* CSpriteList::GetAt(uint32_t index) const
{
    CGameSprite* s = m_pHead;
    for (; s && index > 0; --index)
        s = s->m_Life.m_pNext;
    return s;
}

int32_t CSpriteList::IndexOf(const CGameSprite* sprite) const
{
    int32_t index = 0;
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext, ++index)
        if (s == sprite)
            return index;
    return -1;
}

void CSpriteList::ForEach(SpriteCallback callback, void* argument)
{
    if (!callback)
        return;
    for (CGameSprite* s = m_pHead; s;) {
        CGameSprite* next = s->m_Life.m_pNext;
        callback(s, argument);
        s = next;
    }
}

bool CSpriteList::CollideWithList(HitCallback a, void* argA, CSpriteList* other, HitCallback b, void* argB)
{
    if (!other)
        return false;
    bool hit = false;
    for (CGameSprite* s = m_pHead; s; s = s->m_Life.m_pNext) {
        if (!s->IsActive())
            continue;
        // Against itself each pair is tested once: only the sprites after s.
        CGameSprite* partner = other == this ? s->m_Life.m_pNext : other->m_pHead;
        for (; partner; partner = partner->m_Life.m_pNext) {
            if (partner == s || !s->CollidesWith(nullptr, partner, nullptr))
                continue;
            hit = true;
            if (a)
                a(s, partner, argA);
            if (b)
                b(partner, s, argB);
        }
    }
    return hit;
}

bool CSpriteList::CollideWithSprite(
    HitCallback a, void* argA, CGameSprite* sprite, HitCallback b, void* argB, bool wantPoints)
{
    if (!sprite)
        return false;
    // The single sprite's bounds, taken again after the callbacks of a hit
    // (they may change it); without bounds it meets nothing.
    CRect bounds;
    if (!sprite->IsTouchable() || !sprite->GetCollisionBoundsAskedAbout(bounds))
        return false;
    const CRect& world = GetWorldBounds();
    // The single sprite's place, also taken again after a hit. Each list
    // sprite's link and flags are read through one reference (see
    // UpdateAll); the link after the callbacks of a hit, which may change it.
    CPoint at = sprite->m_Place.m_RoundedPosition;
    CFrameUnionCache unions;
    bool hit = false;
    for (CGameSprite* s = m_pHead; s;) {
        const CGameSprite::CLifeState& life = s->m_Life;
        const uint32_t flags = life.m_Flags;
        const CPoint& place = s->m_Place.m_RoundedPosition;
        CRect reach;
        CRect own;
        const bool near = (flags & CGameSprite::kActive) && s != sprite
            && (flags & CGameSprite::kTouchableMask) == CGameSprite::kTouchable
            && unions.Get(s->m_Frame.m_pSequence, reach) && CollisionBoundsMeet(reach, place, bounds, at, world)
            && s->GetCollisionBoundsAsked(own) && CollisionBoundsMeet(own, place, bounds, at, world);
        const bool collided = near
            && (wantPoints ? s->CollidesWith(&GetListHitPoint(), sprite, &GetSpriteHitPoint())
                           : s->CollidesWith(nullptr, sprite, nullptr));
        if (collided) {
            hit = true;
            if (a)
                a(s, sprite, argA);
            if (b)
                b(sprite, s, argB);
            if (!sprite->IsTouchable() || !sprite->GetCollisionBoundsAskedAbout(bounds))
                return true;
            at = sprite->m_Place.m_RoundedPosition;
        }
        s = life.m_pNext;
    }
    return hit;
}
