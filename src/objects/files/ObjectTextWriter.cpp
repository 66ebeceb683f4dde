// The text and tagged forms of an object, written through an object stream.
#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectReferenceTable.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"

namespace {

// The filters of the text form, in the writer's order.
bool IsWrittenAsText(const CProperty& property, const CObject& object, const CObjectStream& stream, bool keepsIds)
{
    // The stream can ask for properties not marked as saved in text. They still have to pass the
    // tests below, so an unnamed one stays out even then.
    if (!property.IsTextSaved() && !stream.WritesUnsavedProperties())
        return false;
    if (!property.IsSavedInReferenceMode(keepsIds))
        return false;
    if (property.GetNameString().IsEmpty() || !property.ShouldSave(&object))
        return false;
    // A default value is left out when any of three parties asks for it: a stream that keeps ids,
    // the property itself, or the stream's option. Otherwise the default is written out like any
    // other value.
    if (keepsIds || property.OmitsDefault() || stream.OmitsDefaults())
        return !property.IsDefault(&object);
    return true;
}

// Restores the stream's omit-defaults option on every exit.
class COmitDefaultsScope {
public:
    // The scope can only switch the option on. With omit false the stream's setting stays as it
    // was, so an object written inside an omitting one omits its defaults as well.
    COmitDefaultsScope(CObjectStream& stream, bool omit)
        : m_Stream(stream)
        , m_bSaved(stream.OmitsDefaults())
    {
        if (omit)
            stream.SetOmitDefaults(true);
    }
    ~COmitDefaultsScope() { m_Stream.SetOmitDefaults(m_bSaved); }
    COmitDefaultsScope(const COmitDefaultsScope&) = delete;
    COmitDefaultsScope& operator=(const COmitDefaultsScope&) = delete;

private:
    CObjectStream& m_Stream;
    bool m_bSaved;
};

} // namespace

// Without the header only the body is written, at the indent the stream already has; the class
// name and both braces are left out. The order is fixed: object id, then properties in class
// order, then the custom text.
void CObject::WriteText(CObjectStream& stream, bool withHeader)
{
    BeforeWrite();
    COmitDefaultsScope omitDefaults(stream, OmitsDefaultValues());
    const CClassInfo& classInfo = *GetClassInfo();
    if (withHeader) {
        stream.WriteLine(classInfo.GetName());
        stream.WriteLine("{");
        stream.IncreaseIndent();
    }
    const bool keepsIds = stream.KeepsIds();
    if (keepsIds) {
        CObjectReferenceTable& table = stream.GetReferenceTable();
        // The object enters the table before its id is asked for and before its properties are
        // written, so the table already knows it while they are.
        table.WriteTextPlaceholder();
        table.AddSavedObject(this);
        CJString line;
        // Eight hexadecimal digits, padded with zeros: id 26 gives "Object ID=0x0000001A".
        line.Format("%s=0x%08X", "Object ID", table.GetObjectId(this));
        stream.WriteStringLine(line);
    }
    const uint32_t count = classInfo.GetPropertyCount();
    for (uint32_t i = 0; i < count; ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        if (!IsWrittenAsText(property, *this, stream, keepsIds))
            continue;
        property.WriteTextName(this, stream);
        property.WriteTextValue(this, stream);
    }
    WriteCustomText(stream);
    if (withHeader) {
        stream.DecreaseIndent();
        stream.WriteLine("}");
    }
}

// The opening and closing tags share one string made from the class name, so they match.
void CObject::WriteXml(CObjectStream& stream)
{
    CJString tag;
    CProperty::MakeXmlTag(GetClassInfo()->GetName(), tag);
    stream.WriteChar('<');
    stream.WriteString(tag);
    stream.WriteLine(">");
    stream.IncreaseIndent();
    const CClassInfo& classInfo = *GetClassInfo();
    const uint32_t count = classInfo.GetPropertyCount();
    for (uint32_t i = 0; i < count; ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        // Unlike the text form, this one tests neither the saved flags nor the defaults, so a
        // property at its default is written too.
        if (property.GetNameString().IsNotEmpty() && property.ShouldSave(this))
            property.WriteXml(this, stream);
    }
    WriteCustomXml(stream);
    stream.DecreaseIndent();
    stream.WriteText("</");
    stream.WriteString(tag);
    stream.WriteLine(">");
}

uint8_t* CObject::WriteToMemory(uint32_t& size)
{
    // An image is written a few bytes at a time; a first block that holds
    // most images whole spares the many small steps the block would grow by
    // from nothing.
    constexpr uint32_t kFirstImageBlock = 4096;
    auto* buffer = new CMemFileBuf;
    buffer->Reserve(kFirstImageBlock);
    CObjectStream stream;
    stream.AttachBuffer(buffer, kFileCreate | kFileWrite, !KeepsObjectIds());
    WriteText(stream, true);
    stream.Finish();
    // The size is read from the stream before the block is detached, and is not the reserved 4096.
    size = stream.GetSize();
    return stream.GetBuffer()->DetachBlock();
}
