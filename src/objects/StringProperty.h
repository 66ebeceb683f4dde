// CJStringProperty: a CJString field (plain, not localised). Text form: the
// text on the line, or a "multi-line" block when it holds line feeds.
#pragma once

#include "foundation/String.h"
#include "objects/Property.h"

// Holds no value of its own: the methods are handed an object and reach the string inside it, so
// one property can serve many objects.
class CJStringProperty : public CProperty {
public:
    using Setter = void (*)(void* object, const CJString& text);

    // defaultText may be null (empty); lineCount > 1 asks for a multi-line
    // editor.
    CJStringProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
                     const char* defaultText, Setter setter = nullptr, int32_t lineCount = 1);

    // Returns a new heap object with the same default text, line count and setter.
    CProperty* Clone() const override;
    bool IsSimpleValue() const override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void ConstructValue(void* object) const override;
    void DestroyValue(void* object) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    // The stream may be null; it is needed only to fetch the lines of a "multi-line" block.
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    void WriteTextValue(const void* object, CObjectStream& stream) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // On false the field may be unchanged or hold a partial text.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;
    void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const override;

    // Affects later SetDefault and IsDefault calls; fields already filled keep their text.
    virtual void SetDefaultText(const CJString& text) { m_DefaultText = text; }
    virtual void SetDefaultText(const char* text) { m_DefaultText = text; }
    const CJString& GetDefaultText() const { return m_DefaultText; }
    int32_t GetLineCount() const { return m_LineCount; }

private:
    CJString m_DefaultText;
    int32_t m_LineCount;
    // Derived once in the constructor: a line count of 1 gives false, 3 gives true. It does not
    // decide the saved form, which depends on line feeds in the text.
    bool m_bMultiLine;
    // Null means that CopyValue assigns the field directly.
    Setter m_pSetter;
};
