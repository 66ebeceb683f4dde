// CSkinThemeBrowserItem: the image browser's picture of a skin theme, a
// small live window in the theme ("Window", holding "Button", "Check Box",
// "Static Text" and "Text Edit"). It is built anew from the theme four times
// a second, so changes to the theme show while it is browsed, and drawn as
// if it stood at the screen's top-left corner, with a margin of 50 pixels
// around it for what the theme draws outside its windows.
//
// The window belongs to no window tree: it is drawn with the main screen
// window lent as its parent (CLentParentScope), so the screen's own list of
// children never changes while the screen may be walking it, and it never
// takes the focus or any input.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/frames/ImageBrowserItemBridge.h"

class CJFrameWindow;

class CSkinThemeBrowserItem : public CImageBrowserItemBridge {
public:
    // Seconds between two builds of the window.
    static constexpr float kRebuildPeriod = 0.25f;
    // Pixels around the window in the picture's rectangle.
    static constexpr int32_t kMargin = 50;

    // handle is the theme's index in the skin-theme list.
    CSkinThemeBrowserItem(CVirtualTree* tree, uint32_t handle);
    ~CSkinThemeBrowserItem() override;

    // The window with its top-left corner at position.
    void Draw(CFrameInterface* target, const CPoint& position) override;
    // A due build (once, however long the frame was), then the window's tick.
    void Update(float seconds) override;
    // The window's rectangle grown by the margin on every side.
    void GetRect(CRect& out) override;

    // Builds the window from the theme now and starts the countdown again.
    void BuildPreview();
    CJFrameWindow* GetPreviewWindow() const { return m_pWindow.get(); }
    float GetCountdown() const { return m_Countdown; }
    uint32_t GetBuildCount() const { return m_BuildCount; }

private:
    uint32_t m_ThemeId = 0;
    std::unique_ptr<CJFrameWindow> m_pWindow;
    float m_Countdown = 0.0f;
    uint32_t m_BuildCount = 0;
};

// The skin-theme list's browser-item factory.
CImageBrowserItemBridge* CreateSkinThemeBrowserItem(CVirtualTree* tree, uint32_t handle);
