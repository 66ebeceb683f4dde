// Shared by the window tests: a font with fixed metrics (so layouts do not
// depend on a TrueType face), a fixture that resets the toolkit, and a window
// that records what reached it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/SystemCursor.h"
#include "ui/input/MouseState.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace windows_test {

class ProbeWindow;

// A stand-in font: its CFont pointer is the address of one of these.
struct FixedFont {
    int32_t m_LineHeight;
    int32_t m_Advance;
};

inline FixedFont* Fixed(CFont* font)
{
    return reinterpret_cast<FixedFont*>(font);
}

inline CFont* AsFont(FixedFont& font)
{
    return reinterpret_cast<CFont*>(&font);
}

// Glyphs are solid blocks one pixel narrower than the advance, as tall as
// the line, faded like real glyphs by the transparent-mask opacity.
inline const ToolkitFontServices kFixedFontServices = {
    [](CFont* font) { return Fixed(font)->m_LineHeight; },
    [](CFont* font) { return Fixed(font)->m_LineHeight; },
    [](CFont* font, const CJString& text, int32_t count) {
        int32_t width = 0;
        const int32_t length = int32_t(text.GetLength());
        for (int32_t i = 0; i < length && (count < 0 || i < count); ++i)
            width += text.GetAtChecked(uint32_t(i)) >= 20 ? Fixed(font)->m_Advance : 0;
        return width;
    },
    [](CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text) {
        const FixedFont& fixed = *Fixed(font);
        const CColor ink(240, 240, 240, CBlitTrans::GetInstance().GetOpacityIndex());
        for (uint32_t i = 0; i < text.GetLength(); ++i, x += fixed.m_Advance)
            if (text.GetAtChecked(i) > 32)
                target->FillRectangle(x, y + 2, x + fixed.m_Advance - 1, y + fixed.m_LineHeight - 1, ink);
    },
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetToolkitState();
        SetToolkitFontServices(&kFixedFontServices);
        SetDefaultFont(AsFont(m_Font));
        platform::SetCursorBackend(nullptr);
        platform::GetRecordingCursorBackend().Clear();
        GetMouseState()->SetPosition(0, 0);
        platform::GetRecordingCursorBackend().Clear();
    }
    void TearDown() override
    {
        ResetToolkitState();
        SetToolkitFontServices(nullptr);
    }

    // Outlives windows deleted in TearDown.
    std::vector<std::string> m_Log;
    // Line height 10: one dialog unit is 2 pixels, margins and spacings 8.
    FixedFont m_Font { 10, 6 };
};

// A window that logs the calls that reached it and can be told how to answer.
class ProbeWindow : public CJWindow {
public:
    ProbeWindow(std::vector<std::string>* log, const char* name)
        : CJWindow(nullptr, name)
        , m_pLog(log)
        , m_Name(name)
    {
    }
    ~ProbeWindow() override
    {
        if (m_pLog)
            m_pLog->push_back(m_Name + " deleted");
    }

    bool OnMouseDown(uint32_t button, const CPoint& point) override
    {
        Log("down");
        if (m_OnDown)
            return m_OnDown();
        // Read before the base dispatch: a handler below may delete this window.
        const bool takes = m_bTakesPresses;
        return CJWindow::OnMouseDown(button, point) || takes;
    }
    bool OnMouseUp(uint32_t button, const CPoint& point) override
    {
        Log("up");
        if (m_OnUp)
            return m_OnUp();
        return CJWindow::OnMouseUp(button, point);
    }
    bool OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor) override
    {
        Log("move");
        return CJWindow::OnMouseMove(point, delta, cursor);
    }
    bool OnMouseDrag(const CPoint& point, const CPoint&, uint32_t buttons, CSequence**) override
    {
        if (!m_bCaptures)
            return false;
        m_Drags.push_back(point);
        m_DragButtons = buttons;
        return true;
    }
    void OnMouseCaptureCancelled(uint32_t) override { Log("capture cancelled"); }
    bool OnKeyDown(uint32_t key) override
    {
        Log("key");
        return CJWindow::OnKeyDown(key);
    }
    bool OnShortcut() override
    {
        Log("shortcut");
        return true;
    }
    void SetActive(bool active) override
    {
        if (active && !HasFocus())
            Log("activated");
        CJWindow::SetActive(active);
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (code == kCommandFirstShown)
            Log("first shown");
        CJWindow::OnCommand(sender, code);
    }

    void Log(const char* what)
    {
        if (m_pLog)
            m_pLog->push_back(m_Name + " " + what);
    }

    std::vector<std::string>* m_pLog;
    std::string m_Name;
    std::function<bool()> m_OnDown;
    std::function<bool()> m_OnUp;
    bool m_bTakesPresses = false;
    bool m_bCaptures = false;
    std::vector<CPoint> m_Drags;
    uint32_t m_DragButtons = 0;
};

inline CRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return { left, top, right, bottom };
}

inline std::string RectText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

} // namespace windows_test
