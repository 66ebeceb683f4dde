// A control that records double clicks, repeats, wheel clicks, keys and
// clipboard requests, and can start a mouse repeat on every press: the
// screen window's tests look at what its per-frame input step delivered.
#pragma once

#include <string>
#include <vector>

#include "ui/windows/WindowTestSupport.h"

namespace windows_test {

class ControlProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;

    bool OnMouseDoubleClick(uint32_t, const CPoint&, bool) override
    {
        Log("double");
        return true;
    }
    bool OnMouseDown(uint32_t button, const CPoint& point) override
    {
        Log("down");
        if (m_bRepeats)
            StartAutoRepeat(0, 0);
        return true;
    }
    bool OnMouseRepeat(uint32_t, const CPoint&) override
    {
        Log(IsAutoRepeating() ? "repeat" : "repeat (not flagged)");
        return true;
    }
    bool OnMouseWheel(int32_t delta, const CPoint&) override
    {
        Log(("wheel " + std::to_string(delta)).c_str());
        return true;
    }
    bool OnKeyDown(uint32_t key) override
    {
        if (!m_bTakesKeys)
            return false;
        Log("key");
        return true;
    }
    bool ClipboardCut(uint32_t type) override { return Clip("cut", type); }
    bool ClipboardCopy(uint32_t type) override { return Clip("copy", type); }
    bool ClipboardPaste(uint32_t type) override { return Clip("paste", type); }
    bool ClipboardDelete(uint32_t type) override { return Clip("delete", type); }

    bool m_bRepeats = false;
    bool m_bTakesKeys = false;

private:
    bool Clip(const char* what, uint32_t type)
    {
        if (type == kClipboardCarryOut)
            Log(what);
        return true;
    }
};

// The log without the pointer moves the cursor updates send and the
// first-shown notices of the first frame that draws a window.
inline std::vector<std::string> WithoutMoves(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& line : log) {
        const bool move = line.size() >= 5 && line.compare(line.size() - 5, 5, " move") == 0;
        if (!move && line.find(" first shown") == std::string::npos)
            out.push_back(line);
    }
    return out;
}

} // namespace windows_test
