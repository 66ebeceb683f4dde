/*
 * Paints a picture it only borrows, then lets CJWindow draw the children over it; drawing and
 * dragging name CJWindow directly, so no override in the menu or frame window classes takes part.
 */
#include "ui/dialogs/PictureWindow.h"

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"

CJPictureWindow::CJPictureWindow(CJWindow* themeParent, CFrameInterface* picture, int32_t x, int32_t y)
    : CMenuWindow(themeParent, "CJPictureWindow")
    , m_pPicture(picture)
    , m_PictureX(x)
    , m_PictureY(y)
{
    if (picture)
        SetSize(picture->GetWidth(), picture->GetHeight());
    SetTitleLineGap(2);
}

void CJPictureWindow::Draw(CFrameInterface* frame)
{
    // Without a picture only the children are drawn.
    if (m_pPicture)
        frame->BlitAt(m_pPicture, m_PictureX, m_PictureY, &CBlitTrans::GetInstance());
    CJWindow::Draw(frame);
}

bool CJPictureWindow::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    return CJWindow::OnMouseDrag(point, delta, buttons, cursor);
}
