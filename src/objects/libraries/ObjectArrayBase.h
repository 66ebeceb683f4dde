// CObjectArrayBase: everything a library does that does not depend on the
// class of its objects, so the typed template above it stays a thin header.
//
// A library is set up with Initialise (display name, folder text "A|B",
// mode flags) and reads nothing until the first operation that needs its
// items: then it enumerates the files (or, for sequence-like libraries, the
// '-' subfolders) below folder A, falling back to "Cache/A/" when A holds
// none, and names each item by its path below A without the file type.
// Objects are read on first access.
//
// A strict library (the default) reports a failed load fatally, but only at
// the second access: the first access that fails answers null. Every caller
// that needs the item must therefore check for null and report the failure
// itself (GetLastErrorText says why, GetLastErrorReport also which file).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/memory/ArrayPOD.h"
#include "foundation/text/String.h"
#include "objects/libraries/BrowserItemFactory.h"
#include "objects/libraries/ObjectFileArray.h"

class CDirectoryTree;
class CItemNameIndex;
class CNewFileOptions;
class CObjectArrayEntry;
struct FileInfo;

// What sets the libraries apart besides their class.
struct CObjectFileKind {
    // Comma list of file types without their dots ("TGA,RLA,PNG"); "" for
    // libraries whose items are folders.
    const char* m_pFileTypes = "";
    // The file type of the library's cache files ("property"); "" for none.
    const char* m_pCacheKind = "";
    // Items are the subfolders whose names begin with '-'.
    bool m_bItemsAreFolders = false;
};

class CObjectArrayBase : public CObjectFileArray {
public:
    explicit CObjectArrayBase(const CObjectFileKind& kind);
    // Deletes every entry, last first, and the directory tree.
    ~CObjectArrayBase() override;

    // --- named-item array --------------------------------------------------------------
    // As the array's lookups (and the remap list after them), but in a
    // library kept in insertion order an 8-bit name is answered from an index
    // of the names, kept from the first lookup until the entries change.
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    CJString& GetListName(CJString& out) const override;
    const char* GetFolder() const override;
    bool IsItemLoaded(uint32_t index) const override;
    bool IsItemLoading(uint32_t index) const override;
    CVirtualTree* GetTree() override;
    // Marks the item requested, loads it and, the first time since the
    // marks were cleared, lets its object request what it refers to.
    void LoadItem(uint32_t index) override;
    void RemoveAll() override;
    uint32_t GetCount() const override;

    // --- library operations ----------------------------------------------------------------
    CItemUsageStats* GetItemInfo(uint32_t index) const override;
    CObject* GetObjectAt(uint32_t index) override;
    void UnloadItem(uint32_t index) override;
    int32_t FindIndexOfObject(const CObject* object) const override;
    bool IsEnumerated() const override;
    // Stores the folder text and flags for the first need; with a display
    // name, registers the library in the global registry of object-file
    // lists. The library must then live as long as the process.
    void Initialise(const char* displayName, const char* folders, uint32_t modeFlags) override;
    void SetDisplayName(const char* name, const char* folder) override;
    // The file of the entry holding object; false while the enumeration is
    // pending, for an object of another class or one no entry holds.
    bool GetObjectFilePath(const CObject* object, CJString* out) const override;

    // Reads the entry's file unless it holds an object or is loading.
    virtual void LoadEntry(uint32_t index);
    // Reads folder/name plus the first file type; null, with the reason in
    // the last error text, when that fails or names another class.
    virtual CObject* LoadObjectFile(const char* folder, const char* name, CObject** outObject);
    virtual BrowserItemFactory GetBrowserHook() const;
    // Renames the entry; the array is no longer sorted.
    virtual void SetItemName(uint32_t index, const char* name);
    // Where the item's file lies: folder/name plus the first file type.
    virtual CJString& GetItemFilePath(uint32_t index, CJString& out);
    virtual bool IsStrict() const;
    virtual bool LoadsWithObjectIds() const;
    virtual const char* GetExtraFolder() const;
    virtual uint32_t GetLoadModeFlags() const;
    virtual void DeleteAllEntries();
    // Writes the file of an item a new file was made for (its object set);
    // false when it was not written. Through the object's own file by
    // default.
    virtual bool WriteNewItemFile(uint32_t index);

    // The item's object, loaded on first access. An index at or past the
    // count reads item 0; an empty library answers null. A failed item:
    // fatal in a strict library, else null. An item whose own load asks
    // for it again: always fatal.
    CObject* GetAtObject(uint32_t index);
    // Enumerates when pending, then reads every item.
    void LoadAll();
    void EnumerateFiles(const char* folders, uint32_t modeFlags);
    // Each type with its '.'.
    void GetFileTypes(std::vector<CJString>& out) const;
    // The first type with its '.', or "".
    CJString& GetFirstFileType(CJString& out) const;
    // Appends an entry holding object (owned from now on); its index.
    uint32_t AddEntry(CObject* object, const char* name);
    void RemoveEntry(uint32_t index);
    // Keeps one of each run of equal names (ignoring case).
    void RemoveDuplicateEntries();
    void AddFileEntry(const char* name);

    void SetStrict(bool strict) { m_bStrict = strict; }
    const CJString& GetLastErrorText() const { return m_LastErrorText; }
    // The report of the last failed load: Error loading file "<path>": <why>,
    // the path as the player finds it from the program folder.
    CJString& GetLastErrorReport(CJString& out) const;

    // The receiver side of the file enumeration.
    uint32_t GetEnumeratedCount() const { return m_Entries.GetCount(); }
    void AddEnumeratedFile(const char* name, const FileInfo*) { AddFileEntry(name); }
    bool ContainsEnumeratedFile(const char*) const { return false; }

protected:
    // Called once for each item whose file fails to load, its report in the
    // last error (GetLastErrorReport). Nothing by default: the item's next
    // access reports it (fatal in a strict library).
    virtual void OnItemLoadFailed() { }
    // The behaviour of the concrete lists, built on the class record.
    int32_t AddNewItem(const char* name);
    // The item of the options' file: their template copied or a new object
    // of their class, saved and announced; its index. -1, with no entry
    // left, for an unsafe name, no object or a file that was not written.
    int32_t AddNewFileFromOptions(CNewFileOptions* options);
    CNewFileOptions* MakeNewFileOptions();

private:
    // Runs a pending enumeration. The enumeration changes only what the
    // library caches, so the const readers may start it.
    void EnsureEnumerated() const;
    CObjectArrayEntry* EntryAt(uint32_t index) const;
    // The linear lookup (hinted item, every item in order, the file-name
    // fallback) with the items in order taken from the name index.
    int32_t FindInOrder(const CJString& name, int32_t hint) const;
    const CItemNameIndex& GetNameIndex() const;
    // The new last entry joins a name index already built.
    void IndexLastEntry();
    void ForgetNameIndex();
    // Keeps with the entry which file did not read and why: the fault the
    // readers noted, else the item's own file with the last error text.
    void RecordLoadFailure(uint32_t index);
    void RebuildTree();
    // The item name as a path: names from '/' or '\' are taken below the
    // data folder, names from '.' as they are, others below the folder.
    void GetItemPath(const CJString& name, CJString& out) const;
    // Enumerates the search folder for each type (or for '-' subfolders).
    void EnumerateFolder(
        const CJString& searchFolder, const std::vector<CJString>& types, bool folders, uint32_t modeFlags);

    CArrayPOD<CObjectArrayEntry*> m_Entries;
    // Built by the first lookup that needs it; dropped by every change to
    // the entries other than an append.
    mutable std::unique_ptr<CItemNameIndex> m_pNameIndex;
    CJString m_Folder;
    CJString m_DisplayName;
    CDirectoryTree* m_pTree = nullptr;
    bool m_bEnumerationPending = false;
    CJString m_PendingFolders;
    uint32_t m_PendingModeFlags = 0;
    CJString m_LastErrorText;
    CJString m_LastErrorFile;
    bool m_bStrict = true;
    CObjectFileKind m_Kind;
};
