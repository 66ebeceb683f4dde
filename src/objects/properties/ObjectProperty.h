// CObjectProperty: a reflected object embedded by value in its owner (for
// example a statistics record holding "Career Totals"). The owner's C++
// constructor builds the member; the property forwards every operation to
// it. Text form: "Name=ClassName", then the member's block.
//
// An embedded object cannot be an array element: building one in raw
// storage would need a placement factory that class records do not have.
#pragma once

#include "objects/properties/Property.h"

class CObjectProperty : public CProperty {
public:
    // unusedOffset: a repeated field offset that the declarations carry and
    // nothing reads.
    CObjectProperty(
        const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t unusedOffset, int32_t level);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    // Same class and every property equal.
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    bool IsDefault(const void* object) const override;
    void NotifyAfterRead(void* object, bool withHolder) const override;
    // "": the member has no one-line text.
    CJString& GetValueText(const void* object, CJString& out) const override;

    // The text is ignored: the member reads the block that follows.
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    // The class name ends the "Name=" line, then the member's block.
    void WriteTextValue(const void* object, CObjectStream& stream) const override;

    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    void LoadReferencedItems(void* object) const override;
    void VisitValue(void* object, CPropertyTreeVisitor& visitor) const override;

private:
    CObject& MemberOf(void* object) const { return *reinterpret_cast<CObject*>(&FieldOf<char>(object)); }
    const CObject& MemberOf(const void* object) const
    {
        return *reinterpret_cast<const CObject*>(&FieldOf<char>(object));
    }
};
