/*
 * Defines a library item that reports its loading through static members, and a skin with one text
 * property.
 */
#include "LibraryTestClasses.h"

#include "objects/properties/StringProperty.h"

// Shared by all items and not reset here, so a test must clear it or compare differences.
uint32_t CLibraryTestItem::s_ReferencedLoads = 0;
void (*CLibraryTestItem::s_pAfterRead)(CLibraryTestItem& item) = nullptr;

DEFINE_CLASS_INFO(CLibraryTestItem, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CLibraryTestItem)
    classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
END_CLASS_PROPERTIES()

void CLibraryTestItem::AfterRead(CGenericTypedCObjectPointer* replacementHolder)
{
    // The base step runs first, so the hook sees its results.
    CObject::AfterRead(replacementHolder);
    if (s_pAfterRead)
        s_pAfterRead(*this);
}

void CLibraryTestItem::LoadReferencedItems()
{
    ++s_ReferencedLoads;
    CObject::LoadReferencedItems();
}

DEFINE_CLASS_INFO(CLibraryTestSkin, CSkinTheme, 1.0)

BEGIN_CLASS_PROPERTIES(CLibraryTestSkin)
    classInfo.AddProperty(new CJStringProperty("Colour", PROPERTY_FIELD(m_Colour), 1, "grey"));
END_CLASS_PROPERTIES()
