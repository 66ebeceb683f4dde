/*
 * Gives the shape classes their reflection data: the abstract base carries Sides, the circle adds
 * nothing to it, and the square adds Corner, whose property default of 4 differs from the member's
 * initial 0.
 */
#include "editors/browsers/BrowserTestClasses.h"

#include "objects/properties/NumericProperties.h"

DEFINE_ABSTRACT_CLASS_INFO(CBrowserTestShape, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBrowserTestShape)
classInfo.AddProperty(new CIntProperty("Sides", PROPERTY_FIELD(m_Sides), 1, 0, nullptr, 0, 100));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CBrowserTestCircle, CBrowserTestShape, 1.0)

BEGIN_CLASS_PROPERTIES(CBrowserTestCircle)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CBrowserTestSquare, CBrowserTestShape, 1.0)

BEGIN_CLASS_PROPERTIES(CBrowserTestSquare)
classInfo.AddProperty(new CIntProperty("Corner", PROPERTY_FIELD(m_Corner), 1, 4, nullptr, 0, 100));
END_CLASS_PROPERTIES()
