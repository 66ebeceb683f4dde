// CDynamicPropertyProperty: "Dynamic Properties", property 0 of every
// reflected class. Its field is the object's dynamic-value store; it copies,
// compares, writes and reads every value the object holds, by each value's
// own property. The object it is called with is always a CObject.
#pragma once

#include "objects/properties/Property.h"

class CDynamicPropertyProperty : public CProperty {
public:
    CDynamicPropertyProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void ConstructValue(void* object) const override;
    void DestroyValue(void* object) const override;
    // Removes every dynamic value.
    void SetDefault(void* object) const override;
    void NotifyAfterRead(void* object, bool keepsIds) const override;
    // The number of values, "" when there are none.
    CJString& GetValueText(const void* object, CJString& out) const override;

    // "N", then with values a "{" block of their property lines.
    void WriteTextValue(const void* object, CObjectStream& stream) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;

    // u32 count, then per value its name (length-prefixed) and binary form.
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // False for an unknown name or a value that fails its read.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    void LoadReferencedItems(void* object) const override;
    void VisitValue(void* object, CPropertyTreeVisitor& visitor) const override;
};
