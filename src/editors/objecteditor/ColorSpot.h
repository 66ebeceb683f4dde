// CColorSpot: a 22 x 22 window filled with a colour it points at (a colour
// row's field), which runs its command on a left press: the colour row
// opens the picker through it. Without a command (a row that may not be
// edited) a press does what a press on any window does.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/windows/JWindow.h"

class CColor;
class CCommand;

class CColorSpot : public CJWindow {
public:
    static constexpr int32_t kSize = 22;

    // color is not owned and must outlive the spot; the command is owned
    // (null for none).
    CColorSpot(CJWindow* themeParent, const CColor* color, CCommand* command);
    ~CColorSpot() override;

    bool HasCommand() const { return m_pCommand != nullptr; }

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;

private:
    const CColor* m_pColor;
    std::unique_ptr<CCommand> m_pCommand;
};
