// The small receivers of the file enumeration: a counter, a caller's fixed
// table, and the adapter that lets any array with count, add and contains
// operations receive names.
#pragma once

#include <cstdint>

#include "foundation/files/EnumerateFiles.h"

// Counts what is offered; never holds a name.
class CRoughFileCounter : public CEnumerateFilesCallback {
public:
    uint32_t GetCount() const override { return m_Count; }
    void Add(const char*, const FileInfo*) override { ++m_Count; }
    bool Contains(const char*) const override { return false; }

private:
    uint32_t m_Count = 0;
};

// Fills maxCount slots of slotSize bytes. Names beyond the table are
// ignored; a name longer than slotSize - 1 characters ends the program with
// the "Illegal file name" report.
class CEnumerateFilesToStaticArray : public CEnumerateFilesCallback {
public:
    CEnumerateFilesToStaticArray(char* names, uint8_t* infos, uint32_t slotSize, uint32_t maxCount);

    uint32_t GetCount() const override { return m_Count; }
    void Add(const char* name, const FileInfo* info) override;
    // Compared ignoring case with the names stored so far.
    bool Contains(const char* name) const override;

private:
    uint32_t m_Count = 0;
    uint32_t m_MaxCount;
    uint32_t m_NextSlot = 0;
    uint32_t m_MaxNameLength;
    char* m_pNames;
    uint8_t* m_pInfos;
    uint32_t m_SlotSize;
};

// Forwards to an array's GetEnumeratedCount, AddEnumeratedFile and
// ContainsEnumeratedFile.
template <typename T> class CEnumerateFilesCallbackTemplate : public CEnumerateFilesCallback {
public:
    explicit CEnumerateFilesCallbackTemplate(T& array)
        : m_Array(array)
    {
    }

    uint32_t GetCount() const override { return m_Array.GetEnumeratedCount(); }
    void Add(const char* name, const FileInfo* info) override { m_Array.AddEnumeratedFile(name, info); }
    bool Contains(const char* name) const override { return m_Array.ContainsEnumeratedFile(name); }

private:
    T& m_Array;
};
