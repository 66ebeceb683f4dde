// CFileListList: the process-wide registry of the object-file lists (the
// libraries of frames, sequences, fonts, skins, sounds and other objects).
// Each library registers under a display name with the folder it loads from.
// Through the registry the framework loads every library, clears their item
// marks and disposes of their items at shutdown, and the object layer finds
// the library that holds an object. The registry is itself a named-item
// array whose items are the registered lists, so the editors can browse it.
//
// Lists registered through AddObjectFileList take part in every operation;
// lists registered through Add (plain named-item arrays such as the sound
// list) are browsed and disposed of but hold no objects.
#pragma once

#include <cstdint>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/memory/List.h"
#include "foundation/text/String.h"

class CObject;
class IObjectFileList;

struct CFileListListItem {
    CJString m_Name; // the display name
    CJString m_Folder; // what the list loads from; may be empty
    CVirtualArray* m_pList = nullptr; // not owned
    IObjectFileList* m_pObjectFileList = nullptr; // null for a plain list
    // Pointer-wide: it carries the list's browser-item factory, or 0.
    uintptr_t m_Tag = 0;
    uint8_t m_Flag = 0;
};

// The object layer's way to be asked for an object's file name.
using ObjectFileNameHook = bool (*)(const CObject* object, CJString* outName);
// Adds a hook to the object layer's list of file-name hooks; its index.
using ObjectFileNameHookRegistrar = uint32_t (*)(ObjectFileNameHook hook);

// Installed by the object layer at start-up. The registry hands it its
// file-name hook once per process, when the first list registers (or at once
// when lists registered before the registrar arrived). Returns the registrar
// it replaces.
ObjectFileNameHookRegistrar SetObjectFileNameHookRegistrar(ObjectFileNameHookRegistrar registrar);

class CFileListList : public CSimpleVirtualArray {
public:
    // Built on first use, destroyed at exit.
    static CFileListList& GetGlobal();
    // Set once any registry starts disposing of its lists; the object layer
    // reads it to tell shutdown from an ordinary unload.
    static bool IsDisposing();

    CFileListList() = default;
    ~CFileListList() override = default;

    // Appends an entry and returns its index.
    uint32_t Add(const char* name, const char* folder, CVirtualArray* list, uintptr_t tag, uint8_t flag);
    uint32_t AddObjectFileList(
        const char* name, const char* folder, IObjectFileList* list, uintptr_t tag, uint8_t flag);

    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return m_Items.GetCount(); }
    // index must be below the count.
    const CFileListListItem& GetItem(uint32_t index) const { return m_Items[index]; }

    // A list that dies before the process ends takes itself out of the
    // global registry, which would otherwise keep a dangling pointer. Safe
    // at exit: does nothing once the registry itself is gone.
    static void ForgetInGlobal(const CVirtualArray* list);
    // Takes the entry holding list out; false when there is none.
    bool Remove(const CVirtualArray* list);

    // The entry holding list, or null.
    const CFileListListItem* FindItemByList(const CVirtualArray* list) const;
    // Its index, or -1.
    int32_t IndexOfList(const CVirtualArray* list) const;

    // The first library, in registration order, that holds object: its entry
    // index and the item index within it. False when none holds it.
    bool FindObject(const CObject* object, uint32_t* listIndex, uint32_t* itemIndex) const;
    // The file of object, from the first library that knows it.
    bool ResolveObjectFileName(const CObject* object, CJString* out) const;
    // Every library registered with a folder loads that folder.
    void LoadAllFromFolders();
    void ClearAllItemMarks();
    // Unloads the loaded items of every list, last registered first, writing
    // progress lines to the start-up log.
    void DisposeAll();

private:
    uint32_t AddEntry(
        CFileListListItem& item, const char* name, const char* folder, uintptr_t tag, uint8_t flag);

    CList<CFileListListItem> m_Items;
};
