// Reflected classes that the object-file fuzz targets read into: every kind
// of property the object model has, embedded and pointed-to objects, a
// derived class, a class that nests itself, and arrays of values, texts and
// objects. Defines the classes as well, so exactly one file of each fuzz
// program includes it.
//
//   CFuzzLeaf         "Label", "Count", "Flags", "On", "Tint", "Spot"
//   CFuzzSpecialLeaf  derived from CFuzzLeaf, adds "Extra"
//   CFuzzNode         "Name" (multi-line), "Embedded" (a CFuzzLeaf by
//                     value), "Leaf" (pointer to a CFuzzLeaf), "Child"
//                     (pointer to a CFuzzNode), "Numbers", "Texts",
//                     "Leaves" (arrays), "Outline" (a vector shape, kept
//                     in text files only)
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ObjectProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArray.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CFuzzLeaf : public CObject {
    DECLARE_CLASS_INFO(CFuzzLeaf)
public:
    CJString m_Label;
    int32_t m_Count = 0;
    uint32_t m_Flags = 0;
    uint8_t m_On = 0;
    CColor m_Tint;
    CPoint m_Spot {};
};

class CFuzzSpecialLeaf : public CFuzzLeaf {
    DECLARE_CLASS_INFO(CFuzzSpecialLeaf)
public:
    CJString m_Extra;
};

class CFuzzNode : public CObject {
    DECLARE_CLASS_INFO(CFuzzNode)
public:
    CJString m_Name;
    CFuzzLeaf m_Embedded;
    COwnedObjectPointer<CFuzzLeaf> m_pLeaf;
    COwnedObjectPointer<CFuzzNode> m_pChild;
    CPropertyArray<int32_t> m_Numbers;
    CPropertyArray<CJString> m_Texts;
    CPropertyArray<COwnedObjectPointer<CFuzzLeaf>> m_Leaves;
    Marolvent::CShape2D m_Outline { 1, 10 };
};

DEFINE_CLASS_INFO(CFuzzLeaf, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFuzzLeaf)
    classInfo.AddProperty(new CJStringProperty("Label", PROPERTY_FIELD(m_Label), 1, "leaf"));
    classInfo.AddProperty(new CIntProperty("Count", PROPERTY_FIELD(m_Count), 1, 3, nullptr, -100, 100));
    classInfo.AddProperty(new CUintProperty("Flags", PROPERTY_FIELD(m_Flags), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CBoolProperty("On", PROPERTY_FIELD(m_On), 1, 1, nullptr));
    classInfo.AddProperty(new CColorProperty("Tint", PROPERTY_FIELD(m_Tint), 1, 10, 20, 30, 128));
    classInfo.AddProperty(new CPointProperty("Spot", PROPERTY_FIELD(m_Spot), 1, 4, -4));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CFuzzSpecialLeaf, CFuzzLeaf, 1.0)

BEGIN_CLASS_PROPERTIES(CFuzzSpecialLeaf)
    classInfo.AddProperty(new CJStringProperty("Extra", PROPERTY_FIELD(m_Extra), 1, "x"));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CFuzzNode, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFuzzNode)
    classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, "node", nullptr, 4));
    classInfo.AddProperty(new CObjectProperty("Embedded", PROPERTY_FIELD(m_Embedded), 0, 1));
    classInfo.AddProperty(new CPObjectProperty("Leaf", PROPERTY_FIELD(m_pLeaf), 0, CFuzzLeaf::SGetClassInfo(), 1));
    classInfo.AddProperty(new CPObjectProperty("Child", PROPERTY_FIELD(m_pChild), 0, CFuzzNode::SGetClassInfo(), 1));
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Numbers", PROPERTY_ARRAY_FIELD(m_Numbers), true,
        new CIntProperty("Number", 0, sizeof(int32_t), 1, 7, nullptr, 0, 0), 1));
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Texts", PROPERTY_ARRAY_FIELD(m_Texts), true, new CJStringProperty("Text", 0, sizeof(CJString), 1, "t"), 1));
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Leaves", PROPERTY_ARRAY_FIELD(m_Leaves), true,
        new CPObjectProperty("Leaf Item", 0, sizeof(COwnedObjectPointer<CFuzzLeaf>), 0, CFuzzLeaf::SGetClassInfo(), 1),
        1));
    classInfo.AddProperty(new CShape2DProperty("Outline", PROPERTY_FIELD(m_Outline), 1, nullptr));
END_CLASS_PROPERTIES()
