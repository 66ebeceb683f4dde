// CZipNameIndex: how one archive finds its entries by name. Each full name
// is folded to lower case once, into one buffer; the entries are kept in
// name order for the binary searches and listings that walk a folder, and a
// hash table answers the exact lookups that every file open makes (several
// per open, one for each mounted archive the name could be in).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CZipEntry;

class CZipNameIndex {
public:
    static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

    // Made again from the entries (in file order) whenever their names or
    // their order change. A name ends at its first 0 byte, as a comparison
    // of C strings sees it; equal names keep file order.
    void Build(const std::vector<std::unique_ptr<CZipEntry>>& entries);
    void Clear();

    uint32_t GetCount() const { return uint32_t(m_Order.size()); }
    // The index into the entries of the name at this name-order position.
    uint32_t GetEntryIndex(uint32_t position) const { return m_Order[position]; }

    // Binary search for a folded name: true with the position of an equal
    // name, else false with the position at which it would go.
    bool Search(std::string_view folded, uint32_t* position) const;
    // The entry index of a folded name, or kNotFound. Of names that fold
    // alike it is the one Search meets.
    uint32_t Find(std::string_view folded) const;

private:
    struct Slot {
        uint32_t m_Hash = 0;
        uint32_t m_EntryIndex = kNotFound;  // kNotFound: empty
    };

    static uint32_t Hash(std::string_view folded);
    std::string_view GetFoldedName(uint32_t entryIndex) const;
    void BuildTable();
    void Insert(uint32_t hash, uint32_t entryIndex);

    std::vector<uint32_t> m_Order;  // entry indices, name order
    std::string m_FoldedNames;
    std::vector<std::pair<uint32_t, uint32_t>> m_Spans;  // by entry index: start, length
    std::vector<Slot> m_Slots;  // open addressing; a power of two, at most half full
};

// A name being looked up, folded to lower case (ASCII) without a heap
// allocation for the usual lengths.
class CFoldedZipName {
public:
    explicit CFoldedZipName(const char* name);
    CFoldedZipName(const CFoldedZipName&) = delete;
    CFoldedZipName& operator=(const CFoldedZipName&) = delete;

    std::string_view GetView() const { return m_View; }

private:
    static constexpr size_t kInlineLength = 256;
    char m_Inline[kInlineLength];
    std::string m_Long;
    std::string_view m_View;
};
