// CFreeSpotIndex: the sprites of a few lists sorted by place, for the
// free-spot search while a level is laid out. Laying out a crowded level
// tries every new sprite against every sprite placed before it; the index
// keeps each sprite in the cells of a coarse grid over the wrap-around world
// that its collision box reaches, so a spot is tried only against the few
// sprites whose boxes reach it, with the same pixel test and so the same
// answer.
//
// It takes in the sprites appended to its lists since it last looked and
// starts over when a sprite left one; what it cannot see is a sprite of its
// lists moving or changing its frame. So it lives only while the sprites of
// its lists hold still: the lay-out of a level, where every sprite is placed
// before it joins its list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/math/Rect.h"

class CGameSprite;
class CSpriteList;

class CFreeSpotIndex {
public:
    static constexpr uint32_t kMostLists = 4;
    // Grid cells are this many pixels square.
    static constexpr int32_t kCellSize = 64;

    // Over the lists given (at most kMostLists) on a world of that
    // rectangle, which must have an area.
    CFreeSpotIndex(const CRect& world, std::initializer_list<CSpriteList*> lists);

    // Takes in the sprites added to the lists since the last call, or all of
    // them again when a sprite has left one.
    void Refresh();
    // Whether sprite, at its rounded position with its collision bounds
    // (GetCollisionBoundsAskedAbout) of bounds, collides with an active
    // sprite of the lists other than itself: the answer of the lists'
    // CollideWithSprite.
    bool Overlaps(CGameSprite* sprite, const CRect& bounds);
    // Whether sprite may be in one of the lists (it is in some list).
    bool MayHold(const CGameSprite* sprite) const;

    const CRect& GetWorld() const { return m_World; }
    uint32_t GetEntryCount() const { return uint32_t(m_Entries.size()); }

private:
    struct CEntry {
        CGameSprite* m_pSprite;
        // World pixels, 64-bit so that no frame size overflows them.
        int64_t m_Left, m_Top, m_Right, m_Bottom;
    };
    struct CLink {
        uint32_t m_Entry;
        int32_t m_Next;
    };
    struct CWatch {
        CSpriteList* m_pList;
        uint32_t m_Added;
        uint32_t m_Removed;
    };
    // A run of grid columns or rows: [first, last], wrapping past the end
    // when first > last; none when empty.
    struct CSpan {
        int32_t m_First;
        int32_t m_Last;
        bool m_bEmpty;
    };

    void TakeAll();
    void Take(CGameSprite* sprite);
    CSpan SpanOf(int64_t low, int64_t high, int64_t origin, int64_t size, int32_t cells) const;
    static uint32_t Length(const CSpan& span, int32_t cells);
    bool Test(uint32_t entry, CGameSprite* sprite, int64_t left, int64_t top, int64_t right, int64_t bottom);

    CRect m_World;
    int32_t m_Columns = 1;
    int32_t m_Rows = 1;
    CWatch m_Lists[kMostLists] = {};
    uint32_t m_ListCount = 0;
    std::vector<CEntry> m_Entries;
    // The first link of each cell, row by row; -1 for none.
    std::vector<int32_t> m_CellHeads;
    std::vector<CLink> m_Links;
    // Entries whose boxes reach too many cells to file: tried every time.
    std::vector<uint32_t> m_Wide;
    // The query that last tried each entry, so that an entry met in several
    // cells is tried once.
    std::vector<uint32_t> m_TriedBy;
    uint32_t m_Query = 0;
};
