/*
 * Manages a field holding one owned CObject pointer: it picks the class of the pointed object,
 * creates it, lets it read or write its own contents, and deletes it when it is replaced. Text,
 * binary and message forms each put what identifies the class before the contents, because the
 * reader must construct the object before it can read into it. A class that does not fit ends the
 * process in text, returns false in binary, and fails the buffer in a message. The default value
 * comes either from a class or from a saved image, and a clone carries only the image.
 */
#include "objects/properties/PObjectProperty.h"

#include <cerrno>
#include <cstdlib>

#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ObjectPointer.h"
#include "objects/reflection/OwnedObjectPointer.h"

namespace {

const char kInvalidClassTitle[] = "Invalid class type";

// Error texts quote the file being read with the property path appended
// ("Level.txt:Options") while a pointed object reads.
class CSourceNameSuffix {
public:
    // Keeps the current name and restores it on destruction, so nested pointed objects each extend
    // the name of the one around them and unwind in reverse order.
    CSourceNameSuffix(const CJString& propertyName, CObjectStream& stream)
        : m_Saved(CurrentSourceFileName())
    {
        CurrentSourceFileName() = stream.MakeSuffixedSourceName(m_Saved, propertyName);
    }
    ~CSourceNameSuffix() { CurrentSourceFileName() = m_Saved; }
    CSourceNameSuffix(const CSourceNameSuffix&) = delete;
    CSourceNameSuffix& operator=(const CSourceNameSuffix&) = delete;

private:
    CJString m_Saved;
};

// Does not return. ReadValue relies on this: it goes on to use the class record or the new object
// without another check.
[[noreturn]] void ReportInvalidClass(const CJString& text)
{
    ReportFatalDataError(kInvalidClassTitle, text.GetCString());
    EndProcessAfterFatalError();
}

// Skips the block after a line whose class made no object.
void SkipFollowingBlock(CObjectStream& stream)
{
    uint32_t position = stream.Tell();
    CJString line;
    if (!ReadObjectTextLine(stream, line) || line.CharAt(0) != '{') {
        // The line was not a block, so it is handed back for the caller's next read.
        stream.Seek(position);
        return;
    }
    // The opening brace is already consumed, so counting starts at 1. For a block of "{",
    // "Child=CFoo", "{", "}", "}" the depth goes 1, 1, 2, 1, 0 and the loop ends after the last
    // line. Only a brace that starts a trimmed line counts, so one inside a value does not disturb
    // the depth. The end of the input also ends the loop.
    int32_t depth = 1;
    while (depth > 0 && stream.ReadLine(line)) {
        line.TrimLeft();
        if (line.CharAt(0) == '{')
            ++depth;
        else if (line.CharAt(0) == '}')
            --depth;
    }
}

bool IsUsableClass(const CClassInfo* record, const CClassInfo* required)
{
    // The null test comes first, so the result of a failed name lookup can be passed in directly.
    return record && !record->IsAbstract() && record->IsDerivedFrom(required);
}

} // namespace

CPObjectProperty::CPObjectProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t,
    CClassInfo* requiredClass, int32_t level, CClassInfo* defaultClass, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_pRequiredClass(requiredClass)
    , m_pDefaultClass(defaultClass)
    , m_pSetter(setter)
{
}

// Copies the settings but not the default class. The default itself is built once as a temporary
// object, written to memory and deleted. If the source has no default, the image stays null with
// size 0, and the clone's default is null too.
CPObjectProperty::CPObjectProperty(const CPObjectProperty& other)
    : CProperty(other)
    , m_pRequiredClass(other.m_pRequiredClass)
    , m_pDefaultClass(nullptr)
    , m_pSetter(other.m_pSetter)
    , m_pNarrowerClass(other.m_pNarrowerClass)
    , m_bMayBeEmpty(other.m_bMayBeEmpty)
    , m_bChangeable(other.m_bChangeable)
    , m_bResetOnDelete(other.m_bResetOnDelete)
    , m_InlineMode(other.m_InlineMode)
    , m_bHeader(other.m_bHeader)
{
    // The clone carries the default as an image, so it needs neither the
    // default class nor the source's image.
    if (CObject* defaultObject = other.GetDefaultObject()) {
        m_pDefaultImage = defaultObject->WriteToMemory(m_DefaultImageSize);
        delete defaultObject;
    }
}

CPObjectProperty::~CPObjectProperty()
{
    std::free(m_pDefaultImage);
}

CProperty* CPObjectProperty::Clone() const
{
    return new CPObjectProperty(*this);
}

bool CPObjectProperty::IsSimpleValue() const
{
    return true;
}

void CPObjectProperty::SetDefaultClass(CClassInfo* defaultClass)
{
    // The old image must go, since leaving it would bring it back as the default once the class is
    // set to null. Passing null therefore leaves the property with no default at all.
    std::free(m_pDefaultImage);
    m_pDefaultImage = nullptr;
    m_DefaultImageSize = 0;
    m_pDefaultClass = defaultClass;
}

bool CPObjectProperty::TestPointedObject(const void* object) const
{
    if (m_InlineMode == kAlwaysInline)
        return true;
    if (m_InlineMode != kAskObjectInline)
        return false;
    // In this mode the object decides, and a null field has nothing to ask, so it counts as not
    // inline. The always-inline mode above answers true even for a null field.
    const CObject* pointed = PointerOf(object);
    return pointed && pointed->IsEditedInline(object);
}

void CPObjectProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    MakePropertyEditor(PropertyEditorKind::ObjectPointer, *this, editor, editedObject, topProperty, label);
}

// Each call makes a new object that the caller owns. The class takes precedence over the image,
// and if the class makes no object the result is null without trying the image.
CObject* CPObjectProperty::GetDefaultObject() const
{
    if (m_pDefaultClass) {
        CObject* object = m_pDefaultClass->CreateObject();
        if (object)
            object->ResetToDefaults();
        return object;
    }
    if (m_pDefaultImage && m_DefaultImageSize > 0)
        return CreateObjectFromMemory(m_pDefaultImage, m_DefaultImageSize);
    return nullptr;
}

CObject* CPObjectProperty::GetDynamicPointer(const CObject& object) const
{
    if (!IsDynamic())
        return nullptr;
    // The value block found here is addressed like an owner, so PointerOf applies the field offset
    // to it.
    const void* value = object.FindDynamicPropertyValue(*this);
    return value ? PointerOf(value) : nullptr;
}

void CPObjectProperty::SetDynamicPointer(CObject& object, CObject* pointer)
{
    void* value = object.GetOrCreateDynamicPropertyValue(*this);
    // With a setter, the setter takes over the new pointer and is left to deal with the old one.
    if (m_pSetter) {
        m_pSetter(value, pointer);
        return;
    }
    CObject*& field = PointerOf(value);
    // Storing the pointer that is already there must not delete it, or the field would be left
    // pointing at freed memory.
    if (field != pointer)
        DeleteOwnedObject(field);
    field = pointer;
}

void CPObjectProperty::DeleteObject(void* object) const
{
    CObject*& field = PointerOf(object);
    CObject* old = field;
    // The field is cleared before the deletion, so code that runs while the object is being
    // destroyed and looks at this field finds null instead of a half-destroyed object.
    field = nullptr;
    DeleteOwnedObject(old);
}

// --- value operations ---------------------------------------------------------------------

void CPObjectProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CObject* from = *reinterpret_cast<CObject* const*>(
        static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
    CObject*& field = PointerOf(destination);
    // Covers two null fields as well as two fields sharing one object.
    if (field == from)
        return;
    // With equal classes the properties are copied into the existing object, which keeps its
    // address, so other pointers to it stay valid. With different classes the old object is
    // deleted and a clone takes its place.
    if (field && from && field->GetClassInfo() == from->GetClassInfo()) {
        field->CopyPropertiesFrom(*from);
        return;
    }
    DeleteObject(destination);
    if (from)
        field = from->Clone();
}

bool CPObjectProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CObject* mine = PointerOf(object);
    const CObject* theirs = *reinterpret_cast<CObject* const*>(
        static_cast<const char*>(other) + otherProperty.GetFieldOffset());
    // If either side is null, the two are equal only when both are.
    if (!mine || !theirs)
        return mine == theirs;
    return mine->IsEqual(*theirs);
}

void CPObjectProperty::ConstructValue(void* object) const
{
    // The storage is raw here, so the old bits must not be treated as a pointer to delete. This
    // has to run before operations such as CopyValue or DeleteObject, which read the field first.
    PointerOf(object) = nullptr;
}

void CPObjectProperty::DestroyValue(void* object) const
{
    DeleteObject(object);
}

void CPObjectProperty::SetDefault(void* object) const
{
    // The new value is built before the old object is deleted. It may be null, which simply
    // empties the field.
    CObject* value = GetDefaultObject();
    if (m_pSetter) {
        m_pSetter(object, value);
        return;
    }
    DeleteObject(object);
    PointerOf(object) = value;
}

bool CPObjectProperty::IsDefault(const void* object) const
{
    // With a default configured, the answer is false without comparing the object to it. Without
    // one, only a null field is the default.
    if (m_pDefaultClass || m_pDefaultImage)
        return false;
    return PointerOf(object) == nullptr;
}

bool CPObjectProperty::ShouldSave(const void* object) const
{
    // Does not consult IsDefault: a held object is saved whatever its contents, and null is saved
    // only when the property is marked as always saved.
    return IsAlwaysSaved() || PointerOf(object) != nullptr;
}

void CPObjectProperty::NotifyAfterRead(void* object, bool withHolder) const
{
    CObject*& field = PointerOf(object);
    if (!field)
        return;
    // The holder refers to the field itself, not to a copy of the pointer, and carries the
    // required class, so the hook can work on the owner's field through it.
    CUntypedCObjectPointer holder(&field, m_pRequiredClass);
    field->AfterRead(withHolder ? &holder : nullptr);
}

CJString& CPObjectProperty::GetValueText(const void* object, CJString& out) const
{
    const CObject* pointed = PointerOf(object);
    if (pointed)
        out = pointed->GetClassInfo()->GetName();
    else
        out.Empty();
    return out;
}

// --- text form ------------------------------------------------------------------------------

void CPObjectProperty::SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const
{
    // The empty name rules out the short form, so the text is taken as a class name. The stream
    // position is passed along but is used only by the short form.
    ReadValue(object, CJString(), text, stream, stream ? stream->Tell() : 0);
}

void CPObjectProperty::ReadValue(
    void* object, const CJString& name, const CJString& text, CObjectStream* stream, uint32_t lineStart) const
{
    // A line that reached this property under some other name is the short form. For a property
    // named "Options", "options=CFoo" is the normal form because case is ignored, while "Second
    // Property=value" is the short one. An empty name is not short form.
    bool shortForm = name.IsNotEmpty() && name.CompareNoCase(GetNameString()) != 0
        && name.CompareNoCase(GetAlternateName()) != 0;
    CObject*& field = PointerOf(object);
    if (shortForm) {
        // An object already in the field is kept whatever its class, and only an empty field gets
        // a new one of the required class.
        if (!field) {
            field = m_pRequiredClass->CreateObject();
            if (!field) {
                CJString message;
                message.Format(
                    "Tried to use the abstract class \"%s\" for a \"%s\" (%s). Last file opened = \"%s\"",
                    m_pRequiredClass->GetName(), GetName(), m_pRequiredClass->GetName(),
                    CurrentSourceFileName().GetCString());
                ReportInvalidClass(message);
            }
            field->ResetToDefaults();
        }
        ReadObjectBlock(object, stream, true, lineStart);
        return;
    }
    if (text.IsEmpty()) {
        DeleteObject(object);
        return;
    }
    // The named class is the one already held, so the object is reused and keeps its address.
    // ReadObjectBlock resets its properties before reading.
    if (field && text.CompareNoCaseChars(field->GetClassInfo()->GetName()) == 0) {
        ReadObjectBlock(object, stream, false, lineStart);
        return;
    }
    DeleteObject(object);

    CClassInfo* record = CClassInfoList::GetInstance().FindByName(text.GetCString());
    CJString message;
    const char* fileName = CurrentSourceFileName().GetCString();
    // The unknown class must be ruled out first, as the next two checks use the record.
    if (!record) {
        message.Format("Tried to use an unknown class \"%s\" for a \"%s\" (%s). Last file opened = \"%s\"",
            text.GetCString(), GetName(), m_pRequiredClass->GetName(), fileName);
        ReportInvalidClass(message);
    }
    if (!record->IsDerivedFrom(m_pRequiredClass)) {
        message.Format("Tried to use a %s for a %s when a %s is expected. Last file opened = \"%s\"",
            record->GetName(), GetName(), m_pRequiredClass->GetName(), fileName);
        ReportInvalidClass(message);
    }
    if (record->IsAbstract()) {
        message.Format("Tried to use the abstract class \"%s\" for a \"%s\" (%s). Last file opened = \"%s\"",
            record->GetName(), GetName(), m_pRequiredClass->GetName(), fileName);
        ReportInvalidClass(message);
    }
    field = record->CreateObject();
    // The class passed the checks but made no object. Its block is skipped so that the owner does
    // not read those lines as its own properties, and the field stays null.
    if (!field) {
        if (stream)
            SkipFollowingBlock(*stream);
        return;
    }
    ReadObjectBlock(object, stream, false, lineStart);
}

// The field must already hold an object, as its pointer is used without a test.
void CPObjectProperty::ReadObjectBlock(
    void* object, CObjectStream* stream, bool shortForm, uint32_t lineStart) const
{
    CObject* pointed = PointerOf(object);
    pointed->BeforeRead();
    // Properties that the text does not mention end up at their defaults instead of keeping values
    // from before the read.
    pointed->ResetToDefaults();
    if (!stream)
        return;
    {
        CSourceNameSuffix suffix(GetNameString(), *stream);
        // The line that started the short form is itself the object's first property, so the
        // stream goes back to let the object read it again.
        if (shortForm)
            stream->Seek(lineStart);
        pointed->ParseClassBlock(*stream, shortForm);
    }
    // The suffix scope has ended, so the after-read hook runs under the owner's source name. It is
    // skipped after a stream error, and it gets a holder only when the stream does not keep ids.
    if (!stream->HasError())
        NotifyAfterRead(object, !stream->KeepsIds());
}

void CPObjectProperty::WriteTextName(const void* object, CObjectStream& stream) const
{
    if (m_bHeader)
        CProperty::WriteTextName(object, stream);
}

void CPObjectProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    CObject* pointed = PointerOf(object);
    if (!pointed) {
        // The empty line completes "Name=", which ReadValue reads back as a null field.
        stream.WriteLine("");
        return;
    }
    pointed->WriteText(stream, m_bHeader != 0);
}

void CPObjectProperty::WriteTextValueRaw(const void* object, CObjectStream& stream) const
{
    if (CObject* pointed = PointerOf(object))
        pointed->WriteXml(stream);
}

// --- binary and bit-packed forms ------------------------------------------------------------

void CPObjectProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CObject* pointed = PointerOf(object);
    // An empty name stands for null, and no record follows it.
    stream.WriteLengthPrefixedString(pointed ? pointed->GetClassInfo()->GetName() : "");
    if (pointed)
        pointed->WriteBinary(stream);
}

bool CPObjectProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    DeleteObject(object);
    char className[256] = {};
    // The string read reports failure through errno, so a value left over from an earlier call has
    // to be cleared first.
    errno = 0;
    stream.ReadLengthPrefixedString(className, sizeof className);
    if (errno != 0)
        return false;
    if (className[0] == '\0')
        return true;
    CClassInfo* record = CClassInfoList::GetInstance().FindByName(className);
    if (!IsUsableClass(record, m_pRequiredClass))
        return false;
    CObject* pointed = record->CreateObject();
    if (!pointed)
        return false;
    // Stored before its record is read, so the field already owns the object if that read fails
    // and false is returned.
    PointerOf(object) = pointed;
    CSourceNameSuffix suffix(GetNameString(), stream);
    return pointed->ReadBinary(stream);
}

void CPObjectProperty::WriteToMessage(
    const void* object, CBitMessageBuffer& buffer, const void* reference) const
{
    CObject* pointed = PointerOf(object);
    // The flags depend on each other and ReadFromMessage must take them in the same order. Null
    // sends just false. An object of the baseline's class sends true, true. Otherwise true, false
    // is followed by true for the required class, or by false and the class's index in the
    // registry.
    buffer.WriteBool(pointed != nullptr);
    if (!pointed)
        return;
    CClassInfo* classInfo = pointed->GetClassInfo();
    const CObject* baseline = reference ? PointerOf(reference) : nullptr;
    bool sameClass = baseline && baseline->GetClassInfo() == classInfo;
    buffer.WriteBool(sameClass);
    if (!sameClass) {
        bool isRequired = classInfo == m_pRequiredClass;
        buffer.WriteBool(isRequired);
        if (!isRequired) {
            const CClassInfoList& registry = CClassInfoList::GetInstance();
            buffer.WriteItemReference(static_cast<uint32_t>(registry.IndexOf(classInfo)), registry);
        }
    }
    // A baseline of another class has different properties, so it is dropped and the object is
    // written without one.
    pointed->WriteToMessage(buffer, sameClass ? baseline : nullptr);
}

void CPObjectProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    bool present = false;
    buffer.ReadBool(present);
    if (!present) {
        DeleteObject(object);
        return;
    }
    bool sameClass = false;
    buffer.ReadBool(sameClass);
    CObject*& field = PointerOf(object);
    if (sameClass) {
        // With the same-class flag set, the message carries no class, so there must be an object
        // here to read the changes into.
        if (!field) {
            buffer.FailDamagedRead("An object was sent as a change to an object the receiver does not hold.");
            return;
        }
    } else {
        bool isRequired = false;
        buffer.ReadBool(isRequired);
        CClassInfo* record = m_pRequiredClass;
        if (!isRequired) {
            const CClassInfoList& registry = CClassInfoList::GetInstance();
            int32_t index = -1;
            if (!buffer.ReadItemReference(registry, index))
                return;
            record = registry.GetAt(static_cast<uint32_t>(index));
        }
        // The class came from the message, so it is checked before the current object is deleted.
        // A rejected class leaves the field as it was.
        if (!IsUsableClass(record, m_pRequiredClass)) {
            buffer.FailDamagedRead("An object was sent of a class the receiver cannot hold in that field.");
            return;
        }
        DeleteObject(object);
        field = record->CreateObject();
        if (!field) {
            buffer.FailDamagedRead("An object was sent of a class that makes no objects.");
            return;
        }
    }
    field->ReadFromMessage(buffer);
}

bool CPObjectProperty::MatchesName(const char* name) const
{
    // The property at index 1 gives the short form its name, so a required class with fewer than
    // two properties has none.
    if (!m_pRequiredClass || m_pRequiredClass->GetPropertyCount() < 2)
        return false;
    return m_pRequiredClass->GetPropertyAt(1)->GetNameString().CompareNoCaseChars(name) == 0;
}

void CPObjectProperty::LoadReferencedItems(void* object) const
{
    if (CObject* pointed = PointerOf(object))
        pointed->LoadReferencedItems();
}

void CPObjectProperty::VisitValue(void* object, CPropertyTreeVisitor& visitor) const
{
    if (CObject* pointed = PointerOf(object))
        pointed->VisitPropertyTree(visitor);
}
