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
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/FileListList.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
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
