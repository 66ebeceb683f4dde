/*
 * Connects a shape member of a reflected object to the property system: copying, comparing,
 * resetting, text conversion, the editor row and arrays of values. Members are reached through
 * field offsets inside untyped object pointers, so an object must really hold a shape at its
 * property's offset. Arrays carry their own count in a hidden header, which ties the allocating
 * and freeing methods together.
 */
#include "graphics/shapes/Shape2DProperty.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "foundation/text/String.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/ShapeText.h"
#include "objects/properties/PropertyEditorHooks.h"

using Marolvent::CShape2D;

namespace {

// The count sits in a header as large as the strictest alignment, so the
// shapes behind it stay aligned.
constexpr size_t kArrayHeaderBytes = alignof(std::max_align_t);
static_assert(kArrayHeaderBytes >= sizeof(uint32_t) && kArrayHeaderBytes % alignof(CShape2D) == 0);

// Uses the source property's offset, not this property's, because the two objects may hold the
// shape at different places.
const CShape2D& SourceShape(const void* source, const CProperty& sourceProperty)
{
    return *reinterpret_cast<const CShape2D*>(static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
}

} // namespace

CShape2DProperty::CShape2DProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    const CShape2D* defaultShape)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_pDefaultShape(defaultShape)
{
}

CProperty* CShape2DProperty::Clone() const
{
    // The copy shares the default shape's pointer, so that shape must outlive the clones as well.
    return new CShape2DProperty(*this);
}

bool CShape2DProperty::IsSimpleValue() const
{
    return false;
}

void CShape2DProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Shape, *this, editor, editedObject, topProperty, label);
}

void CShape2DProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    FieldOf<CShape2D>(destination).CopyFrom(SourceShape(source, sourceProperty));
}

bool CShape2DProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    return FieldOf<CShape2D>(object) == SourceShape(other, otherProperty);
}

void CShape2DProperty::SetDefault(void* object) const
{
    CShape2D& shape = FieldOf<CShape2D>(object);
    shape.Clear();
    if (m_pDefaultShape)
        shape.CopyFrom(*m_pDefaultShape);
}

CJString& CShape2DProperty::GetValueText(const void* object, CJString& out) const
{
    // The text form appends; every property's text replaces what out held.
    out.Empty();
    Marolvent::AppendShapeText(FieldOf<CShape2D>(object), out);
    return out;
}

void CShape2DProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    // The conversion changes the string in place and text is const, so a local copy is converted.
    // It also keeps the characters alive while they are parsed.
    CJString narrow(text);
    narrow.ConvertToNarrow();
    Marolvent::ReadShapeText(FieldOf<CShape2D>(object), narrow.GetCString());
}

void CShape2DProperty::WriteBinary(const void*, CObjectStream&) const { }

bool CShape2DProperty::ReadBinary(void*, CObjectStream&) const
{
    return true;
}

// Returns a pointer just past the header, not the start of the block: with a 16-byte header, the
// shapes begin at byte 16. A count of 0 still gives a non-null pointer that has to be freed. The
// range arguments are ignored.
void* CShape2DProperty::AllocateValueArray(uint32_t count, uint32_t, uint32_t) const
{
    auto* block = static_cast<char*>(std::malloc(kArrayHeaderBytes + size_t { count } * sizeof(CShape2D)));
    if (!block)
        return nullptr;
    *reinterpret_cast<uint32_t*>(block) = count;
    auto* shapes = reinterpret_cast<CShape2D*>(block + kArrayHeaderBytes);
    for (uint32_t i = 0; i < count; ++i)
        new (shapes + i) CShape2D(1, 10);
    return shapes;
}

// Accepts only pointers from AllocateValueArray, since it steps back over the header to find the
// count and the block's real start.
void CShape2DProperty::FreeValueArray(void* block) const
{
    if (!block)
        return;
    char* start = static_cast<char*>(block) - kArrayHeaderBytes;
    const uint32_t count = *reinterpret_cast<const uint32_t*>(start);
    auto* shapes = static_cast<CShape2D*>(block);
    // free runs no destructors, so each shape is destroyed by hand before the block goes.
    for (uint32_t i = 0; i < count; ++i)
        shapes[i].~CShape2D();
    std::free(start);
}
