// CMenuWindow: the frame window of menu screens and keyboard-driven dialogs.
// Arrow keys move the focus, Enter presses the focused control or else the
// default button, Escape presses the cancel button. Menus chain: a sub-menu
// takes its predecessor's place on screen and holds it, hidden and out of
// the tree, until the sub-menu closes and puts it back where it stood.
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "ui/controls/Button.h"
#include "ui/windows/WindowWeakPointer.h"
#include "ui/windows/FrameWindow.h"

class CMenuWindow : public CJFrameWindow {
public:
    // Key 250 presses the default button as Enter would.
    static constexpr uint32_t kKeyPressDefault = 250;

    // Not movable, no previous menu, no default or cancel button.
    CMenuWindow(CJWindow* themeParent, const CJString& title);
    CMenuWindow(CJWindow* themeParent, const char* title);
    // Brings the previous menu back on top of this menu's parent at its
    // saved rectangle; without a parent the previous menu is deleted.
    ~CMenuWindow() override;

    // Deletes a previous menu already held, then holds menu hidden and
    // remembers its rectangle.
    void SetPreviousMenu(CMenuWindow* menu);
    CMenuWindow* GetPreviousMenu() const { return m_pPreviousMenu; }
    const CRect& GetPreviousMenuRect() const { return m_PreviousMenuRect; }
    // next takes this menu's place (centred, or at its own rectangle) and
    // holds this menu until next closes. This menu must have a parent.
    void OpenSubMenu(CMenuWindow* next, bool centred);
    // next takes this menu's place and its previous menu; this menu closes
    // (deferred while a dispatch runs), so the caller returns at once.
    void ReplaceWithMenu(CMenuWindow* next, bool centred);
    // Deletes the whole chain of previous menus.
    void DiscardPreviousMenus() override;

    void SetDefaultButton(CJButton* button) { m_pDefaultButton = button; }
    CJButton* GetDefaultButton() const { return m_pDefaultButton; }
    void SetCancelButton(CJButton* button) { m_pCancelButton = button; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }
    // The default button's shortcut; false without one.
    bool PressDefaultButton();

    bool OnKeyDown(uint32_t key) override;
    bool IsMenuWindow() const override { return true; }
    // A menu closed while a dispatch runs is unlinked at once and deleted
    // later, without a parent: the previous menu is put back here.
    void Close() override;

private:
    void FitTitleInsideBorders();
    void RestorePreviousMenu();

    CMenuWindow* m_pPreviousMenu = nullptr;
    CWeakWindowPointer<CJButton> m_pDefaultButton;
    CWeakWindowPointer<CJButton> m_pCancelButton;
    CRect m_PreviousMenuRect {};
};
