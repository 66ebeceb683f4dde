// Three small libraries whose objects refer to each other through list
// properties, for the asset dependency browser's tests. The libraries are
// process-wide (the list properties name them when the classes register);
// Fill() gives them fresh in-memory items and registers them, in this
// order, in the registry of object-file lists:
//
//   "Dependency Targets"  CDependencyTarget:  "!None", "Gems/Crystal", "Rock"
//   "Dependency Helpers"  CDependencyHelper:  "Tools/Pick" (Target = Crystal)
//   "Dependency Users"    CDependencyUser:
//       "Crews/Both"   Primary = Secondary = Crystal, Helper = Pick,
//                      Loose = 1 (a list that is not registered),
//                      Stale = 7 (past the targets' end), Empty = 0 (a
//                      registered library without items), Choices = {Rock}
//       "Crews/Idle"   every value 0 (the placeholder "!None")
//
// "Dependency Empties" is registered too, without items.
#pragma once

#include <cstdint>

#include "foundation/lists/DynamicList.h"
#include "foundation/lists/FileListList.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CDependencyTarget : public CObject {
    DECLARE_CLASS_INFO(CDependencyTarget)
public:
    int32_t m_Value = 0;
};

class CDependencyHelper : public CObject {
    DECLARE_CLASS_INFO(CDependencyHelper)
public:
    uint32_t m_Target = 0;
};

class CDependencyUser : public CObject {
    DECLARE_CLASS_INFO(CDependencyUser)
public:
    uint32_t m_Primary = 0;
    uint32_t m_Secondary = 0;
    uint32_t m_Helper = 0;
    uint32_t m_Loose = 0;
    uint32_t m_Stale = 0;
    uint32_t m_Empty = 0;
    CPropertyArray<uint32_t> m_Choices;
};

template <class T> class CDependencyLibrary : public CObjectArrayTemplate<T> {
public:
    CDependencyLibrary()
        : CObjectArrayTemplate<T>({ "DEPTEST", "", false })
    {
    }
    ~CDependencyLibrary() override { CFileListList::ForgetInGlobal(this); }
};

namespace dependency_test {

CDependencyLibrary<CDependencyTarget>& Targets();
CDependencyLibrary<CDependencyHelper>& Helpers();
CDependencyLibrary<CDependencyUser>& Users();
CDependencyLibrary<CDependencyTarget>& Empties();
// The plain list "Loose" values index: never registered.
CDynamicList& LooseNames();

constexpr uint32_t kCrystal = 1;
constexpr uint32_t kRock = 2;
constexpr uint32_t kPick = 0;
constexpr uint32_t kBoth = 0;
constexpr uint32_t kIdle = 1;

// Empties the libraries, makes the items above and registers the four.
void Fill();
// Takes the four out of the registry and empties them.
void Empty();

} // namespace dependency_test
