// The generic operations of CObject, driven by the class's property list.
#include <algorithm>

#include "foundation/text/String.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/PropertyTreeVisitor.h"

void CObject::ResetToDefaults()
{
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i)
        classInfo.GetPropertyAt(i)->SetDefault(this);
    // This comes after the listed properties because one of them, "Dynamic Properties", stands for
    // the store itself, and setting it later could undo what is added here. A value still held at
    // this point is left as it is, since AddDynamicPropertyValue only sets the default of a new
    // one.
    const CDynamicPropertyRegistry& registry = classInfo.GetDynamicPropertyRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); ++i) {
        if (registry.GetModeAt(i) == kDynamicCreatedOnReset)
            AddDynamicPropertyValue(*registry.GetPropertyAt(i));
    }
}

void CObject::CopyPropertiesFrom(const CObject& source)
{
    const CClassInfo& mine = *GetClassInfo();
    // The closest class that both objects are (or derive from): its
    // properties are the shared prefix of both lists.
    const CClassInfo* common = source.GetClassInfo();
    // Starts at the source's class and climbs until one of the two classes derives from the other.
    // If the source derives from this class, the climb ends at once, and the smaller count below
    // limits the copy to the properties this object has.
    while (common && !mine.IsDerivedFrom(common) && !common->IsDerivedFrom(&mine))
        common = common->GetParent();
    // With no related class nothing is copied or reset.
    if (!common)
        return;
    const CClassInfo& sourceClass = *source.GetClassInfo();
    // For example, if this class has 5 properties, the source 7 and their common parent 3, indices
    // 0 to 2 are copied and 3 and 4 are set to their defaults. The source's own two lists never
    // mix, as each side uses its own property at the same index.
    uint32_t shared = std::min(mine.GetPropertyCount(), common->GetPropertyCount());
    for (uint32_t i = 0; i < shared; ++i)
        mine.GetPropertyAt(i)->CopyValue(this, &source, *sourceClass.GetPropertyAt(i));
    for (uint32_t i = shared; i < mine.GetPropertyCount(); ++i)
        mine.GetPropertyAt(i)->SetDefault(this);
}

bool CObject::IsEqual(const CObject& other) const
{
    const CClassInfo* classInfo = GetClassInfo();
    // The records must be identical: an object of a derived class is unequal even if all the
    // shared properties match. It also makes it valid to use one property for both sides below.
    if (classInfo != other.GetClassInfo())
        return false;
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); ++i) {
        const CProperty& property = *classInfo->GetPropertyAt(i);
        if (!property.IsEqual(this, &other, property))
            return false;
    }
    return true;
}

bool CObject::AreAllPropertiesDefault() const
{
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i) {
        if (!classInfo.GetPropertyAt(i)->IsDefault(this))
            return false;
    }
    return true;
}

CObject* CObject::CreateObjectOfSameClass() const
{
    return GetClassInfo()->CreateObject();
}

CObject* CObject::Clone() const
{
    CObject* copy = CreateObjectOfSameClass();
    // Both objects have the same class, so the copy covers the whole list. CopyPropertiesFrom is
    // virtual, and an override therefore also shapes clones.
    if (copy)
        copy->CopyPropertiesFrom(*this);
    return copy;
}

bool CObject::IsKindOf(const CClassInfo* classInfo) const
{
    return GetClassInfo()->IsDerivedFrom(classInfo);
}

void CObject::SetPropertyFromText(const CProperty& property, const CJString& text, CObjectStream* stream)
{
    property.SetValueFromText(this, text, stream);
}

CJString& CObject::GetDescription(CJString& out, const char* removeText) const
{
    const CClassInfo& classInfo = *GetClassInfo();
    classInfo.GetFriendlyName(out, removeText);
    out += " ";
    uint32_t shown = 0;
    // Hidden properties do not use up the limit of two. A CSoundEvent whose first visible texts
    // are "boom" and "3" gives "Sound Event boom 3 ", with the trailing blank.
    for (uint32_t i = 0; i < classInfo.GetPropertyCount() && shown < 2; ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        if (property.GetVisibility() == 0)
            continue;
        CJString text;
        out += property.GetValueText(this, text);
        out += " ";
        ++shown;
    }
    return out;
}

void CObject::VisitPropertyTree(CPropertyTreeVisitor& visitor)
{
    // EnterObject runs while m_pCurrentObject still names the enclosing object, and LeaveObject
    // runs after it has been put back, so both see the same context. The local copy lets nested
    // visits restore their own level.
    visitor.EnterObject(*this);
    CObject* previous = visitor.m_pCurrentObject;
    visitor.m_pCurrentObject = this;
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i)
        classInfo.GetPropertyAt(i)->VisitValue(this, visitor);
    visitor.m_pCurrentObject = previous;
    visitor.LeaveObject(*this);
}

void CObject::LoadReferencedItems()
{
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i)
        classInfo.GetPropertyAt(i)->LoadReferencedItems(this);
}

void CObject::WriteToMessage(CBitMessageBuffer& buffer, const CObject* baseline) const
{
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        // Without a baseline each property counts as changed and the whole object is written. The
        // baseline must have this class's property layout, since this object's property reads both
        // sides.
        bool unchanged = baseline && property.IsEqual(this, baseline, property);
        // The flag must come before the value, because the reader uses it to decide whether a
        // value follows. With three properties of which only the second changed, the stream is:
        // unchanged, changed, value, unchanged.
        buffer.WriteBool(unchanged);
        if (!unchanged)
            property.WriteToMessage(this, buffer, baseline);
    }
}

void CObject::ReadFromMessage(CBitMessageBuffer& buffer)
{
    const CClassInfo& classInfo = *GetClassInfo();
    for (uint32_t i = 0; i < classInfo.GetPropertyCount(); ++i) {
        bool unchanged = false;
        buffer.ReadBool(unchanged);
        // An unchanged property keeps what the object already holds, so the object must contain
        // the writer's baseline values before the read. The flags carry no names or indices;
        // matching relies on both sides walking the list in the same order.
        if (!unchanged)
            classInfo.GetPropertyAt(i)->ReadFromMessage(this, buffer);
    }
}
