// The object editors' navigation history: the objects opened, newest last,
// each with the page and scroll offset its editor showed when it closed.
// Opening an object pushes it; Back pops it and reopens the one before.
//
// An entry never outlives its objects: it holds them through pointers that
// their destruction clears, and a cleared entry empties the whole history
// (at the next look, not from inside the destructor), as forgetting an
// object does. Back has nothing to go to then.
#pragma once

#include <cstdint>

#include "editors/objecteditor/ClearedObjectPointer.h"

class CObject;

struct ObjectEditorHistoryEntry {
    CClearedObjectPointer m_Object;
    CClearedObjectPointer m_FileOwner;
    uint32_t m_Page = 0;
    int32_t m_ScrollY = 0;
};

class CObjectEditorHistory {
public:
    static constexpr uint32_t kCapacity = 100;

    CObjectEditorHistory();
    CObjectEditorHistory(const CObjectEditorHistory&) = delete;
    CObjectEditorHistory& operator=(const CObjectEditorHistory&) = delete;

    uint32_t GetCount();
    // Null when empty.
    ObjectEditorHistoryEntry* GetNewest();
    // Appends {object, fileOwner, 0, 0}; a full history drops its oldest.
    void Append(CObject* object, CObject* fileOwner);
    void RemoveNewest();
    void Clear();
    // Whether an entry names object as edited object or file owner.
    bool Refers(const CObject* object);

private:
    static void OnCleared(void* history);
    // Empties the history when an entry lost an object.
    void DropIfCleared();
    ObjectEditorHistoryEntry& At(uint32_t index) { return m_Entries[(m_First + index) % kCapacity]; }

    // A ring: entries stay where they are (their pointers are registered
    // with their objects by address).
    ObjectEditorHistoryEntry m_Entries[kCapacity];
    uint32_t m_First = 0;
    uint32_t m_Count = 0;
    bool m_bCleared = false;
};

// Built on first use, destroyed at exit.
CObjectEditorHistory& GetObjectEditorHistory();
