// Shared by the list box tests: a named-item array made of plain strings
// (with descriptions and disabled items on demand), the list icons made in
// code, and a window that records what its children notify.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "ui/skins/SkinTestSet.h"
#include "ui/windows/JWindow.h"

namespace list_test {

class NameArray : public CVirtualArray {
public:
    NameArray() = default;
    explicit NameArray(std::vector<std::string> names)
        : m_Names(std::move(names))
    {
    }

    const char* GetItemName(uint32_t index) const override
    {
        return index < m_Names.size() ? m_Names[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = GetItemName(index);
        return out;
    }
    const CJString& GetItemDescription(uint32_t index) const override
    {
        static const CJString empty;
        for (const auto& [item, text] : m_Descriptions)
            if (item == index)
                return text;
        return empty;
    }
    int32_t Find(const CJString& name, int32_t hint) const override { return Find(name.GetCString(), hint); }
    int32_t Find(const char* name, int32_t) const override
    {
        for (size_t i = 0; i < m_Names.size(); ++i)
            if (CJString(m_Names[i].c_str()).CompareNoCaseChars(name) == 0)
                return int32_t(i);
        return -1;
    }
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }
    bool IsItemEnabled(uint32_t index) const override { return m_Disabled.count(index) == 0; }

    std::vector<std::string> m_Names;
    std::vector<std::pair<uint32_t, CJString>> m_Descriptions;
    std::set<uint32_t> m_Disabled;
};

// Records the codes its children notify, with the sender.
class CommandLog : public CJWindow {
public:
    explicit CommandLog(CJWindow* themeSpecifier)
        : CJWindow(themeSpecifier, "Commands")
    {
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (code != kCommandFirstShown)
            m_Codes.emplace_back(sender, code);
    }
    std::vector<uint32_t> TakeCodes()
    {
        std::vector<uint32_t> codes;
        for (const auto& entry : m_Codes)
            codes.push_back(entry.second);
        m_Codes.clear();
        return codes;
    }
    std::vector<std::pair<CJWindow*, uint32_t>> m_Codes;
};

// The list icons: 8 x 8, a coloured block with a transparent corner, so a
// test sees that the mask is honoured.
inline const CColor kOpenFolderColor { 250, 200, 40, 255 };
inline const CColor kClosedFolderColor { 180, 120, 20, 255 };
inline const CColor kFileColor { 120, 220, 120, 255 };
constexpr int32_t kIconSize = 8;

inline CStandAloneFrame* MakeIcon(const CColor& color)
{
    return skins_test::MakeFrame(kIconSize, kIconSize,
        [color](int32_t x, int32_t y) { return x + y < 3 ? CColor(0, 0, 0, 0) : color; });
}

inline void AddListIcons(CFrameList& frames)
{
    frames.AddEntry(MakeIcon(kOpenFolderColor), "Folder Open Icon");
    frames.AddEntry(MakeIcon(kClosedFolderColor), "Folder Closed Icon");
    frames.AddEntry(MakeIcon(kFileColor), "File Icon");
}

} // namespace list_test
