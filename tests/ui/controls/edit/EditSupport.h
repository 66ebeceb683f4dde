// Shared by the edit box tests: a parent window that records the codes its
// edit notifies, and the edit's state in one comparable line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/String.h"
#include "ui/controls/edit/Edit.h"
#include "ui/windows/JWindow.h"

namespace edit_test {

class NotifiedParent : public CJWindow {
public:
    NotifiedParent()
        : CJWindow(nullptr, "parent")
    {
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (code != kCommandFirstShown)
            m_Codes.push_back(code);
        CJWindow::OnCommand(sender, code);
    }
    std::vector<uint32_t> TakeCodes()
    {
        std::vector<uint32_t> codes;
        codes.swap(m_Codes);
        return codes;
    }
    std::vector<uint32_t> m_Codes;
};

inline std::string Narrow(const CJString& text)
{
    std::string out;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        out.push_back(char(text.GetAtChecked(i)));
    return out;
}

// "text|anchor,caret": what the player sees of the edit.
inline std::string State(const CJEdit& edit)
{
    return Narrow(edit.GetTitle()) + "|" + std::to_string(edit.GetAnchor()) + ","
        + std::to_string(edit.GetCaret());
}

inline std::vector<uint32_t> Codes(size_t count, uint32_t code = kCommandChanged)
{
    return std::vector<uint32_t>(count, code);
}

} // namespace edit_test
