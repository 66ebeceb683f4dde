/*
 * Resizes, copies, compares, saves and loads an array record whose elements are handled by one
 * owned element property. Length changes by the code here go through SetCount, which places the
 * block, moves or destroys old elements and builds new ones, so readers size the array first and
 * then fill slots through GetElement. Text reading starts in ReadValue, which takes a typed count,
 * appends a single element or hands over to ReadBlock. Binary and message forms put the count
 * ahead of the elements, and the message form also leaves out elements equal to a reference. The
 * property holds only offsets and flags; the data lives in the object passed to each call.
 */
#include "objects/properties/PropertyArrayProperty.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/MemFileBuf.h"
#include "foundation/memory/SmallBlockPool.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyEditorHooks.h"

namespace {

// The second monitor's scope opens inside the first one's, so time spent moving to a new block is
// counted in both.
CPerformanceMonitor g_setCountMonitor("ArrayProperty_SetCount");
CPerformanceMonitor g_setCountReallocMonitor("ArrayProperty_SetCount_Realloc");

// A count read from text: negative means none; the byte limit of SetCount
// does the rest.
uint32_t CountFromText(const CJString& text)
{
    // The sign is tested before the cast: "-3" would otherwise become 4294967293, where here it
    // gives 0. "12" gives 12.
    int32_t value = text.ToInt();
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

// A count typed or pasted into the count row has no file behind it to bound
// it, so it is held to the largest array the system keeps.
uint32_t TypedCountFromText(const CJString& text)
{
    // A typed "70000" comes out as 65535, and "-1" as 0.
    return std::min(CountFromText(text), CPropertyArrayProperty::kMaxTypedCount);
}

// The line an element went out as, without its line end, for elements
// stored alike; only kept from a stream into memory, where it can be read
// back for free.
struct ElementLine {
    // Points into the array being written, so it holds only while that block stays where it is.
    // Null means no line is kept.
    const void* m_pElement = nullptr;
    CJString m_Text;

    // Keeps what the stream took from start on when it is one line of
    // 8-bit text, without NULs, ended as a line is ended at this indentation.
    void Keep(const void* element, CMemFileBuf& memory, CObjectStream& stream, uint32_t start)
    {
        // A line end also writes the tabs of the next line, so the bytes since start are text, CR,
        // LF, tabs. For "Player=5" at indent level 2 that is 8 + 2 + 2 = 12 bytes, and 12 - 2 - 2
        // gives back a length of 8.
        const uint32_t end = stream.Tell();
        const uint32_t tabs = stream.IsIndentEnabled() ? stream.GetIndentLevel() : 0;
        if (stream.IsUtf16() || end > memory.GetSize() || start > end || end - start < tabs + 2)
            return;
        const uint32_t length = end - start - tabs - 2;
        const char* written = reinterpret_cast<const char*>(memory.GetData()) + start;
        if (written[length] != '\r' || written[length + 1] != '\n' || std::memchr(written, 0, length))
            return;
        // What follows the line end must be indentation alone; anything else means the computed
        // length does not mark the end of the text.
        for (uint32_t i = length + 2; i < end - start; ++i)
            if (written[i] != '\t')
                return;
        // The element is recorded last, so each early return above leaves m_pElement as the caller
        // set it.
        m_Text.AssignCharsN(written, length);
        m_pElement = element;
    }
};

} // namespace

// The base class gets the count as its field, which is why FieldOf<uint32_t> reads and writes the
// count throughout. The stride is fixed here from the element property's storage size, so that
// size must not change afterwards. Passing element names turns the count row off.
CPropertyArrayProperty::CPropertyArrayProperty(const char* name, uint32_t countOffset, uint32_t countSize,
    uint32_t capacityOffset, uint32_t capacitySize, uint32_t dataOffset, uint32_t dataSize,
    uint32_t recordOffset, uint32_t recordSize, bool plainStorage, CProperty* elementProperty, int32_t level,
    const CVirtualArray* elementNames)
    : CProperty(name, nullptr, countOffset, countSize, level)
    , m_CapacityOffset(capacityOffset)
    , m_CapacitySize(capacitySize)
    , m_DataOffset(dataOffset)
    , m_DataSize(dataSize)
    , m_pElementProperty(elementProperty)
    , m_Stride(elementProperty->GetStorageSize())
    , m_pElementNames(elementNames)
    , m_bPlainStorage(plainStorage ? 1 : 0)
    , m_bCountRow(elementNames ? 0 : 1)
{
    // Storage covers the whole record rather than the count field alone, so an owner that lays out
    // or steps over this value uses the full size.
    SetStorage(recordOffset, recordSize);
    m_pElementProperty->SetTopLevel(false);
}

// The element property is cloned because each array property deletes its own; sharing the pointer
// would delete it twice. The element names are shared, as the destructor does not touch them.
CPropertyArrayProperty::CPropertyArrayProperty(const CPropertyArrayProperty& other)
    : CProperty(other)
    , m_CapacityOffset(other.m_CapacityOffset)
    , m_CapacitySize(other.m_CapacitySize)
    , m_DataOffset(other.m_DataOffset)
    , m_DataSize(other.m_DataSize)
    , m_pElementProperty(other.m_pElementProperty->Clone())
    , m_Stride(other.m_Stride)
    , m_pElementNames(other.m_pElementNames)
    , m_bPlainStorage(other.m_bPlainStorage)
    , m_bItemCountLine(other.m_bItemCountLine)
    , m_bBlockForm(other.m_bBlockForm)
    , m_bCountRow(other.m_bCountRow)
{
    m_pElementProperty->SetTopLevel(false);
}

CPropertyArrayProperty::~CPropertyArrayProperty()
{
    delete m_pElementProperty;
}

CProperty* CPropertyArrayProperty::Clone() const
{
    return new CPropertyArrayProperty(*this);
}

bool CPropertyArrayProperty::IsSimpleValue() const
{
    return false;
}

void CPropertyArrayProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Array, *this, editor, editedObject, topProperty, label);
}

// --- the record ---------------------------------------------------------------------------

void*& CPropertyArrayProperty::DataOf(void* object) const
{
    return *reinterpret_cast<void**>(static_cast<char*>(object) + m_DataOffset);
}

void* CPropertyArrayProperty::DataOf(const void* object) const
{
    return *reinterpret_cast<void* const*>(static_cast<const char*>(object) + m_DataOffset);
}

// Offset 0 marks a missing capacity field, so a real capacity field can not sit at the start of
// the object. Without one the block is taken to hold exactly the count.
uint32_t CPropertyArrayProperty::GetCapacity(const void* object) const
{
    if (m_CapacityOffset == 0)
        return GetCount(object);
    return *reinterpret_cast<const uint32_t*>(static_cast<const char*>(object) + m_CapacityOffset);
}

// The index is not checked against the count, so callers must keep it in range. It is widened
// before multiplying so that a large index times the stride does not wrap at 32 bits.
void* CPropertyArrayProperty::GetElement(void* object, uint32_t index) const
{
    return static_cast<char*>(DataOf(object)) + static_cast<size_t>(index) * m_Stride;
}

const void* CPropertyArrayProperty::GetElement(const void* object, uint32_t index) const
{
    return static_cast<const char*>(DataOf(object)) + static_cast<size_t>(index) * m_Stride;
}

// Capacity 0 is represented by a null block, which ReleaseBlock accepts in turn.
void* CPropertyArrayProperty::AllocateBlock(uint32_t capacity) const
{
    if (capacity == 0)
        return nullptr;
    if (!m_bPlainStorage)
        return m_pElementProperty->AllocateValueArray(capacity, 0, 0xFFFFFFFFu);
    // The product fits 32 bits because SetCount, the one caller, turns away sizes of
    // kMaxBlockBytes or more before it gets here.
    uint32_t bytes = m_Stride * capacity;
    void* block = GetSmallBlockPool()->Allocate(bytes);
    std::memset(block, 0, bytes);
    return block;
}

// The capacity must be the one the block was allocated with, since the pool is told the size in
// bytes on Free. The branch must match the one AllocateBlock took, so m_bPlainStorage may not
// change while a block exists.
void CPropertyArrayProperty::ReleaseBlock(void* block, uint32_t capacity) const
{
    if (!block)
        return;
    if (m_bPlainStorage)
        GetSmallBlockPool()->Free(block, m_Stride * capacity);
    else
        m_pElementProperty->FreeValueArray(block);
}

void CPropertyArrayProperty::InitElements(char* data, uint32_t first, uint32_t count) const
{
    // A typed count makes up to tens of thousands of elements: the members
    // are read once, not once per element.
    CProperty* const property = m_pElementProperty;
    const size_t stride = m_Stride;
    char* element = data + static_cast<size_t>(first) * stride;
    // A pointer without a default class, image or setter defaults to the
    // empty pointer it is constructed as: each slot is just that.
    const auto* pointer = dynamic_cast<const CPObjectProperty*>(property);
    if (pointer && !pointer->GetDefaultClass() && !pointer->HasDefaultImage() && !pointer->GetSetter()) {
        // The pointer field may sit at an offset inside the element, so the offset is added to
        // each slot. Writing null here replaces both ConstructValue and SetDefault.
        const size_t offset = pointer->GetFieldOffset();
        for (uint32_t i = 0; i < count; ++i, element += stride)
            *reinterpret_cast<CObject**>(element + offset) = nullptr;
        return;
    }
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        // The slot is raw or moved-from storage, so a value has to be constructed before
        // SetDefault may assign to it.
        property->ConstructValue(element);
        property->SetDefault(element);
    }
}

// Works in three steps: settle the position and the new capacity, refuse sizes that are too large,
// then rearrange the elements either into a new block or in place. Nothing in the object is
// written before the size check has passed, so a false return leaves the array as it was. An
// unchanged count returns early, even with exact set and spare capacity present.
bool CPropertyArrayProperty::SetCount(void* object, uint32_t n, uint32_t position, bool exact) const
{
    CPerformanceMonitorScope timing(g_setCountMonitor);
    uint32_t count = GetCount(object);
    if (n == count)
        return true;
    uint32_t capacity = GetCapacity(object);
    bool growing = n > count;
    // The number of elements inserted or removed, kept positive so the loops below can use it in
    // both directions.
    uint32_t changed = growing ? n - count : count - n;
    // Inserting at most at the end; removing at most the last elements.
    uint32_t limit = growing ? count : n;
    // kAtEnd is clamped here to the real end. When removing, the limit n makes position + changed
    // at most count: going from 5 to 3 elements, position is at most 3 and the removed range ends
    // at 5.
    if (position > limit)
        position = limit;

    // With a capacity of 10, growing to 11 gives 22. With a capacity of 1000, shrinking to 32 is
    // below 1000 / 16 = 62 and gives 32 + 2 = 34. A capacity of 20 or less is kept on shrinking,
    // so short arrays do not reallocate when emptied and refilled. The sum is 64-bit because
    // doubling a large n would wrap.
    uint64_t newCapacity = capacity;
    if (m_CapacityOffset == 0 || exact)
        newCapacity = n;
    else if (n > capacity)
        newCapacity = 2 * static_cast<uint64_t>(n);
    else if (n < capacity / 16 && capacity > 20)
        newCapacity = n + n / 16;
    // Spare room is given up before the request is. With a stride of 16, 40000000 elements would
    // double to 1.28 billion bytes, over the limit, so the capacity becomes exactly 40000000 and
    // the resize still succeeds.
    if (newCapacity * m_Stride >= kMaxBlockBytes)
        newCapacity = n;
    if (static_cast<uint64_t>(n) * m_Stride >= kMaxBlockBytes)
        return false;

    char* data = static_cast<char*>(DataOf(object));
    const size_t stride = m_Stride;
    auto at = [stride](char* block, uint32_t index) { return block + static_cast<size_t>(index) * stride; };
    CProperty* const elementProperty = m_pElementProperty;
    // Without a capacity field the capacity equals the old count, so each change of length comes
    // through this branch.
    if (newCapacity != capacity) {
        CPerformanceMonitorScope reallocTiming(g_setCountReallocMonitor);
        char* block = static_cast<char*>(AllocateBlock(static_cast<uint32_t>(newCapacity)));
        if (growing) {
            // Elements before the position keep their index and those from it on move up by
            // changed, which leaves a gap of raw slots for InitElements.
            for (uint32_t i = 0; i < position; ++i)
                elementProperty->MoveValue(at(block, i), at(data, i));
            for (uint32_t i = position; i < count; ++i)
                elementProperty->MoveValue(at(block, i + changed), at(data, i));
            InitElements(block, position, changed);
        } else {
            // The removed elements are destroyed in the old block, as they are not moved and
            // nothing else would end them.
            for (uint32_t i = position; i < position + changed; ++i)
                elementProperty->DestroyValue(at(data, i));
            for (uint32_t i = 0; i < position; ++i)
                elementProperty->MoveValue(at(block, i), at(data, i));
            for (uint32_t i = position + changed; i < count; ++i)
                elementProperty->MoveValue(at(block, i - changed), at(data, i));
        }
        // Each old element has been moved or destroyed by now, so only the memory is left to give
        // back. It goes back with the old capacity, which is why the capacity field is updated
        // later.
        ReleaseBlock(data, capacity);
        DataOf(object) = block;
    } else if (growing) {
        // Runs from the last element down so that no element is overwritten before it has moved.
        // Inserting 2 at position 1 of 3 moves 2 to 4, then 1 to 3; upwards, 1 would land on 3
        // safely but larger tails would overwrite themselves.
        for (uint32_t i = count; i-- > position;)
            elementProperty->MoveValue(at(data, i + changed), at(data, i));
        InitElements(data, position, changed);
    } else {
        for (uint32_t i = position; i < position + changed; ++i)
            elementProperty->DestroyValue(at(data, i));
        // Closing a gap runs upwards for the same reason: removing 2 at position 1 of 5 moves 3 to
        // 1, then 4 to 2.
        for (uint32_t i = position + changed; i < count; ++i)
            elementProperty->MoveValue(at(data, i - changed), at(data, i));
    }
    // The count is stored only after the elements are in place, since the steps above work from
    // the old one.
    FieldOf<uint32_t>(object) = n;
    if (m_CapacityOffset != 0)
        *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CapacityOffset)
            = static_cast<uint32_t>(newCapacity);
    return true;
}

void CPropertyArrayProperty::SetValueFromShownText(void* object, const CJString& text) const
{
    SetCount(object, TypedCountFromText(text));
}

// --- value operations ---------------------------------------------------------------------

void CPropertyArrayProperty::CopyValue(
    void* destination, const void* source, const CProperty& sourceProperty) const
{
    // The cast is unchecked: the source must be described by an array property too. Its offsets
    // and stride may differ from this one's, so its elements are reached through from, not through
    // this.
    const auto& from = static_cast<const CPropertyArrayProperty&>(sourceProperty);
    if (destination == source && &from == this)
        return;
    uint32_t count = from.GetCount(source);
    // Elements already in the destination are kept and assigned over; only the difference in
    // length is built or destroyed.
    if (!SetCount(destination, count))
        return;
    for (uint32_t i = 0; i < count; ++i)
        m_pElementProperty->CopyValue(
            GetElement(destination, i), from.GetElement(source, i), *from.m_pElementProperty);
}

// Compares lengths and then elements in order; capacities play no part, so arrays with different
// spare room can be equal.
bool CPropertyArrayProperty::IsEqual(
    const void* object, const void* other, const CProperty& otherProperty) const
{
    const auto& theirs = static_cast<const CPropertyArrayProperty&>(otherProperty);
    uint32_t count = GetCount(object);
    if (count != theirs.GetCount(other))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!m_pElementProperty->IsEqual(
                GetElement(object, i), theirs.GetElement(other, i), *theirs.m_pElementProperty))
            return false;
    }
    return true;
}

// Overwrites the record without releasing a block, so it is meant for raw storage or for a record
// whose block is already gone.
void CPropertyArrayProperty::ConstructValue(void* object) const
{
    DataOf(object) = nullptr;
    FieldOf<uint32_t>(object) = 0;
    if (m_CapacityOffset != 0)
        *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CapacityOffset) = 0;
}

void CPropertyArrayProperty::DestroyValue(void* object) const
{
    uint32_t count = GetCount(object);
    for (uint32_t i = 0; i < count; ++i)
        m_pElementProperty->DestroyValue(GetElement(object, i));
    // The capacity has to be read before ConstructValue clears the record, because the pool needs
    // it for the block's size.
    ReleaseBlock(DataOf(object), GetCapacity(object));
    // Leaves an empty record behind, so destroying it again finds no elements and a null block.
    ConstructValue(object);
}

// The default is the empty array. A block of at most 20 elements stays allocated when there is a
// capacity field; a larger one is released.
void CPropertyArrayProperty::SetDefault(void* object) const
{
    SetCount(object, 0);
}

bool CPropertyArrayProperty::IsDefault(const void* object) const
{
    return GetCount(object) == 0;
}

bool CPropertyArrayProperty::ShouldSave(const void* object) const
{
    return GetCount(object) > 0 || IsAlwaysSaved();
}

void CPropertyArrayProperty::NotifyAfterRead(void* object, bool withHolder) const
{
    // The count is read again on each pass, so the loop follows a change of length made during a
    // notification.
    for (uint32_t i = 0; i < GetCount(object); ++i)
        m_pElementProperty->NotifyAfterRead(GetElement(object, i), withHolder);
}

CJString& CPropertyArrayProperty::GetValueText(const void* object, CJString& out) const
{
    out.Format("%u", GetCount(object));
    return out;
}

bool CPropertyArrayProperty::MatchesName(const char* name) const
{
    return m_pElementProperty->GetNameString().CompareNoCaseChars(name) == 0;
}

void CPropertyArrayProperty::LoadReferencedItems(void* object) const
{
    for (uint32_t i = 0; i < GetCount(object); ++i)
        m_pElementProperty->LoadReferencedItems(GetElement(object, i));
}

void CPropertyArrayProperty::VisitValue(void* object, CPropertyTreeVisitor& visitor) const
{
    for (uint32_t i = 0; i < GetCount(object); ++i)
        m_pElementProperty->VisitValue(GetElement(object, i), visitor);
}

// --- text form ------------------------------------------------------------------------------

bool CPropertyArrayProperty::IsElementName(const CJString& name) const
{
    // The alternate name counts only when there is one; otherwise a line with an empty name would
    // match the empty alternate.
    return name.CompareNoCase(m_pElementProperty->GetNameString()) == 0
        || (m_pElementProperty->GetAlternateName().IsNotEmpty()
            && name.CompareNoCase(m_pElementProperty->GetAlternateName()) == 0);
}

// Outside block form the array adds no name of its own: each element writes a line under the
// element's name, which ReadValue takes back as an append.
void CPropertyArrayProperty::WriteTextName(const void* object, CObjectStream& stream) const
{
    if (m_bBlockForm)
        CProperty::WriteTextName(object, stream);
}

void CPropertyArrayProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    if (m_bBlockForm) {
        stream.WriteLine("Array");
        stream.WriteLine("{");
        stream.IncreaseIndent();
    }
    uint32_t count = GetCount(object);
    // The count line lets ReadBlock size the array once instead of growing it element by element.
    if (count >= 2 && m_bItemCountLine) {
        CJString line;
        line.Format("%s=%d", "Item Count", static_cast<int>(count));
        stream.WriteStringLine(line);
    }
    // A run of elements with the same stored bytes, as a count typed into a
    // new array leaves, writes the same line for each: once one of them has
    // gone out as one clean line, that line is written again for the rest.
    ElementLine repeated;
    // Null when the stream does not write to memory, or when there are fewer than two elements;
    // then no line is kept and each element is written out in full.
    auto* memory = count >= 2 ? dynamic_cast<CMemFileBuf*>(stream.GetBuffer()) : nullptr;
    const size_t stride = m_Stride;
    for (uint32_t i = 0; i < count; ++i) {
        const void* element = GetElement(object, i);
        // Bytes are compared, not values, so equal elements stored differently simply take the
        // normal path.
        if (repeated.m_pElement && std::memcmp(element, repeated.m_pElement, stride) == 0) {
            const char* next = static_cast<const char*>(element) + stride;
            uint32_t run = 1;
            // Counts how many elements from i on share the bytes. With A A A B, the first A is
            // written normally, the run at index 1 is 2 long, and the loop goes on at index 3.
            for (; i + run < count && std::memcmp(next, repeated.m_pElement, stride) == 0; next += stride)
                ++run;
            stream.WriteStringLineRepeated(repeated.m_Text, run);
            // One less than the run, because the loop's own increment adds the last.
            i += run - 1;
            continue;
        }
        const uint32_t start = stream.Tell();
        const uint32_t lines = stream.GetLineCount();
        const bool hadError = stream.HasError();
        m_pElementProperty->WriteTextName(element, stream);
        m_pElementProperty->WriteTextValue(element, stream);
        // Dropped before the new attempt, so that a line which can not be kept does not leave an
        // older element to be compared with.
        repeated.m_pElement = nullptr;
        // One element must have made exactly one line without error; a multi-line value or a
        // nested block is never repeated.
        if (memory && !hadError && !stream.HasError() && stream.GetLineCount() == lines + 1)
            repeated.Keep(element, *memory, stream, start);
    }
    if (m_bBlockForm) {
        stream.DecreaseIndent();
        stream.WriteLine("}");
    }
}

void CPropertyArrayProperty::WriteXml(const void* object, CObjectStream& stream) const
{
    for (uint32_t i = 0; i < GetCount(object); ++i)
        m_pElementProperty->WriteXml(GetElement(object, i), stream);
}

void CPropertyArrayProperty::SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const
{
    // The empty name can not be taken for an element's, so the text alone decides: "Array" opens a
    // block, other text with a stream appends one element, and text without a stream is a count.
    ReadValue(object, CJString(), text, stream, stream ? stream->Tell() : 0);
}

void CPropertyArrayProperty::ReadValue(
    void* object, const CJString& name, const CJString& text, CObjectStream* stream, uint32_t lineStart) const
{
    if (!stream) {
        SetCount(object, TypedCountFromText(text));
        return;
    }
    // True when the line carries a name that is neither this property's own nor its alternate, so
    // it belongs to an element even if its text is "Array".
    bool claimed = name.IsNotEmpty() && name.CompareNoCase(GetNameString()) != 0
        && (GetAlternateName().IsEmpty() || name.CompareNoCase(GetAlternateName()) != 0);
    if (claimed || text.CompareNoCaseChars("Array") != 0) {
        uint32_t count = GetCount(object);
        if (!SetCount(object, count + 1))
            return;
        // The old count is the index of the element just appended. The element gets the name and
        // line start unchanged, so it can read a form of its own.
        m_pElementProperty->ReadValue(GetElement(object, count), name, text, stream, lineStart);
        return;
    }
    ReadBlock(object, *stream);
}

void CPropertyArrayProperty::ReportCountTooLarge(CObjectStream& stream) const
{
    CJString message("Array count too large in ");
    message += GetNameString();
    stream.SetErrorInCurrentFile(message);
}

void CPropertyArrayProperty::ReadBlock(void* object, CObjectStream& stream) const
{
    // A block replaces the array's contents, unlike a single element line, which adds to them.
    SetCount(object, 0);
    CJString line;
    ReadObjectTextLine(stream, line); // "{"
    uint32_t read = 0;
    // Counts braces opened inside the block, so that the "}" of an inner block does not end the
    // array.
    int32_t depth = 0;
    // One name and value buffer serves every line.
    CJString lineName;
    CJString value;
    // Blank lines are skipped here as everywhere else in object files.
    while (!stream.HasError() && ReadObjectTextLine(stream, line)) {
        if (line.CharAt(0) == '{') {
            ++depth;
            continue;
        }
        if (line.CharAt(0) == '}') {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        if (!SplitObjectTextLine(line, lineName, value))
            continue;
        if (lineName.CompareNoCaseChars("Item Count") == 0
            || lineName.CompareNoCaseChars("Array Count") == 0) {
            // Each element needs a line of at least two bytes, so a count
            // beyond what follows is damage; the elements read decide (a strict
            // stream refuses the whole read).
            uint32_t count = CountFromText(value);
            // With 100 bytes left, at most 50 elements are accepted. This keeps a damaged count
            // from allocating far more than the file could fill.
            uint32_t bound = stream.GetBytesLeft() / 2;
            if (count > bound) {
                if (stream.IsStrict())
                    ReportCountTooLarge(stream);
                count = bound;
            }
            if (!SetCount(object, count))
                ReportCountTooLarge(stream);
            continue;
        }
        if (!IsElementName(lineName))
            continue;
        // Makes room when there was no count line or it was too low: after "Item Count=2", a third
        // element grows the array to 3.
        if (read >= GetCount(object) && !SetCount(object, read + 1)) {
            ReportCountTooLarge(stream);
            break;
        }
        m_pElementProperty->SetValueFromText(GetElement(object, read), value, &stream);
        ++read;
    }
    // Elements announced but not found are removed, so a count of 5 followed by 3 elements leaves
    // 3.
    if (read < GetCount(object))
        SetCount(object, read);
}

// --- binary and bit-packed forms ------------------------------------------------------------

void CPropertyArrayProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    uint32_t count = GetCount(object);
    stream.WriteDword(count);
    for (uint32_t i = 0; i < count; ++i)
        m_pElementProperty->WriteBinary(GetElement(object, i), stream);
}

bool CPropertyArrayProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // Emptied first, so elements are built anew rather than read over old values, and a bad count
    // leaves an empty array. With exact set, the block read into has no spare room.
    SetCount(object, 0, kAtEnd, true);
    if (stream.GetBytesLeft() < 4)
        return false;
    uint32_t count = 0;
    stream.ReadDword(&count);
    // Every element's record takes at least one byte.
    if (count > stream.GetBytesLeft())
        return false;
    if (!SetCount(object, count, kAtEnd, true))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        // A failed element ends the read with the array at its full count; the elements not
        // reached hold their defaults.
        if (!m_pElementProperty->ReadBinary(GetElement(object, i), stream))
            return false;
    }
    return true;
}

// Writes a same-count flag, the count if it differs, then the elements. Those with a counterpart
// in the reference are preceded by an equal flag. Going from 2 elements to 3, this writes false,
// 3, a flag each for elements 0 and 1, and element 2 without a flag.
void CPropertyArrayProperty::WriteToMessage(
    const void* object, CBitMessageBuffer& buffer, const void* reference) const
{
    uint32_t count = GetCount(object);
    uint32_t referenceCount = reference ? GetCount(reference) : 0;
    bool sameCount = reference && referenceCount == count;
    buffer.WriteBool(sameCount);
    if (!sameCount)
        buffer.WriteDword(count);
    for (uint32_t i = 0; i < count; ++i) {
        const void* element = GetElement(object, i);
        const void* baseline = i < referenceCount ? GetElement(reference, i) : nullptr;
        if (baseline) {
            bool equal = m_pElementProperty->IsEqual(element, baseline, *m_pElementProperty);
            buffer.WriteBool(equal);
            if (equal)
                continue;
        }
        m_pElementProperty->WriteToMessage(element, buffer, baseline);
    }
}

void CPropertyArrayProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    // Taken before SetCount because it decides which elements have an equal flag. It must match
    // the count of the reference the sender used, or the reader would take flags and values for
    // one another.
    uint32_t previous = GetCount(object);
    bool sameCount = false;
    buffer.ReadBool(sameCount);
    if (!sameCount) {
        uint32_t count = 0;
        if (!buffer.ReadDword(count))
            return;
        // The announced limit is tested first, so an oversized count is refused without
        // allocating.
        if (count > CBitMessageBuffer::kMaxAnnouncedItems || !SetCount(object, count)) {
            buffer.FailDamagedRead("An array was sent with more elements than the receiver accepts.");
            return;
        }
    }
    uint32_t count = GetCount(object);
    for (uint32_t i = 0; i < count && !buffer.HasReadFailed(); ++i) {
        if (i < previous) {
            bool equal = false;
            buffer.ReadBool(equal);
            // An equal element has no data in the message and keeps the value it already has here.
            if (equal)
                continue;
        }
        m_pElementProperty->ReadFromMessage(GetElement(object, i), buffer);
    }
}
