/*
 * Translates between the index held in an object's field and the item name used in text and binary
 * records, asking GetList for the list each time. Text, copying and named defaults store through
 * SetValue and so run the setter; binary records, messages and the nameless default write the
 * field directly. Name lookups that may be reported first change the process-wide source name, and
 * a scoped restorer puts it back afterwards. An index outside the list is tolerated when turned
 * into text or when items are loaded.
 */
#include "objects/properties/ListProperty.h"

#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/reflection/PropertyTreeVisitor.h"

namespace {

// The longest item name a binary record may hold.
constexpr uint32_t kMaxBinaryNameLength = 255;

// A position at or past the end gives 0, because the unsigned subtraction would otherwise wrap to
// a huge count.
uint32_t BytesLeft(CObjectStream& stream)
{
    uint32_t size = stream.GetSize();
    uint32_t position = stream.Tell();
    return position < size ? size - position : 0;
}

// Puts the process-wide source name back when a lookup is done (a failed
// lookup ends the process before).
class CSourceNameRestorer {
public:
    CSourceNameRestorer()
        : m_Saved(CurrentSourceFileName())
    {
    }
    ~CSourceNameRestorer() { CurrentSourceFileName() = m_Saved; }
    CSourceNameRestorer(const CSourceNameRestorer&) = delete;
    CSourceNameRestorer& operator=(const CSourceNameRestorer&) = delete;

private:
    // Holds the text itself, since the current name is edited in place while this object lives.
    CJString m_Saved;
};

// "Level.txt" becomes "Level.txt:Justification", so a report tells which
// line of the file named the missing item.
void DecorateSourceName(const CProperty& property)
{
    // This reference is the global name itself, so a CSourceNameRestorer must already exist in the
    // caller; otherwise the suffixes would pile up from one lookup to the next.
    CJString& source = CurrentSourceFileName();
    source.AppendChar(':');
    source += property.GetNameString();
}

} // namespace

// --- CListPropertyABC -----------------------------------------------------------------------------

CListPropertyABC::CListPropertyABC(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    const char* defaultName, Setter setter, uint8_t editorOption1)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_pDefaultName(defaultName)
    , m_EditorOption1(editorOption1)
    , m_pSetter(setter)
{
}

const CJString& CListPropertyABC::GetBuiltInDefaultSourceName()
{
    static const CJString name("The Program EXE (C++ Source Code's default value)");
    return name;
}

bool CListPropertyABC::IsSimpleValue() const
{
    return true;
}

void CListPropertyABC::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::List, *this, editor, editedObject, topProperty, label);
}

CListFilter* CListPropertyABC::GetListFilter() const
{
    return m_pListFilter;
}

uint8_t CListPropertyABC::GetEditorOption(uint32_t which) const
{
    switch (which) {
    case 1:
        return m_EditorOption1;
    case 2:
        return m_EditorOption2;
    case 3:
        return m_EditorOption3;
    default:
        return 0;
    }
}

// The index is not checked against the list; callers pass what a lookup or another object's field
// gave them.
void CListPropertyABC::SetValue(void* object, uint32_t index) const
{
    if (m_pSetter)
        m_pSetter(object, index);
    else
        FieldOf<uint32_t>(object) = index;
}

// Blank text returns before the list is fetched, so it is valid even for an object without a list.
// A missing list is reported and also gives 0.
uint32_t CListPropertyABC::FindItemIndex(const void* object, const CJString& text) const
{
    if (text.IsAllWhitespace())
        return 0;
    CVirtualArray* list = GetList(object);
    if (!list) {
        CJString message;
        message.Format("The list property \"%s\" has no list to look items up in.", GetName());
        ReportProgrammingErrorToGame(message.GetCString());
        return 0;
    }
    CSourceNameRestorer restorer;
    DecorateSourceName(*this);
    // Some lists search only by C string (code tables), so every lookup
    // goes that way.
    CJString name(text);
    name.ConvertToNarrow();
    // The plain search comes first; FindOrFail runs only after a miss, to report the name under
    // the decorated source name.
    int32_t index = list->Find(name.GetCString(), -1);
    if (index < 0)
        index = list->FindOrFail(name.GetCString(), -1);
    return static_cast<uint32_t>(index);
}

// Copies the index, not the name, so both properties must number their items alike. The source
// offset comes from sourceProperty because the field may lie elsewhere in the other object.
void CListPropertyABC::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    SetValue(destination,
        *reinterpret_cast<const uint32_t*>(
            static_cast<const char*>(source) + sourceProperty.GetFieldOffset()));
}

bool CListPropertyABC::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    return FieldOf<uint32_t>(object)
        == *reinterpret_cast<const uint32_t*>(
            static_cast<const char*>(other) + otherProperty.GetFieldOffset());
}

void CListPropertyABC::SetDefault(void* object) const
{
    if (!HasDefaultName()) {
        FieldOf<uint32_t>(object) = 0;
        return;
    }
    // Restorers nest here: this one saves the file's name, then FindItemIndex saves the built-in
    // name before adding ":" and the property name. They unwind in reverse order, so the caller
    // gets the file's name back.
    CSourceNameRestorer restorer;
    CurrentSourceFileName() = GetBuiltInDefaultSourceName();
    SetValue(object, FindItemIndex(object, CJString(m_pDefaultName)));
}

CJString& CListPropertyABC::GetValueText(const void* object, CJString& out) const
{
    CVirtualArray* list = GetList(object);
    uint32_t index = FieldOf<uint32_t>(object);
    // The bound check also catches kNoItem, which is larger than any real index, so such a field
    // reads as empty text.
    if (list && index < list->GetCount())
        list->GetItemNameString(out, index);
    else
        out.Empty();
    return out;
}

void CListPropertyABC::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    SetValue(object, FindItemIndex(object, text));
}

bool CListPropertyABC::ShouldSave(const void* object) const
{
    if (IsAlwaysSaved())
        return true;
    uint32_t defaultIndex = 0;
    CVirtualArray* list = GetList(object);
    // Uses the plain search, so a default name the list lacks does not end the process here, as it
    // does in IsDefault. Without a default name or a list, the value is compared with 0.
    if (HasDefaultName() && list)
        defaultIndex = static_cast<uint32_t>(list->Find(m_pDefaultName, -1));
    return FieldOf<uint32_t>(object) != defaultIndex;
}

bool CListPropertyABC::IsDefault(const void* object) const
{
    uint32_t defaultIndex = 0;
    CVirtualArray* list = GetList(object);
    if (HasDefaultName() && list) {
        CSourceNameRestorer restorer;
        CurrentSourceFileName() = GetBuiltInDefaultSourceName();
        defaultIndex = static_cast<uint32_t>(list->FindOrFail(m_pDefaultName, -1));
    }
    return FieldOf<uint32_t>(object) == defaultIndex;
}

void CListPropertyABC::WriteBinary(const void* object, CObjectStream& stream) const
{
    // The name goes through GetValueText, so an index outside the list is written as an empty
    // name. It is narrowed because the record takes a C string.
    CJString name;
    GetValueText(object, name);
    name.ConvertToNarrow();
    stream.WriteLengthPrefixedString(name.GetCString());
}

// Returns false only for a damaged record, and then leaves the field as it was. A well-formed
// record with an unknown name, or an object without a list, still returns true and stores kNoItem,
// so one missing item does not stop the rest of the load.
bool CListPropertyABC::ReadBinary(void* object, CObjectStream& stream) const
{
    if (BytesLeft(stream) < 4)
        return false;
    uint32_t length = 0;
    stream.ReadDword(&length);
    // Must precede the read: the length comes from the stream, and the buffer holds 255 characters
    // plus the terminator. A length of 255 passes if the data is there; 256 is refused.
    if (length > BytesLeft(stream) || length > kMaxBinaryNameLength)
        return false;
    char name[kMaxBinaryNameLength + 1];
    if (stream.Read(name, length) != length)
        return false;
    name[length] = 0;

    uint32_t index = kNoItem;
    if (CVirtualArray* list = GetList(object)) {
        CSourceNameRestorer restorer;
        DecorateSourceName(*this);
        int32_t found = list->Find(name, -1);
        if (found >= 0)
            index = static_cast<uint32_t>(found);
    }
    FieldOf<uint32_t>(object) = index;
    return true;
}

void CListPropertyABC::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    CVirtualArray* list = GetList(object);
    uint32_t index = FieldOf<uint32_t>(object);
    // Without a list nothing is written, and ReadFromMessage then takes nothing from the buffer
    // either. Both ends must therefore agree on whether the object has a list.
    if (list && buffer.WriteItemReference(index, *list))
        return;
    // The reader expects a reference here; item 0 keeps it in step.
    CJString message;
    message.Format("The list property \"%s\" could not send item %u of its list; item 0 was sent instead.",
        GetName(), index);
    ReportProgrammingErrorToGame(message.GetCString());
    if (list)
        buffer.WriteItemReference(0, *list);
}

void CListPropertyABC::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    CVirtualArray* list = GetList(object);
    // The reference is decoded into a local, so a failed read cannot leave a partial index in the
    // field.
    int32_t index = 0;
    if (list && buffer.ReadItemReference(*list, index))
        FieldOf<uint32_t>(object) = static_cast<uint32_t>(index);
}

void CListPropertyABC::LoadReferencedItems(void* object) const
{
    CVirtualArray* list = GetList(object);
    uint32_t index = FieldOf<uint32_t>(object);
    // Loads only the item this object uses; an index outside the list, such as kNoItem, loads
    // nothing.
    if (list && index < list->GetCount())
        list->LoadItem(index);
}

void CListPropertyABC::VisitValue(void* object, CPropertyTreeVisitor& visitor) const
{
    // The visitor gets the index by value, plus the property and object it needs to find the list
    // or store a new index.
    visitor.VisitListValue(FieldOf<uint32_t>(object), *this, object);
}

// --- CListProperty ----------------------------------------------------------------------------------

CListProperty::CListProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, CVirtualArray* list,
    int32_t level, const char* defaultName, Setter setter, uint8_t editorOption1)
    : CListPropertyABC(name, fieldOffset, fieldSize, level, defaultName, setter, editorOption1)
    , m_pList(list)
{
}

CProperty* CListProperty::Clone() const
{
    // The copy shares the list, filter and default name pointers with the original.
    return new CListProperty(*this);
}

CVirtualArray* CListProperty::GetList(const void*) const
{
    return m_pList;
}
