// CPointProperty and CFPointProperty: a CPoint or CFPoint field. Text "x,y"
// ("%d,%d", or "%.12g,%.12g" of the float coordinates widened to double);
// binary 8 bytes, x then y; messages one 8-byte word. Always saved.
#pragma once

#include "foundation/math/Point.h"
#include "objects/properties/Property.h"

class CPointProperty : public CProperty {
public:
    using Setter = void (*)(void* object, const CPoint& point);

    CPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        int32_t defaultX, int32_t defaultY, Setter setter = nullptr);
    // A null default means 0,0.
    CPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        const CPoint* defaultPoint, Setter setter = nullptr);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    // Coordinates missing from the text are 0. The setter is not used.
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // False, the field unchanged, when the 8 bytes are not there.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // A short message leaves the field unchanged.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    const CPoint& GetDefaultPoint() const { return m_Default; }
    Setter GetSetter() const { return m_pSetter; }

private:
    CPoint m_Default;
    Setter m_pSetter;
};

class CFPointProperty : public CProperty {
public:
    using Setter = void (*)(void* object, const CFPoint& point);

    CFPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level, float defaultX,
        float defaultY, Setter setter = nullptr);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    // Exact comparison of both coordinates.
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    const CFPoint& GetDefaultPoint() const { return m_Default; }
    Setter GetSetter() const { return m_pSetter; }

private:
    CFPoint m_Default;
    Setter m_pSetter;
};
