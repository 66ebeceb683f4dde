// CVirtualArray: the engine's abstract list of named items. Every registry
// and library is one (classes and their properties, frames, sequences, fonts,
// sounds, file lists, performance monitors, blit types, code tables), so
// browsers and list properties can show and search any of them through one
// interface.
//
// The base implements the lookups once on top of the item-name operations:
// linear (hint first), sorted (binary search with a first probe at the hint)
// and the file-name fallback (a request for "Art/Ship.tga" finds "Ship.tga").
// A failed mandatory lookup (FindOrFail) shows the central "not found" report
// and ends the process.
//
// Indices are unsigned; lookups answer a signed index, -1 for "not found".
// A hint is the index found last time, -1 for none.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

class CJString;
class CObject;
class CClassInfo;
class CVirtualTree;
class CNewFileOptions;

class CVirtualArray : public CPooledClassBase {
public:
    CVirtualArray() = default;
    // Gives the array id back when one was allocated.
    virtual ~CVirtualArray();

    CVirtualArray(const CVirtualArray&) = delete;
    CVirtualArray& operator=(const CVirtualArray&) = delete;

    // --- items ------------------------------------------------------------------
    virtual const char* GetItemName(uint32_t index) const = 0;
    virtual CJString& GetItemNameString(CJString& out, uint32_t index) const = 0;
    // Reserved per-item query; every list answers 0.
    virtual uint32_t GetItemTag(uint32_t index) const;
    // "" unless the list keeps descriptions.
    virtual const CJString& GetItemDescription(uint32_t index) const;
    // The text a browser shows for the item: its name unless overridden.
    virtual CJString& GetItemDisplayName(CJString& out, uint32_t index) const;
    virtual void SetItemDescription(uint32_t index, const CJString& description);

    // --- lookups ----------------------------------------------------------------
    virtual int32_t Find(const CJString& name, int32_t hint) const = 0;
    virtual int32_t Find(const char* name, int32_t hint) const = 0;
    // Find, or the fatal "not found" report and the end of the process.
    virtual int32_t FindOrFail(const CJString& name, int32_t hint) const;
    virtual int32_t FindOrFail(const char* name, int32_t hint) const;

    // --- description of the list (used by reports and browsers) --------------
    virtual CJString& GetListName(CJString& out) const; // "" by default
    virtual const char* GetFolder() const; // null by default

    // --- item objects and loading -------------------------------------------------
    virtual bool HasItemObjects() const;
    virtual CObject* GetItemObject(uint32_t index);
    virtual CClassInfo* GetItemClassInfo(uint32_t index) const;
    // Second way to the item object; no list answers differently.
    virtual CObject* GetItemObjectSecondary(uint32_t index);
    virtual bool IsItemLoaded(uint32_t index) const;
    virtual bool IsItemLoading(uint32_t index) const;
    virtual CVirtualTree* GetTree();
    virtual void LoadItem(uint32_t index);

    // --- item actions (a browser's button: "Play" for sounds) ------------------
    virtual bool HasItemAction() const;
    virtual const char* GetItemActionName() const; // ""
    virtual void DoItemAction(uint32_t index);
    // Twin of DoItemAction; only the sound list gives it a body.
    virtual void DoItemSecondaryAction(uint32_t index);
    // An editor chose the item as a value: nothing here; the sound list
    // plays it, so a choice is heard.
    virtual void OnItemChosen(uint32_t index);

    // --- editing --------------------------------------------------------------------
    virtual void RemoveAll();
    virtual int32_t AddItem(const CJString& name); // -1: the list cannot add
    virtual int32_t AddItem(const char* name);
    // Whether the list makes items itself (AddItem without a name) and may
    // do so now; no list does here.
    virtual bool CanCreateItem() const;
    // The object whose file holds the item's object; null: the item's
    // object is its own file owner.
    virtual CObject* GetFileOwner(uint32_t index);
    virtual CNewFileOptions* GetNewFileOptions();
    virtual int32_t AddNewFile(CNewFileOptions* options);
    // Reserved list queries; no list answers other than 0, false and true.
    virtual uint32_t GetReservedValue() const;
    virtual bool GetReservedFlag() const;
    virtual void RemoveAt(uint32_t index);
    virtual void Swap(uint32_t i, uint32_t j);
    virtual uint32_t GetCount() const = 0;
    virtual bool IsItemEnabled(uint32_t index) const;
    virtual void SetItemEnabled(uint32_t index, bool enabled);
    virtual bool GetReservedFlagTrue() const;
    virtual bool IsObjectFileArray() const;

    // --- lookup building blocks ---------------------------------------------------
    // Binary search of a list kept in case-insensitive order.
    virtual int32_t FindSorted(const CJString& name, int32_t hint) const;
    virtual int32_t FindSortedChars(const char* name, int32_t hint) const;
    virtual int32_t FindSortedOrByFileName(const CJString& name, int32_t hint) const;
    virtual int32_t FindSortedOrByFileNameChars(const char* name, int32_t hint) const;
    // First item whose file-name part (after the last '/' or '\') equals the
    // file-name part of name, ignoring case.
    virtual int32_t FindByFileName(const CJString& name) const;
    virtual int32_t FindByFileNameChars(const char* name) const;

    // Hinted item, then every item in order, then the file-name fallback.
    int32_t FindLinear(const CJString& name, int32_t hint) const;

    // Ends the process with the "Fatal Error" report when two items have the
    // same file-name part; returns when all differ.
    void CheckForDuplicateNames() const;

    // Process-wide id of this array, allocated on first use.
    int32_t GetArrayId() const;

private:
    mutable int32_t m_ArrayId = -1;
};

// Process-wide small ids: the most recently released id is reused first, and
// releasing the highest id hands it back to the counter.
int32_t AllocateArrayId();
void ReleaseArrayId(int32_t id);
// How many released ids wait for reuse (diagnostics and tests).
uint32_t GetReleasedArrayIdCount();

// Name of the data file being read, named by the "not found" report as the
// source of a reference; "Program.EXE" (the program itself) while no file is
// being read. Readers set it and restore the previous name afterwards.
CJString& CurrentSourceFileName();

// The announcement of a new item and the unloading of loaded items belong to
// the message and library layers above this one, which install these hooks
// at start-up. Without a hook nothing happens.
using ItemAddedBroadcastHook = bool (*)(CVirtualArray* array, uint32_t index);
using UnloadItemHook = void (*)(CVirtualArray* array, uint32_t index);
// Each returns the hook it replaces, so a caller can put it back.
ItemAddedBroadcastHook SetItemAddedBroadcastHook(ItemAddedBroadcastHook hook);
UnloadItemHook SetUnloadItemHook(UnloadItemHook hook);

// Tells every listener that item index was added to array; the listeners'
// answer, false when nobody listens.
bool BroadcastItemAddedToVirtualArray(CVirtualArray* array, uint32_t index);
// Unloads every loaded item of an object-file array (other arrays are left
// alone). Every object-file array may unload, so whether an item is loaded is
// the only test.
void UnloadLoadedItems(CVirtualArray* array);
