// Reflected classes for the library and object-hook tests, and a library
// whose file types are chosen by each test.
//
//   CLibraryTestItem  "Name" string; counts its LoadReferencedItems and runs
//                     an optional hook after each read
//   CLibraryTestSkin  a concrete skin theme
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "objects/libraries/SkinTheme.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CLibraryTestItem : public CObject {
    DECLARE_CLASS_INFO(CLibraryTestItem)
public:
    void AfterRead(CGenericTypedCObjectPointer* replacementHolder) override;
    void LoadReferencedItems() override;

    CJString m_Name; // "Name", level 1, default ""

    static uint32_t s_ReferencedLoads;
    // Called at the end of every read; null for none.
    static void (*s_pAfterRead)(CLibraryTestItem& item);
};

class CLibraryTestSkin : public CSkinTheme {
    DECLARE_CLASS_INFO(CLibraryTestSkin)
public:
    CJString m_Colour; // "Colour", level 1, default "grey"
};

// File types "LIBITEM" and cache kind "property" unless the test says
// otherwise.
class CLibraryTestList : public CObjectArrayTemplate<CLibraryTestItem> {
public:
    explicit CLibraryTestList(const CObjectFileKind& kind = { "LIBITEM", "property", false })
        : CObjectArrayTemplate<CLibraryTestItem>(kind)
    {
    }
};
