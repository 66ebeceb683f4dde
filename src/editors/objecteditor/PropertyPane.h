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

    // While the editor builds its rows the pane is nobody's child yet and
    // nothing reads its size, so it only notes how far its rows reach and
    // takes that size once at the end: growing at every row laid all the
    // rows out again each time. The rows are placed by their neighbours
    // alone, and the one pass at the end leaves each exactly as the last of
    // those passes did.
    void BeginGrowingOnce();
    void EndGrowingOnce();
    void ExpandToFitChild(CJWindow* child, int32_t margin) override;

private:
    CObjectEditor* m_pObjectEditor;
    bool m_bGrowingOnce = false;
    int32_t m_ReachedWidth = 0;
    int32_t m_ReachedHeight = 0;
};
