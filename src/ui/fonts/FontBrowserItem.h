// CFontBrowserItem: the asset browser's picture of one font, its glyph of
// 'A' drawn with the font's blit mode.
#pragma once

#include <cstdint>

#include "graphics/frames/ImageBrowserItemBridge.h"

class CFont;

class CFontBrowserItem : public CImageBrowserItemBridge {
public:
    static constexpr uint32_t kPreviewCode = 'A';

    // The font is not owned; null (the browser's "none" entry) shows nothing.
    explicit CFontBrowserItem(CFont* font);
    // The font of entry index of the tree's library, loaded when needed.
    CFontBrowserItem(CVirtualTree* tree, uint32_t index);
    ~CFontBrowserItem() override;

    // The glyph with its hot spot at position; nothing without font or glyph.
    void Draw(CFrameInterface* target, const CPoint& position) override;
    void Update(float seconds) override;
    // The glyph frame's rectangle around its hot spot; empty without one.
    void GetRect(CRect& out) override;

    CFont* GetFont() const { return m_pFont; }

private:
    CFont* m_pFont = nullptr;
};

// The font library's browser-item factory.
CImageBrowserItemBridge* MakeFontBrowserItem(CVirtualTree* tree, uint32_t index);
