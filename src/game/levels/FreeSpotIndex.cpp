/*
 * Files the collision boxes of listed sprites in grid cells and answers whether a sprite at a
 * trial spot overlaps one of them. Filing and asking turn a box into runs of columns and rows in
 * the same way, wrapping at the world's edge, so two boxes that meet share a cell. Each cell heads
 * a chain of links into the entries, and boxes too large to file are kept aside and tried every
 * time. Refresh must run after the lists change and before the next question.
 */
#include "game/levels/FreeSpotIndex.h"

#include "game/sprites/CollisionBounds.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/SpriteList.h"

namespace {

// A box reaching more cells than this is tried against every spot instead.
constexpr uint32_t kMostCells = 64;

// The % operator keeps the sign of the value, so a negative rest is lifted by one size: -10 in a
// world of 640 gives 630.
int64_t FloorMod(int64_t value, int64_t size)
{
    const int64_t rest = value % size;
    return rest < 0 ? rest + size : rest;
}

} // namespace

CFreeSpotIndex::CFreeSpotIndex(const CRect& world, std::initializer_list<CSpriteList*> lists)
    : m_World(world)
{
    const int64_t width = int64_t(world.right) - world.left;
    const int64_t height = int64_t(world.bottom) - world.top;
    // Rounded up, so that a world 100 wide gets two columns and its last 36 pixels still have a
    // cell.
    m_Columns = int32_t((width + kCellSize - 1) / kCellSize);
    m_Rows = int32_t((height + kCellSize - 1) / kCellSize);
    for (CSpriteList* list : lists) {
        if (list && m_ListCount < kMostLists)
            m_Lists[m_ListCount++] = CWatch { list, 0, 0 };
    }
    TakeAll();
}

// Entries, links and cell heads refer to one another by index, so they are emptied and filled
// again together.
void CFreeSpotIndex::TakeAll()
{
    m_Entries.clear();
    m_Links.clear();
    m_Wide.clear();
    m_TriedBy.clear();
    m_CellHeads.assign(size_t(m_Columns) * size_t(m_Rows), -1);
    for (uint32_t i = 0; i < m_ListCount; ++i) {
        CWatch& watch = m_Lists[i];
        for (CGameSprite* s = watch.m_pList->GetHead(); s; s = s->GetNextInList())
            Take(s);
        watch.m_Added = watch.m_pList->GetAddedCount();
        watch.m_Removed = watch.m_pList->GetRemovedCount();
    }
}

void CFreeSpotIndex::Refresh()
{
    for (uint32_t i = 0; i < m_ListCount; ++i) {
        // Entries hold bare pointers and cannot be unlinked one by one, so a single departure from
        // any list rebuilds everything before a stale entry can be tried.
        if (m_Lists[i].m_pList->GetRemovedCount() != m_Lists[i].m_Removed) {
            TakeAll();
            return;
        }
    }
    for (uint32_t i = 0; i < m_ListCount; ++i) {
        CWatch& watch = m_Lists[i];
        // An unsigned difference, which stays right even when the list's counter wraps round.
        const uint32_t added = watch.m_pList->GetAddedCount() - watch.m_Added;
        if (added == 0)
            continue;
        // Nothing left the list, so the newcomers are its last sprites.
        CGameSprite* first = watch.m_pList->GetTail();
        // With three newcomers this steps back twice from the tail, to the first of them.
        for (uint32_t k = 1; k < added && first; ++k)
            first = first->GetPreviousInList();
        // The list is shorter than its count of newcomers, so the counts cannot be followed and
        // all is read again.
        if (!first) {
            TakeAll();
            return;
        }
        for (CGameSprite* s = first; s; s = s->GetNextInList())
            Take(s);
        watch.m_Added = watch.m_pList->GetAddedCount();
    }
}

// Neighbours show that a sprite is in some list, perhaps not one of these. A sprite alone in its
// list has none, so the heads are compared as well.
bool CFreeSpotIndex::MayHold(const CGameSprite* sprite) const
{
    if (sprite->GetNextInList() || sprite->GetPreviousInList())
        return true;
    for (uint32_t i = 0; i < m_ListCount; ++i) {
        if (m_Lists[i].m_pList->GetHead() == sprite)
            return true;
    }
    return false;
}

// The run is [low, high), hence the high - 1. In a world of 640 with ten cells, 600 to 700 ends at
// 699, which wraps to 59, and gives the span 9 to 0.
CFreeSpotIndex::CSpan CFreeSpotIndex::SpanOf(
    int64_t low, int64_t high, int64_t origin, int64_t size, int32_t cells) const
{
    if (high <= low)
        return CSpan { 0, 0, true };
    const CSpan all { 0, cells - 1, false };
    if (high - low >= size)
        return all;
    const int64_t from = FloorMod(low - origin, size);
    const int64_t to = FloorMod(high - 1 - origin, size);
    const CSpan span { int32_t(from / kCellSize), int32_t(to / kCellSize), false };
    // A run that wraps round to its own first cell or beyond covers them all.
    if (from > to && span.m_Last >= span.m_First)
        return all;
    return span;
}

uint32_t CFreeSpotIndex::Length(const CSpan& span, int32_t cells)
{
    if (span.m_bEmpty)
        return 0;
    if (span.m_First <= span.m_Last)
        return uint32_t(span.m_Last - span.m_First + 1);
    // A wrapped span of 9 to 0 in ten cells has 10 - 9 + 0 + 1 = 2 cells.
    return uint32_t(cells - span.m_First + span.m_Last + 1);
}

void CFreeSpotIndex::Take(CGameSprite* sprite)
{
    CRect bounds;
    // A sprite with no part that can collide never makes a spot taken.
    if (!sprite->GetCollisionBoundsAsked(bounds))
        return;
    const CPoint& at = sprite->GetRoundedPosition();
    const CEntry entry { sprite, int64_t(at.x) + bounds.left, int64_t(at.y) + bounds.top,
        int64_t(at.x) + bounds.right, int64_t(at.y) + bounds.bottom };
    const CSpan columns = SpanOf(entry.m_Left, entry.m_Right, m_World.left,
        int64_t(m_World.right) - m_World.left, m_Columns);
    const CSpan rows = SpanOf(entry.m_Top, entry.m_Bottom, m_World.top,
        int64_t(m_World.bottom) - m_World.top, m_Rows);
    // An empty box meets nothing.
    if (columns.m_bEmpty || rows.m_bEmpty)
        return;
    const uint32_t index = uint32_t(m_Entries.size());
    m_Entries.push_back(entry);
    // Stamped with the query already over; Overlaps raises the number before it tries anything, so
    // the new entry counts as untried.
    m_TriedBy.push_back(m_Query);
    const uint32_t columnCount = Length(columns, m_Columns);
    const uint32_t rowCount = Length(rows, m_Rows);
    if (columnCount * rowCount > kMostCells) {
        m_Wide.push_back(index);
        return;
    }
    int32_t row = rows.m_First;
    for (uint32_t r = 0; r < rowCount; ++r, row = row + 1 == m_Rows ? 0 : row + 1) {
        int32_t column = columns.m_First;
        for (uint32_t c = 0; c < columnCount; ++c, column = column + 1 == m_Columns ? 0 : column + 1) {
            int32_t& head = m_CellHeads[size_t(row) * size_t(m_Columns) + size_t(column)];
            // The new link goes in front of the cell's chain and points on to the former head.
            m_Links.push_back(CLink { index, head });
            head = int32_t(m_Links.size() - 1);
        }
    }
}

bool CFreeSpotIndex::Test(
    uint32_t entry, CGameSprite* sprite, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    // Answering false for a repeat loses nothing: had the first try hit, the search would have
    // ended there.
    if (m_TriedBy[entry] == m_Query)
        return false;
    m_TriedBy[entry] = m_Query;
    const CEntry& e = m_Entries[entry];
    // Both axes must meet before the costlier pixel test is made.
    if (!RunsMeetAcrossSeam(e.m_Left, e.m_Right, left, right, int64_t(m_World.right) - m_World.left)
        || !RunsMeetAcrossSeam(e.m_Top, e.m_Bottom, top, bottom, int64_t(m_World.bottom) - m_World.top))
        return false;
    CGameSprite* s = e.m_pSprite;
    // Activity is asked at each try and not when the sprite is filed, since it may end in between.
    return s != sprite && s->IsActive() && s->CollidesWith(nullptr, sprite, nullptr);
}

bool CFreeSpotIndex::Overlaps(CGameSprite* sprite, const CRect& bounds)
{
    ++m_Query;
    const CPoint& at = sprite->GetRoundedPosition();
    const int64_t left = int64_t(at.x) + bounds.left;
    const int64_t top = int64_t(at.y) + bounds.top;
    const int64_t right = int64_t(at.x) + bounds.right;
    const int64_t bottom = int64_t(at.y) + bounds.bottom;
    const CSpan columns = SpanOf(left, right, m_World.left, int64_t(m_World.right) - m_World.left, m_Columns);
    const CSpan rows = SpanOf(top, bottom, m_World.top, int64_t(m_World.bottom) - m_World.top, m_Rows);
    if (columns.m_bEmpty || rows.m_bEmpty)
        return false;
    for (uint32_t entry : m_Wide) {
        if (Test(entry, sprite, left, top, right, bottom))
            return true;
    }
    const uint32_t columnCount = Length(columns, m_Columns);
    const uint32_t rowCount = Length(rows, m_Rows);
    int32_t row = rows.m_First;
    for (uint32_t r = 0; r < rowCount; ++r, row = row + 1 == m_Rows ? 0 : row + 1) {
        int32_t column = columns.m_First;
        for (uint32_t c = 0; c < columnCount; ++c, column = column + 1 == m_Columns ? 0 : column + 1) {
            int32_t link = m_CellHeads[size_t(row) * size_t(m_Columns) + size_t(column)];
            for (; link >= 0; link = m_Links[size_t(link)].m_Next) {
                if (Test(m_Links[size_t(link)].m_Entry, sprite, left, top, right, bottom))
                    return true;
            }
        }
    }
    return false;
}
