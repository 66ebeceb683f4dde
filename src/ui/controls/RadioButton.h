// Radio buttons: CJRadioButton stays checked until another member of its
// ring is checked; CJToggleRadioButton can be clicked off again, leaving the
// ring with no member checked.
#pragma once

#include "ui/controls/Button.h"

class CJRadioButton : public CJButton {
public:
    CJRadioButton(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader);
    CJRadioButton(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader);

    void Click() override;
    bool OnShortcut() override;
    void PlayClickSound() override;
};

class CJToggleRadioButton : public CJButton {
public:
    CJToggleRadioButton(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader);

    void Click() override;
    void PlayClickSound() override;
};
