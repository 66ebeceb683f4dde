// The engine's palette and lookup-table object: a plain block of bytes whose
// kind says how it is indexed (a 256-colour palette, an index remap, or an
// inverse table from a 15- or 16-bit colour to a palette index).
#pragma once

#include <cstdint>

class CColorTable {
public:
    enum Kind : int32_t {
        NoTable = 0,
        Palette = 1,        // 256 entries of blue, green, red
        Remap = 2,          // one palette index per palette index
        Block1024 = 3,      // only sized, allocated and copied here
        Block65536 = 4,     // only sized, allocated and copied here
        Inverse555 = 5,     // palette index per RGBTo555 value
        Inverse555Lazy = 6, // as Inverse555, filled on demand from the parent; 0 = not looked up
        Inverse565 = 7,     // palette index per RGBTo565 value
    };

    constexpr CColorTable() = default;
    ~CColorTable();
    // Copies go through CopyFrom only, which never copies the parent.
    CColorTable(const CColorTable&) = delete;
    CColorTable& operator=(const CColorTable&) = delete;

    // Block size in bytes of a kind; 0 for kind 0 and unknown kinds.
    static uint32_t GetTableSize(int32_t kind);

    // Gives the table a kind and a block. A table that already had this kind
    // keeps its block and contents; otherwise a fresh block starts as the
    // bytes 0, 1, ..., 255, 0, 1, ... (an identity remap). Kind 0 frees.
    void Allocate(int32_t kind);

    // Nearest palette index to the colour. For a palette the entries first to
    // last - 1 are searched with weights 30/59/11 (lowest index wins ties);
    // inverse tables answer by one read; every other kind answers 0. A lazy
    // inverse table stores what its parent finds, which is why a lookup may
    // write into the block.
    uint8_t FindNearestColor(uint32_t red, uint32_t green, uint32_t blue, int32_t first,
                             int32_t last) const;

    // The channels of palette entry index; all 0 when this is not a palette
    // or the index is out of range.
    void GetRGB(uint32_t index, uint32_t& red, uint32_t& green, uint32_t& blue) const;

    // Takes the source's kind and a copy of its block. An empty source, or
    // the table itself, changes nothing.
    void CopyFrom(const CColorTable& source);

    // Makes this a remap that scales the lightness of palette entries first
    // to last - 1 by brightness / 128 (128 = unchanged) and maps each result
    // to its nearest entry among searchFirst to searchLast - 1 of searchTable,
    // or of palette when searchTable is null. Other entries map to themselves.
    void BuildLightnessRemap(const CColorTable& palette, uint32_t brightness, int32_t first,
                             int32_t last, int32_t searchFirst, int32_t searchLast,
                             const CColorTable* searchTable);

    uint8_t* GetData() { return m_data; }
    const uint8_t* GetData() const { return m_data; }
    int32_t GetKind() const { return m_kind; }
    bool HasBlock() const { return m_data != nullptr; }

    // The palette a lazy inverse table asks; not owned.
    const CColorTable* GetParent() const { return m_parent; }
    void SetParent(const CColorTable* parent) { m_parent = parent; }

private:
    uint8_t FindInPalette(uint32_t red, uint32_t green, uint32_t blue, int32_t first,
                          int32_t last) const;
    void FreeBlock();

    uint8_t* m_data = nullptr;
    int32_t m_kind = NoTable;
    const CColorTable* m_parent = nullptr;
};

// The palette of 8-bit frames; always the same object. Starts empty.
extern CColorTable CurrentPalette;
CColorTable* GetCurrentPalette();

// Where colour lookups go when they do not search the current palette; meant
// to hold an inverse table. Starts empty, so such lookups give index 0.
extern CColorTable DefaultColorLookup;
