// CJStringProperty: a CJString field. Text form: the text on the line, or a
// "multi-line" block when it holds line breaks or is the word "multi-line"
// itself (a CR reads back as a line feed):
//
//   	Name=multi-line
//   {
//   first line
//   second line
//   	}
//
// "{" and the content start at column 0 so the content reads back unchanged;
// "}" is at the current indentation. The reader ends the block at the first
// line that trims to "}", so a text with such a line cannot be written (see
// CanWriteMultiLine).
//
// A localised property keeps two consecutive strings (declare the member as
// CJString[2]): the stored text and its translation, remade whenever the
// stored text is set from a default, a copy, a text or a binary record.
#pragma once

#include "foundation/text/String.h"
#include "objects/properties/Property.h"

class CObject;

class CJStringProperty : public CProperty {
public:
    using Setter = void (*)(void* object, const CJString& text);

    struct LocalizedTag { };
    static constexpr LocalizedTag kLocalized {};

    // defaultText may be null (empty); lineCount > 1 asks for a multi-line
    // editor.
    CJStringProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        const char* defaultText, Setter setter = nullptr, int32_t lineCount = 1);
    // The localised form; fieldSize covers both strings.
    CJStringProperty(LocalizedTag, const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        const char* defaultText, Setter setter = nullptr, int32_t lineCount = 1);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void ConstructValue(void* object) const override;
    void DestroyValue(void* object) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    // A text that CanWriteMultiLine refuses is not written: the line stays
    // empty, a programming error is reported and the stream's error is set,
    // so the writer of the file must not keep it.
    void WriteTextValue(const void* object, CObjectStream& stream) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // Leaves the translation as it is.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;
    // Strings (pairs when localised) constructed empty. Their owner destroys
    // them with DestroyValue before FreeValueArray, as for every element.
    void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const override;

    virtual void SetDefaultText(const CJString& text) { m_DefaultText = text; }
    virtual void SetDefaultText(const char* text) { m_DefaultText = text; }
    const CJString& GetDefaultText() const { return m_DefaultText; }
    int32_t GetLineCount() const { return m_LineCount; }
    bool IsMultiLineEditor() const { return m_bMultiLine; }
    bool IsLocalized() const { return m_bLocalized; }

    // The object's value of this property held as a dynamic value, else the
    // default text.
    const CJString& GetDynamicString(const CObject& object) const;
    // The stored text and, for a localised property, its translation.
    const CJString& GetText(const void* object) const { return FieldOf<CJString>(object); }
    const CJString& GetTranslatedText(const void* object) const;

    // False when text holds a line that the multi-line reader would take for
    // the closing "}" (the text cannot be saved in text form).
    static bool CanWriteMultiLine(const CJString& text);

private:
    void RemakeTranslation(void* object) const;

    bool m_bLocalized;
    CJString m_DefaultText;
    int32_t m_LineCount;
    bool m_bMultiLine;
    Setter m_pSetter;
};
