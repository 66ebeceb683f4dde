// CJMessageBox: a modal frame window with a text and a row of buttons. The
// first button ("OK" unless titled otherwise) is the default and the cancel
// button and answers Enter and Escape; a button without a command closes
// the box.
#pragma once

#include <cstdint>

#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/windows/WindowWeakPointer.h"
#include "ui/windows/FrameWindow.h"

class CCommand;

class CJMessageBox : public CJFrameWindow {
public:
    // Texts wider than this are wrapped to it.
    static constexpr int32_t kMaxTextWidth = 500;

    // The box owns command. With closeAfterCommand the button runs the
    // command and then asks the box to close; without, the command alone.
    // With a host the box is added to it centred and activated there.
    CJMessageBox(CJWindow* themeParent, const char* title, const char* text, CJWindow* host = nullptr,
        const char* buttonTitle = nullptr, CCommand* command = nullptr, bool closeAfterCommand = true);

    // A further button at the end of the row; with a command it runs it and
    // then asks the box to close. The row is laid out again.
    CJButton* AddButton(const char* title, CCommand* command);

    CJButton* GetDefaultButton() const { return m_pDefaultButton; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }
    CJStatic* GetText() const { return m_pText; }

    bool OnKeyDown(uint32_t key) override;
    // Code 0 (a button without a command) closes the box.
    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    CWeakWindowPointer<CJButton> m_pDefaultButton;
    CWeakWindowPointer<CJButton> m_pCancelButton;
    bool m_bEqualWidthButtons = true;
    CWeakWindowPointer<CJStatic> m_pText;
};
