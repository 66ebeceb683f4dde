/*
 * Makes one archive's entries findable by name without regard to ASCII case. Build folds the full
 * names into one buffer, sorts entry indices by folded name and then calls BuildTable, which
 * hashes each distinct name once. Search works on the sorted order and Find on the table; both
 * expect a name already folded, as CFoldedZipName produces it. A change to the entries' names or
 * order needs another Build, since the stored indices and spans do not follow it.
 */
#include "foundation/files/ZipNameIndex.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/ZipArchive.h"
#include "platform/AsciiCrt.h"

namespace {

char FoldChar(char c)
{
    return char(platform::AsciiToLower(static_cast<unsigned char>(c)));
}

}  // namespace

// The view points into this object, to m_Inline or m_Long, so it is valid only while the object
// lives. The length travels in the view and not in an ending 0 byte, which lets a name of exactly
// 256 characters stay inline.
CFoldedZipName::CFoldedZipName(const char* name)
{
    const size_t length = std::strlen(name);
    char* out = m_Inline;
    if (length > kInlineLength) {
        m_Long.resize(length);
        out = m_Long.data();
    }
    for (size_t i = 0; i < length; ++i)
        out[i] = FoldChar(name[i]);
    m_View = std::string_view(out, length);
}

void CZipNameIndex::Clear()
{
    m_Order.clear();
    m_FoldedNames.clear();
    m_Spans.clear();
    m_Slots.clear();
}

void CZipNameIndex::Build(const std::vector<std::unique_ptr<CZipEntry>>& entries)
{
    // The names are folded once into one buffer, so each comparison of the
    // sort and of a lookup is a memcmp.
    m_Spans.resize(entries.size());
    size_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t length = std::strlen(entries[i]->m_FullName.c_str());
        m_Spans[i] = { uint32_t(total), uint32_t(length) };
        total += length;
    }
    m_FoldedNames.assign(total, '\0');
    for (size_t i = 0; i < entries.size(); ++i) {
        const char* name = entries[i]->m_FullName.data();
        char* out = m_FoldedNames.data() + m_Spans[i].first;
        for (uint32_t c = 0; c < m_Spans[i].second; ++c)
            out[c] = FoldChar(name[c]);
    }
    m_Order.resize(entries.size());
    for (uint32_t i = 0; i < m_Order.size(); ++i)
        m_Order[i] = i;
    // std::sort is not stable, so the index comparison is what keeps equal names in file order.
    std::sort(m_Order.begin(), m_Order.end(), [this](uint32_t a, uint32_t b) {
        const int order = GetFoldedName(a).compare(GetFoldedName(b));
        return order < 0 || (order == 0 && a < b);
    });
    BuildTable();
}

std::string_view CZipNameIndex::GetFoldedName(uint32_t entryIndex) const
{
    const auto& [start, length] = m_Spans[entryIndex];
    return std::string_view(m_FoldedNames).substr(start, length);
}

// On a miss, low is the insertion point. Among equal names it stops at the one a midpoint hits,
// not at the first in order: for a, b, b, b, c a search for b answers 2.
bool CZipNameIndex::Search(std::string_view folded, uint32_t* position) const
{
    uint32_t low = 0;
    uint32_t high = GetCount();
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const int order = GetFoldedName(m_Order[middle]).compare(folded);
        if (order == 0) {
            *position = middle;
            return true;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    *position = low;
    return false;
}

uint32_t CZipNameIndex::Hash(std::string_view folded)
{
    // FNV-1a, then mixed so that the low bits the table uses depend on
    // every byte.
    uint32_t hash = 2166136261u;
    for (char c : folded)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

void CZipNameIndex::BuildTable()
{
    m_Slots.clear();
    if (m_Order.empty())
        return;
    // At least twice as many slots as names, so that probing always reaches an empty one: 5 names
    // give 16 slots.
    size_t capacity = 8;
    while (capacity < m_Order.size() * 2)
        capacity *= 2;
    m_Slots.resize(capacity);
    for (uint32_t position = 0; position < m_Order.size();) {
        const std::string_view name = GetFoldedName(m_Order[position]);
        uint32_t end = position + 1;
        while (end < m_Order.size() && GetFoldedName(m_Order[end]) == name)
            ++end;
        // Of names that fold alike, the one the binary search would meet.
        uint32_t answer = position;
        if (end - position > 1)
            Search(name, &answer);
        Insert(Hash(name), m_Order[answer]);
        position = end;
    }
}

void CZipNameIndex::Insert(uint32_t hash, uint32_t entryIndex)
{
    const size_t mask = m_Slots.size() - 1;
    size_t slot = hash & mask;
    while (m_Slots[slot].m_EntryIndex != kNotFound)
        slot = (slot + 1) & mask;
    m_Slots[slot] = { hash, entryIndex };
}

// A miss ends at the first empty slot, which is enough because slots are never freed singly. The
// stored hash is compared first to spare most name comparisons.
uint32_t CZipNameIndex::Find(std::string_view folded) const
{
    if (m_Slots.empty())
        return kNotFound;
    const uint32_t hash = Hash(folded);
    const size_t mask = m_Slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = m_Slots[slot];
        if (at.m_EntryIndex == kNotFound)
            return kNotFound;
        if (at.m_Hash == hash && GetFoldedName(at.m_EntryIndex) == folded)
            return at.m_EntryIndex;
    }
}
