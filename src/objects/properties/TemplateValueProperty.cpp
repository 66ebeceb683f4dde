/*
 * Moves one number between an object's field and its text, binary, message and editor forms, for
 * four value types that differ in their converter. Fields are reached by offset, so a property
 * holds only the declaration: limits, default, setter, formula and names. Copies and text pass
 * through StoreValue, where a setter can take over, while binary and message reads overwrite the
 * field's bits. Names and limits meet in SetValueFromText.
 */
#include "objects/properties/TemplateValueProperty.h"

#include <bit>
#include <type_traits>

#include "foundation/lists/DynamicList.h"
#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"

namespace {

// The value's bits, as the binary and bit-packed forms carry them.
template <class T> using BitsOf = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;

// The row editor each value type gets.
template <class T> constexpr PropertyEditorKind kEditorKindOf = PropertyEditorKind::Int;
template <> constexpr PropertyEditorKind kEditorKindOf<uint32_t> = PropertyEditorKind::Uint;
template <> constexpr PropertyEditorKind kEditorKindOf<float> = PropertyEditorKind::Float;
template <> constexpr PropertyEditorKind kEditorKindOf<int64_t> = PropertyEditorKind::Int64;

// Reads through the other property's offset, since the two declarations may place the field
// differently. The cast is unchecked, so that field must also hold a T.
template <class T> const T& ValueAt(const void* object, const CProperty& property)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(object) + property.GetFieldOffset());
}

} // namespace

// The formula starts as the identity rather than null, because SetValueFromShownText and
// GetShownValue call it without a check.
template <class T, class C>
CTemplateValueProperty<T, C>::CTemplateValueProperty(const char* name, const char* units,
    uint32_t fieldOffset, uint32_t fieldSize, int32_t level, T defaultValue, Setter setter, T minimum,
    T maximum, StepType spinStep)
    : CProperty(name, units, fieldOffset, fieldSize, level)
    , m_Minimum(minimum)
    , m_Maximum(maximum)
    , m_SpinStep(spinStep)
    , m_Default(defaultValue)
    , m_pSetter(setter)
    , m_pFormula(GetIdentityFormula<T>())
{
}

template <class T, class C>
CTemplateValueProperty<T, C>::CTemplateValueProperty(const char* name, uint32_t fieldOffset,
    uint32_t fieldSize, int32_t level, T defaultValue, Setter setter, T minimum, T maximum, StepType spinStep)
    : CTemplateValueProperty(
        name, nullptr, fieldOffset, fieldSize, level, defaultValue, setter, minimum, maximum, spinStep)
{
}

template <class T, class C>
CTemplateValueProperty<T, C>::CTemplateValueProperty(const CTemplateValueProperty& other)
    : CProperty(other)
    , m_Minimum(other.m_Minimum)
    , m_Maximum(other.m_Maximum)
    , m_SpinStep(other.m_SpinStep)
    , m_Default(other.m_Default)
    , m_pSetter(other.m_pSetter)
    , m_pFormula(other.m_pFormula)
{
    if constexpr (C::kHasNamedValues) {
        // The list is copied, not shared: each destructor deletes its own list, so a shared
        // pointer would be freed twice. Without a source list the pointer keeps its null
        // initialiser.
        if (other.m_pNamedValues) {
            m_pNamedValues = new NamedValueList;
            m_pNamedValues->CopyConstruct(*other.m_pNamedValues);
        }
    }
}

template <class T, class C> CTemplateValueProperty<T, C>::~CTemplateValueProperty()
{
    if constexpr (C::kHasNamedValues)
        delete m_pNamedValues;
}

template <class T, class C> CProperty* CTemplateValueProperty<T, C>::Clone() const
{
    return new CTemplateValueProperty(*this);
}

template <class T, class C>
void CTemplateValueProperty<T, C>::CreateEditor(
    CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(kEditorKindOf<T>, *this, editor, editedObject, topProperty, label);
}

template <class T, class C> bool CTemplateValueProperty<T, C>::IsSimpleValue() const
{
    return true;
}

// A setter replaces the plain store: the field is not written here, so the setter has to do it.
template <class T, class C> void CTemplateValueProperty<T, C>::StoreValue(void* object, T value) const
{
    if (m_pSetter)
        m_pSetter(object, value);
    else
        FieldOf<T>(object) = value;
}

// Callers check HasRange first: with equal limits such as 0 and 0, every number would come out as
// 0.
template <class T, class C> T CTemplateValueProperty<T, C>::Clamp(T value) const
{
    if (value < m_Minimum)
        return m_Minimum;
    if (value > m_Maximum)
        return m_Maximum;
    return value;
}

template <class T, class C>
void CTemplateValueProperty<T, C>::CopyValue(
    void* destination, const void* source, const CProperty& sourceProperty) const
{
    StoreValue(destination, ValueAt<T>(source, sourceProperty));
}

template <class T, class C>
bool CTemplateValueProperty<T, C>::IsEqual(
    const void* object, const void* other, const CProperty& otherProperty) const
{
    return FieldOf<T>(object) == ValueAt<T>(other, otherProperty);
}

template <class T, class C> void CTemplateValueProperty<T, C>::SetDefault(void* object) const
{
    FieldOf<T>(object) = m_Default;
}

template <class T, class C> bool CTemplateValueProperty<T, C>::IsDefault(const void* object) const
{
    return FieldOf<T>(object) == m_Default;
}

template <class T, class C>
CJString& CTemplateValueProperty<T, C>::GetValueText(const void* object, CJString& out) const
{
    T value = FieldOf<T>(object);
    if constexpr (C::kHasNamedValues) {
        if (m_pNamedValues) {
            int32_t index = m_pNamedValues->FindValue(value);
            if (index >= 0)
                return m_pNamedValues->GetItemNameString(out, static_cast<uint32_t>(index));
        }
    }
    return C::Format(value, out);
}

// The parsed number is tried as a named value, then the text as a name, and what matches neither
// is clamped. With limits 1 to 100 and "Unlimited" = 0, the text "0" stays 0 although clamping
// would give 1, while "250" becomes 100.
template <class T, class C>
void CTemplateValueProperty<T, C>::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    T value = C::Parse(text);
    if (HasRange()) {
        bool named = false;
        if constexpr (C::kHasNamedValues) {
            if (m_pNamedValues) {
                named = m_pNamedValues->FindValue(value) >= 0;
                if (!named) {
                    int32_t index = m_pNamedValues->Find(text, -1);
                    if (index >= 0) {
                        value = m_pNamedValues->GetValueAt(static_cast<uint32_t>(index));
                        named = true;
                    }
                }
            }
        }
        if (!named)
            value = Clamp(value);
    }
    StoreValue(object, value);
}

template <class T, class C>
void CTemplateValueProperty<T, C>::SetValueFromShownText(void* object, const CJString& text) const
{
    // ParseShown can differ from Parse: for int64_t it goes through a double, so "1e3" gives 1000
    // and a number outside the type's range gives INT64_MIN, before the inverse runs.
    StoreValue(object, m_pFormula->Inverse(C::ParseShown(text)));
}

template <class T, class C>
int32_t CTemplateValueProperty<T, C>::AddNamedValue(T value, const char* name) requires C::kHasNamedValues
{
    // A null list means no names, and CUintProperty picks its message form by that test. Adding a
    // first name can therefore change the bits sent, so both ends need the same names.
    if (!m_pNamedValues)
        m_pNamedValues = new NamedValueList;
    return m_pNamedValues->Add(name, value);
}

template <class T, class C>
void CTemplateValueProperty<T, C>::WriteBinary(const void* object, CObjectStream& stream) const
{
    // The representation is kept: 1.0f goes out as 0x3F800000, where a numeric conversion would
    // send 1 and drop fractions.
    auto bits = std::bit_cast<BitsOf<T>>(FieldOf<T>(object));
    if constexpr (sizeof(T) == 8)
        stream.WriteQword(bits);
    else
        stream.WriteDword(bits);
}

template <class T, class C>
bool CTemplateValueProperty<T, C>::ReadBinary(void* object, CObjectStream& stream) const
{
    // Starts from the field's own bits, not from zero, so that bytes a short read does not fill
    // keep their old value when the whole word is stored back.
    auto bits = std::bit_cast<BitsOf<T>>(FieldOf<T>(object));
    if constexpr (sizeof(T) == 8)
        stream.ReadQword(&bits);
    else
        stream.ReadDword(&bits);
    FieldOf<T>(object) = std::bit_cast<T>(bits);
    return true;
}

template <class T, class C>
void CTemplateValueProperty<T, C>::WriteToMessage(
    const void* object, CBitMessageBuffer& buffer, const void*) const
{
    auto bits = std::bit_cast<BitsOf<T>>(FieldOf<T>(object));
    if constexpr (sizeof(T) == 8)
        buffer.WriteQword(bits);
    else
        buffer.WriteDword(bits);
}

template <class T, class C>
void CTemplateValueProperty<T, C>::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    BitsOf<T> bits = 0;
    bool read = false;
    if constexpr (sizeof(T) == 8)
        read = buffer.ReadQword(bits);
    else
        read = buffer.ReadDword(bits);
    if (read)
        FieldOf<T>(object) = std::bit_cast<T>(bits);
}

template <class T, class C>
void* CTemplateValueProperty<T, C>::AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const
{
    // 2^30 four-byte values (2^29 eight-byte ones) would already fill 4 GB.
    constexpr uint32_t kLimit = static_cast<uint32_t>((uint64_t { 1 } << 32) / sizeof(T));
    // The largest four-byte count let through, 1073741823, needs 4294967292 bytes, which still
    // fits a uint32_t; one more would wrap to 0.
    if (count >= kLimit)
        return nullptr;
    return CProperty::AllocateValueArray(count, first, last);
}

// The member bodies are visible only here, so a further type and converter pair needs a line here
// and a matching extern line in the header.
template class CTemplateValueProperty<int32_t, CStringIntConverter>;
template class CTemplateValueProperty<uint32_t, CStringUintConverter>;
template class CTemplateValueProperty<float, CStringFloatConverter>;
template class CTemplateValueProperty<int64_t, CStringSLongLongConverter>;
