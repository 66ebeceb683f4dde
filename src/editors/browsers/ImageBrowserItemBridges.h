// The image browser's own pictures of an item: a line of text (the "Not
// Loaded" placeholder), a frame (the folder cells) and nothing at all (a
// list without pictures, whose cells are rows of names). The libraries'
// pictures of their assets are made by their own browser-item factories.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "graphics/frames/ImageBrowserItemBridge.h"

class CFont;
class CFrame;

// The text left-justified at the position, measured as one line of the
// font's point size; drawn through the toolkit's font services.
class CTextImageBrowserItemBridge : public CImageBrowserItemBridge {
public:
    // The font is not owned; null draws and measures nothing.
    CTextImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle, const CJString& text, CFont* font);

    void Draw(CFrameInterface* target, const CPoint& position) override;
    void Update(float seconds) override;
    // {0, 0, text width, point size in pixels}.
    void GetRect(CRect& out) override;

    const CJString& GetText() const { return m_Text; }
    CFont* GetFont() const { return m_pFont; }

private:
    CJString m_Text;
    CFont* m_pFont;
};

// The frame with its hot spot at the position, through the transparent
// blit mode.
class CFrameImageBrowserItemBridge : public CImageBrowserItemBridge {
public:
    // The frame is not owned; null draws nothing and measures empty.
    CFrameImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle, CFrame* frame);

    void Draw(CFrameInterface* target, const CPoint& position) override;
    void Update(float seconds) override;
    // The frame's own rectangle around its hot spot.
    void GetRect(CRect& out) override;

    CFrame* GetFrame() const { return m_pFrame; }

private:
    CFrame* m_pFrame;
};

// Nothing to draw; 1000 wide and 0 high, so every cell is a row of its own
// with its name on one line.
class CNoImageBrowserItemBridge : public CImageBrowserItemBridge {
public:
    static constexpr int32_t kRowWidth = 1000;

    CNoImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle);

    void Draw(CFrameInterface* target, const CPoint& position) override;
    void Update(float seconds) override;
    // {0, 0, 1000, 0}.
    void GetRect(CRect& out) override;
};

// The factory of lists that name none; the browser makes no placeholders
// for its items, which have nothing to load.
CImageBrowserItemBridge* CreateNoImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle);
