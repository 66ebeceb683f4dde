/*
 * Moves a CColor field between objects, text, binary streams and messages, with m_bWithAlpha
 * deciding whether a fourth channel goes along. The switch changes the length of the data, so
 * writer and reader must have it set alike. CopyValue and the editor go through SetValue and so
 * reach the setter; SetDefault, the text reader and both data readers write the field directly.
 */
#include "objects/properties/ColorProperty.h"

#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/IntListText.h"
#include "objects/properties/PropertyEditorHooks.h"

namespace {

uint32_t BytesLeft(CObjectStream& stream)
{
    uint32_t size = stream.GetSize();
    uint32_t position = stream.Tell();
    // Testing the order first keeps the unsigned subtraction from wrapping to a huge number when
    // the position is at or past the end.
    return position < size ? size - position : 0;
}

} // namespace

CColorProperty::CColorProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_pSetter(setter)
{
    m_DefaultColor.SetRGBAForCurrentPalette(red, green, blue, alpha);
}

CProperty* CColorProperty::Clone() const
{
    // The copy constructor also carries m_bWithAlpha over, which the other constructor has no
    // parameter for.
    return new CColorProperty(*this);
}

bool CColorProperty::IsSimpleValue() const
{
    return true;
}

void CColorProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Color, *this, editor, editedObject, topProperty, label);
}

void CColorProperty::SetValue(void* object, const CColor& color) const
{
    if (m_pSetter)
        m_pSetter(object, color);
    else
        FieldOf<CColor>(object) = color;
}

void CColorProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CColor& color = *reinterpret_cast<const CColor*>(
        static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
    SetValue(destination, color);
}

bool CColorProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CColor& a = FieldOf<CColor>(object);
    const CColor& b
        = *reinterpret_cast<const CColor*>(static_cast<const char*>(other) + otherProperty.GetFieldOffset());
    // With alpha left out, 10,20,30,0 equals 10,20,30,255.
    return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue();
}

void CColorProperty::SetDefault(void* object) const
{
    FieldOf<CColor>(object) = m_DefaultColor;
}

CJString& CColorProperty::GetValueText(const void* object, CJString& out) const
{
    const CColor& color = FieldOf<CColor>(object);
    if (m_bWithAlpha)
        out.Format("%d,%d,%d,%d", color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
    else
        out.Format("%d,%d,%d", color.GetRed(), color.GetGreen(), color.GetBlue());
    return out;
}

void CColorProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    // Red, green, blue and alpha; channels the text does not reach stay 0
    // (alpha 255).
    int32_t channels[4] = { 0, 0, 0, 255 };
    // With the alpha switch off only three numbers are scanned, so alpha stays 255. The text
    // "10,20" gives 10, 20, 0 and 255.
    ScanIntList(text, channels, m_bWithAlpha ? 4 : 3);
    FieldOf<CColor>(object).SetRGBA(static_cast<uint32_t>(channels[0]), static_cast<uint32_t>(channels[1]),
        static_cast<uint32_t>(channels[2]), static_cast<uint32_t>(channels[3]));
}

bool CColorProperty::ShouldSave(const void*) const
{
    return true;
}

bool CColorProperty::IsDefault(const void*) const
{
    // Holds even for a field equal to m_DefaultColor, so a caller that leaves out default values
    // still writes colours.
    return false;
}

void CColorProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const CColor& color = FieldOf<CColor>(object);
    // Blue goes first here, unlike in text and messages: the colour 255,128,0 is written as the
    // bytes 0, 128, 255. ReadBinary depends on this order.
    stream.WriteByte(color.GetBlue());
    stream.WriteByte(color.GetGreen());
    stream.WriteByte(color.GetRed());
    if (m_bWithAlpha)
        stream.WriteByte(color.GetAlpha());
}

bool CColorProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    uint8_t bytes[4] = { 0, 0, 0, 255 };
    uint32_t count = m_bWithAlpha ? 4 : 3;
    // The length is checked before reading, so a stream that is too short is not advanced by a
    // partial colour.
    if (BytesLeft(stream) < count || stream.Read(bytes, count) != count)
        return false;
    // The bytes arrive as blue, green, red, so indexes 2 and 0 trade places to suit SetRGBA.
    // Without the alpha switch bytes[3] keeps its 255.
    FieldOf<CColor>(object).SetRGBA(bytes[2], bytes[1], bytes[0], bytes[3]);
    return true;
}

void CColorProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    const CColor& color = FieldOf<CColor>(object);
    buffer.WriteByte(color.GetRed());
    buffer.WriteByte(color.GetGreen());
    buffer.WriteByte(color.GetBlue());
    if (m_bWithAlpha)
        buffer.WriteByte(color.GetAlpha());
}

void CColorProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    // The channels are gathered in locals and stored together at the end, so a message that breaks
    // off after green cannot leave a half-changed colour.
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    if (!buffer.ReadByte(red) || !buffer.ReadByte(green) || !buffer.ReadByte(blue))
        return;
    if (m_bWithAlpha && !buffer.ReadByte(alpha))
        return;
    FieldOf<CColor>(object).SetRGBA(red, green, blue, alpha);
}
