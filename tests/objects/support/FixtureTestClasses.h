// The fixture tree of the golden-file test: one object holding every kind
// of value a text object file carries.
//
//   CFixtureTree  "Title", "Notes" (multi-line), "Count", "Enabled",
//                 "Tint" (colour with alpha), "Anchor" (point),
//                 "Stats" (a CTestRecord embedded by value),
//                 "Part" (pointer to a CTestPart, filled with a
//                 CTestSpecialPart), "Tags" (array of texts),
//                 "Levels" (array of numbers)
#pragma once

#include <cstdint>

#include "CompositeTestClasses.h"
#include "TestClasses.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CFixtureTree : public CObject {
    DECLARE_CLASS_INFO(CFixtureTree)
public:
    CJString m_Title;
    CJString m_Notes;
    int32_t m_Count = 0;
    uint8_t m_Enabled = 0;
    CColor m_Tint;
    CPoint m_Anchor {};
    CTestRecord m_Stats;
    COwnedObjectPointer<CTestPart> m_pPart;
    CPropertyArray<CJString> m_Tags;
    CPropertyArray<int32_t> m_Levels;
};
