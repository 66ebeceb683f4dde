/*
 * Forwards its queries to the viewed tree and filters only in GetChildCount and GetChild. Both
 * keep a child only if it has children itself, and this test has to stay the same in both, or
 * indexes below the count would no longer match the children returned.
 */
#include "editors/browsers/PrunedTree.h"

#include "foundation/text/String.h"

CVirtualTree::Handle CPrunedTree::GetRoot() const
{
    return m_pInner->GetRoot();
}

CVirtualTree::Handle CPrunedTree::GetParent(Handle handle) const
{
    return m_pInner->GetParent(handle);
}

CJString& CPrunedTree::GetName(CJString& out, Handle handle) const
{
    return m_pInner->GetName(out, handle);
}

CJString& CPrunedTree::GetDisplayName(CJString& out, Handle handle) const
{
    return GetName(out, handle);
}

// A folder that holds only leaves reports 0 here, yet its parent still counts it.
uint32_t CPrunedTree::GetChildCount(Handle handle) const
{
    const uint32_t innerCount = m_pInner->GetChildCount(handle);
    uint32_t count = 0;
    for (uint32_t i = 0; i < innerCount; ++i) {
        if (m_pInner->GetChildCount(m_pInner->GetChild(handle, i)) > 0)
            ++count;
    }
    return count;
}

// For the children folder A, leaf x and folder B, index 1 skips x and returns B. Each call scans
// from the first child, so visiting all children takes quadratic time.
CVirtualTree::Handle CPrunedTree::GetChild(Handle handle, uint32_t index) const
{
    const uint32_t innerCount = m_pInner->GetChildCount(handle);
    uint32_t seen = 0;
    for (uint32_t i = 0; i < innerCount; ++i) {
        const Handle child = m_pInner->GetChild(handle, i);
        if (m_pInner->GetChildCount(child) == 0)
            continue;
        if (seen == index)
            return child;
        ++seen;
    }
    return 0;
}

CVirtualArray* CPrunedTree::GetSourceArray() const
{
    return m_pInner->GetSourceArray();
}

bool CPrunedTree::IsItemEnabled(Handle handle) const
{
    return m_pInner->IsItemEnabled(handle);
}

bool CPrunedTree::QueryItemFlag(Handle handle) const
{
    return m_pInner->QueryItemFlag(handle);
}
