/*
 * Records undo snapshots in a history that the host owns. MakeCheckpoint clones the object before
 * a change and CommitCheckpoint clones it afterwards; both ask the two providers afresh on each
 * call and do nothing unless both answer. The checkpoint name joins a run of changes into one
 * snapshot, until another name or ClearCheckpointName ends the run.
 */
#include "editors/objecteditor/UndoCheckpoints.h"

#include "objects/reflection/Object.h"

namespace {

UndoHistoryProvider g_historyProvider = nullptr;
CheckpointObjectProvider g_objectProvider = nullptr;

// Both providers installed and both answering, or nothing to record.
bool GetHistoryAndObject(CUndoHistory*& history, CObject*& object)
{
    history = g_historyProvider ? g_historyProvider() : nullptr;
    object = g_objectProvider ? g_objectProvider() : nullptr;
    return history && object;
}

void Record(CUndoHistory& history, const CObject& object, const CJString& fullName)
{
    // Case is ignored. An empty last name matches nothing, so the checkpoint after
    // ClearCheckpointName is recorded whatever its name.
    if (!history.m_LastName.IsEmpty() && history.m_LastName.CompareNoCase(fullName) == 0)
        return;
    history.m_LastName = fullName;
    std::vector<std::unique_ptr<CObject>>& snapshots = history.m_Snapshots;
    // Held to the list's size to keep the erase in range: of 5 snapshots a redo count of 2 drops
    // the front 2, a count of 9 drops all 5.
    const uint32_t undone = history.m_RedoCount < snapshots.size() ? history.m_RedoCount : uint32_t(snapshots.size());
    snapshots.erase(snapshots.begin(), snapshots.begin() + undone);
    history.m_RedoCount = 0;
    // A class that makes no objects has no snapshot to keep.
    if (CObject* clone = object.Clone())
        snapshots.insert(snapshots.begin(), std::unique_ptr<CObject>(clone));
    // The newest is at the front, so cutting the tail drops the oldest.
    if (snapshots.size() > kMaxUndoSnapshots)
        snapshots.resize(kMaxUndoSnapshots);
}

} // namespace

CUndoHistory::CUndoHistory() = default;
CUndoHistory::~CUndoHistory() = default;

UndoHistoryProvider SetUndoHistoryProvider(UndoHistoryProvider provider)
{
    const UndoHistoryProvider previous = g_historyProvider;
    g_historyProvider = provider;
    return previous;
}

CheckpointObjectProvider SetCheckpointObjectProvider(CheckpointObjectProvider provider)
{
    const CheckpointObjectProvider previous = g_objectProvider;
    g_objectProvider = provider;
    return previous;
}

void MakeCheckpoint(const char* name, const char* suffix)
{
    CUndoHistory* history = nullptr;
    CObject* object = nullptr;
    if (!GetHistoryAndObject(history, object))
        return;
    CJString fullName(name ? name : "");
    fullName += suffix ? suffix : "";
    Record(*history, *object, fullName);
}

void CommitCheckpoint()
{
    CUndoHistory* history = nullptr;
    CObject* object = nullptr;
    if (!GetHistoryAndObject(history, object))
        return;
    // Runs for a repeated name too, so the current state follows every change of a run while the
    // snapshot stays at its start.
    history->m_pCurrentState.reset(object->Clone());
}

CUndoHistory* GetUndoHistory()
{
    return g_historyProvider ? g_historyProvider() : nullptr;
}

void ClearCheckpointName()
{
    if (CUndoHistory* history = GetUndoHistory())
        history->m_LastName.Empty();
}
