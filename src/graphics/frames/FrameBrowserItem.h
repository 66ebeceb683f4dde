// CFrameBrowserItem: the asset browser's picture of one frame, drawn with
// the frame's own blit mode.
#pragma once

#include <cstdint>

#include "graphics/frames/ImageBrowserItemBridge.h"

class CFrame;

class CFrameBrowserItem : public CImageBrowserItemBridge {
public:
    // The frame is not owned; null shows nothing.
    explicit CFrameBrowserItem(CFrame* frame);
    // The frame of entry index of the tree's library, loaded when needed.
    CFrameBrowserItem(CVirtualTree* tree, uint32_t index);
    ~CFrameBrowserItem() override;

    // A stand-alone frame draws through its "Blit Type", any other frame
    // through "Transparent Mask".
    void Draw(CFrameInterface* target, const CPoint& position) override;
    void Update(float seconds) override;
    // The frame's rectangle; empty without a frame.
    void GetRect(CRect& out) override;

    CFrame* GetFrame() const { return m_pFrame; }

private:
    CFrame* m_pFrame = nullptr;
};

// The frame library's browser-item factory.
CImageBrowserItemBridge* MakeFrameBrowserItem(CVirtualTree* tree, uint32_t index);
