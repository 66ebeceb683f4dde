/*
 * Keeps the ring of opened objects that the editor's constructor reads and extends. When a held
 * object dies, the callback only raises a flag. Counting, reading, appending, removing and
 * searching each check that flag first and empty the ring before going on, so callers never get an
 * entry with a cleared object.
 */
#include "editors/objecteditor/ObjectEditorHistory.h"

CObjectEditorHistory::CObjectEditorHistory()
{
    for (ObjectEditorHistoryEntry& entry : m_Entries) {
        entry.m_Object.SetCallback(&OnCleared, this);
        entry.m_FileOwner.SetCallback(&OnCleared, this);
    }
}

void CObjectEditorHistory::OnCleared(void* history)
{
    static_cast<CObjectEditorHistory*>(history)->m_bCleared = true;
}

void CObjectEditorHistory::DropIfCleared()
{
    if (!m_bCleared)
        return;
    m_bCleared = false;
    Clear();
}

uint32_t CObjectEditorHistory::GetCount()
{
    DropIfCleared();
    return m_Count;
}

ObjectEditorHistoryEntry* CObjectEditorHistory::GetNewest()
{
    DropIfCleared();
    return m_Count ? &At(m_Count - 1) : nullptr;
}

void CObjectEditorHistory::Append(CObject* object, CObject* fileOwner)
{
    DropIfCleared();
    if (m_Count == kCapacity) {
        At(0).m_Object = nullptr;
        At(0).m_FileOwner = nullptr;
        // Moving the start frees the oldest slot for the new entry. With m_First at 0 it becomes
        // 1, the count drops to 99, and the append below writes index 99, which is slot (1 + 99) %
        // 100 = 0.
        m_First = (m_First + 1) % kCapacity;
        --m_Count;
    }
    ObjectEditorHistoryEntry& entry = At(m_Count++);
    entry.m_Object = object;
    entry.m_FileOwner = fileOwner;
    entry.m_Page = 0;
    entry.m_ScrollY = 0;
}

void CObjectEditorHistory::RemoveNewest()
{
    DropIfCleared();
    if (!m_Count)
        return;
    ObjectEditorHistoryEntry& entry = At(--m_Count);
    entry.m_Object = nullptr;
    entry.m_FileOwner = nullptr;
}

void CObjectEditorHistory::Clear()
{
    while (m_Count) {
        ObjectEditorHistoryEntry& entry = At(--m_Count);
        entry.m_Object = nullptr;
        entry.m_FileOwner = nullptr;
    }
    m_First = 0;
}

bool CObjectEditorHistory::Refers(const CObject* object)
{
    DropIfCleared();
    for (uint32_t i = 0; i < m_Count; ++i) {
        ObjectEditorHistoryEntry& entry = At(i);
        if (entry.m_Object.Get() == object || entry.m_FileOwner.Get() == object)
            return true;
    }
    return false;
}

CObjectEditorHistory& GetObjectEditorHistory()
{
    static CObjectEditorHistory s_History;
    return s_History;
}
