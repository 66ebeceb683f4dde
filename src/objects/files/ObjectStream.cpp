/*
 * Ties the life of the reference table to that of the file: opening or attaching starts the table,
 * and finishing it happens once, at the latest in Close. It also keeps the error record and two
 * caches for text reads, the line buffers per nesting level and the last suffixed source name.
 */
#include "objects/files/ObjectStream.h"

#include "foundation/lists/VirtualArray.h"
#include "objects/files/ObjectReferenceTable.h"

CObjectStream::CObjectStream()
    : m_pTable(std::make_unique<CObjectReferenceTable>())
{
}

CObjectStream::~CObjectStream()
{
    // The table may still write its list: finish while the buffer lives.
    CObjectStream::Close();
}

bool CObjectStream::Open(const char* name, uint32_t modeFlags, bool noIds)
{
    if (!CFile::Open(name, modeFlags))
        return false;
    m_bFinished = false;
    m_pTable->Start(this, modeFlags, noIds);
    return true;
}

bool CObjectStream::AttachBuffer(CFileBuf* buffer, uint32_t modeFlags, bool noIds)
{
    CFile::AttachBuffer(buffer, 0);
    m_bFinished = false;
    m_pTable->Start(this, modeFlags, noIds);
    return true;
}

bool CObjectStream::KeepsIds() const
{
    return m_pTable->KeepsIds();
}

void CObjectStream::SetKeepsIds(bool on)
{
    m_pTable->SetNoIds(!on);
}

bool CObjectStream::Finish()
{
    if (m_bFinished)
        return false;
    // Set before the table runs, so a call to Finish from within that work returns false instead
    // of starting it again.
    m_bFinished = true;
    m_pTable->Finish();
    return true;
}

void CObjectStream::Close()
{
    // The table has to finish before CFile::Close, as it still writes to the stream or seeks in
    // it.
    if (IsOpen() && !m_bFinished)
        Finish();
    CFile::Close();
}

uint32_t CObjectStream::GetBytesLeft()
{
    const uint32_t size = GetSize();
    const uint32_t position = Tell();
    // Compared first because the unsigned difference would wrap for a position past the end.
    return position < size ? size - position : 0;
}

void CObjectStream::SetError(const CJString& fileName, const CJString& message)
{
    m_bError = true;
    m_ErrorFileName = fileName;
    m_ErrorMessage = message;
}

void CObjectStream::SetErrorInCurrentFile(const CJString& message)
{
    SetError(CurrentSourceFileName(), message);
}

CObjectStream::CTextLineBuffers& CObjectStream::LendTextLineBuffers()
{
    // The lent count is also the index of the next free entry. Entries are held by pointer, so
    // references lent to outer levels stay valid when the vector grows.
    if (m_TextLineBuffersLent == m_TextLineBuffers.size()) {
        // Room for the usual depth (an object, its array, the array's
        // objects) in one block rather than a regrowth per level.
        if (m_TextLineBuffers.empty())
            m_TextLineBuffers.reserve(4);
        m_TextLineBuffers.push_back(std::make_unique<CTextLineBuffers>());
    }
    return *m_TextLineBuffers[m_TextLineBuffersLent++];
}

void CObjectStream::ReturnTextLineBuffers()
{
    if (m_TextLineBuffersLent != 0)
        --m_TextLineBuffersLent;
}

const CJString& CObjectStream::MakeSuffixedSourceName(const CJString& base, const CJString& propertyName)
{
    // Compares buffers rather than characters, which is cheap for every object of an array. Base
    // "a.txt" and property "Items" give "a.txt:Items".
    if (!m_bSuffixedNameMade || m_SuffixBase.GetBufferIdentity() != base.GetBufferIdentity()
        || m_SuffixName.GetBufferIdentity() != propertyName.GetBufferIdentity()) {
        m_bSuffixedNameMade = true;
        m_SuffixBase = base;
        m_SuffixName = propertyName;
        m_SuffixedName = base;
        m_SuffixedName += ":";
        m_SuffixedName += propertyName;
    }
    return m_SuffixedName;
}
