// CJFrameWindow: a titled, skinned window that the mouse moves (a drag on
// any free area) and, once it carries a resize grip, resizes (a drag on its
// border bands or on the grip), never below its minimum size. It may carry a
// close button "X" and, left of it, a transparency toggle "T". Its look comes
// from the theme's frame-window skin: background under the children,
// overlay over them.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "objects/reflection/PointerToBeNulled.h"
#include "ui/windows/WindowWeakPointer.h"
#include "ui/windows/SolidWindow.h"

class CFont;
class CFrameInterface;
class CFrameWindowSkin;
class CJButton;
class CJResize;
class CJToggleRadioButton;
class CSequence;

// Border edges (ORed).
constexpr uint32_t kBorderLeft = 1;
constexpr uint32_t kBorderTop = 2;
constexpr uint32_t kBorderRight = 4;
constexpr uint32_t kBorderBottom = 8;

// The transparency toggle sits this far left of the close button.
constexpr int32_t kTransparencyButtonGap = 5;
constexpr int32_t kFrameButtonSize = 13;
constexpr int32_t kFrameMinimumSize = 10;

class CJFrameWindow : public CJSolidWindow {
public:
    explicit CJFrameWindow(CJWindow* themeParent);
    CJFrameWindow(CJWindow* themeParent, const CJString& title);
    CJFrameWindow(CJWindow* themeParent, const char* title);
    ~CJFrameWindow() override;

    // Each is made once; later calls do nothing.
    void AddCloseButton();
    void AddTransparencyButton();
    // Makes the window resizable.
    void AddResizeGrip();
    // Null once the control was deleted.
    CJButton* GetCloseButton() const { return m_pCloseButton.Get(); }
    CJToggleRadioButton* GetTransparencyButton() const { return m_pTransparencyButton.Get(); }
    CJResize* GetResizeGrip() const { return m_pResizeGrip.Get(); }
    bool IsResizable() const { return m_pResizeGrip.Get() != nullptr; }

    // An index into the sequence library; 0 for none.
    void SetSkinFrameIndex(int32_t index) { m_SkinFrameIndex = index; }
    int32_t GetSkinFrameIndex() const { return m_SkinFrameIndex; }
    // The index of the name in the sequence library, which becomes the skin
    // frame index; -1, and nothing changes, when the library lacks the name.
    int32_t SetSkinFrameByName(const char* name);

    void SetMovable(bool movable) { m_bMovable = movable; }
    bool IsMovable() const { return m_bMovable; }
    // Set at construction to the window's size then, at least 10 x 10.
    void SetMinimumSize(int32_t width, int32_t height);
    int32_t GetMinimumWidth() const { return m_MinimumWidth; }
    int32_t GetMinimumHeight() const { return m_MinimumHeight; }

    // Sets the rectangle (in the parent's content coordinates). When the
    // minimum size cut the drag short, the pointer (screen pixels) is moved
    // back onto the dragged edge, and a dragged left or top edge leaves the
    // right or bottom edge where it was.
    void ResizeTo(const CRect& rect, uint32_t edges, const CPoint& pointer);

    virtual void DrawSkinBackground(CFrameInterface* frame);
    virtual void DrawSkinOverlay(CFrameInterface* frame);
    // The skin's title font; the window font unless the skin has its own.
    virtual CFont* GetTitleFont();
    // The border edges under a point of the window (0, 0 at its top left).
    virtual uint32_t HitTestBorder(const CPoint& point);

    // The cursor-table entry of a border resize: 7 horizontal, 9 vertical,
    // 11 and 13 the diagonals, one more each in the pressed form; 0 (the
    // default cursor) for no edges.
    static uint32_t GetResizeCursorIndex(uint32_t edges, bool pressed);
    // The entry this window last asked for (GetCursor or a drag).
    uint32_t GetRequestedCursorIndex() const { return m_RequestedCursorIndex; }
    // The edges of the border drag in progress; 0 for a move or no drag.
    uint32_t GetDraggedEdges() const;

    void Draw(CFrameInterface* frame) override;
    // Clears the screen window's hint first, as deleting does.
    void Close() override;
    bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    bool IsActiveWindow() const override;
    void SetRect(const CRect& rect) override;
    int32_t GetClientTop() override;
    CSequence* GetCursor(const CPoint& point) override;

    bool HasCloseButton() const override { return m_pCloseButton.Get() != nullptr; }
    int32_t GetIconSequence() const override { return m_SkinFrameIndex; }

protected:
    CFrameWindowSkin* GetSkin() const { return m_pSkin.get(); }

private:
    void Construct(bool titled);
    // The buttons and the grip back at their places after a size change.
    void PlaceFrameControls();
    void SetDraggedEdges(uint32_t edges);

    int32_t m_SkinFrameIndex = 0;
    // Cleared when the control is deleted, so that a control closed on its
    // own is never placed again.
    CWeakWindowPointer<CJButton> m_pCloseButton;
    CWeakWindowPointer<CJResize> m_pResizeGrip;
    CWeakWindowPointer<CJToggleRadioButton> m_pTransparencyButton;
    bool m_bMovable = true;
    int32_t m_MinimumWidth = kFrameMinimumSize;
    int32_t m_MinimumHeight = kFrameMinimumSize;
    uint32_t m_RequestedCursorIndex = 0;
    std::unique_ptr<CFrameWindowSkin> m_pSkin;
};
