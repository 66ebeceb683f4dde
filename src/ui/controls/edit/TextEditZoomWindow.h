// CTextEditZoomWindow: the modal "Text Editor" an edit box opens for long
// texts: a 600-pixel, 25-line multi-line copy of the edit and a "DONE"
// button (also Escape) that writes the text back through the served edit's
// validation and closes the window.
#pragma once

#include "ui/windows/FrameWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CJButton;
class CJEdit;

class CTextEditZoomWindow : public CJFrameWindow {
public:
    static constexpr int32_t kEditorWidth = 600;
    static constexpr int32_t kEditorLines = 25;

    // The served edit is also the theme specifier.
    explicit CTextEditZoomWindow(CJEdit* servedEdit);

    // Writes the editor's text back to the served edit and closes.
    void Done();

    CJEdit* GetEditor() const { return m_pEditor; }
    CJButton* GetDoneButton() const { return m_pDoneButton; }
    // Null once the served edit is gone.
    CJEdit* GetServedEdit() const;

private:
    // Held weakly: the window must not write into an edit deleted meanwhile.
    CJWindowWeakPointer m_ServedEdit;
    CJEdit* m_pEditor = nullptr;
    CJButton* m_pDoneButton = nullptr;
};
