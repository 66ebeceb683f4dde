// A reflected class of list rows for the list row's tests. Its properties
// are made once, before any test's lists exist, so each reads its list
// through a slot the test fills (null: the row has no controls):
//
//   CListRowsTestObject (rows in this order, all on General):
//     "Thing"            slot Things           rebuild off
//     "Picture"          slot Pictures         rebuild off
//     "Filtered Picture" slot Pictures         every item but the first offered
//     "Sound"            slot Sounds           rebuild off
//     "Flat"             slot Flat             rebuild off
//     "Rebuilt Thing"    slot Things           rebuild on
//     "Rebuilt Picture"  slot Pictures         rebuild on
//     "Made"             slot Made             rebuild off
//
// It records the properties its change notices name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CVirtualArray;

class CListRowsTestObject : public CObject {
    DECLARE_CLASS_INFO(CListRowsTestObject)
public:
    enum Slot : uint32_t { kThings, kPictures, kSounds, kFlat, kMade, kSlotCount };
    static CVirtualArray*& List(Slot slot);

    void OnPropertyEdited(const CPropertyEditNotice& notice) override;

    uint32_t m_Thing = 0;
    uint32_t m_Picture = 0;
    uint32_t m_FilteredPicture = 0;
    uint32_t m_Sound = 0;
    uint32_t m_Flat = 0;
    uint32_t m_RebuiltThing = 0;
    uint32_t m_RebuiltPicture = 0;
    uint32_t m_Made = 0;

    // Not properties.
    std::vector<std::string> m_EditedProperties;
};
