/*
 * Both kinds of button click the same way: a sound, a flipped check state, then Activate, which so
 * runs with the new state already set.
 */
#include "ui/controls/RadioButton.h"

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"

namespace {

void PlaySwitchSound()
{
    BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("UI/Button Switch.wav"));
}

} // namespace

CJRadioButton::CJRadioButton(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader)
    : CJButton(themeSpecifier, title, groupLeader)
{
}

CJRadioButton::CJRadioButton(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
    : CJButton(themeSpecifier, title, groupLeader)
{
}

void CJRadioButton::Click()
{
    // A checked button without a ring goes on, so a lone radio button works like a check box: 1
    // becomes 0 on the next click.
    if (GetChecked() != 0 && GetNextInRing())
        return;
    PlayClickSound();
    SetChecked(GetChecked() != 0 ? 0 : 1);
    Activate();
}

bool CJRadioButton::OnShortcut()
{
    // Unlike Click, this refuses a checked button even without a ring: a shortcut can check it but
    // not clear it.
    if (GetChecked() != 0 || !IsEnabled())
        return false;
    Click();
    return true;
}

void CJRadioButton::PlayClickSound()
{
    PlaySwitchSound();
}

CJToggleRadioButton::CJToggleRadioButton(
    CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
    : CJButton(themeSpecifier, title, groupLeader)
{
}

void CJToggleRadioButton::Click()
{
    PlayClickSound();
    SetChecked(GetChecked() != 0 ? 0 : 1);
    Activate();
}

void CJToggleRadioButton::PlayClickSound()
{
    PlaySwitchSound();
}
