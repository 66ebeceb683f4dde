/*
 * Paints a square in a colour read through a pointer at each drawing, so a changed field shows at
 * the next one, and turns a left press into a command.
 */
#include "editors/objecteditor/ColorSpot.h"

#include "foundation/math/Color.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/messages/Command.h"

namespace {

constexpr uint32_t kLeftButton = 0;

} // namespace

CColorSpot::CColorSpot(CJWindow* themeParent, const CColor* color, CCommand* command)
    : CJWindow(themeParent, "Color Spot")
    , m_pColor(color)
    , m_pCommand(command)
{
    SetSize(kSize, kSize);
}

// Defined here, where CCommand is a complete type.
CColorSpot::~CColorSpot() = default;

void CColorSpot::Draw(CFrameInterface* frame)
{
    if (m_pColor)
        frame->FillRectangle(0, 0, GetWidth(), GetHeight(), *m_pColor);
}

bool CColorSpot::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (button == kLeftButton && m_pCommand) {
        m_pCommand->Execute();
        return true;
    }
    return CJWindow::OnMouseDown(button, point);
}
