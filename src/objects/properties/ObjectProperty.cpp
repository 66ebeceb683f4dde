/*
 * Turns property operations into calls on a CObject that lies inside its owner's memory. MemberOf
 * adds the field offset to the owner's address and uses the result as the object itself, so there
 * is no null case, and nothing here creates or deletes the member. Copying and comparing take a
 * second property because the other owner may keep its member at a different offset. Reading,
 * writing and visiting recurse through the member's own properties.
 */
#include "objects/properties/ObjectProperty.h"

#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ObjectPointer.h"

CObjectProperty::CObjectProperty(
    const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t, int32_t level)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
{
}

CProperty* CObjectProperty::Clone() const
{
    return new CObjectProperty(*this);
}

bool CObjectProperty::IsSimpleValue() const
{
    return false;
}

void CObjectProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CObject& from = *reinterpret_cast<const CObject*>(
        static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
    CObject& to = MemberOf(destination);
    // Source and destination can be the same member, and then there is nothing to copy.
    if (&from != &to)
        to.CopyPropertiesFrom(from);
}

bool CObjectProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CObject& theirs
        = *reinterpret_cast<const CObject*>(static_cast<const char*>(other) + otherProperty.GetFieldOffset());
    return MemberOf(object).IsEqual(theirs);
}

void CObjectProperty::SetDefault(void* object) const
{
    MemberOf(object).ResetToDefaults();
}

bool CObjectProperty::IsDefault(const void* object) const
{
    return MemberOf(object).AreAllPropertiesDefault();
}

void CObjectProperty::NotifyAfterRead(void* object, bool withHolder) const
{
    // A member cannot be replaced: its holder accepts no object.
    CClassThatCanNotBeConstructedOrDerivedFrom* none = nullptr;
    // The holder wraps a local null pointer, so both last only for this call. AfterRead gets it
    // only when withHolder is set, and null otherwise.
    CTypedCObjectPointer<CClassThatCanNotBeConstructedOrDerivedFrom> holder(&none);
    MemberOf(object).AfterRead(withHolder ? &holder : nullptr);
}

CJString& CObjectProperty::GetValueText(const void*, CJString& out) const
{
    out.Empty();
    return out;
}

void CObjectProperty::SetValueFromText(void* object, const CJString&, CObjectStream* stream) const
{
    // Without a stream there is no block to read, and the member keeps its present values.
    if (stream)
        MemberOf(object).ParseClassBlock(*stream, false);
}

void CObjectProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    // Writing runs the member's BeforeWrite hook, which may change it.
    const_cast<CObject&>(MemberOf(object)).WriteText(stream, true);
}

void CObjectProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const_cast<CObject&>(MemberOf(object)).WriteBinary(stream);
}

bool CObjectProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    return MemberOf(object).ReadBinary(stream);
}

void CObjectProperty::WriteToMessage(
    const void* object, CBitMessageBuffer& buffer, const void* reference) const
{
    // The reference is another owner, read at this property's own offset, so it must have the same
    // layout as object. Without one the member gets no baseline.
    MemberOf(object).WriteToMessage(buffer, reference ? &MemberOf(reference) : nullptr);
}

void CObjectProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    MemberOf(object).ReadFromMessage(buffer);
}

void CObjectProperty::LoadReferencedItems(void* object) const
{
    MemberOf(object).LoadReferencedItems();
}

void CObjectProperty::VisitValue(void* object, CPropertyTreeVisitor& visitor) const
{
    MemberOf(object).VisitPropertyTree(visitor);
}
