// CSpriteList: the sprites of one kind (shots, enemies, debris, goodies,
// effects, ...), linked through the sprites' own links. The list updates its
// sprites and deletes the finished ones, draws them, walks them for
// callbacks, and runs the collision passes of the game step: every sprite of
// one list against every sprite of another, or against one sprite, with a
// callback for each side of each hit.
//
// The list does not make its sprites, but it deletes every sprite it drops
// (UpdateAll, DeleteAll), and announces each one first (SetSpriteDeletionHook).
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"

class CFrameInterface;
class CGameSprite;

class CSpriteList {
public:
    // (the sprite of this side, the sprite of the other side, the caller's
    // argument). Callbacks mark sprites finished; they must not delete them.
    using HitCallback = void (*)(CGameSprite* sprite, CGameSprite* other, void* argument);
    using SpriteCallback = void (*)(CGameSprite* sprite, void* argument);

    CSpriteList() = default;
    CSpriteList(const CSpriteList&) = delete;
    CSpriteList& operator=(const CSpriteList&) = delete;
    // DeleteAll.
    virtual ~CSpriteList();

    // Every sprite's Draw, in list order.
    virtual void DrawAll(CFrameInterface* target);
    // Updates every unfinished sprite in list order, then deletes the
    // finished ones (those finished by this update too). An update may
    // remove or delete its own sprite, not the one after it.
    virtual void UpdateAll(float seconds);

    // Appends at the tail; the sprite must be in no list.
    void Add(CGameSprite* sprite);
    // Unlinks the sprite when it is in this list; nothing otherwise. The
    // sprite is not deleted.
    void Remove(CGameSprite* sprite);
    // Removes and deletes every sprite, head first.
    void DeleteAll();

    uint32_t GetCount() const;
    // How many sprites have joined and left the list so far (wrapping).
    // While the second stays the same, the list is what it was with the
    // sprites added since appended at its tail.
    uint32_t GetAddedCount() const { return m_AddedCount; }
    uint32_t GetRemovedCount() const { return m_RemovedCount; }
    // Sprites not finished.
    uint32_t GetLiveCount() const;
    // Whether any sprite is not finished: GetLiveCount() > 0 without the
    // whole walk.
    bool HasLiveSprite() const;
    uint32_t GetActiveCount() const;
    // Null past the end.
    CGameSprite* GetAt(uint32_t index) const;
    // -1 when absent.
    int32_t IndexOf(const CGameSprite* sprite) const;
    CGameSprite* GetHead() const { return m_pHead; }
    CGameSprite* GetTail() const { return m_pTail; }
    // callback(sprite, argument) for every sprite in order; a null callback
    // does nothing. The callback may remove or delete its own sprite.
    void ForEach(SpriteCallback callback, void* argument);

    // Every active sprite of this list against every sprite of other (each
    // pair once when other is this list). On a pixel hit: a(sprite of this
    // list, partner, argA), then b(partner, sprite, argB), either may be
    // null. Testing goes on after a hit, and flags the callbacks change
    // count for the rest of the pass. Whether anything hit.
    bool CollideWithList(HitCallback a, void* argA, CSpriteList* other, HitCallback b, void* argB);
    // Every active sprite of this list other than sprite against sprite,
    // callbacks as above. With wantPoints the hit points of each hit are
    // left in GetListHitPoint and GetSpriteHitPoint for the callbacks.
    bool CollideWithSprite(
        HitCallback a, void* argA, CGameSprite* sprite, HitCallback b, void* argB, bool wantPoints);

private:
    void Unlink(CGameSprite* sprite);
    void DeleteSprite(CGameSprite* sprite);

    CGameSprite* m_pHead = nullptr;
    CGameSprite* m_pTail = nullptr;
    uint32_t m_AddedCount = 0;
    uint32_t m_RemovedCount = 0;
};

// Where the last hit of CollideWithSprite with points lay: in the list
// sprite's frame coordinates and in the single sprite's (relative to the
// frames' hot spots). The ship takes its own point as the direction of the
// blow.
CFPoint& GetListHitPoint();
CFPoint& GetSpriteHitPoint();

// Called with every sprite a list is about to delete, while it is still
// whole. Anything that keeps sprite pointers across updates (the target
// search's cache) forgets them here, since a freed address is soon reused
// by a new sprite. Null removes the hook; returns the one it replaces.
using SpriteDeletionHook = void (*)(CGameSprite* sprite);
SpriteDeletionHook SetSpriteDeletionHook(SpriteDeletionHook hook);
