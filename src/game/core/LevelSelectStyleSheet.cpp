/*
 * Registers the style sheet's one property with reflection and supplies the default path that the
 * property and the constructor share.
 */
#include "game/core/LevelSelectStyleSheet.h"

#include "graphics/shapes/Shape2DProperty.h"

DEFINE_CLASS_INFO(CLevelSelectStyleSheet, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CLevelSelectStyleSheet)
    classInfo.AddProperty(new CShape2DProperty("Progress Path", PROPERTY_FIELD(m_ProgressPath), 1,
        &CLevelSelectStyleSheet::GetDefaultProgressPath()));
END_CLASS_PROPERTIES()

CLevelSelectStyleSheet::CLevelSelectStyleSheet()
    : m_ProgressPath(GetDefaultProgressPath())
{
}

const Marolvent::CShape2D& CLevelSelectStyleSheet::GetDefaultProgressPath()
{
    // Local to the function, so it is built on the first call, even if that comes from class
    // registration.
    static const Marolvent::CShape2D path = [] {
        Marolvent::CShape2D line;
        line.MoveTo(50.0f, 50.0f);
        line.LineTo(150.0f, 150.0f);
        return line;
    }();
    return path;
}
