// Object files of the engine's own classes (overlays, skins and themes,
// frames and their effects, sequences and their frame tables, fonts, shape
// renderers) are read from the data, from installed archives and from the
// clipboard, as text or as binary records, and many classes have readers of
// their own for custom lines and records. Any bytes must read to an object
// or to a failure (a false result, a stream error or the fatal report the
// format prescribes, caught here), never a crash, a hang or a leak; an object
// that was read must write its text and binary forms, and its text must read
// again.
//
// Input: byte 0 picks the way in (see ReadOneWay); then a class name up to
// the first line feed (the class read into, where the way needs one); the
// rest is the file. Seeds are files the data builder writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ObjectFuzzSupport.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/system/ClipboardBlock.h"
#include "graphics/frames/FrameBitDepth.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "platform/Clipboard.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

CMemFileBuf* CopyOf(const uint8_t* data, size_t size)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    return new CMemFileBuf(copy, static_cast<uint32_t>(size), true);
}

// A new object of the named class; null for an unknown or abstract one.
std::unique_ptr<CObject> NewObjectOf(const std::string& name)
{
    CClassInfo* classInfo = CClassInfoList::GetInstance().FindByName(name.c_str());
    if (!classInfo || classInfo->IsAbstract())
        return nullptr;
    std::unique_ptr<CObject> object(classInfo->CreateObject());
    if (object)
        object->ResetToDefaults();
    return object;
}

std::string BinaryOf(CObject& object)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, true);
    object.WriteBinary(stream);
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

// What was read writes both forms, and its text reads again.
void WriteAndReadAgain(CObject& object)
{
    BinaryOf(object);
    const std::string text = fuzz::TextImageOf(object);
    try {
        platform::RecoverableFatalScope scope;
        std::unique_ptr<CObject> again(CreateObjectFromMemory(text.data(), static_cast<uint32_t>(text.size())));
    } catch (const platform::RecoverableFatal&) {
    }
}

// 0: the text into an object of the named class (its class line optional);
// 1: the text by the class its first line names, as a library loads a file;
// 2, 3: a binary record into an object of the named class, without and with
// object ids; 4: a paste of the bytes as the clipboard's object image.
std::unique_ptr<CObject> ReadOneWay(uint8_t way, const std::string& className, const uint8_t* data, size_t size)
{
    switch (way % 5) {
    case 0: {
        std::unique_ptr<CObject> object = NewObjectOf(className);
        if (!object)
            return nullptr;
        CObjectStream stream;
        stream.AttachBuffer(CopyOf(data, size), kFileRead, true);
        stream.DetectUtf16();
        if (!object->ReadTextBody(stream) || stream.HasError())
            return nullptr;
        return object;
    }
    case 1:
        return std::unique_ptr<CObject>(LoadObjectFromBuffer(CopyOf(data, size), 0));
    case 2:
    case 3: {
        std::unique_ptr<CObject> object = NewObjectOf(className);
        if (!object)
            return nullptr;
        CObjectStream stream;
        stream.AttachBuffer(CopyOf(data, size), kFileRead, way % 5 == 2);
        if (!object->ReadBinary(stream))
            return nullptr;
        return object;
    }
    default: {
        PutClipboardData(kObjectClipboardFormat, data, static_cast<uint32_t>(size));
        std::unique_ptr<CObject> object(PasteObjectFromClipboard(GetObjectClipboardHelperHolder(), false));
        platform::EmptyClipboard();
        return object;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
        SetFrameBitDepth(32);
        CClassInfoList::GetInstance().SortByName();
        return true;
    }();
    (void)s_bReady;
    if (size < 1 || size > (256u << 10))
        return 0;
    const uint8_t* end = data + size;
    const uint8_t* nameEnd = static_cast<const uint8_t*>(std::memchr(data + 1, '\n', size - 1));
    if (!nameEnd || nameEnd - data > 64)
        return 0;
    const std::string className(reinterpret_cast<const char*>(data + 1), size_t(nameEnd - data - 1));
    const uint8_t* body = nameEnd + 1;
    try {
        platform::RecoverableFatalScope scope;
        std::unique_ptr<CObject> object = ReadOneWay(data[0], className, body, size_t(end - body));
        if (object)
            WriteAndReadAgain(*object);
    } catch (const platform::RecoverableFatal&) {
    }
    return 0;
}
