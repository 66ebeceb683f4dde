// CShape2DProperty: a Marolvent::CShape2D member of a reflected class. The
// owner's constructor builds the member; the property copies, compares and
// resets it and keeps it in text object files as the shape's one-line text
// form (ShapeText.h). Shapes have no binary or bit-packed form: those writers
// write nothing and the binary reader reads nothing and succeeds, so a binary
// record leaves the member as the constructor built it.
//
// Its row in the object editor (a preview and an "Edit" button that opens
// the shape editor) is made through the editors' row-maker table.
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

namespace Marolvent {
class CShape2D;
}

class CShape2DProperty : public CProperty {
public:
    // defaultShape is not owned and may be null (the member is reset empty).
    CShape2DProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        const Marolvent::CShape2D* defaultShape);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    // Clears the member, then copies the default shape over it when there is
    // one; without one the member stays empty and keeps its fill rule.
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    // Never fails: unreadable tokens are skipped (see ReadShapeText).
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;

    // count shapes built with fill rule 1 and room for 10 points, the count
    // kept in front of the first; FreeValueArray destroys them (null is
    // ignored). Null when the memory is not there.
    void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const override;
    void FreeValueArray(void* block) const override;

    const Marolvent::CShape2D* GetDefaultShape() const { return m_pDefaultShape; }

private:
    const Marolvent::CShape2D* m_pDefaultShape;
};
