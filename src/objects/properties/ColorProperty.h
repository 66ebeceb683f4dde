// CColorProperty: a CColor field. Text "red,green,blue", or
// "red,green,blue,alpha" with the alpha switch on; binary B,G,R(,A) bytes;
// messages R,G,B(,A) bytes. Comparison ignores alpha, and colours are
// always saved (IsDefault is false).
#pragma once

#include "foundation/math/Color.h"
#include "objects/properties/Property.h"

class CColorProperty : public CProperty {
public:
    using Setter = void (*)(void* object, const CColor& color);

    CColorProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level, uint32_t red,
        uint32_t green, uint32_t blue, uint32_t alpha, Setter setter = nullptr);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    // Numbers missing from the text are 0, alpha 255. The setter is not used.
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // False, the field unchanged, when the bytes are not there.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // A short message leaves the field unchanged.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    // The editor's way in: the setter when there is one, else a copy.
    void SetValue(void* object, const CColor& color) const;
    void SetWithAlpha(bool withAlpha) { m_bWithAlpha = withAlpha; }
    bool IsWithAlpha() const { return m_bWithAlpha; }
    const CColor& GetDefaultColor() const { return m_DefaultColor; }

private:
    CColor m_DefaultColor;
    Setter m_pSetter;
    bool m_bWithAlpha = false;
};
