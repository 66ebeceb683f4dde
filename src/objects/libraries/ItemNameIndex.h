// CItemNameIndex: the first item of each name of a library kept in insertion
// order, by the name folded to lower case (ASCII), so a lookup by an 8-bit
// name costs one hash probe where the linear search compared every item
// that starts with the same letter. It answers exactly what that search
// answers: names equal ignoring ASCII case, the lowest index among equals.
// Items with no name or an empty one are never found by a non-empty name,
// so they are not kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class CItemNameIndex {
public:
    // The item at index is named name; an earlier item of that name stays
    // the answer. Items must be added in rising index order.
    void Add(const char* name, uint32_t index);
    // The first item named name (case ignored); -1 when none is, or for an
    // empty or null name.
    int32_t Find(const char* name) const;

private:
    // Probed with a folded name in a buffer of the caller's.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> m_First;
};
