// CJCreditsControl: the toolkit control that shows scrolling credits
// (CCreditsText) read from a file with the control's font; 320 by 200 dialog
// units, optionally framed by a bevel over a filled background.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/windows/JWindow.h"

class CCreditsText;

class CJCreditsControl : public CJWindow {
public:
    static constexpr int32_t kWidthUnits = 320;
    static constexpr int32_t kHeightUnits = 200;
    // Inset of the scrolling area inside the control.
    static constexpr int32_t kInset = 2;

    // parent gives the theme; the caller adds the control where it goes.
    CJCreditsControl(CJWindow* parent, bool framed, const char* fileName);
    ~CJCreditsControl() override;

    // Framed: a bevel over the whole control, and the window's background
    // colour under the text. The credits draw into the client area 2 pixels
    // in, clipped to it.
    void Draw(CFrameInterface* frame) override;

    CCreditsText& GetText() const { return *m_pText; }
    bool IsFramed() const { return m_bFramed != 0; }

private:
    std::unique_ptr<CCreditsText> m_pText;
    uint8_t m_bFramed;
};
