// CObjectFileArray: the base of every library (fonts, frames, sequences,
// skin themes, the game's objects): a named-item array whose items are
// objects kept in files, loaded on first use and unloaded again. It keeps
// the remap list of renamed items, so a reference by an old name still
// finds its item, and answers the usage marks on top of each library's
// usage records. What the libraries have in common is built by
// CObjectArrayBaseTemplate (ObjectArrayBaseTemplate.h).
#pragma once

#include <cstdint>

#include "foundation/lists/ObjectFileListInterface.h"
#include "foundation/lists/RemapList.h"
#include "foundation/lists/SimpleVirtualArray.h"

class CClassInfo;
struct CItemUsageStats;

class CObjectFileArray : public CSimpleVirtualArray, public IObjectFileList {
public:
    CObjectFileArray() = default;
    ~CObjectFileArray() override = default;

    // --- named-item array --------------------------------------------------------------
    // The item of that name; else the index recorded in the remap list for
    // it as an old name; else -1.
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;
    bool IsObjectFileArray() const override { return true; }

    // --- registry interface --------------------------------------------------------------
    CVirtualArray& GetObjectFileArray() override { return *this; }
    int32_t FindIndexOfObject(const CObject* object) const override;
    // Mark bytes 1 (requested) and 2 (references loaded) of every item.
    void ClearRequestMarks() override;
    void Initialise(const char* displayName, const char* folders, uint32_t modeFlags) override;
    bool GetObjectFilePath(const CObject* object, CJString* out) const override;

    // --- operations of the libraries ----------------------------------------------------
    // The item's usage record; null here. index must be below the count.
    virtual CItemUsageStats* GetItemInfo(uint32_t index) const;
    // The item's object, loaded on first access; null here.
    virtual CObject* GetObjectAt(uint32_t index);
    // Deletes a loaded object; the item stays and loads again when used.
    virtual void UnloadItem(uint32_t index);
    virtual bool IsItemRequested(uint32_t index) const;
    // Mark byte 0, kept for the users of the libraries.
    virtual uint8_t GetItemUserMark(uint32_t index) const;
    virtual void SetItemUserMark(uint32_t index, uint8_t value);
    // The class of the stored objects; null here.
    virtual CClassInfo* GetObjectClassInfo() const;
    // False while a folder enumeration waits for the first need.
    virtual bool IsEnumerated() const;
    // Stores the display name and registers the library under it.
    virtual void SetDisplayName(const char* name, const char* folder);

    CRemapList& GetRemapList() { return m_RemapList; }
    const CRemapList& GetRemapList() const { return m_RemapList; }

private:
    CRemapList m_RemapList;
};
