/*
 * Keeps the per-object store of dynamic values and the name-sorted registries that say which
 * dynamic properties a class accepts. The store pairs a property's address with a block which that
 * same property allocates, constructs, destroys and frees, so the property must outlive its
 * values. Registration runs from a class registry into the global one, which alone owns the
 * properties and deletes them at exit. Lookups by name go through a registry; lookups of a value
 * go through the store by property address.
 */
#include "objects/reflection/DynamicProperties.h"

#include <algorithm>

#include "foundation/text/String.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/AsciiCrt.h"

namespace {

bool g_registriesShuttingDown = false;

} // namespace

// --- the store ------------------------------------------------------------------

int32_t CDynamicPropertyValues::IndexOf(const CProperty& property) const
{
    for (uint32_t i = 0; i < m_Pairs.GetCount(); ++i) {
        if (m_Pairs[i].m_pProperty == &property)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void* CDynamicPropertyValues::Find(const CProperty& property) const
{
    int32_t index = IndexOf(property);
    return index < 0 ? nullptr : m_Pairs[static_cast<uint32_t>(index)].m_pValue;
}

// Callers must know that the property is absent. A second pair for it would stay hidden, because
// IndexOf stops at the first match.
void* CDynamicPropertyValues::Append(CProperty& property)
{
    void* value = property.AllocateValue();
    property.ConstructValue(value);
    m_Pairs.Add(Pair { &property, value });
    return value;
}

void* CDynamicPropertyValues::GetOrCreate(CProperty& property)
{
    if (void* value = Find(property))
        return value;
    return Append(property);
}

void* CDynamicPropertyValues::CreateIfAbsent(CProperty& property)
{
    if (IndexOf(property) >= 0)
        return nullptr;
    return Append(property);
}

void* CDynamicPropertyValues::Add(CProperty& property)
{
    void* value = CreateIfAbsent(property);
    // A value that was already there is neither returned nor reset; null tells the caller so.
    if (value)
        property.SetDefault(value);
    return value;
}

void* CDynamicPropertyValues::ReplaceAt(uint32_t index, CProperty& property)
{
    Pair& pair = m_Pairs[index];
    // The old property must tear down its own block before the pair is overwritten, since the new
    // property may use another value type. The index is not checked here, unlike in RemoveAt.
    pair.m_pProperty->DestroyValue(pair.m_pValue);
    pair.m_pProperty->FreeValue(pair.m_pValue);
    pair.m_pProperty = &property;
    pair.m_pValue = property.AllocateValue();
    property.ConstructValue(pair.m_pValue);
    return pair.m_pValue;
}

void CDynamicPropertyValues::RemoveAt(uint32_t index)
{
    if (index >= m_Pairs.GetCount())
        return;
    // The pair is copied and taken out of the array before its value is destroyed, so code that
    // reaches back into the store during the destruction no longer finds the dying value.
    Pair pair = m_Pairs[index];
    m_Pairs.RemoveAt(index);
    pair.m_pProperty->DestroyValue(pair.m_pValue);
    pair.m_pProperty->FreeValue(pair.m_pValue);
}

bool CDynamicPropertyValues::Remove(const CProperty& property)
{
    int32_t index = IndexOf(property);
    if (index < 0)
        return false;
    RemoveAt(static_cast<uint32_t>(index));
    return true;
}

void CDynamicPropertyValues::Clear()
{
    // Destroying a value may reach back into this store (a held object that
    // clears pointers to itself): take the pairs out first.
    while (m_Pairs.GetCount() > 0)
        RemoveAt(m_Pairs.GetCount() - 1);
    m_Pairs.FreeMemory();
}

// --- registries -------------------------------------------------------------------

CDynamicPropertyRegistry::~CDynamicPropertyRegistry()
{
    if (m_bOwning) {
        // Raised before the first delete, so code that runs while the properties are destroyed can
        // already ask IsShuttingDown.
        g_registriesShuttingDown = true;
        for (const Entry& entry : m_Entries)
            delete entry.m_pProperty;
    }
}

CDynamicPropertyRegistry& CDynamicPropertyRegistry::GetGlobal()
{
    static CDynamicPropertyRegistry global(true);
    return global;
}

bool CDynamicPropertyRegistry::IsShuttingDown()
{
    return g_registriesShuttingDown;
}

void CDynamicPropertyRegistry::Add(CProperty* property, uint32_t mode)
{
    m_Entries.Add(Entry { property, mode });
    // Sorting again after each insertion keeps the order that FindByName's sorted search needs.
    // The sort is stable, so names that differ only in case stay in the order they were added.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
        return platform::AsciiStrICmp(a.m_pProperty->GetName(), b.m_pProperty->GetName()) < 0;
    });
    SetSorted(true);
    // The global registry is the owning one, so the nested Add stops here instead of recursing. A
    // property added to several class registries enters the global one once, with the mode of its
    // first registration; a second entry would make the destructor delete it twice.
    if (!m_bOwning) {
        CDynamicPropertyRegistry& global = GetGlobal();
        if (!global.Contains(property))
            global.Add(property, mode);
    }
}

bool CDynamicPropertyRegistry::Contains(const CProperty* property) const
{
    for (const Entry& entry : m_Entries) {
        if (entry.m_pProperty == property)
            return true;
    }
    return false;
}

CProperty* CDynamicPropertyRegistry::FindByName(const char* name) const
{
    int32_t index = FindSortedChars(name, -1);
    if (index >= 0)
        return GetPropertyAt(static_cast<uint32_t>(index));
    // Reached only when no main name matches, so a main name wins over another property's
    // alternate name. The list is not sorted by alternate names, hence the full scan.
    for (const Entry& entry : m_Entries) {
        const CJString& alternate = entry.m_pProperty->GetAlternateName();
        if (alternate.IsNotEmpty() && alternate.CompareNoCaseChars(name) == 0)
            return entry.m_pProperty;
    }
    return nullptr;
}

const char* CDynamicPropertyRegistry::GetItemName(uint32_t index) const
{
    return index < m_Entries.GetCount() ? m_Entries[index].m_pProperty->GetName() : nullptr;
}

CJString& CDynamicPropertyRegistry::GetItemNameString(CJString& out, uint32_t index) const
{
    out = GetItemName(index);
    return out;
}

CProperty* RegisterDynamicPropertyAtStartup(CProperty* property, CClassInfo& classInfo, uint32_t mode,
                                            const char* helpText)
{
    if (helpText)
        property->SetHelpText(helpText);
    property->AddToClassAsDynamic(classInfo, mode);
    return property;
}
