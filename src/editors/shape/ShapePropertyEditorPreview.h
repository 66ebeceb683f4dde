// CShapePropertyEditorPreview: the small picture of a shape member on its
// row of the object editor: 22 pixels high, as wide as the shape's
// proportions ask (at most 200 pixels: a nearly flat shape would ask for
// millions), the outline scaled to fit and centred. A shape without height
// gets no width and draws nothing. It shows the member as it is now, so an
// open shape editor's changes appear at once.
#pragma once

#include <cstdint>

#include "ui/windows/JWindow.h"

namespace Marolvent {
class CShape2D;
}
class CShape2DProperty;

class CShapePropertyEditorPreview : public CJWindow {
public:
    static constexpr int32_t kHeight = 22;
    static constexpr int32_t kMaximumWidth = 200;

    // Where the outline goes in a preview of a width: the renderer's scale
    // and position. m_bDrawn is false for a shape without height.
    struct Placement {
        bool m_bDrawn = false;
        float m_Scale = 0.0f;
        float m_X = 0.0f;
        float m_Y = 0.0f;
    };

    // The member is not owned and must outlive the preview.
    CShapePropertyEditorPreview(CJWindow* themeParent, CShape2DProperty* property, void* editedObject);
    ~CShapePropertyEditorPreview() override;

    static int32_t WidthFor(const Marolvent::CShape2D& shape);
    static Placement PlaceShape(const Marolvent::CShape2D& shape, int32_t previewWidth);

    const Marolvent::CShape2D& GetShape() const;
    int32_t GetPreviewWidth() const { return m_PreviewWidth; }

    void Draw(CFrameInterface* frame) override;

private:
    CShape2DProperty* m_pProperty;
    void* m_pEditedObject;
    int32_t m_PreviewWidth;
};
