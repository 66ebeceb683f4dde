// How a reflected class declares itself.
//
//   // Stats.h
//   class CStats : public CObject {
//       DECLARE_CLASS_INFO(CStats)
//   public:
//       int32_t m_Hits = 0;
//       CJString m_Name;
//   };
//
//   // Stats.cpp
//   DEFINE_CLASS_INFO(CStats, CObject, 1.0)       // or DEFINE_ABSTRACT_CLASS_INFO
//
//   BEGIN_CLASS_PROPERTIES(CStats)
//       classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
//   END_CLASS_PROPERTIES()
//
// DEFINE_* builds the record on first use (SGetClassInfo) and registers it
// at start-up, so the class can be created by name. Inside the properties
// block, classInfo is the record being built and PROPERTY_FIELD(member) gives
// the member's offset and size from the compiler. Reflected classes keep
// single inheritance from CObject, so an offset measured from the class's
// start is also measured from its CObject part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"

// The factories stored in a concrete class's record.
template <class T> CObject* CreateReflectedObject()
{
    return new T();
}

template <class T> CObject* CreateReflectedObjectArray(uint32_t count)
{
    return new T[count]();
}

#define DECLARE_CLASS_INFO(Class)                                                                                      \
public:                                                                                                                \
    static CClassInfo* SGetClassInfo();                                                                                \
    CClassInfo* GetClassInfo() const override;                                                                         \
                                                                                                                       \
private:                                                                                                               \
    static void RegisterProperties(CClassInfo& classInfo);

#define DROVA_DEFINE_CLASS_INFO_IMPL(Class, Parent, version, isAbstract, create, createArray)                          \
    static_assert(std::is_base_of_v<Parent, Class>, #Class " must derive from " #Parent);                             \
    CClassInfo* Class::SGetClassInfo()                                                                                 \
    {                                                                                                                  \
        static CClassInfo* s_pClassInfo = nullptr;                                                                     \
        if (!s_pClassInfo)                                                                                             \
            new CNormalClassInfo(&s_pClassInfo, #Class, version, Parent::SGetClassInfo(),                              \
                                 static_cast<uint32_t>(sizeof(Class)), isAbstract, create, createArray,                \
                                 &Class::RegisterProperties);                                                          \
        return s_pClassInfo;                                                                                           \
    }                                                                                                                  \
    CClassInfo* Class::GetClassInfo() const { return SGetClassInfo(); }                                                \
    namespace {                                                                                                        \
    RegisterClassAtStartup g_register##Class(&Class::SGetClassInfo);                                                   \
    }

#define DEFINE_CLASS_INFO(Class, Parent, version)                                                                      \
    DROVA_DEFINE_CLASS_INFO_IMPL(Class, Parent, version, false, &CreateReflectedObject<Class>,                        \
                                 &CreateReflectedObjectArray<Class>)

#define DEFINE_ABSTRACT_CLASS_INFO(Class, Parent, version)                                                             \
    DROVA_DEFINE_CLASS_INFO_IMPL(Class, Parent, version, true, nullptr, nullptr)

// offsetof on a class with virtual functions is conditionally supported; g++
// supports it for single inheritance, which is all reflected classes use.
#define BEGIN_CLASS_PROPERTIES(Class)                                                                                  \
    void Class::RegisterProperties([[maybe_unused]] CClassInfo& classInfo)                                             \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = Class;                                                                      \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")

#define END_CLASS_PROPERTIES()                                                                                         \
    _Pragma("GCC diagnostic pop")                                                                                      \
    }

// The offset and size arguments of a property constructor.
#define PROPERTY_FIELD(member)                                                                                         \
    static_cast<uint32_t>(offsetof(ThisClass, member)), static_cast<uint32_t>(sizeof(ThisClass::member))
