// CFrameOverlayBrowserItem: the image browser's picture of a screen layout
// (an overlay option file): the layout's background frame with every
// overlay of the file drawn over it in editing mode, so the guides show and
// nothing animates. It is built anew three times a second, so edits to the
// file show while it is browsed.
//
// The background is the file's "Preview/Frame To Preview On"; when that is
// frame 0, the frame named as the file (by full name, else by file name),
// else frame 0. With an empty frame library, or a file that does not load,
// the picture is empty and draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/frames/ImageBrowserItemBridge.h"

class CFrame;

class CFrameOverlayBrowserItem : public CImageBrowserItemBridge {
public:
    // Seconds between two builds of the picture.
    static constexpr float kRebuildPeriod = 0.33333f;

    // handle is the file's index in the overlay option library.
    CFrameOverlayBrowserItem(CVirtualTree* tree, uint32_t handle);
    ~CFrameOverlayBrowserItem() override;

    // The picture's top-left corner at position, through "Normal".
    void Draw(CFrameInterface* target, const CPoint& position) override;
    // A due build, at most one however long the frame was; the countdown
    // then starts again from the full period.
    void Update(float seconds) override;
    // The picture's rectangle from (0, 0); empty for an empty picture.
    void GetRect(CRect& out) override;

    void BuildPreview();
    CFrame* GetPreview() const { return m_pPreview.get(); }
    float GetCountdown() const { return m_Countdown; }
    uint32_t GetBuildCount() const { return m_BuildCount; }
    // The frame library's index of the background, or -1 when there is none.
    int32_t GetBackgroundIndex() const { return m_BackgroundIndex; }

private:
    std::unique_ptr<CFrame> m_pPreview;
    float m_Countdown = kRebuildPeriod;
    uint32_t m_BuildCount = 0;
    int32_t m_BackgroundIndex = -1;
};

// The overlay option library's browser-item factory.
CImageBrowserItemBridge* CreateFrameOverlayBrowserItem(CVirtualTree* tree, uint32_t handle);
