// Object files on disk: loading by class name, loading into an existing
// object, and saving with the unchanged-file check and a safe replace.
#include "objects/files/ObjectFiles.h"

#include <memory>

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/ReplaceFile.h"
#include "foundation/lists/VirtualArray.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"

namespace {

// The caller's slot names the object being read only while the object
// lives: on every way out but success (a failed read, or unwinding from a
// recoverable fatal report that frees the object) it is cleared again.
class CPublishedObjectSlot {
public:
    explicit CPublishedObjectSlot(CObject** slot)
        : m_pSlot(slot)
    {
    }
    ~CPublishedObjectSlot()
    {
        if (m_pSlot)
            *m_pSlot = nullptr;
    }
    CPublishedObjectSlot(const CPublishedObjectSlot&) = delete;
    CPublishedObjectSlot& operator=(const CPublishedObjectSlot&) = delete;
    void Keep() { m_pSlot = nullptr; }

private:
    CObject** m_pSlot;
};


// Flags of a save that only matter to the save itself.
constexpr uint32_t kSaveSkipsWritableCheck = 0x100;
constexpr uint32_t kSaveCompressed = kFileCompressed;
constexpr uint32_t kOpenKindFlags = kFileCreate | kFileWrite | kFileRead | kFileAppend | kFileCompressed
                                    | kFileLoadIntoMemory;
// Streams pack object files at the file layer's default level.
constexpr int kCompressionLevel = 6;

// The existing file holds exactly the rendered bytes.
bool FileHoldsBytes(const char* name, uint32_t flags, CFile& rendered)
{
    CFile existing;
    if (!existing.Open(name, (flags & ~kOpenKindFlags) | kFileRead))
        return false;
    return existing.ContentsEqual(rendered);
}

const uint8_t* DataOf(CFile& file)
{
    return static_cast<CMemFileBuf*>(file.GetBuffer())->GetData();
}

std::unique_ptr<CObject> CreateNamedObject(CObjectStream& stream, bool reportErrors, bool reportMissingClass)
{
    CJString className;
    if (!ReadObjectTextLine(stream, className)) {
        // Nothing but blank lines: a file emptied or never written, which
        // a caller must tell from one that is not there.
        if (reportMissingClass)
            stream.SetErrorInCurrentFile(CJString("the file is empty"));
        return nullptr;
    }
    CJString narrow;
    const char* nameText = ClassNameOfLine(className, narrow);
    std::unique_ptr<CObject> object(CClassInfoList::GetInstance().CreateObjectByClassName(nameText, reportErrors));
    if (!object && reportMissingClass)
        stream.SetErrorInCurrentFile(CJString("Corrupt file (no class name)"));
    return object;
}

} // namespace

CSourceFileNameScope::CSourceFileNameScope(const char* name)
    : m_Previous(CurrentSourceFileName())
{
    CurrentSourceFileName() = name;
}

CSourceFileNameScope::~CSourceFileNameScope()
{
    CurrentSourceFileName() = m_Previous;
}

bool CObject::LoadFromFile(const char* name, uint32_t modeFlags)
{
    CObjectStream stream;
    if (!name || !stream.Open(name, modeFlags | kFileRead, true)) {
        ResetToDefaults();
        return false;
    }
    CSourceFileNameScope source(name);
    const bool read = ReadTextBody(stream);
    stream.Close();
    return read;
}

bool CObject::SaveToFile(const char* name, uint32_t flags)
{
    if (!name || !*name)
        return false;
    flags |= GetSaveFlags();
    if (!(flags & kSaveSkipsWritableCheck) && !IsFileWritable(name, flags))
        return false;
    const bool keepsIds = KeepsObjectIds();
    if ((flags & kSaveCompressed) && keepsIds)
        return false;

    CObjectStream rendered;
    rendered.AttachBuffer(new CMemFileBuf, flags | kFileCreate | kFileWrite, !keepsIds);
    if (!UsesIndentation())
        rendered.DisableIndent();
    WriteText(rendered, true);
    rendered.Finish();
    // A property that could not be written faithfully (a multi-line text
    // with a line that would read back as "}") refuses the whole save.
    if (rendered.HasError())
        return false;
    const uint32_t size = rendered.GetSize();
    if (size == 0 || !DataOf(rendered))
        return false;

    if (flags & kSaveCompressed) {
        CFile packed;
        packed.AttachBuffer(new CMemFileBuf, kFileWrite);
        if (!WriteCompressedBlock(packed, DataOf(rendered), size, kCompressionLevel))
            return false;
        return ReplaceFileContents(name, flags, DataOf(packed), packed.GetSize());
    }
    if (!keepsIds && FileHoldsBytes(name, flags, rendered))
        return true;
    return ReplaceFileContents(name, flags, DataOf(rendered), size);
}

CObject* LoadObjectFromFile(const char* name, uint32_t modeFlags, bool resave, CObject** outObject, bool keepIds,
                            bool reportErrors, CJString* outErrorText)
{
    if (outObject)
        *outObject = nullptr;
    if (!name)
        return nullptr;
    CObjectStream stream;
    if (!stream.Open(name, modeFlags | kFileLoadIntoMemory | kFileRead, !keepIds)) {
        if (outErrorText)
            outErrorText->Empty();
        return nullptr;
    }
    if (!reportErrors)
        stream.SetQuiet(true);
    CSourceFileNameScope source(name);
    CPublishedObjectSlot published(outObject);
    std::unique_ptr<CObject> object = CreateNamedObject(stream, reportErrors, true);
    bool read = false;
    if (object) {
        if (outObject)
            *outObject = object.get();
        read = object->ReadTextBody(stream);
        stream.Close();
    }
    if (!read) {
        if (outObject)
            *outObject = nullptr;
        if (outErrorText)
            *outErrorText = stream.GetErrorText();
        return nullptr;
    }
    if (resave)
        object->SaveToFile(name, 0);
    published.Keep();
    return object.release();
}

CObject* LoadObjectFromBuffer(CFileBuf* buffer, uint32_t modeFlags, CObject** outObject, bool keepIds,
                              bool bufferOwnedByStream, bool reportErrors, CJString* outErrorText)
{
    if (outObject)
        *outObject = nullptr;
    if (!buffer)
        return nullptr;
    CObjectStream stream;
    stream.AttachBuffer(buffer, modeFlags | kFileRead, !keepIds);
    stream.DetectUtf16();
    // The caller keeps a buffer it did not hand over, on every exit.
    struct CBufferReturn {
        CObjectStream& m_Stream;
        bool m_bReturn;
        ~CBufferReturn()
        {
            if (!m_bReturn)
                return;
            m_Stream.Finish();
            m_Stream.DetachBuffer();
        }
    } giveBack { stream, !bufferOwnedByStream };
    if (!reportErrors)
        stream.SetQuiet(true);

    CPublishedObjectSlot published(outObject);
    std::unique_ptr<CObject> object = CreateNamedObject(stream, reportErrors, false);
    bool read = false;
    if (object) {
        if (outObject)
            *outObject = object.get();
        read = object->ReadTextBody(stream);
    }
    if (!read) {
        if (outObject)
            *outObject = nullptr;
        if (outErrorText)
            *outErrorText = stream.GetErrorText();
        return nullptr;
    }
    published.Keep();
    return object.release();
}
