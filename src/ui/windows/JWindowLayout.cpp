// Saving and loading a window's position, size, visibility and transparency
// in the toolkit's settings file.
#include <string>

#include "platform/IniFile.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr int32_t kCascadeStep = 10;
// The settings file is outside data: sizes beyond this are ignored like
// sizes below 1, and positions are held to this range, so that no
// rectangle edge can overflow.
constexpr int32_t kLargestCoordinate = 32767;

int32_t HeldCoordinate(int32_t value)
{
    return value < -kLargestCoordinate ? -kLargestCoordinate : (value > kLargestCoordinate ? kLargestCoordinate : value);
}
// A cascade never runs further than this; a tree full of windows at every
// step must not hang the load.
constexpr int32_t kMaxCascadeSteps = 1000;

} // namespace

void CJWindow::LoadLayout(const char* section, bool withSize)
{
    m_bLayoutLoaded = true;
    m_LayoutSection = section ? section : "";
    m_bLayoutWithSize = withSize;
    const std::string& file = GetToolkitSettingsFile();
    // Without a settings file the window stays as it is; it saves nothing either.
    if (file.empty())
        return;
    const std::string name = section ? section : m_Title.GetCString();
    const platform::ProfileReadScope readTogether;

    if (withSize) {
        const int32_t width = platform::GetProfileInt(file, name, "Width", GetWidth());
        const int32_t height = platform::GetProfileInt(file, name, "Height", GetHeight());
        if (width >= 1 && height >= 1 && width <= kLargestCoordinate && height <= kLargestCoordinate)
            SetSize(width, height);
    }
    int32_t x = HeldCoordinate(platform::GetProfileInt(file, name, "Position X", m_Rect.left));
    int32_t y = HeldCoordinate(platform::GetProfileInt(file, name, "Position Y", m_Rect.top));
    const bool shown = platform::GetProfileInt(file, name, "Show Window", m_bVisible ? 1 : 0) != 0;
    const bool transparent = platform::GetProfileInt(file, name, "Transparent Window", m_bTransparent ? 1 : 0) != 0;
    SetTransparent(transparent);

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (m_pParent) {
        // Positions are in the parent's content coordinates; the visible
        // rectangle is on the screen.
        const CRect& screen = m_pParent->m_ScreenRect;
        const CRect& visible = m_pParent->m_VisibleRect;
        if (screen.left + x > visible.right)
            x = visible.right - screen.left - width;
        if (screen.top + y > visible.bottom)
            y = visible.bottom - screen.top - height;
        if (width + screen.left + x < visible.left)
            x = visible.left - screen.left;
        if (height + screen.top + y < visible.top)
            y = visible.top - screen.top;
    } else {
        if (x + width < 0)
            x = 0;
        if (y + height < 0)
            y = 0;
        if (CJWindow* main = GetToolkitState().m_pMainScreenWindow) {
            if (x > main->GetWidth() - 1)
                x = main->GetWidth() - width;
            if (y > main->GetHeight() - 1)
                y = main->GetHeight() - height;
        }
    }
    if (x != m_Rect.left || y != m_Rect.top)
        SetRect({ x, y, x + width, y + height });
    if (shown != m_bVisible)
        Show(shown, true);
    if (m_pParent)
        for (int32_t step = 0; step < kMaxCascadeSteps && m_pParent->IsRectTaken(m_ScreenRect, this); ++step)
            MoveTo(m_Rect.left + kCascadeStep, m_Rect.top + kCascadeStep);
}

void CJWindow::SaveLayout(const char* section, bool withSize)
{
    const std::string& file = GetToolkitSettingsFile();
    if (file.empty())
        return;
    const std::string name = section ? section : m_Title.GetCString();
    const auto write = [&](const char* key, int32_t value) {
        platform::WriteProfileString(file, name, key, std::to_string(value));
    };
    if (withSize) {
        write("Width", GetWidth());
        write("Height", GetHeight());
    }
    write("Position X", m_Rect.left);
    write("Position Y", m_Rect.top);
    write("Show Window", m_bVisible ? 1 : 0);
    write("Transparent Window", m_bTransparent ? 1 : 0);
}
