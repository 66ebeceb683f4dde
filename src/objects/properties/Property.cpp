/*
 * Supplies what reflected properties have in common: splitting the declared name, the visibility
 * rule, default behaviour for optional virtual methods, and raw storage. WriteTextValue,
 * WriteTextValueRaw and WriteXml all get their text from the virtual GetValueText, so a derived
 * class formats its value in one place. Single value blocks come from the small-block pool and
 * arrays from the C heap, so each kind must go back through its own free method.
 */
#include "objects/properties/Property.h"

#include <cstdlib>
#include <cstring>

#include "foundation/memory/SmallBlockPool.h"
#include "foundation/system/FrameworkServices.h"
#include "objects/files/ObjectStream.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/Object.h"

CProperty::CProperty(const char* declaredName, const char* units, uint32_t fieldOffset, uint32_t fieldSize,
                     int32_t level)
    : m_Name(declaredName)
    , m_FieldOffset(fieldOffset)
    , m_FieldSize(fieldSize)
    , m_StorageOffset(fieldOffset)
    , m_StorageSize(fieldSize)
    , m_Level(level)
    , m_Units(units)
{
    // For "Render/Color" the slash is at 6: the first six characters become the group, and the
    // text from 7 on, "Color", replaces the name. The group must be taken first, while the name is
    // still whole.
    int32_t slash = m_Name.FindChar('/');
    if (slash >= 0) {
        m_Name.Left(m_Group, static_cast<uint32_t>(slash));
        CJString rest;
        m_Name = m_Name.Mid(rest, static_cast<uint32_t>(slash) + 1);
    }
    // Both saved forms start switched off, though SetTextSave and SetBinarySave can still change
    // that later. A group given in the name is kept in place of "Debug".
    if (level == 5) {
        m_bTextSave = false;
        m_bBinarySave = false;
        if (m_Group.IsEmpty())
            m_Group = "Debug";
    }
}

// Copies the name and group as already split, along with flags, storage and range, which is what a
// derived Clone() relies on.
CProperty::CProperty(const CProperty& other) = default;

CProperty::~CProperty() = default;

int32_t CProperty::GetVisibility() const
{
    if (m_Level == 5)
        return 0;
    // Asked on every call rather than stored, so the result follows the game's current answer.
    if (m_Level == 4)
        return IsGameFeatureEnabled("Marolvent Only Property") ? 1 : 0;
    return m_Level;
}

// --- slots with a base behaviour ------------------------------------------------------

void CProperty::CreateEditor(CObjectEditor*, void*, CProperty*, const char*) { }
void CProperty::AddCustomEditorControls(CObjectEditor*, void*) { }
void CProperty::ConstructValue(void*) const { }
void CProperty::DestroyValue(void*) const { }
void CProperty::NotifyAfterRead(void*, bool) const { }

void CProperty::ReadValue(void* object, const CJString&, const CJString& text, CObjectStream* stream, uint32_t) const
{
    SetValueFromText(object, text, stream);
}

bool CProperty::ShouldSave(const void*) const
{
    return true;
}

// Without an override, a value never counts as default, whatever it holds.
bool CProperty::IsDefault(const void*) const
{
    return false;
}

void CProperty::WriteTextName(const void*, CObjectStream& stream) const
{
    // Every property of every object starts so: in an 8-bit file an 8-bit
    // name goes out with its '=' in one write.
    const uint32_t length = m_Name.GetLength();
    char text[128];
    // The strict comparison leaves room for the '=': a 127-character name fills the buffer
    // exactly. No terminator is needed because the length is passed along. Longer or wide names,
    // and UTF-16 streams, take the two-step path below.
    if (!stream.IsUtf16() && !m_Name.IsWide() && length < sizeof(text)) {
        std::memcpy(text, m_Name.GetCString(), length);
        text[length] = '=';
        stream.Write(text, length + 1);
        return;
    }
    stream.WriteString(m_Name);
    stream.WriteChar('=');
}

void CProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    CJString text;
    stream.WriteStringLine(GetValueText(object, text));
}

void CProperty::WriteTextValueRaw(const void* object, CObjectStream& stream) const
{
    CJString text;
    stream.WriteString(GetValueText(object, text));
}

void CProperty::WriteXml(const void* object, CObjectStream& stream) const
{
    CJString tag;
    MakeXmlTag(GetName(), tag);
    stream.WriteChar('<');
    stream.WriteString(tag);
    stream.WriteChar('>');
    WriteTextValueRaw(object, stream);
    stream.WriteText("</");
    stream.WriteString(tag);
    stream.WriteLine(">");
}

CJString& CProperty::MakeXmlTag(const char* name, CJString& out)
{
    out = name;
    static const char kReplaced[] = " ?&'";
    // Replaces one listed character per pass, so "Is It On?" becomes "Is_It_On_".
    for (const char* c = kReplaced; *c; ++c)
        out.ReplaceChar(*c, '_');
    return out;
}

void CProperty::WriteToMessage(const void*, CBitMessageBuffer&, const void*) const { }
void CProperty::ReadFromMessage(void*, CBitMessageBuffer&) const { }

uint32_t CProperty::GetBitMask() const
{
    return 0;
}

bool CProperty::MatchesName(const char*) const
{
    return false;
}

void CProperty::LoadReferencedItems(void*) const { }
void CProperty::VisitValue(void*, CPropertyTreeVisitor&) const { }

// --- raw storage ------------------------------------------------------------------------

void* CProperty::AllocateValue() const
{
    void* block = GetSmallBlockPool()->Allocate(m_StorageSize);
    std::memset(block, 0, m_StorageSize);
    return block;
}

void CProperty::FreeValue(void* block) const
{
    // The pool is told the size again, so SetStorage must not change it between AllocateValue and
    // this call.
    GetSmallBlockPool()->Free(block, m_StorageSize);
}

void* CProperty::AllocateValueArray(uint32_t count, uint32_t, uint32_t) const
{
    // Zero counts and sizes are raised to 1, because calloc may return null for an empty request
    // and that would look like a failure.
    return std::calloc(count ? count : 1, m_StorageSize ? m_StorageSize : 1);
}

void CProperty::FreeValueArray(void* block) const
{
    std::free(block);
}

void CProperty::MoveValue(void* destination, const void* source) const
{
    // Overlapping ranges are allowed. Both pointers address the value itself; unlike CopyValue, no
    // field offset is added.
    std::memmove(destination, source, m_StorageSize);
}

// --- dynamic values ------------------------------------------------------------------------

void* CProperty::CreateDynamicValue(CObject& object)
{
    return object.AddDynamicPropertyValue(*this);
}

void* CProperty::CreateDynamicValueForRead(CObject& object)
{
    return object.CreateDynamicPropertyValue(*this);
}

bool CProperty::RemoveDynamicValue(CObject& object)
{
    return object.RemoveDynamicPropertyValue(*this);
}

bool CProperty::HasDynamicValue(const CObject& object) const
{
    return object.HasDynamicPropertyValue(*this);
}

void CProperty::AddToClassAsDynamic(CClassInfo& classInfo, uint32_t mode)
{
    classInfo.AddDynamicProperty(this, mode);
}
