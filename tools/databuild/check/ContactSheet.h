// contact_sheet.png: every picture of the data folder at a glance, each
// shrunk into a cell over a checkerboard (so transparency shows) with its
// name below when a font is at hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CFont;
class CFrame;

class CContactSheet {
public:
    static constexpr uint32_t kThumbnailSize = 128;
    static constexpr uint32_t kLabelHeight = 18;
    static constexpr uint32_t kGap = 8;
    static constexpr uint32_t kColumns = 8;
    static constexpr uint32_t kMaxZoom = 4;

    CContactSheet();
    ~CContactSheet();
    CContactSheet(const CContactSheet&) = delete;
    CContactSheet& operator=(const CContactSheet&) = delete;

    // image: a plain 24- or 32-bit frame; it is copied shrunk at once.
    void Add(const std::string& label, const CFrame& image);
    size_t GetCount() const { return m_Cells.size(); }

    // The sheet as a 32-bit frame; labelFont may be null (no labels).
    std::unique_ptr<CFrame> Compose(CFont* labelFont) const;
    // Composes and writes the PNG; false when the file cannot be written.
    bool Write(const std::filesystem::path& file, CFont* labelFont) const;

private:
    struct SCell {
        std::string m_Label;
        uint32_t m_Width = 0;
        uint32_t m_Height = 0;
        std::vector<uint32_t> m_Pixels; // straight-alpha 0xAARRGGBB
    };
    std::vector<SCell> m_Cells;
};
