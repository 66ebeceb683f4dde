#include "game/sprites/CollisionBounds.h"

#include "graphics/frames/sequences/Sequence.h"

bool RunsMeetAcrossSeam(int64_t low, int64_t high, int64_t otherLow, int64_t otherHigh, int64_t size)
{
    // Moved by shift, the runs meet when otherLow - high < shift and
    // shift < otherHigh - low; of the shifts -|size|, 0 and |size| only the
    // least above the first bound can be below the second. Every pass over
    // many sprites asks this for each pair, so it asks as little as it can.
    const int64_t above = otherLow - high;
    const int64_t below = otherHigh - low;
    const int64_t step = size < 0 ? -size : size;
    int64_t shift;
    if (above < -step)
        shift = -step;
    else if (above < 0)
        shift = 0;
    else if (above < step)
        shift = step;
    else
        return false;
    return shift < below;
}

bool CollisionBoundsMeet(
    const CRect& asked, const CPoint& askedAt, const CRect& about, const CPoint& aboutAt, const CRect& world)
{
    return RunsMeetAcrossSeam(int64_t(askedAt.x) + asked.left, int64_t(askedAt.x) + asked.right,
               int64_t(aboutAt.x) + about.left, int64_t(aboutAt.x) + about.right,
               int64_t(world.right) - world.left)
        && RunsMeetAcrossSeam(int64_t(askedAt.y) + asked.top, int64_t(askedAt.y) + asked.bottom,
            int64_t(aboutAt.y) + about.top, int64_t(aboutAt.y) + about.bottom, int64_t(world.bottom) - world.top);
}

bool CFrameUnionCache::Get(CSequence* sequence, CRect& out)
{
    if (!sequence)
        return false;
    for (uint32_t i = 0; i < m_Count; ++i) {
        const Entry& entry = m_Entries[i];
        if (entry.m_pSequence == sequence) {
            out = entry.m_Union;
            return entry.m_bAny;
        }
    }
    // The oldest entry makes room once all are taken.
    Entry& entry = m_Entries[m_Next];
    m_Next = (m_Next + 1) % kSize;
    m_Count = m_Count < kSize ? m_Count + 1 : kSize;
    entry.m_pSequence = sequence;
    entry.m_bAny = sequence->GetFrameUnion(entry.m_Union);
    out = entry.m_Union;
    return entry.m_bAny;
}
