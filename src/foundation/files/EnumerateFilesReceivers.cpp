/*
 * Stores enumerated file names, and if wanted their sizes, in fixed-size slots of memory owned by
 * the caller.
 */
#include "foundation/files/EnumerateFilesReceivers.h"

#include <cstring>

#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

CEnumerateFilesToStaticArray::CEnumerateFilesToStaticArray(
    char* names, uint8_t* infos, uint32_t slotSize, uint32_t maxCount)
    : m_MaxCount(maxCount)
    , m_MaxNameLength(slotSize ? slotSize - 1 : 0)
    , m_pNames(names)
    , m_pInfos(infos)
    , m_SlotSize(slotSize)
{
}

void CEnumerateFilesToStaticArray::Add(const char* name, const FileInfo* info)
{
    // A full or missing table drops the name before its length is checked, so an overlong name
    // ends the program only while there is room.
    if (m_Count >= m_MaxCount || !m_pNames)
        return;
    const size_t length = std::strlen(name);
    if (length > m_MaxNameLength) {
        CJString text;
        text.Format("\"%s\" is an illegal file name because it is more than %d characters long", name,
            int(m_MaxNameLength));
        ReportFatalDataError("Illegal file name", text.GetCString());
        EndProcessAfterFatalError();
    }
    // Slots lie one after another: with 16 byte slots the third name goes to offset 32, and its
    // size to the same offset in the info table.
    const size_t offset = size_t(m_NextSlot) * m_SlotSize;
    std::memcpy(m_pNames + offset, name, length + 1);
    if (m_pInfos) {
        const uint32_t size = info ? info->m_Size : 0;
        std::memcpy(m_pInfos + offset, &size, sizeof size);
    }
    ++m_NextSlot;
    ++m_Count;
}

bool CEnumerateFilesToStaticArray::Contains(const char* name) const
{
    for (uint32_t i = 0; i < m_Count; ++i) {
        if (platform::AsciiStrICmp(m_pNames + size_t(i) * m_SlotSize, name) == 0)
            return true;
    }
    return false;
}
