// Undo checkpoints. Every row editor brackets a value change with a named
// checkpoint so that an undo history, when a host attaches one, keeps a
// snapshot of the object from before the change and a copy of its state
// after it. The history and the object it watches come from two providers
// the host installs; nothing in the system installs them, so by default a
// checkpoint does nothing and the edit goes on unchanged. Undo and redo
// themselves (restoring a snapshot) are the host's.
//
//   {
//       CCheckpointScope checkpoint("NumberSpinControlCheckpoint", property.GetName());
//       ...write the value, send the change notice...
//   }   // committed here
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/String.h"

class CObject;

// The record a host keeps and hands out through its provider.
struct CUndoHistory {
    // The full name of the newest checkpoint; a checkpoint of the same
    // name records nothing, so a run of changes to one property makes one
    // snapshot.
    CJString m_LastName;
    // Clones of the object from before each recorded change, newest first.
    std::vector<std::unique_ptr<CObject>> m_Snapshots;
    // How many snapshots at the front lie ahead of the current position
    // (undone states); a new checkpoint discards them.
    uint32_t m_RedoCount = 0;
    // A clone of the object after the last committed change.
    std::unique_ptr<CObject> m_pCurrentState;

    CUndoHistory();
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;
};

constexpr uint32_t kMaxUndoSnapshots = 40;

using UndoHistoryProvider = CUndoHistory* (*)();
using CheckpointObjectProvider = CObject* (*)();
// Each returns the provider it replaces; null removes it.
UndoHistoryProvider SetUndoHistoryProvider(UndoHistoryProvider provider);
CheckpointObjectProvider SetCheckpointObjectProvider(CheckpointObjectProvider provider);

// Opens a checkpoint: with both providers answering, the object is recorded
// under name followed directly by suffix (either may be null).
void MakeCheckpoint(const char* name, const char* suffix);
// Closes it: with both providers answering, the history's current state
// becomes a fresh clone of the object.
void CommitCheckpoint();
// The history the provider gives; null without one.
CUndoHistory* GetUndoHistory();
// The next checkpoint is recorded even when its name is the last one's.
void ClearCheckpointName();

// MakeCheckpoint now, CommitCheckpoint when the scope ends.
class CCheckpointScope {
public:
    CCheckpointScope(const char* name, const char* suffix) { MakeCheckpoint(name, suffix); }
    ~CCheckpointScope() { CommitCheckpoint(); }
    CCheckpointScope(const CCheckpointScope&) = delete;
    CCheckpointScope& operator=(const CCheckpointScope&) = delete;
};
