// Reflected classes for the editors' tests, with a row of every kind the
// object editor shows so far.
//
//   CEditorTestObject, declared 1.0 (rows in this order):
//     General:
//       "Count"     int    range 0..10, default 3
//       "Speed"     float  range 0..100, default 1, spin step 0
//       "Big"       uint   no range declared (0..4294967295)
//       "Serial"    64-bit no range
//       "Layer"     long   range -5..5
//       "Limit"     uint   range 2..100, default 0 = "Unlimited", 1 = "Auto"; no units
//       "Width"     float  units "Pixels", range 0..1000, default 10, -1 = "Auto"
//       "Visible"   bool   default 1
//       "Stubborn"  bool   its setter refuses true
//       "Shadow", "Glow"   bits 1 and 4 of one word
//       "Hidden"    int    level 0: no row
//       "Locked"    int    level 3: a disabled row
//       kLongPropertyName  int, a name of 60 characters
//     Physics: "Physics/x" and "physics/y", floats
//   Dynamic properties: "Editor Test Bonus" (int, offered), "Editor Test
//   Tag" (int, attached by the program only).
//
//   CEditorTestTallObject: "Short" (int) on General, 40 ints "Row 01".."Row
//   40" on "Rows", a page taller than any screen allows.
//
//   CEditorTestList: a library of CEditorTestObject files "*.EDITEST" that
//   leaves the registry of object-file lists when it dies.
//
//   Shapes for object-pointer rows, in this registry order (category "Test
//   Shapes", an "Area" int on all, default 5):
//     CTestShapeBase         abstract; the required class
//     CRoundTestShapeBase    abstract; the narrower class
//     CSquareTestShape       "Side" int
//     CEllipseTestShape      "Radius" int, help "An oval."
//     CHiddenTestShape       round, not offered in class choosers
//     CCircleTestShape       "Radius" int; inline when m_bInline is set
//
//   CEditorTestRowsObject, a row of each further kind (General):
//     "Name"        string
//     "Notes"       string, 2 lines
//     "Way Points"  array of "Way Point" points
//     "Shape"       object pointer: CTestShapeBase, narrower
//                   CRoundTestShapeBase, never inline
//     "Tint"        colour with alpha, default 10,20,30,40
//     "Shade"       colour without alpha, default 1,2,3
//     "Position"    point, its setter records each call, default 300,300
//     "Offset"      float point, default 0.5,2
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/FileListList.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CProperty;

constexpr const char* kLongPropertyName = "A Very Long Property Name That Runs To Sixty Characters Wide";

class CEditorTestObject : public CObject {
    DECLARE_CLASS_INFO(CEditorTestObject)
public:
    // Records the name of each notice's property.
    void OnPropertyEdited(const CPropertyEditNotice& notice) override;
    void OnObjectEditorClosed() override { ++m_ClosedCount; }

    int32_t m_Count = 0;
    float m_Speed = 0.0f;
    uint32_t m_Big = 0;
    int64_t m_Serial = 0;
    int32_t m_Layer = 0;
    uint32_t m_Limit = 0;
    float m_Width = 0.0f;
    bool m_bVisible = false;
    bool m_bStubborn = false;
    uint32_t m_Flags = 0;
    int32_t m_Hidden = 0;
    int32_t m_Locked = 0;
    int32_t m_LongNamed = 0;
    float m_X = 0.0f;
    float m_Y = 0.0f;

    // Not properties.
    std::vector<std::string> m_EditedProperties;
    uint32_t m_ClosedCount = 0;

    static constexpr uint32_t kShadowBit = 1;
    static constexpr uint32_t kGlowBit = 4;
    // The two dynamic properties.
    static CProperty& GetBonusProperty();
    static CProperty& GetTagProperty();
};

class CEditorTestTallObject : public CObject {
    DECLARE_CLASS_INFO(CEditorTestTallObject)
public:
    static constexpr uint32_t kRowCount = 40;
    int32_t m_Short = 0;
    int32_t m_Rows[kRowCount] = {};
};

class CEditorTestList : public CObjectArrayTemplate<CEditorTestObject> {
public:
    CEditorTestList()
        : CObjectArrayTemplate<CEditorTestObject>({ "EDITEST", "", false })
    {
    }
    ~CEditorTestList() override { CFileListList::ForgetInGlobal(this); }
};

class CTestShapeBase : public CObject {
    DECLARE_CLASS_INFO(CTestShapeBase)
public:
    int32_t m_Area = 0;
};

class CRoundTestShapeBase : public CTestShapeBase {
    DECLARE_CLASS_INFO(CRoundTestShapeBase)
};

class CSquareTestShape : public CTestShapeBase {
    DECLARE_CLASS_INFO(CSquareTestShape)
public:
    int32_t m_Side = 0;
};

class CEllipseTestShape : public CRoundTestShapeBase {
    DECLARE_CLASS_INFO(CEllipseTestShape)
public:
    int32_t m_Radius = 0;
};

class CHiddenTestShape : public CRoundTestShapeBase {
    DECLARE_CLASS_INFO(CHiddenTestShape)
};

class CCircleTestShape : public CRoundTestShapeBase {
    DECLARE_CLASS_INFO(CCircleTestShape)
public:
    bool IsEditedInline(const void*) const override { return m_bInline; }
    int32_t m_Radius = 0;
    // Not a property.
    bool m_bInline = false;
};

class CEditorTestRowsObject : public CObject {
    DECLARE_CLASS_INFO(CEditorTestRowsObject)
public:
    // Records the name of each notice's property.
    void OnPropertyEdited(const CPropertyEditNotice& notice) override;

    CJString m_Name;
    CJString m_Notes;
    CPropertyArray<CPoint> m_WayPoints;
    COwnedObjectPointer<CTestShapeBase> m_pShape;
    CColor m_Tint;
    CColor m_Shade;
    CPoint m_Position;
    CFPoint m_Offset;

    // Not properties.
    std::vector<std::string> m_EditedProperties;
    std::vector<CPoint> m_PositionsSet;
};
