// CPropertyShapeEditor: the shape editor tool as the shape editor frame
// embeds it. Its shape units are its window's pixels: a shape point lies
// where the window shows it, scrolled content included.
#pragma once

#include "editors/shape/Shape2DEditorTool.h"

class CPropertyShapeEditor : public CShape2DEditorTool {
public:
    CPropertyShapeEditor();
    ~CPropertyShapeEditor() override;

    // The shape at offset (0, 0) and scale 1.
    void Draw(CFrameInterface* frame) override;
    // The point less the window's screen origin, plus its scroll offset.
    void ScreenToShape(CFPoint& out, const CPoint& screenPoint) override;
};
