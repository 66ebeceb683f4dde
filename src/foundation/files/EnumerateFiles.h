// File enumeration: what a folder holds (its files or its subfolders), on
// disk and in the mounted archives together, handed name by name to a
// receiver. Disk entries are offered first, and a receiver is asked whether
// it already holds a name before each addition, so a name on disk and in an
// archive is reported once, from disk.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

// What comes with each name.
struct FileInfo {
    uint32_t m_Size = 0; // bytes (low 32 bits)
    uint64_t m_WriteTime = 0; // file time: 100 ns units since 1601, UTC
};

class CEnumerateFilesOptions {
public:
    static constexpr uint32_t kMaxExtensions = 5;

    enum RecursionMode : uint32_t {
        kRecurseAll = 0,
        kRecurseSkipDashFolders = 1, // the default
        kRecurseNone = 2,
    };

    // Mode 1, files, names with their folder path, the base folder itself,
    // no prefix, no extensions.
    CEnumerateFilesOptions() = default;

    // Adds one extension (a leading '.' dropped); ignored beyond five.
    void AddExtension(const char* extension);
    void SetRecursionMode(uint32_t mode) { m_RecursionMode = mode; }
    // Files in folder with exactly this one extension, any prefix.
    void SetFolderAndExtension(const char* folder, const char* extension);
    // Subfolders of folder; with dashOnly only those whose name starts with '-'.
    void SetFolderForSubfolders(const char* folder, bool dashOnly);
    void SetFolder(const char* folder) { m_Folder = folder; }
    void SetPrefix(const char* prefix) { m_Prefix = prefix; }
    void SetFoldersMode(bool folders) { m_Folders = folders ? 1 : 0; }
    void SetBareNames(bool bare) { m_BareNames = bare ? 1 : 0; }

    uint32_t m_RecursionMode = kRecurseSkipDashFolders;
    uint32_t m_Folders = 0; // 1: report folders instead of files
    uint32_t m_BareNames = 0; // 1: report names without their folder path
    // Relative to the base folder: "" or ending with '/' ("Frames/").
    CJString m_Folder;
    CJString m_Prefix;
    uint32_t m_ExtensionCount = 0;
    // Without the dot; "" matches any extension.
    CJString m_Extensions[kMaxExtensions];
};

// The receiver of an enumeration.
class CEnumerateFilesCallback {
public:
    virtual ~CEnumerateFilesCallback() = default;
    virtual uint32_t GetCount() const = 0;
    virtual void Add(const char* name, const FileInfo* info) = 0;
    virtual bool Contains(const char* name) const = 0;
};

// Adds the name unless the receiver already holds it; true when added.
bool OfferFile(CEnumerateFilesCallback& callback, const char* name, uint32_t size, uint64_t writeTime);

// Lists the disk, then the mounted archives; returns the receiver's count.
uint32_t EnumerateFiles(
    CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options, uint32_t modeFlags);

// The disk walk. options.m_Folder is a disk path here; stripExtensions cuts
// the extension off reported names; in folders mode a requiredExtension
// (null for none) keeps only folders that hold such files somewhere; the
// first prefixLength characters of the folder are left out of reported names.
void EnumerateFilesNormal(CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options,
    bool stripExtensions, const char* requiredExtension, uint32_t prefixLength);

// Into a caller's table of maxCount slots of slotSize bytes (names of at most
// slotSize - 1 characters; a longer one ends the program). infos, when not
// null, receives each file's size in the first four bytes of its slot.
uint32_t EnumerateFilesToStaticArray(const CEnumerateFilesOptions& options, char* names, uint8_t* infos,
    uint32_t slotSize, uint32_t maxCount, uint32_t modeFlags);
