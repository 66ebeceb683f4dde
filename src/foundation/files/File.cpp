/*
 * Routes a file stream to the kind of buffer that the name and mode flags call for, then passes
 * reads, writes and seeks on to it. The stream owns its one buffer: attaching another closes the
 * old one first, and closing deletes it. A compressed write collects its bytes in memory and
 * reaches the target file only at Close, while a compressed read unpacks the whole block at Open.
 * Without a buffer the stream calls do nothing and return zero, false, null or, for the position,
 * 0xFFFFFFFF.
 */
#include "foundation/files/File.h"

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/DebugOutput.h"

namespace {

// File streams pack at the default level; caches pick 9 themselves.
constexpr int kStreamCompressionLevel = 6;

}  // namespace

CFile::CFile() = default;

CFile::~CFile()
{
    // Virtual dispatch no longer reaches a derived class here, so an override of Close has to be
    // called by that class's own destructor.
    CFile::Close();
}

bool CFile::IsCompressedWrite() const
{
    return (m_ModeFlags & kFileCompressed) && (m_ModeFlags & kFileWrite);
}

bool CFile::AttachBuffer(CFileBuf* buffer, uint32_t modeFlags)
{
    // Close must run before the flags change, because the old flags decide whether the old buffer
    // still has to be packed.
    CFile::Close();
    m_pBuffer = buffer;
    m_ModeFlags = modeFlags;
    return buffer != nullptr;
}

CFileBuf* CFile::DetachBuffer()
{
    // Nothing is closed or packed here: the caller now owns the buffer, and a compressed write
    // detached this way is not stored by a later Close.
    CFileBuf* buffer = m_pBuffer;
    m_pBuffer = nullptr;
    return buffer;
}

CJString& CFile::GetName(CJString& out) const
{
    out = m_Name;
    return out;
}

void CFile::DetectUtf16()
{
    if (!m_pBuffer)
        return;
    uint8_t mark[2] = { 0, 0 };
    const uint32_t got = m_pBuffer->ReadFirstBytes(mark, 2);
    m_IsUtf16 = (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) ? 1 : 0;
}

bool CFile::Open(const char* name, uint32_t modeFlags)
{
    const CJString given(name);  // name may point into m_Name
    m_Name = given;
    m_LineCount = 0;
    m_IsUtf16 = 0;
    const char* text = given.GetCString();

    if (CFileBuf* named = ParseFileBufName(text)) {
        if (named == m_pBuffer)
            m_pBuffer = nullptr;  // reopening our own buffer: keep it alive
        const bool attached = AttachBuffer(named, modeFlags);
        if (attached)
            DetectUtf16();
        return attached;
    }

    if ((modeFlags & kFileCompressed) && (modeFlags & kFileWrite)) {
        CFile::Close();
        // Set only after Close, which may still be packing an earlier write into the previous
        // target.
        m_PackedTarget = given;
        return AttachBuffer(new CMemFileBuf, modeFlags);
    }

    if ((modeFlags & kFileCompressed) && (modeFlags & kFileRead))
        return OpenCompressedRead(text, modeFlags);

    if (modeFlags & kFileLoadIntoMemory) {
        const bool attached = AttachBuffer(OpenFileIntoMemFileBuf(text, modeFlags & ~kFileLoadIntoMemory), modeFlags);
        if (attached)
            DetectUtf16();
        return attached;
    }

    static CPerformanceMonitor monitor("CFile_Open");
    modeFlags |= GetDefaultModeFlags(text, modeFlags);
    if (text[0] == 0)
        return false;  // the previous buffer stays
    monitor.Start();
    CFile::Close();
    m_pBuffer = OpenFileBuf(text, modeFlags);
    m_ModeFlags = modeFlags;
    // An archive file is read by the archive layer only, never as text.
    if (m_pBuffer && !(modeFlags & kFileArchiveOpen))
        DetectUtf16();
    monitor.Stop();
    return m_pBuffer != nullptr;
}

bool CFile::OpenCompressedRead(const char* name, uint32_t modeFlags)
{
    const CJString given(name);
    // Both flags are removed so that the nested Open takes the plain path; with kFileCompressed
    // left in, it would come back here without end.
    if (!Open(given.GetCString(), modeFlags & ~(kFileCompressed | kFileLoadIntoMemory)))
        return false;
    m_Name = given;
    uint32_t unpackedSize = 0;
    if (uint8_t* block = ReadCompressedBlock(*this, &unpackedSize))
        return AttachBuffer(new CMemFileBuf(block, unpackedSize, true), modeFlags);

    // Not a compressed file: read it as it is.
    Seek(0);
    if (!(modeFlags & kFileLoadIntoMemory))
        return true;
    // The argument is evaluated first, so the bytes are loaded from the current buffer before
    // AttachBuffer closes it.
    const bool attached = AttachBuffer(LoadFileIntoMemFileBuf(*this), modeFlags);
    if (attached)
        DetectUtf16();
    return attached;
}

void CFile::Close()
{
    if (!m_pBuffer)
        return;
    // Reset only when there is a buffer, so a second Close keeps the result of the first.
    m_LastCloseFailed = 0;
    // Packing reads the buffer's memory, so it has to come before the buffer is closed and
    // deleted.
    if (IsCompressedWrite())
        PackCompressedWrite();
    m_pBuffer->Close();
    delete m_pBuffer;
    m_pBuffer = nullptr;
}

void CFile::PackCompressedWrite()
{
    // Pack into memory first: the target is only opened (and so emptied)
    // once the block exists, so a failure leaves the old file as it was.
    static const uint8_t kNothing = 0;
    const uint8_t* data = m_pBuffer->HasContiguousBlock() ? static_cast<CMemFileBuf*>(m_pBuffer)->GetData() : nullptr;
    const uint32_t size = data ? m_pBuffer->GetSize() : 0;

    CFile packed;
    packed.AttachBuffer(new CMemFileBuf, kFileWrite);
    bool stored = WriteCompressedBlock(packed, data ? data : &kNothing, size, kStreamCompressionLevel);
    if (stored) {
        CFile target;
        CMemFileBuf* block = static_cast<CMemFileBuf*>(packed.GetBuffer());
        // Without kFileCompressed the target is a plain file; with it, this Open would start
        // another compressed write and closing it would pack again.
        stored = target.Open(m_PackedTarget.GetCString(), m_ModeFlags & ~kFileCompressed)
                 && target.Write(block->GetData(), block->GetSize()) == block->GetSize();
    }
    if (!stored) {
        m_LastCloseFailed = 1;
        CJString line;
        line.Format("CFile: the compressed file \"%s\" could not be stored\n", m_PackedTarget.GetCString());
        platform::OutputDebugText(line.GetCString());
    }
}

// --- stream ------------------------------------------------------------------------

uint32_t CFile::Write(const void* data, uint32_t size)
{
    return m_pBuffer ? m_pBuffer->Write(data, size) : 0;
}

uint32_t CFile::Read(void* buffer, uint32_t size)
{
    return m_pBuffer ? m_pBuffer->Read(buffer, size) : 0;
}

uint32_t CFile::ReadAt(uint32_t offset, void* buffer, uint32_t size)
{
    return m_pBuffer ? m_pBuffer->ReadAt(offset, buffer, size) : 0;
}

bool CFile::SeekRelative(int32_t offset)
{
    return m_pBuffer && m_pBuffer->SeekRelative(offset);
}

bool CFile::Seek(uint32_t position)
{
    return m_pBuffer && m_pBuffer->Seek(position);
}

uint32_t CFile::Tell()
{
    return m_pBuffer ? m_pBuffer->Tell() : 0xFFFFFFFFu;
}

uint32_t CFile::GetSize()
{
    return m_pBuffer ? m_pBuffer->GetSize() : 0;
}

void CFile::SetSize(uint32_t size)
{
    if (m_pBuffer)
        m_pBuffer->SetSize(size);
}

uint8_t* CFile::ReserveBytes(uint32_t count)
{
    return m_pBuffer ? m_pBuffer->ReserveAndAdvance(count) : nullptr;
}
