// CPropertyPane: one tab page of the object editor, the column of rows of
// one category. It darkens the band of the row holding the focus, and a
// click anywhere in a row's band (beside the controls too) focuses that
// row's first control.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "ui/windows/SolidWindow.h"

class CObjectEditor;

class CPropertyPane : public CJSolidWindow {
public:
    CPropertyPane(CObjectEditor* editor, const CJString& title);

    CObjectEditor* GetObjectEditor() const { return m_pObjectEditor; }
    // The band of the row whose label is given, in content coordinates:
    // from x 2 to the pane's width less 2, from half the vertical spacing
    // above the label to half of it below.
    CRect GetRowBand(const CJWindow* label) const;

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;

private:
    CObjectEditor* m_pObjectEditor;
};
