// CFileBuf: the byte store under every CFile. The base class is itself the
// disk kind, over a buffered C stream; memory blocks and archive entries
// derive from it and replace the slots they handle differently.
//
// Sizes and positions are 32-bit: data files and archives never reach 4 GB,
// and archive headers store them in 32 bits anyway.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/memory/PooledClassBase.h"

class CJString;

// --- mode flags of a file open ---------------------------------------------
// The three base-folder bits each name a folder that is empty in this system,
// so they all mean "relative to the current folder, not the data folder, and
// no archives".
enum : uint32_t {
    kFileCreate = 0x1,              // with write: create or empty the file
    kFileWrite = 0x2,
    kFileRead = 0x4,
    kFileOwnArchiveStream = 0x10,   // an archive entry reads through a stream of its own
    kFileBaseFolder = 0x20,
    kFileArchivesOnly = 0x40,       // no disk file is tried
    kFileNoAccessHook = 0x80,       // the file-access observer is not called
    kFileCreateFolders = 0x100,     // create a missing folder path and retry once
    kFileLoadIntoMemory = 0x200,    // the whole file is read into memory at open
    kFileArchiveOpen = 0x400,       // the archive layer opening an archive file
    kFileCompressed = 0x800,        // the file holds one compressed block
    kFileClearReadOnly = 0x1000,    // clear the read-only mark before writing
    kFileAppend = 0x2000,           // with write: open the disk file for appending
    kFileBaseFolder2 = 0x4000,
    kFilePreEnumeratedOnly = 0x8000,  // archives answer only with listed entries
    kFileBaseFolder3 = 0x10000,
    kFileBaseFolderMask = kFileBaseFolder | kFileBaseFolder2 | kFileBaseFolder3,
};

class CFileBuf : public CPooledClassBase {
public:
    CFileBuf() = default;
    CFileBuf(const CFileBuf&) = delete;
    CFileBuf& operator=(const CFileBuf&) = delete;

    // Releases as Close does (each kind's destructor runs its own Close) and
    // drops any "~CFileBuf 0x" name that designates this buffer.
    virtual ~CFileBuf();

    virtual bool IsMemoryBased() const;
    virtual uint32_t Write(const void* data, uint32_t size);
    virtual uint32_t Read(void* buffer, uint32_t size);
    // size bytes from offset, the position left where it was. The disk kind
    // reads with pread, so readers that keep their own positions (archive
    // entries, the archive directory) cost no seek of the stream.
    virtual uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size);
    virtual bool SeekRelative(int32_t offset);
    virtual bool Seek(uint32_t position);
    virtual uint32_t Tell();  // 0xFFFFFFFF when nothing is open
    virtual uint32_t GetSize();
    virtual int32_t SetSize(uint32_t size);  // 0 on success, -1 on failure
    // Releases what the buffer holds; the object stays usable.
    virtual void Close();
    virtual bool HasContiguousBlock() const;
    // Address of the next count bytes, position advanced; null unless memory.
    virtual uint8_t* ReserveAndAdvance(uint32_t count);
    // Hands a memory block to the caller (free() it); null unless memory.
    virtual uint8_t* DetachBlock();
    virtual uint32_t ReservedOperation(uint32_t, uint32_t);
    // One line of 8-bit text without its line end; false at the end.
    virtual bool ReadLine8(CJString& out);
    // One line of 16-bit text; only memory buffers can.
    virtual bool ReadLineUtf16(CJString& out);
    // The next 8-bit line that holds more than whitespace (tab, blank, CR,
    // LF), that leading whitespace left out; false at the end. lineStart
    // receives the position where the line begins, linesRead the number of
    // lines consumed, blank ones included. The same as ReadLine8 in a loop;
    // the memory kind does it without a copy of each whole line.
    virtual bool ReadNonBlankLine8(CJString& out, uint32_t& lineStart, uint32_t& linesRead);
    // True for the kind that can hand out its lines in place (memory).
    virtual bool ReadsLinesInPlace() const;
    // ReadNonBlankLine8 without the copy, only where ReadsLinesInPlace: text
    // points at the kept text inside the buffer (valid until the buffer
    // changes) and length stops before the line end or a 0 byte, as a
    // string would. Elsewhere false, nothing consumed.
    virtual bool ReadNonBlankLine8InPlace(const char*& text, uint32_t& length, uint32_t& lineStart,
                                          uint32_t& linesRead);

    // Opens the disk stream for a data name, resolved against the data or
    // base folder (MakeFullPath) and then on disk ignoring case; sets the
    // close-on-close flag. True when a stream was opened.
    bool OpenDiskFile(const char* name, uint32_t modeFlags);

    // The file's first size bytes, the position left where it was (as
    // ReadAt(0, ...)). A disk stream opened for reading and not yet read or
    // moved reads them into its own buffer and gives them back, so the read
    // that follows costs no call of its own.
    uint32_t ReadFirstBytes(void* buffer, uint32_t size);
    // The size the disk open found, while nothing was written through this
    // buffer since; GetSize otherwise. For a reader that starts at once (the
    // archive directory) and need not ask the file again.
    uint32_t GetSizeSeenAtOpen();

    // Adopts an already open stream (tests, and callers that opened one).
    void AttachStream(FILE* stream, bool closeOnClose)
    {
        m_pStream = stream;
        m_CloseOnClose = closeOnClose ? 1 : 0;
        m_Unmoved = 0;
        m_SizeSeenValid = 0;
        m_StreamBufferSize = 0;
        m_pStreamBuffer = nullptr;  // a stream replaced unclosed keeps its buffer
    }
    void SetCloseOnClose(bool closeOnClose) { m_CloseOnClose = closeOnClose ? 1 : 0; }
    FILE* GetStream() const { return m_pStream; }
    bool IsOpen() const { return m_pStream != nullptr; }

    // The id under which a "~CFileBuf 0x" name finds this buffer; 0 until a
    // name is first made for it.
    uint32_t GetNameId() const { return m_NameId; }

protected:
    // The chunked reader that works through Tell/Read/Seek/GetSize only; the
    // disk and archive-entry kinds use it.
    bool ReadLine8Generic(CJString& out);

    FILE* m_pStream = nullptr;
    uint8_t m_CloseOnClose = 0;

private:
    friend uint32_t RegisterFileBufName(CFileBuf* buffer);
    // A C stream open for update must be repositioned between a read and a
    // write; the disk kind remembers its last transfer to do that.
    enum : uint8_t { kNoTransfer, kLastRead, kLastWrite };
    void PrepareTransfer(uint8_t kind);

    // A disk read open sizes the stream's buffer from the stat it takes
    // anyway (the C library would stat the file again for it). The buffer
    // is made at the stream's first call that may use it, so a stream only
    // read with ReadAt (an archive) has none, and freed when the stream is
    // closed.
    void UseStreamBuffer();

    uint8_t m_LastTransfer = kNoTransfer;
    uint8_t m_Unmoved = 0;        // opened for reading, nothing read or moved since
    uint8_t m_SizeSeenValid = 0;  // m_SizeSeenAtOpen holds, nothing written since
    uint32_t m_SizeSeenAtOpen = 0;
    uint32_t m_NameId = 0;
    uint32_t m_StreamBufferSize = 0;  // the buffer still to make; 0: none
    char* m_pStreamBuffer = nullptr;
};

// --- "~CFileBuf 0x" names ----------------------------------------------------
// Such a name stands for a live buffer wherever a file name is accepted. The
// eight hex digits carry a 32-bit id from a registry of live buffers (never
// an address), least significant byte first; an unknown id designates nothing.
void MakeFileBufName(CJString& out, CFileBuf* buffer, const char* name);
CFileBuf* ParseFileBufName(const char* name);
// Deletes the designated buffer; nothing for a name that designates none.
void DeleteFileBufByName(const char* name);
// Gives the buffer an id (or returns the one it has).
uint32_t RegisterFileBufName(CFileBuf* buffer);

// --- archive side of the lookup ---------------------------------------------
// The archive layer sits above the file stream, so it plugs itself in here
// when archives are mounted. With nothing installed the lookup simply has no
// archives to search.
class IArchiveFileSource {
public:
    virtual ~IArchiveFileSource() = default;
    // An entry of a mounted archive opened as a buffer (close-on-close set),
    // or null. With kFilePreEnumeratedOnly only entries that an enumeration
    // has listed answer; with create and write an entry of a writable archive
    // is rewritten from empty.
    virtual CFileBuf* OpenFile(const char* name, uint32_t modeFlags) = 0;
};

// Installed by the archive manager when it mounts; null uninstalls.
void SetArchiveFileSource(IArchiveFileSource* source);
IArchiveFileSource* GetArchiveFileSource();

// Opens a new member appended to an existing archive file, for names of the
// form "<archive>;<member>" opened with create and write. Installed by the
// archive code; without it such names open nothing.
using AppendedMemberOpener = CFileBuf* (*)(const char* archiveName, const char* memberName, uint32_t modeFlags);
void SetAppendedMemberOpener(AppendedMemberOpener opener);
AppendedMemberOpener GetAppendedMemberOpener();
