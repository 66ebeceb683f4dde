// CWindowedBrowsableImage: a small window that shows one picture of the
// image browser (an item bridge) outside the browser, as the asset preview
// editors do. It takes the picture's size and puts the picture's origin
// where the whole picture fits; a bridge that cannot tell its right or
// bottom edge (at -9999 or below) gets a 300 x 300 window with its origin
// in the middle. Presses go to the bridge first; a left press it does not
// take is told to the parent (code 0).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "ui/windows/JWindow.h"

class CImageBrowserItemBridge;

class CWindowedBrowsableImage : public CJWindow {
public:
    static constexpr const char* kTitle = "~CWindowedBrowsableImage";
    // An edge at or below this is unknown.
    static constexpr int32_t kUnknownEdge = -9999;
    static constexpr int32_t kFallbackSize = 300;

    // Colour 0 starts transparent: no background is filled.
    explicit CWindowedBrowsableImage(CJWindow* themeParent);
    ~CWindowedBrowsableImage() override;

    // Takes the bridge (null for none); the previous one is deleted.
    void SetItem(CImageBrowserItemBridge* item);
    CImageBrowserItemBridge* GetItem() const { return m_pItem.get(); }
    const CRect& GetItemRect() const { return m_ItemRect; }
    const CPoint& GetOrigin() const { return m_Origin; }
    // Where the bridge's origin lies in the window: the origin moved so the
    // picture is centred in the window (each axis while its flag is on).
    CPoint GetItemPosition() const;

    void SetCentring(bool horizontally, bool vertically)
    {
        m_bCentreHorizontally = horizontally;
        m_bCentreVertically = vertically;
    }
    void SetNotifyOnClick(bool notify) { m_bNotifyOnClick = notify; }

    // --- CJWindow ---------------------------------------------------------------------------
    // The bridge's animation; the window has no children to tick.
    void Update(float seconds) override;
    // Colour 0 (when not transparent), then the picture; no title, no children.
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;

private:
    std::unique_ptr<CImageBrowserItemBridge> m_pItem;
    CRect m_ItemRect;
    CPoint m_Origin;
    bool m_bCentreHorizontally = true;
    bool m_bCentreVertically = true;
    bool m_bNotifyOnClick = true;
};
