/*
 * Treats all dynamic property values of an object as the value of one property, so they are
 * copied, compared, saved and sent with it. The methods walk the object's store and let each
 * entry's own property handle its value. Copying, comparing, text and binary skip bookkeeping
 * values through CountOf and NextData; messages, notifications, reference loading and visits cover
 * the whole store. The text and binary readers free the old data first and find properties by name
 * in the object's registry, while the message reader updates the store slot by slot.
 */
#include "objects/properties/DynamicPropertyProperty.h"

#include <cerrno>

#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/Object.h"

namespace {

CObject& ObjectOf(void* object)
{
    // The pointer stands for the whole CObject, not for a field within it, and the store is
    // reached through the object's methods. The cast from void* cannot adjust an address, so
    // callers must pass the CObject's own.
    return *static_cast<CObject*>(object);
}

const CObject& ObjectOf(const void* object)
{
    return *static_cast<const CObject*>(object);
}

const CDynamicPropertyValues* StoreOf(const void* object)
{
    // Null when the object has no store, which is why the walks below test it or rely on a nonzero
    // count.
    return ObjectOf(object).GetDynamicPropertyValues();
}

// The values that are the object's data; bookkeeping values are no part of
// its value (see CProperty::IsBookkeeping).
uint32_t CountOf(const void* object)
{
    const CDynamicPropertyValues* store = StoreOf(object);
    uint32_t count = 0;
    for (uint32_t i = 0; store && i < store->GetCount(); ++i)
        count += store->GetPropertyAt(i)->IsBookkeeping() ? 0 : 1;
    return count;
}

// The index of the next data value at or after index; the count when none.
uint32_t NextData(const CDynamicPropertyValues* store, uint32_t index)
{
    // In a store holding data, bookkeeping, data, a walk visits 0 and 2 and ends at 3, the count.
    // A null store gives 0, so callers must rule out null before using the index.
    while (store && index < store->GetCount() && store->GetPropertyAt(index)->IsBookkeeping())
        ++index;
    return store ? index : 0;
}

// The same tests the object's own properties pass in a text file.
bool IsWrittenAsText(const CProperty& property, const void* value, const CObjectStream& stream)
{
    if (!property.IsTextSaved() && !stream.WritesUnsavedProperties())
        return false;
    if (!property.IsSavedInReferenceMode(stream.KeepsIds()))
        return false;
    if (property.GetNameString().IsEmpty() || !property.ShouldSave(value))
        return false;
    // A stream that keeps ids also leaves out values equal to their default; other streams write
    // them.
    return !(stream.KeepsIds() && property.IsDefault(value));
}

} // namespace

CDynamicPropertyProperty::CDynamicPropertyProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize,
                                                   int32_t level)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
{
}

CProperty* CDynamicPropertyProperty::Clone() const
{
    return new CDynamicPropertyProperty(*this);
}

bool CDynamicPropertyProperty::IsSimpleValue() const
{
    return false;
}

void CDynamicPropertyProperty::CreateEditor(CObjectEditor*, void*, CProperty*, const char*)
{
    // The object editor gives each visible value a row of its own.
}

void CDynamicPropertyProperty::CopyValue(void* destination, const void* source, const CProperty&) const
{
    CObject& target = ObjectOf(destination);
    target.FreeDynamicPropertyData();
    const CDynamicPropertyValues* from = StoreOf(source);
    // A count above 0 also proves that from is not null, so the loop below needs no test of its
    // own.
    if (CountOf(source) == 0)
        return;
    CDynamicPropertyValues& to = target.GetOrCreateDynamicPropertyValues();
    for (uint32_t i = NextData(from, 0); i < from->GetCount(); i = NextData(from, i + 1)) {
        CProperty& property = *from->GetPropertyAt(i);
        // One property describes both value blocks, so it is passed as the source property too.
        property.CopyValue(to.Append(property), from->GetValueAt(i), property);
    }
}

bool CDynamicPropertyProperty::IsEqual(const void* object, const void* other, const CProperty&) const
{
    const CDynamicPropertyValues* a = StoreOf(object);
    const CDynamicPropertyValues* b = StoreOf(other);
    // Equal counts keep i and j in step: whenever i is on a data value, b has one at j.
    if (CountOf(object) != CountOf(other))
        return false;
    uint32_t j = NextData(b, 0);
    for (uint32_t i = NextData(a, 0); a && i < a->GetCount(); i = NextData(a, i + 1), j = NextData(b, j + 1)) {
        const CProperty& property = *a->GetPropertyAt(i);
        // Entries are matched by position and by property identity, so the same values added in
        // another order compare as different.
        if (&property != b->GetPropertyAt(j))
            return false;
        if (!property.IsEqual(a->GetValueAt(i), b->GetValueAt(j), property))
            return false;
    }
    return true;
}

void CDynamicPropertyProperty::ConstructValue(void*) const
{
    // The store pointer starts null with its object.
}

void CDynamicPropertyProperty::DestroyValue(void* object) const
{
    ObjectOf(object).FreeDynamicPropertyValues();
}

void CDynamicPropertyProperty::SetDefault(void* object) const
{
    ObjectOf(object).FreeDynamicPropertyData();
}

void CDynamicPropertyProperty::NotifyAfterRead(void* object, bool keepsIds) const
{
    const CDynamicPropertyValues* store = StoreOf(object);
    // Bookkeeping values are told as well, so this walks every index instead of using NextData.
    for (uint32_t i = 0; store && i < store->GetCount(); ++i)
        store->GetPropertyAt(i)->NotifyAfterRead(store->GetValueAt(i), keepsIds);
}

CJString& CDynamicPropertyProperty::GetValueText(const void* object, CJString& out) const
{
    // No data values gives an empty text here, whereas WriteTextValue writes "0" for the same
    // state.
    if (CountOf(object) > 0)
        out.Format("%d", static_cast<int>(CountOf(object)));
    else
        out.Empty();
    return out;
}

bool CDynamicPropertyProperty::ShouldSave(const void* object) const
{
    return CountOf(object) > 0;
}

bool CDynamicPropertyProperty::IsDefault(const void* object) const
{
    return CountOf(object) == 0;
}

void CDynamicPropertyProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    uint32_t count = CountOf(object);
    if (count == 0) {
        stream.WriteLine("0");
        return;
    }
    CJString text;
    text.Format("%u", count);
    // Counts the data values before IsWrittenAsText filters them, so fewer entries may follow. The
    // reader only tests this number for zero and finds the end by the closing brace.
    stream.WriteStringLine(text);
    stream.WriteLine("{");
    stream.IncreaseIndent();
    const CDynamicPropertyValues* store = StoreOf(object);
    for (uint32_t i = NextData(store, 0); i < store->GetCount(); i = NextData(store, i + 1)) {
        const CProperty& property = *store->GetPropertyAt(i);
        const void* value = store->GetValueAt(i);
        if (!IsWrittenAsText(property, value, stream))
            continue;
        property.WriteTextName(value, stream);
        property.WriteTextValue(value, stream);
    }
    stream.DecreaseIndent();
    stream.WriteLine("}");
}

void CDynamicPropertyProperty::SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const
{
    CObject& target = ObjectOf(object);
    target.FreeDynamicPropertyData();
    // After "0" the writer puts no braces, so returning here leaves the following line unread for
    // the caller.
    if (text.ToInt() == 0 || !stream)
        return;
    target.GetOrCreateDynamicPropertyValues();
    CJString line;
    stream->ReadLine(line);  // "{"
    const CDynamicPropertyRegistry& registry = target.GetDynamicPropertyRegistry();
    while (stream->ReadLine(line)) {
        line.TrimLeft();
        if (line.IsEmpty())
            continue;
        // A nested block is consumed by the property that reads it, so a brace seen here closes
        // this block.
        if (line.CharAt(0) == '}')
            break;
        CJString name;
        CJString value;
        if (!SplitObjectTextLine(line, name, value))
            continue;
        // The stream is passed on because a value may continue on further lines, as this
        // property's own does. Names the registry lacks are offered to the object.
        if (CProperty* property = registry.FindByName(name.GetCString()))
            property->SetValueFromText(target.GetOrCreateDynamicPropertyValue(*property), value, stream);
        else
            target.ReadCustomProperties(name, value, *stream);
    }
}

void CDynamicPropertyProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    uint32_t count = CountOf(object);
    // Written even when 0, since ReadBinary starts with this number. It must match the entries
    // that follow, so unlike the text form the loop below filters out nothing but bookkeeping
    // values.
    stream.WriteDword(count);
    const CDynamicPropertyValues* store = StoreOf(object);
    for (uint32_t i = NextData(store, 0); count && i < store->GetCount(); i = NextData(store, i + 1)) {
        const CProperty& property = *store->GetPropertyAt(i);
        stream.WriteLengthPrefixedString(property.GetName());
        property.WriteBinary(store->GetValueAt(i), stream);
    }
}

bool CDynamicPropertyProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    CObject& target = ObjectOf(object);
    target.FreeDynamicPropertyData();
    uint32_t count = 0;
    stream.ReadDword(&count);
    const CDynamicPropertyRegistry& registry = target.GetDynamicPropertyRegistry();
    for (uint32_t i = 0; i < count; ++i) {
        char name[256] = {};
        // The test below reads errno, which keeps its value from earlier calls, so an old error
        // would otherwise end this read.
        errno = 0;
        stream.ReadLengthPrefixedString(name, sizeof name);
        if (errno != 0)
            return false;
        CProperty* property = registry.FindByName(name);
        // An entry carries no length, so the value of an unknown property cannot be skipped and
        // the whole read fails. Values read before that stay in the object.
        if (!property || !property->ReadBinary(target.GetOrCreateDynamicPropertyValue(*property), stream))
            return false;
    }
    return true;
}

void CDynamicPropertyProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer,
                                              const void* reference) const
{
    const CDynamicPropertyValues* store = StoreOf(object);
    buffer.WriteBool(store != nullptr);
    if (!store)
        return;
    const CDynamicPropertyValues* baseline = reference ? StoreOf(reference) : nullptr;
    // Counts the whole store, bookkeeping values included, because the receiver matches entries by
    // index.
    buffer.WriteDword(store->GetCount());
    for (uint32_t i = 0; i < store->GetCount(); ++i) {
        const CProperty& property = *store->GetPropertyAt(i);
        const void* value = store->GetValueAt(i);
        // The baseline is compared slot by slot. If it holds size 1 and speed 2, and the object
        // size 1, speed 5 and tint 7, then size sends just the unchanged bit, speed sends two bits
        // and its value, and tint sends two bits, its name and its value.
        bool sameProperty = baseline && i < baseline->GetCount() && baseline->GetPropertyAt(i) == &property;
        const void* baseValue = sameProperty ? baseline->GetValueAt(i) : nullptr;
        bool unchanged = sameProperty && property.IsEqual(value, baseValue, property);
        buffer.WriteBool(unchanged);
        if (unchanged)
            continue;
        buffer.WriteBool(sameProperty);
        if (!sameProperty)
            buffer.WriteString(property.GetNameString());
        // baseValue is null for a slot whose property differs from the baseline's, so the property
        // then has nothing to refer to.
        property.WriteToMessage(value, buffer, baseValue);
    }
}

void CDynamicPropertyProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    CObject& target = ObjectOf(object);
    bool present = false;
    buffer.ReadBool(present);
    if (!present) {
        // The sender had no store at all, so this object gives up its own, bookkeeping values
        // included.
        target.FreeDynamicPropertyValues();
        return;
    }
    // The present values are kept, because unchanged slots send nothing and must already hold the
    // sender's reference state.
    CDynamicPropertyValues& store = target.GetOrCreateDynamicPropertyValues();
    uint32_t count = 0;
    if (!buffer.ReadDword(count))
        return;
    const CDynamicPropertyRegistry& registry = target.GetDynamicPropertyRegistry();
    // Peer data: a damaged count or name ends the read, never the process.
    for (uint32_t i = 0; i < count && !buffer.HasReadFailed(); ++i) {
        if (buffer.GetBytesLeft() == 0 && buffer.GetUnreadBits() == 0)
            return;
        bool unchanged = false;
        buffer.ReadBool(unchanged);
        bool haveValue = i < store.GetCount();
        if (unchanged) {
            // An unchanged mark for a slot this object lacks shows that the two sides are out of
            // step, so reading stops.
            if (!haveValue)
                return;
            continue;
        }
        bool sameProperty = false;
        buffer.ReadBool(sameProperty);
        if (sameProperty) {
            if (!haveValue)
                return;
            store.GetPropertyAt(i)->ReadFromMessage(store.GetValueAt(i), buffer);
            continue;
        }
        CJString name;
        if (!buffer.ReadString(name))
            return;
        CProperty* property = registry.FindByName(name.GetCString());
        // Without the property the size of its value is unknown, and nothing after it could be
        // decoded.
        if (!property)
            return;
        // Each earlier pass left its slot filled or ended the read, so a missing slot i is the
        // next free one and Append puts the value at that index.
        void* value = haveValue ? store.ReplaceAt(i, *property) : store.Append(*property);
        property->ReadFromMessage(value, buffer);
    }
}

void CDynamicPropertyProperty::LoadReferencedItems(void* object) const
{
    const CDynamicPropertyValues* store = StoreOf(object);
    // Bookkeeping values may refer to items too, so none are skipped.
    for (uint32_t i = 0; store && i < store->GetCount(); ++i)
        store->GetPropertyAt(i)->LoadReferencedItems(store->GetValueAt(i));
}

void CDynamicPropertyProperty::VisitValue(void* object, CPropertyTreeVisitor& visitor) const
{
    const CDynamicPropertyValues* store = StoreOf(object);
    // Each value is visited through its own property, with its value block in place of the object.
    for (uint32_t i = 0; store && i < store->GetCount(); ++i)
        store->GetPropertyAt(i)->VisitValue(store->GetValueAt(i), visitor);
}
