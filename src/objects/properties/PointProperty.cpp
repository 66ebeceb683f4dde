/*
 * Gives CProperty's value operations to fields of two coordinates, once for integers and once for
 * floats. Values leave and enter through matching calls: GetValueText and SetValueFromText for
 * text, WriteBinary and ReadBinary for streams, WriteToMessage and ReadFromMessage for messages.
 * The binary and message forms treat each coordinate as a bare 32-bit pattern, so both classes
 * share the helpers at the top. The optional setter runs only in CopyValue; defaults and text,
 * binary and message reads store straight into the field.
 */
#include "objects/properties/PointProperty.h"

#include <bit>
#include <cstdio>

#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/IntListText.h"
#include "objects/properties/PropertyEditorHooks.h"

namespace {

// Gives 0 when the position is at or past the end. Plain unsigned subtraction would wrap: size 10
// and position 12 would look like 4294967294 bytes left.
uint32_t BytesLeft(CObjectStream& stream)
{
    uint32_t size = stream.GetSize();
    uint32_t position = stream.Tell();
    return position < size ? size - position : 0;
}

// The two 32-bit coordinate patterns, x first, little-endian.
void WritePair(CObjectStream& stream, uint32_t x, uint32_t y)
{
    stream.WriteDword(x);
    stream.WriteDword(y);
}

bool ReadPair(CObjectStream& stream, uint32_t& x, uint32_t& y)
{
    // Checking for both words first keeps the read whole: with 7 bytes left no word is read, and x
    // and y keep their values.
    if (BytesLeft(stream) < 8)
        return false;
    stream.ReadDword(&x);
    stream.ReadDword(&y);
    return true;
}

// The message word holds x in its low half.
uint64_t PackPair(uint32_t x, uint32_t y)
{
    // y is widened before the shift because shifting a 32-bit value by 32 is undefined. Unsigned
    // halves keep a sign from spreading: x = -1 and y = 2 pack to 0x00000002FFFFFFFF.
    return uint64_t(x) | uint64_t(y) << 32;
}

// Applies the source property's own offset, since the two fields may lie at different places in
// their objects. sourceProperty must describe a field that really holds a T; the cast does not
// check it.
template <class T> const T& SourceField(const void* source, const CProperty& sourceProperty)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
}

// Converts a copy, so the caller's text keeps its own width.
CJString NarrowCopy(const CJString& text)
{
    CJString narrow(text);
    narrow.ConvertToNarrow();
    return narrow;
}

} // namespace

// --- integer point ----------------------------------------------------------------------------

CPointProperty::CPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    int32_t defaultX, int32_t defaultY, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_Default { defaultX, defaultY }
    , m_pSetter(setter)
{
}

// The coordinates are copied out here, so defaultPoint need not outlive the call.
CPointProperty::CPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    const CPoint* defaultPoint, Setter setter)
    : CPointProperty(name, fieldOffset, fieldSize, level, defaultPoint ? defaultPoint->x : 0,
        defaultPoint ? defaultPoint->y : 0, setter)
{
}

// The implicit copy constructor carries over the default, the setter and all CProperty state, so
// flags changed since construction survive in the clone.
CProperty* CPointProperty::Clone() const
{
    return new CPointProperty(*this);
}

bool CPointProperty::IsSimpleValue() const
{
    return true;
}

void CPointProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Point, *this, editor, editedObject, topProperty, label);
}

void CPointProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CPoint& point = SourceField<CPoint>(source, sourceProperty);
    // The setter gets the address of the destination object, not of the field, and storing the
    // point is then its job; nothing else is written here.
    if (m_pSetter)
        m_pSetter(destination, point);
    else
        FieldOf<CPoint>(destination) = point;
}

bool CPointProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CPoint& a = FieldOf<CPoint>(object);
    const CPoint& b = SourceField<CPoint>(other, otherProperty);
    return a.x == b.x && a.y == b.y;
}

void CPointProperty::SetDefault(void* object) const
{
    FieldOf<CPoint>(object) = m_Default;
}

CJString& CPointProperty::GetValueText(const void* object, CJString& out) const
{
    const CPoint& point = FieldOf<CPoint>(object);
    out.Format("%d,%d", point.x, point.y);
    return out;
}

void CPointProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    int32_t xy[2] = { 0, 0 };
    ScanIntList(text, xy, 2);
    FieldOf<CPoint>(object) = CPoint { xy[0], xy[1] };
}

bool CPointProperty::ShouldSave(const void*) const
{
    return true;
}

bool CPointProperty::IsDefault(const void* object) const
{
    const CPoint& point = FieldOf<CPoint>(object);
    return point.x == m_Default.x && point.y == m_Default.y;
}

void CPointProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const CPoint& point = FieldOf<CPoint>(object);
    WritePair(stream, static_cast<uint32_t>(point.x), static_cast<uint32_t>(point.y));
}

bool CPointProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    uint32_t x = 0, y = 0;
    if (!ReadPair(stream, x, y))
        return false;
    // The field is assigned only after both words have arrived, so it never holds a new x beside
    // an old y.
    FieldOf<CPoint>(object) = CPoint { static_cast<int32_t>(x), static_cast<int32_t>(y) };
    return true;
}

// The reference is ignored: the full word goes out even when the point equals the baseline.
void CPointProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    const CPoint& point = FieldOf<CPoint>(object);
    buffer.WriteQword(PackPair(static_cast<uint32_t>(point.x), static_cast<uint32_t>(point.y)));
}

void CPointProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    uint64_t word = 0;
    if (!buffer.ReadQword(word))
        return;
    // The narrowing cast keeps the low half for x, and the shift brings down y: 0x00000002FFFFFFFF
    // gives back -1,2.
    FieldOf<CPoint>(object) = CPoint { static_cast<int32_t>(static_cast<uint32_t>(word)),
        static_cast<int32_t>(static_cast<uint32_t>(word >> 32)) };
}

// --- float point ------------------------------------------------------------------------------

CFPointProperty::CFPointProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    float defaultX, float defaultY, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_Default { defaultX, defaultY }
    , m_pSetter(setter)
{
}

CProperty* CFPointProperty::Clone() const
{
    return new CFPointProperty(*this);
}

bool CFPointProperty::IsSimpleValue() const
{
    return true;
}

void CFPointProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::FPoint, *this, editor, editedObject, topProperty, label);
}

void CFPointProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CFPoint& point = SourceField<CFPoint>(source, sourceProperty);
    if (m_pSetter)
        m_pSetter(destination, point);
    else
        FieldOf<CFPoint>(destination) = point;
}

// A NaN coordinate makes a point unequal even to itself, while 0.0 and -0.0 compare equal.
bool CFPointProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CFPoint& a = FieldOf<CFPoint>(object);
    const CFPoint& b = SourceField<CFPoint>(other, otherProperty);
    return a.x == b.x && a.y == b.y;
}

void CFPointProperty::SetDefault(void* object) const
{
    FieldOf<CFPoint>(object) = m_Default;
}

CJString& CFPointProperty::GetValueText(const void* object, CJString& out) const
{
    const CFPoint& point = FieldOf<CFPoint>(object);
    // A float needs at most 9 significant digits to be read back exactly, so 12 are enough; 0.1f
    // comes out as 0.10000000149.
    out.Format("%.12g,%.12g", static_cast<double>(point.x), static_cast<double>(point.y));
    return out;
}

void CFPointProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    float x = 0.0f, y = 0.0f;
    // The narrow temporary lives until the end of this statement, so its character pointer stays
    // valid during the scan. Scanning stops at the first mismatch and leaves the rest 0: "5" gives
    // 5,0 and "abc,3" gives 0,0.
    std::sscanf(NarrowCopy(text).GetCString(), "%f,%f", &x, &y);
    CFPoint& point = FieldOf<CFPoint>(object);
    point.x = x;
    point.y = y;
}

bool CFPointProperty::ShouldSave(const void*) const
{
    return true;
}

bool CFPointProperty::IsDefault(const void* object) const
{
    const CFPoint& point = FieldOf<CFPoint>(object);
    return point.x == m_Default.x && point.y == m_Default.y;
}

void CFPointProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const CFPoint& point = FieldOf<CFPoint>(object);
    // Stores the bits, not a rounded number, so the value survives exactly; 1.0f is written as
    // 0x3F800000.
    WritePair(stream, std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y));
}

bool CFPointProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    uint32_t x = 0, y = 0;
    if (!ReadPair(stream, x, y))
        return false;
    CFPoint& point = FieldOf<CFPoint>(object);
    point.x = std::bit_cast<float>(x);
    point.y = std::bit_cast<float>(y);
    return true;
}

void CFPointProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    const CFPoint& point = FieldOf<CFPoint>(object);
    buffer.WriteQword(PackPair(std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y)));
}

void CFPointProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    uint64_t word = 0;
    if (!buffer.ReadQword(word))
        return;
    CFPoint& point = FieldOf<CFPoint>(object);
    // Each half is reinterpreted, not converted: a low half of 0x3F800000 becomes 1.0, not
    // 1065353216.0.
    point.x = std::bit_cast<float>(static_cast<uint32_t>(word));
    point.y = std::bit_cast<float>(static_cast<uint32_t>(word >> 32));
}
