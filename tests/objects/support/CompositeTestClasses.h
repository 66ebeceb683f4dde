// Reflected classes that hold objects: embedded, pointed to and in arrays.
//
//   CTestPart            "Label" (default "part"), "Note" (default "")
//   CTestSpecialPart     derived from CTestPart, adds "Extra" (default "x")
//   CTestAbstractPart    abstract, derived from CTestPart
//   CTestComposite       "Stats"   a CTestRecord embedded by value
//                        "Part"    pointer to a CTestPart, null by default;
//                                  claims "Label" lines (short form)
//                        "Options" pointer to a CTestPart, default class
//                                  CTestPart
//                        "Names"   array of strings "Name" (default "new")
//                        "Parts"   array of pointers "Part Item" to CTestPart
//   CTestCompositeChild  derived from CTestComposite: its cloned "Options"
//                        carries a default image instead of the class
#pragma once

#include "TestClasses.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CTestPart : public CObject {
    DECLARE_CLASS_INFO(CTestPart)
public:
    CJString m_Label;
    CJString m_Note;
};

class CTestSpecialPart : public CTestPart {
    DECLARE_CLASS_INFO(CTestSpecialPart)
public:
    CJString m_Extra;
};

class CTestAbstractPart : public CTestPart {
    DECLARE_CLASS_INFO(CTestAbstractPart)
};

class CTestComposite : public CObject {
    DECLARE_CLASS_INFO(CTestComposite)
public:
    CTestRecord m_Stats;
    COwnedObjectPointer<CTestPart> m_pPart;
    COwnedObjectPointer<CTestPart> m_pOptions;
    CPropertyArray<CJString> m_Names;
    CPropertyArray<COwnedObjectPointer<CTestPart>> m_Parts;
};

class CTestCompositeChild : public CTestComposite {
    DECLARE_CLASS_INFO(CTestCompositeChild)
};
