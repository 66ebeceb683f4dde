#include "objects/libraries/ObjectClipboard.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/properties/StringProperty.h"
#include "platform/FatalExit.h"

DEFINE_CLASS_INFO(CStringWrappedInAnObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CStringWrappedInAnObject)
    classInfo.AddProperty(new CJStringProperty("String", PROPERTY_FIELD(m_String), 1, nullptr));
END_CLASS_PROPERTIES()

CJString& CStringWrappedInAnObject::GetDescription(CJString& out, const char* /*removeText*/) const
{
    out = m_String;
    return out;
}

namespace {

// The images read lately whose reads settled, the latest first, each with
// the class it read as (null when it read as nothing); images up to a size
// are kept. A paste is followed by questions about the clipboard, and the
// fresh copy of what was pasted is read back: two images answer both.
struct KnownImageClass {
    std::vector<uint8_t> m_Image;
    bool m_bKnown = false;
    CClassInfo* m_pClass = nullptr;

    bool Holds(const uint8_t* image, uint32_t size) const
    {
        return m_bKnown && m_Image.size() == size && (size == 0 || std::memcmp(m_Image.data(), image, size) == 0);
    }
};
constexpr uint32_t kMostImageBytesKnown = 1u << 20;
using KnownImageClasses = std::array<KnownImageClass, 2>;

KnownImageClasses& GetKnownImageClasses()
{
    // Never destroyed: a paste may run during the end of the process.
    static KnownImageClasses* known = new KnownImageClasses;
    return *known;
}

const KnownImageClass* FindKnownImage(const uint8_t* image, uint32_t size)
{
    for (const KnownImageClass& known : GetKnownImageClasses()) {
        if (known.Holds(image, size))
            return &known;
    }
    return nullptr;
}

// Keeps the class a settled read of the image gave, as the latest.
void RememberImageClass(const uint8_t* image, uint32_t size, CClassInfo* classInfo)
{
    KnownImageClasses& known = GetKnownImageClasses();
    if (known[0].Holds(image, size))
        return;
    // The older entry's block is reused for the newest when it is not the
    // image itself.
    if (!known[1].Holds(image, size)) {
        if (size > kMostImageBytesKnown)
            return;
        known[1].m_bKnown = false;
        try {
            known[1].m_Image.assign(image, image + size);
        } catch (const std::bad_alloc&) {
            return;
        }
        known[1].m_bKnown = true;
        known[1].m_pClass = classInfo;
    }
    std::swap(known[0], known[1]);
}

// Reads the image as a paste must: through a quiet stream that keeps ids,
// bounded by the block (no terminator is assumed) and strict about damage.
// Error texts name the clipboard and the previous source name comes back on
// every path. A fatal report (shown as usual) or exhausted memory fails the
// read instead of ending the process; the reader holds what it creates in
// owners, so the unwinding frees it. A read that settles (no report, no
// lack of memory) would read the same again: its class is remembered.
std::unique_ptr<CObject> ReadImage(const void* data, uint32_t size)
{
    if (!data)
        return nullptr;
    CSourceFileNameScope source(kClipboardSourceName);
    platform::RecoverableFatalScope recoverable;
    try {
        CObjectStream stream;
        stream.AttachBuffer(new CMemFileBuf(static_cast<uint8_t*>(const_cast<void*>(data)), size, false), kFileRead,
                            false);
        stream.DetectUtf16();
        stream.SetQuiet(true);
        stream.SetStrict(true);
        std::unique_ptr<CObject> object(CreateObjectFromTextStream(stream));
        stream.Close();
        RememberImageClass(static_cast<const uint8_t*>(data), size, object ? object->GetClassInfo() : nullptr);
        return object;
    } catch (const platform::RecoverableFatal&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The image under "CObject 2.0", else under "CObject"; null when neither is
// there. The block stays valid until the holder's next read.
const uint8_t* ReadObjectImage(CClipboardBlock& holder, uint32_t& size)
{
    if (const uint8_t* data = holder.Read(kObjectClipboardFormat, &size))
        return data;
    return holder.Read(kOldObjectClipboardFormat, &size);
}

} // namespace

CClipboardBlock& GetObjectClipboardHelperHolder()
{
    // Kept until the process ends: editors paste up to the last moment.
    static CClipboardBlock* holder = new CClipboardBlock;
    return *holder;
}

void CopyObjectToClipboard(CClipboardBlock& /*holder*/, CObject* object)
{
    if (!object)
        return;
    if (object->IsKindOf(CStringWrappedInAnObject::SGetClassInfo())) {
        CopyTextToClipboard(static_cast<const CStringWrappedInAnObject*>(object)->m_String);
        return;
    }
    uint32_t size = 0;
    uint8_t* image = object->WriteToMemory(size);
    if (!image)
        return;
    PutClipboardData(kObjectClipboardFormat, image, size);
    std::free(image);
}

CObject* ReadObjectFromClipboardImage(const void* data, uint32_t size)
{
    return ReadImage(data, size).release();
}

CObject* PasteObjectFromClipboard(CClipboardBlock& holder, bool allowText)
{
    uint32_t size = 0;
    if (const uint8_t* image = ReadObjectImage(holder, size))
        return ReadObjectFromClipboardImage(image, size);
    if (!allowText)
        return nullptr;
    CJString text;
    if (!holder.ReadText(text))
        return nullptr;
    auto* wrapped = new CStringWrappedInAnObject;
    wrapped->m_String = text;
    return wrapped;
}

CClassInfo* GetClassOfClipboardObject(CClipboardBlock& holder)
{
    uint32_t size = 0;
    const uint8_t* image = ReadObjectImage(holder, size);
    if (!image)
        return nullptr;
    // The editors ask for every row and menu that may paste, while the
    // clipboard rarely changes between: the answer for an image read lately
    // is kept with a copy of it. An image whose read ended in a report is
    // read again on each question, as its report is due each time.
    if (const KnownImageClass* known = FindKnownImage(image, size))
        return known->m_pClass;
    std::unique_ptr<CObject> object = ReadImage(image, size);
    return object ? object->GetClassInfo() : nullptr;
}

bool CanPasteObjectOfClass(CClipboardBlock& holder, const CClassInfo* classInfo)
{
    const CClassInfo* onClipboard = GetClassOfClipboardObject(holder);
    return onClipboard && onClipboard->IsDerivedFrom(classInfo);
}
