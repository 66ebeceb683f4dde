// CJPopUpMenu: a combo box over an array that opens its pop-up when its row
// is pressed anywhere, as a menu; its closed row draws no caret.
#pragma once

#include <cstdint>

#include "ui/controls/list/ComboBox.h"

class CJPopUpMenu : public CJComboBox {
public:
    CJPopUpMenu(CJWindow* themeSpecifier, CVirtualArray* source, uint32_t width, CListFilter* filter);
    ~CJPopUpMenu() override;
};
