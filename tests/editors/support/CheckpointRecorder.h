// Records the undo checkpoints the rows take on one object, as a host's
// history would, for the recorder's lifetime:
//
//   ScopedCheckpointRecorder recorder(&object);
//   ...edit...
//   EXPECT_EQ(recorder.m_History.m_LastName, "TextPropertyCheckpointName");
#pragma once

#include "editors/objecteditor/UndoCheckpoints.h"

class CObject;

namespace editors_test {

class ScopedCheckpointRecorder {
public:
    explicit ScopedCheckpointRecorder(CObject* object)
    {
        Current() = this;
        m_pObject = object;
        m_PreviousHistory = SetUndoHistoryProvider([] { return &Current()->m_History; });
        m_PreviousObject = SetCheckpointObjectProvider([] { return Current()->m_pObject; });
    }
    ~ScopedCheckpointRecorder()
    {
        SetUndoHistoryProvider(m_PreviousHistory);
        SetCheckpointObjectProvider(m_PreviousObject);
        Current() = nullptr;
    }
    ScopedCheckpointRecorder(const ScopedCheckpointRecorder&) = delete;
    ScopedCheckpointRecorder& operator=(const ScopedCheckpointRecorder&) = delete;

    CUndoHistory m_History;

private:
    static ScopedCheckpointRecorder*& Current()
    {
        static ScopedCheckpointRecorder* s_pCurrent = nullptr;
        return s_pCurrent;
    }

    CObject* m_pObject = nullptr;
    UndoHistoryProvider m_PreviousHistory = nullptr;
    CheckpointObjectProvider m_PreviousObject = nullptr;
};

} // namespace editors_test
