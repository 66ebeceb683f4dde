/*
 * Finds a property by name through a hash table with linear probing, built once over a property
 * list that it refers to but does not copy. The list and the names in it must therefore stay as
 * they are while the index is in use.
 */
#include "objects/reflection/PropertyNameIndex.h"

#include "foundation/text/String.h"
#include "objects/properties/Property.h"
#include "platform/AsciiCrt.h"

CPropertyNameIndex* CPropertyNameIndex::Build(CProperty* const* properties, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (properties[i]->GetNameString().IsWide())
            return nullptr;
    }
    return new CPropertyNameIndex(properties, count);
}

CPropertyNameIndex::CPropertyNameIndex(CProperty* const* properties, uint32_t count)
    : m_pProperties(properties)
    , m_Count(count)
{
    // At most half full, so a probe ends at a free slot within a few steps.
    uint32_t size = 8;
    // Three properties fit the starting 8 slots; five need at least 10, so the size doubles to 16.
    // Keeping it a power of two lets the mask wrap a probe.
    while (size < 2 * count)
        size *= 2;
    m_Mask = size - 1;
    m_Slots.resize(size);
    for (uint32_t i = 0; i < count; ++i)
        Insert(i);
}

uint32_t CPropertyNameIndex::HashOf(const char* name)
{
    // FNV-1a over the folded bytes: equal names ignoring case hash alike.
    uint32_t hash = 2166136261u;
    for (const char* p = name ? name : ""; *p; ++p)
        hash = (hash ^ static_cast<uint32_t>(platform::AsciiToLower(static_cast<unsigned char>(*p)))) * 16777619u;
    return hash;
}

int32_t CPropertyNameIndex::FindName(const char* name) const
{
    const uint32_t hash = HashOf(name);
    for (uint32_t at = hash & m_Mask;; at = (at + 1) & m_Mask) {
        const CSlot& slot = m_Slots[at];
        if (slot.m_IndexPlusOne == 0)
            return -1;
        const uint32_t index = slot.m_IndexPlusOne - 1;
        // Different names can share a hash, so the text decides; comparing hashes first only
        // spares text comparisons.
        if (slot.m_Hash == hash && m_pProperties[index]->GetNameString().CompareNoCaseChars(name) == 0)
            return static_cast<int32_t>(index);
    }
}

void CPropertyNameIndex::Insert(uint32_t index)
{
    const char* name = m_pProperties[index]->GetName();
    if (FindName(name) >= 0)
        return;
    const uint32_t hash = HashOf(name);
    uint32_t at = hash & m_Mask;
    // Entries are never removed, so filling the first free slot keeps each earlier entry
    // reachable.
    while (m_Slots[at].m_IndexPlusOne != 0)
        at = (at + 1) & m_Mask;
    m_Slots[at].m_Hash = hash;
    m_Slots[at].m_IndexPlusOne = index + 1;
}
