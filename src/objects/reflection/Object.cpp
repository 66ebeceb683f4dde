/*
 * Gives CObject its class record, the default behaviour of its virtual hooks, and the management
 * of its dynamic values. The record is built on first request and describes the pointer to the
 * value store as a property of its own, so the generic operations reach the store through the
 * property list. The store is allocated when a value is first asked for with a creating call,
 * while the finding and removing calls accept its absence. Freeing is written to cope with values
 * whose destruction reaches back into the object.
 */
#include "objects/reflection/Object.h"

#include <cstddef>

#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/properties/DynamicPropertyProperty.h"
#include "objects/properties/Property.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/DynamicProperties.h"

namespace {

// One slot for the whole program: setting a callback replaces the former one.
ObjectLoadProgressCallback g_loadProgressCallback = nullptr;

} // namespace

void CSubscriber::Notify(CSubscriber*, CMessage*) { }

// --- the class record of CObject --------------------------------------------------------

CClassInfo* CObject::SGetClassInfo()
{
    static CClassInfo* s_pClassInfo = nullptr;
    // The result of new is not kept. The constructor receives the address of s_pClassInfo and is
    // relied on to store the record there. Building it on demand also lets start-up initialisers
    // call this function without depending on their order.
    if (!s_pClassInfo)
        new CNormalClassInfo(&s_pClassInfo, "CObject", 0.0, nullptr, static_cast<uint32_t>(sizeof(CObject)), true,
                             nullptr, nullptr, &CObject::RegisterProperties);
    return s_pClassInfo;
}

CClassInfo* CObject::GetClassInfo() const
{
    return SGetClassInfo();
}

void CObject::RegisterProperties(CClassInfo& classInfo)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // CObject has virtual functions and so is not a standard-layout type, for which offsetof is
    // only conditionally supported; the warning is silenced for this one line.
    constexpr uint32_t offset = offsetof(CObject, m_pDynamicValues);
#pragma GCC diagnostic pop
    classInfo.AddProperty(new CDynamicPropertyProperty("Dynamic Properties", offset, sizeof(m_pDynamicValues), 0));
}

namespace {

RegisterClassAtStartup g_registerCObject(&CObject::SGetClassInfo);

// Every reflected object may carry a comment; only objects holding one pay
// for it.
[[maybe_unused]] CProperty* const g_commentProperty = RegisterDynamicPropertyAtStartup(
    new CJStringProperty("Comment", 0, sizeof(CJString), 0, ""), *CObject::SGetClassInfo(), kDynamicOffered, nullptr);

} // namespace

CObject::~CObject()
{
    // The derived parts are already destroyed here, so a value that calls back into this object
    // during its destruction reaches CObject's own virtual functions, not the overrides.
    FreeDynamicPropertyValues();
}

// --- hooks with their base behaviour ------------------------------------------------------

void CObject::CreateCustomEditors(CObjectEditor*) { }
void CObject::OnPropertyEdited(const CPropertyEditNotice&) { }
void CObject::AddEditorControls(CObjectEditor*) { }
void CObject::OnObjectEditorClosed() { }
bool CObject::IsEditedInline(const void*) const { return false; }

uint32_t CObject::GetSaveFlags() const
{
    return 0;
}

void CObject::WriteCustomText(CObjectStream&) { }

bool CObject::UsesIndentation() const
{
    return true;
}

bool CObject::KeepsObjectIds() const
{
    return false;
}

bool CObject::OmitsDefaultValues() const
{
    return false;
}

void CObject::ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream)
{
    CProperty* property = GetDynamicPropertyRegistry().FindByName(name.GetCString());
    // Empty text and "0" both count as no value: the line takes the skip path below and no store
    // entry is made for it.
    if (property && value.IsNotEmpty() && !(value == "0")) {
        // The value block, not the object, is passed as the base address, because a dynamic
        // property has no field in the object. The block may be new and merely constructed, so the
        // text supplies its first value.
        property->SetValueFromText(GetOrCreateDynamicPropertyValue(*property), value, &stream);
        return;
    }
    // Unknown (or empty) lines are skipped, nested object block and all, so
    // files written by newer builds still load.
    SkipObjectTextBlock(stream);
}

void CObject::WriteCustomXml(CObjectStream&) { }
void CObject::WriteCustomBinary(CObjectStream&) { }

bool CObject::ReadCustomBinary(CObjectStream&)
{
    return true;
}

void CObject::BeforeRead() { }
void CObject::AfterRead(CGenericTypedCObjectPointer*) { }
void CObject::BeforeWrite() { }

uint32_t CObject::GetMemoryUsage() const
{
    // Counts the instance alone; the dynamic store and its value blocks are not added.
    return GetClassInfo()->GetInstanceSize();
}

// --- dynamic values ----------------------------------------------------------------------------

CDynamicPropertyRegistry& CObject::GetDynamicPropertyRegistry() const
{
    return GetClassInfo()->GetDynamicPropertyRegistry();
}

CDynamicPropertyValues& CObject::GetOrCreateDynamicPropertyValues()
{
    if (!m_pDynamicValues)
        m_pDynamicValues = new CDynamicPropertyValues();
    return *m_pDynamicValues;
}

void* CObject::AddDynamicPropertyValue(CProperty& property)
{
    return GetOrCreateDynamicPropertyValues().Add(property);
}

void* CObject::GetOrCreateDynamicPropertyValue(CProperty& property)
{
    return GetOrCreateDynamicPropertyValues().GetOrCreate(property);
}

void* CObject::CreateDynamicPropertyValue(CProperty& property)
{
    // The store itself is allocated even if the caller only wants to learn whether a value exists;
    // HasDynamicPropertyValue answers that without allocating.
    return GetOrCreateDynamicPropertyValues().CreateIfAbsent(property);
}

void* CObject::FindDynamicPropertyValue(const CProperty& property) const
{
    return m_pDynamicValues ? m_pDynamicValues->Find(property) : nullptr;
}

bool CObject::HasDynamicPropertyValue(const CProperty& property) const
{
    return FindDynamicPropertyValue(property) != nullptr;
}

bool CObject::RemoveDynamicPropertyValue(const CProperty& property)
{
    return m_pDynamicValues && m_pDynamicValues->Remove(property);
}

void CObject::FreeDynamicPropertyValues()
{
    // Detached first: destroying a value may look at this object's store.
    CDynamicPropertyValues* store = m_pDynamicValues;
    m_pDynamicValues = nullptr;
    // Deleting null does nothing, so an object without a store needs no test.
    delete store;
}

void CObject::FreeDynamicPropertyData()
{
    if (!m_pDynamicValues)
        return;
    // From the end, one at a time: destroying a value may look at the store.
    for (uint32_t i = m_pDynamicValues->GetCount(); i > 0 && m_pDynamicValues; --i) {
        // Both the store and its count are looked at again on each pass, since the previous
        // removal may have shrunk or freed them. If destroying the last of three values also
        // removes the other two, the next pass has i = 2 against a count of 0 and touches nothing.
        if (i <= m_pDynamicValues->GetCount() && !m_pDynamicValues->GetPropertyAt(i - 1)->IsBookkeeping())
            m_pDynamicValues->RemoveAt(i - 1);
    }
    // Bookkeeping values keep the store alive; once none are left it goes too, and the pointer
    // returns to null as in an object that never held a value.
    if (m_pDynamicValues && m_pDynamicValues->GetCount() == 0)
        FreeDynamicPropertyValues();
}

void SetObjectLoadProgressCallback(ObjectLoadProgressCallback callback)
{
    g_loadProgressCallback = callback;
}

ObjectLoadProgressCallback GetObjectLoadProgressCallback()
{
    return g_loadProgressCallback;
}
