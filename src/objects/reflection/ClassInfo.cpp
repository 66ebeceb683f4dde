#include "objects/reflection/ClassInfo.h"

#include <memory>
#include <unordered_map>

#include "objects/properties/Property.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/PropertyNameIndex.h"
#include "platform/AsciiCrt.h"

namespace {

// One hint for all records: reading a file's lines in declaration order then
// costs one comparison per line.
uint32_t g_findPropertyHint = 0;

bool NamesEqual(const CJString& a, const char* b)
{
    // A line's name is held against every property of its class: the first
    // letters settle most of them.
    if (b && b[0] != 0 && !a.IsWide()) {
        const char first = a.GetCString()[0];
        if (first != 0 && platform::AsciiToLower(static_cast<unsigned char>(first))
                != platform::AsciiToLower(static_cast<unsigned char>(b[0])))
            return false;
    }
    return a.CompareNoCaseChars(b) == 0;
}

// The name indexes of the finished records, kept beside them. A record is
// entered when its registration is over; its index is made on the first
// lookup that misses the hint, and made again when properties were added
// since (names never change once a property is made).
using NameIndexes = std::unordered_map<const CClassInfo*, std::unique_ptr<CPropertyNameIndex>>;

NameIndexes& GetNameIndexes()
{
    // Never destroyed: records die at the end of the process in any order.
    static NameIndexes* indexes = new NameIndexes;
    return *indexes;
}

// The index of the record's properties, or null while it registers them
// (or when a name is 16-bit text).
const CPropertyNameIndex* GetNameIndex(const CClassInfo* record, CProperty* const* properties, uint32_t count)
{
    NameIndexes& indexes = GetNameIndexes();
    const auto entry = indexes.find(record);
    if (entry == indexes.end())
        return nullptr;
    std::unique_ptr<CPropertyNameIndex>& index = entry->second;
    if (!index || index->GetPropertyCount() != count)
        index.reset(CPropertyNameIndex::Build(properties, count));
    return index.get();
}

} // namespace

CClassInfo::CClassInfo(const char* name, double declaredVersion, CClassInfo* parent, uint32_t instanceSize,
                       bool isAbstract)
    : m_pName(name)
    , m_Version(static_cast<float>(declaredVersion))
    , m_pParent(parent)
    , m_pDynamicProperties(new CDynamicPropertyRegistry())
    , m_bAbstract(isAbstract)
    , m_InstanceSize(instanceSize)
{
    if (m_pParent) {
        m_pParent->AddChildClass(this);
        m_Category = m_pParent->m_Category;
    } else {
        m_Category = "Miscellaneous";
    }
}

CClassInfo::~CClassInfo()
{
    // Records may die in any order at exit: unlink from both sides.
    if (m_pParent) {
        CArrayPOD<CClassInfo*>& siblings = m_pParent->m_DerivedClasses;
        for (uint32_t i = 0; i < siblings.GetCount(); ++i) {
            if (siblings[i] == this) {
                siblings.RemoveAt(i);
                break;
            }
        }
    }
    for (CClassInfo* child : m_DerivedClasses)
        child->m_pParent = nullptr;
    for (CProperty* property : m_Properties)
        delete property;
    delete m_pDynamicProperties;
    GetNameIndexes().erase(this);
}

void CClassInfo::BuildProperties(RegisterPropertiesFunction registerProperties, double declaredVersion)
{
    if (m_pParent) {
        m_Properties.Reserve(m_pParent->GetPropertyCount());
        for (CProperty* property : m_pParent->m_Properties)
            m_Properties.Add(property->Clone());
    }
    m_FirstOwnProperty = m_Properties.GetCount();
    if (registerProperties)
        registerProperties(*this);
    GetNameIndexes().emplace(this, nullptr);

    // Exact arithmetic, rounded to float at each step, as binary records
    // store it.
    double ownCount = m_Properties.GetCount() - m_FirstOwnProperty;
    float version = static_cast<float>(declaredVersion + 7.0 * ownCount);
    if (m_pParent)
        version = static_cast<float>(static_cast<double>(version) + 3.0 * static_cast<double>(m_pParent->m_Version));
    m_Version = version;
}

bool CClassInfo::IsDerivedFrom(const CClassInfo* other) const
{
    if (!other)
        return true;
    for (const CClassInfo* record = this; record; record = record->m_pParent) {
        if (record == other)
            return true;
    }
    return false;
}

CProperty* CClassInfo::AddProperty(CProperty* property, int32_t low, int32_t high)
{
    property->SetRange(low, high);
    m_Properties.Reserve(m_Properties.GetCount() + 1);
    m_Properties.Add(property);
    return property;
}

CProperty* CClassInfo::GetLastProperty() const
{
    uint32_t count = m_Properties.GetCount();
    return count ? m_Properties[count - 1] : nullptr;
}

CProperty* CClassInfo::FindProperty(const char* name, int32_t* outIndex) const
{
    uint32_t count = m_Properties.GetCount();
    int32_t found = -1;
    bool byName = false;
    if (g_findPropertyHint >= count)
        g_findPropertyHint = 0;
    if (count && NamesEqual(m_Properties[g_findPropertyHint]->GetNameString(), name)) {
        found = static_cast<int32_t>(g_findPropertyHint);
        byName = true;
    }
    const CPropertyNameIndex* index = found < 0 && count ? GetNameIndex(this, m_Properties.GetData(), count) : nullptr;
    if (index) {
        found = index->FindName(name);
        byName = found >= 0;
    }
    for (uint32_t i = 0; !index && found < 0 && i < count; ++i) {
        if (NamesEqual(m_Properties[i]->GetNameString(), name)) {
            found = static_cast<int32_t>(i);
            byName = true;
        }
    }
    // Alternate names are few and may be set at any time: scanned.
    for (uint32_t i = 0; found < 0 && i < count; ++i) {
        const CJString& alternate = m_Properties[i]->GetAlternateName();
        if (alternate.IsNotEmpty() && NamesEqual(alternate, name))
            found = static_cast<int32_t>(i);
    }
    if (byName)
        g_findPropertyHint = static_cast<uint32_t>(found) + 1;
    if (outIndex)
        *outIndex = found;
    return found < 0 ? nullptr : m_Properties[static_cast<uint32_t>(found)];
}

CProperty* CClassInfo::FindPropertyClaimingName(const char* name) const
{
    for (CProperty* property : m_Properties) {
        if (property->MatchesName(name))
            return property;
    }
    return nullptr;
}

void CClassInfo::AddIgnoredPropertyName(const char* name)
{
    m_IgnoredPropertyNames.Add(name);
}

bool CClassInfo::IsIgnoredPropertyName(const char* name) const
{
    for (const CClassInfo* record = this; record; record = record->m_pParent) {
        for (const char* ignored : record->m_IgnoredPropertyNames) {
            if (platform::AsciiStrICmp(ignored, name) == 0)
                return true;
        }
    }
    return false;
}

void CClassInfo::AddDynamicProperty(CProperty* property, uint32_t mode)
{
    property->SetDynamic(true);
    m_pDynamicProperties->Add(property, mode);
    for (CClassInfo* child : m_DerivedClasses)
        child->AddDynamicProperty(property, mode);
}

void CClassInfo::AddChildClass(CClassInfo* child)
{
    m_DerivedClasses.Add(child);
    for (uint32_t i = 0; i < m_pDynamicProperties->GetCount(); ++i)
        child->AddDynamicProperty(m_pDynamicProperties->GetPropertyAt(i), m_pDynamicProperties->GetModeAt(i));
}

const char* CClassInfo::GetItemName(uint32_t index) const
{
    return index < m_Properties.GetCount() ? m_Properties[index]->GetName() : nullptr;
}

CJString& CClassInfo::GetItemNameString(CJString& out, uint32_t index) const
{
    out = GetItemName(index);
    return out;
}

// --- CNormalClassInfo ----------------------------------------------------------------

CNormalClassInfo::CNormalClassInfo(CClassInfo** storage, const char* name, double declaredVersion,
                                   CClassInfo* parent, uint32_t instanceSize, bool isAbstract, CreateFunction create,
                                   CreateArrayFunction createArray, RegisterPropertiesFunction registerProperties)
    : CClassInfo(name, declaredVersion, parent, instanceSize, isAbstract)
    , m_pCreate(create)
    , m_pCreateArray(createArray)
{
    if (storage)
        *storage = this;
    BuildProperties(registerProperties, declaredVersion);
}

CObject* CNormalClassInfo::CreateObject() const
{
    return m_pCreate ? m_pCreate() : nullptr;
}

CObject* CNormalClassInfo::CreateObjectArray(uint32_t count) const
{
    return m_pCreateArray ? m_pCreateArray(count) : nullptr;
}
