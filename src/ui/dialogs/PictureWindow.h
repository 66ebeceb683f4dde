// CJPictureWindow: a menu window that shows a picture behind its children
// instead of a skin, and stays where it is put.
#pragma once

#include <cstdint>

#include "ui/dialogs/MenuWindow.h"

class CFrameInterface;

class CJPictureWindow : public CMenuWindow {
public:
    // The picture is not owned; with one, the window takes its size.
    CJPictureWindow(CJWindow* themeParent, CFrameInterface* picture, int32_t x, int32_t y);

    CFrameInterface* GetPicture() const { return m_pPicture; }
    int32_t GetPictureX() const { return m_PictureX; }
    int32_t GetPictureY() const { return m_PictureY; }

    // The picture through the transparent-mask blit, then the children.
    void Draw(CFrameInterface* frame) override;
    // Neither moves nor resizes the window.
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;

private:
    CFrameInterface* m_pPicture;
    int32_t m_PictureX;
    int32_t m_PictureY;
};
