// Object files on disk: loading by class name, loading into an existing
// object, and saving with the unchanged-file check and a safe replace.
#include "objects/files/ObjectFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/CompressedBlock.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/PathQueries.h"
#include "foundation/lists/VirtualArray.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"
#include "platform/DiskNames.h"
#include "platform/FileAttributes.h"

namespace {

// Flags of a save that only matter to the save itself.
constexpr uint32_t kSaveSkipsWritableCheck = 0x100;
constexpr uint32_t kSaveCompressed = kFileCompressed;
constexpr uint32_t kOpenKindFlags = kFileCreate | kFileWrite | kFileRead | kFileAppend | kFileCompressed
                                    | kFileLoadIntoMemory;
// Streams pack object files at the file layer's default level.
constexpr int kCompressionLevel = 6;

bool WriteAll(int fd, const uint8_t* data, uint32_t size)
{
    uint32_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<uint32_t>(wrote);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Writes "<path>.tmp" beside the file and renames it over, so a failed or
// interrupted save leaves the old file as it was. The old file's permissions
// carry over. A read-only file is replaced only when the flags ask for the
// mark to be cleared, as opening it for writing would require.
bool ReplaceDiskFile(const std::string& path, const uint8_t* data, uint32_t size, uint32_t flags)
{
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;
    if (exists && platform::IsReadOnly(path) && !(flags & kFileClearReadOnly))
        return false;

    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 && (flags & kFileCreateFolders) && CreateFolderPath(FolderOf(path).c_str()))
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    platform::NoteDiskChange(temporary);
    bool written = !exists || ::fchmod(fd, (old.st_mode & 07777) | S_IWUSR) == 0;
    written = WriteAll(fd, data, size) && written;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    platform::NoteDiskChange(path);
    return true;
}

// Entries of mounted archives (and named buffers) are written where they
// live; disk files through a temporary file.
bool WriteObjectFile(const char* name, uint32_t flags, const uint8_t* data, uint32_t size)
{
    const uint32_t openFlags = (flags & ~kOpenKindFlags) | kFileCreate | kFileWrite;
    if (ParseFileBufName(name) || (AreArchivesMounted() && ArchivesContainFile(name, flags))) {
        CFile file;
        if (!file.Open(name, openFlags))
            return false;
        const bool written = file.Write(data, size) == size;
        file.Close();
        return written && !file.LastCloseFailed();
    }
    CJString full;
    MakeFullPath(full, CJString(name), flags | GetDefaultModeFlags(name, flags));
    const std::string path = platform::ResolveDiskPath(full.GetCString());
    return !path.empty() && ReplaceDiskFile(path, data, size, flags);
}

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
    if (!ReadObjectTextLine(stream, className))
        return nullptr;
    CJString narrow;
    const char* nameText = className.IsWide() ? className.ToEightBitText(narrow).GetCString()
                                              : className.GetCString();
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
        return WriteObjectFile(name, flags, DataOf(packed), packed.GetSize());
    }
    if (!keepsIds && FileHoldsBytes(name, flags, rendered))
        return true;
    return WriteObjectFile(name, flags, DataOf(rendered), size);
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
    return object.release();
}
