#include "ui/controls/list/PopUpMenu.h"

#include "ui/controls/list/ListBox.h"

CJPopUpMenu::CJPopUpMenu(CJWindow* themeSpecifier, CVirtualArray* source, uint32_t width, CListFilter* filter)
    : CJComboBox(themeSpecifier, source, width, filter)
{
    m_bMenuMode = true;
    // A menu shows its choice, not a place to type.
    GetList()->m_bSingleLineLook = false;
}

CJPopUpMenu::~CJPopUpMenu() = default;
