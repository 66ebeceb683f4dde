// The binary record of an object: a cache of its properties that any change
// of the class's property list or version makes unreadable, so that callers
// rebuild it from its source.
#include <bit>

#include "foundation/system/PerformanceMonitor.h"
#include "objects/files/ObjectReferenceTable.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"

namespace {

// First word of each record, stored as the bits of a float. ReadBinary goes on to the properties
// only when it finds exactly this value.
constexpr float kRecordMarker = 27.0f;
// Records of an older layout carried one more word after this marker.
constexpr float kOldMarkerWithExtraWord = 24.0f;
constexpr float kLowestMarker = 4.0f;

// Shared by writer and reader so that both pick the same properties. Nothing written here names a
// property, so a differing choice would shift all later reads.
bool IsWrittenAsBinary(const CProperty& property, bool keepsIds)
{
    return property.IsBinarySaved() && property.IsSavedInReferenceMode(keepsIds);
}

// False when fewer than four bytes are left.
bool ReadWord(CObjectStream& stream, uint32_t& value)
{
    if (stream.GetBytesLeft() < 4)
        return false;
    stream.ReadDword(&value);
    return true;
}

bool ReadFloat(CObjectStream& stream, float& value)
{
    uint32_t bits = 0;
    if (!ReadWord(stream, bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

} // namespace

// The order is the format: marker, with ids the list placeholder and the object id, then the class
// version, the chosen properties in class order and the custom part. ReadBinary must follow each
// change made here.
void CObject::WriteBinary(CObjectStream& stream)
{
    stream.WriteDword(std::bit_cast<uint32_t>(kRecordMarker));
    const bool keepsIds = stream.KeepsIds();
    if (keepsIds) {
        CObjectReferenceTable& table = stream.GetReferenceTable();
        table.WriteBinaryPlaceholder();
        table.AddSavedObject(this);
        stream.WriteDword(table.GetObjectId(this));
    }
    const CClassInfo& classInfo = *GetClassInfo();
    stream.WriteDword(std::bit_cast<uint32_t>(classInfo.GetVersion()));
    const uint32_t count = classInfo.GetPropertyCount();
    for (uint32_t i = 0; i < count; ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        if (IsWrittenAsBinary(property, keepsIds))
            property.WriteBinary(this, stream);
    }
    WriteCustomBinary(stream);
}

// A false result can leave the object half filled, since properties read before the failure keep
// their new values.
bool CObject::ReadBinary(CObjectStream& stream)
{
    static CPerformanceMonitor monitor("CObject_ReadBin");
    CPerformanceMonitorScope timed(monitor);
    if (ObjectLoadProgressCallback progress = GetObjectLoadProgressCallback())
        progress();

    float marker = 0.0f;
    if (!ReadFloat(stream, marker))
        return false;
    const bool keepsIds = stream.KeepsIds();
    if (keepsIds) {
        CObjectReferenceTable& table = stream.GetReferenceTable();
        // The list is read only while the table has no position for it, so objects read later
        // through the same table do not read it again.
        if (!table.HasListPosition() && !table.ReadBinaryList())
            return false;
        uint32_t id = 0;
        if (!ReadWord(stream, id))
            return false;
        table.RecordObjectId(id, this);
        // Written as a negated comparison so that a NaN marker is refused as well.
        if (!(marker >= kLowestMarker))
            return false;
    } else if (marker == kOldMarkerWithExtraWord) {
        uint32_t ignored = 0;
        if (!ReadWord(stream, ignored))
            return false;
        // 25 still differs from kRecordMarker, so such a record is refused below, once its version
        // has been read.
        marker = 25.0f;
    } else if (!(marker >= kLowestMarker)) {
        return false;
    }

    float version = 0.0f;
    if (!ReadFloat(stream, version))
        return false;
    const CClassInfo& classInfo = *GetClassInfo();
    // Exact comparison of floats works because the version was stored bit for bit. A mismatch
    // returns before any property is touched.
    if (marker != kRecordMarker || version != classInfo.GetVersion())
        return false;
    const uint32_t count = classInfo.GetPropertyCount();
    for (uint32_t i = 0; i < count; ++i) {
        const CProperty& property = *classInfo.GetPropertyAt(i);
        if (IsWrittenAsBinary(property, keepsIds) && !property.ReadBinary(this, stream))
            return false;
    }
    return ReadCustomBinary(stream);
}
