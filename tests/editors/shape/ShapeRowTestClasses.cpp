/*
 * Registers the properties of the shape rows' test classes, from which an object editor can build
 * its rows. The two shapes at the top are the defaults of the shape properties. They are handed
 * over by address, so they are static locals, made on first use and alive until the program ends.
 */
#include "editors/shape/ShapeRowTestClasses.h"

#include "editors/shape/ShapeTestHolder.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/PObjectProperty.h"

namespace {

const Marolvent::CShape2D& DefaultOutline()
{
    static const Marolvent::CShape2D s_Box
        = shape_test::ShapeOf("[ ] :M 10, 20 :L 110, 20 :L 110, 70 :L 10, 70 :L 10, 20");
    return s_Box;
}

const Marolvent::CShape2D& DefaultFlat()
{
    // Both points have y = 5: the shape is 100 wide and has no height.
    static const Marolvent::CShape2D s_Line = shape_test::ShapeOf("[ ] :M 0, 5 :L 100, 5");
    return s_Line;
}

} // namespace

DEFINE_ABSTRACT_CLASS_INFO(CShapeRowTestPart, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShapeRowTestPart)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CShapeRowPathPart, CShapeRowTestPart, 1.0)

BEGIN_CLASS_PROPERTIES(CShapeRowPathPart)
classInfo.AddProperty(new CShape2DProperty("Path", PROPERTY_FIELD(m_Path), 1, &DefaultFlat()));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CShapeRowDotPart, CShapeRowTestPart, 1.0)

BEGIN_CLASS_PROPERTIES(CShapeRowDotPart)
classInfo.AddProperty(new CIntProperty("Size", PROPERTY_FIELD(m_Size), 1, 3, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CShapeRowTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShapeRowTestObject)
classInfo.AddProperty(new CShape2DProperty("Outline", PROPERTY_FIELD(m_Outline), 1, &DefaultOutline()));
classInfo.AddProperty(new CShape2DProperty("Flat", PROPERTY_FIELD(m_Flat), 1, &DefaultFlat()));
// The default class is the path part, so an object reset to its defaults offers a third shape,
// "Path", beside its own two.
auto* part = new CPObjectProperty("Part", PROPERTY_FIELD(m_pPart), 0, CShapeRowTestPart::SGetClassInfo(), 1,
    CShapeRowPathPart::SGetClassInfo());
part->SetInlineMode(CPObjectProperty::kAlwaysInline);
part->SetMayBeEmpty(false);
classInfo.AddProperty(part);
END_CLASS_PROPERTIES()
