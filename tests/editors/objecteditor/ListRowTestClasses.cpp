/*
 * Gives the test object its property table and the shared store behind it. Each list property
 * holds only a slot number and asks List for the pointer on every call, so filling or clearing a
 * slot changes what properties already registered return. Edits come back through
 * OnPropertyEdited, which keeps the names in the order they arrive.
 */
#include "editors/objecteditor/ListRowTestClasses.h"

#include "editors/objecteditor/PropertyEditNotice.h"
#include "objects/properties/ListFilter.h"
#include "objects/properties/ListProperty.h"

namespace {

class CSlotListProperty : public CListPropertyABC {
public:
    CSlotListProperty(const char* name, uint32_t offset, uint32_t size, CListRowsTestObject::Slot slot,
        uint8_t rebuild, CListFilter* filter = nullptr)
        : CListPropertyABC(name, offset, size, 1, nullptr, nullptr, rebuild)
        , m_Slot(slot)
    {
        SetFilter(filter);
    }
    CProperty* Clone() const override { return new CSlotListProperty(*this); }
    // The object passed in plays no part: two objects of this class would see the same list.
    CVirtualArray* GetList(const void*) const override { return CListRowsTestObject::List(m_Slot); }

private:
    CListRowsTestObject::Slot m_Slot;
};

// Offers every item but the first.
class CNotFirstFilter : public CListFilter {
public:
    bool AcceptsItem(const CVirtualArray&, uint32_t index) override { return index != 0; }
};

CNotFirstFilter g_notFirst;

} // namespace

CVirtualArray*& CListRowsTestObject::List(Slot slot)
{
    static CVirtualArray* s_Lists[kSlotCount] = {};
    // Returned by reference so that callers can assign through it; slot must be below kSlotCount,
    // the array's length.
    return s_Lists[slot];
}

void CListRowsTestObject::OnPropertyEdited(const CPropertyEditNotice& notice)
{
    // A notice without a category property still adds an entry, an empty name, so the size counts
    // notices.
    m_EditedProperties.push_back(notice.m_pCategoryProperty ? notice.m_pCategoryProperty->GetName() : "");
}

DEFINE_CLASS_INFO(CListRowsTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CListRowsTestObject)
classInfo.AddProperty(new CSlotListProperty("Thing", PROPERTY_FIELD(m_Thing), kThings, 0));
classInfo.AddProperty(new CSlotListProperty("Picture", PROPERTY_FIELD(m_Picture), kPictures, 0));
classInfo.AddProperty(
    new CSlotListProperty("Filtered Picture", PROPERTY_FIELD(m_FilteredPicture), kPictures, 0, &g_notFirst));
classInfo.AddProperty(new CSlotListProperty("Sound", PROPERTY_FIELD(m_Sound), kSounds, 0));
classInfo.AddProperty(new CSlotListProperty("Flat", PROPERTY_FIELD(m_Flat), kFlat, 0));
classInfo.AddProperty(new CSlotListProperty("Rebuilt Thing", PROPERTY_FIELD(m_RebuiltThing), kThings, 1));
classInfo.AddProperty(
    new CSlotListProperty("Rebuilt Picture", PROPERTY_FIELD(m_RebuiltPicture), kPictures, 1));
classInfo.AddProperty(new CSlotListProperty("Made", PROPERTY_FIELD(m_Made), kMade, 0));
END_CLASS_PROPERTIES()
