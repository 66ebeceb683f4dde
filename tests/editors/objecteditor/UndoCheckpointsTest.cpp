// Undo checkpoints through the two providers: what a run of checkpoints
// records, the cap, the undone states a new checkpoint discards, the current
// state a commit keeps, and nothing at all without providers.
#include <gtest/gtest.h>

#include <string>

#include "editors/objecteditor/UndoCheckpoints.h"
#include "objects/support/EditorTestClasses.h"

namespace {

// Exercises the checkpoint functions on a history and an object that belong to the fixture,
// reached through two plain functions that read these globals. SetUp aims the globals at the
// members and installs the functions, tests make checkpoints while changing the object's count,
// and the history's fields are then read directly. TearDown reinstalls the earlier providers
// before the members they pointed at are destroyed.
CUndoHistory* g_pHistory = nullptr;
CObject* g_pWatched = nullptr;

CUndoHistory* TheHistory()
{
    return g_pHistory;
}

CObject* TheObject()
{
    return g_pWatched;
}

class UndoCheckpointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pHistory = &m_History;
        g_pWatched = &m_Object;
        // Each setter returns the provider it replaces. Keeping that value lets TearDown restore
        // it even when a test has installed another provider or null in between.
        m_PreviousHistory = SetUndoHistoryProvider(&TheHistory);
        m_PreviousObject = SetCheckpointObjectProvider(&TheObject);
    }
    void TearDown() override
    {
        SetUndoHistoryProvider(m_PreviousHistory);
        SetCheckpointObjectProvider(m_PreviousObject);
        g_pHistory = nullptr;
        g_pWatched = nullptr;
    }

    // The Count of each snapshot, newest first.
    std::vector<int32_t> SnapshotCounts() const
    {
        std::vector<int32_t> counts;
        // The unchecked cast holds because the only object the provider hands out is a
        // CEditorTestObject, so its snapshots are too.
        for (const auto& snapshot : m_History.m_Snapshots)
            counts.push_back(static_cast<const CEditorTestObject&>(*snapshot).m_Count);
        return counts;
    }

    // The order matters: the snapshot is taken before the count changes and so holds the old
    // value, while the commit comes after and records the new one.
    void Checkpoint(const char* name, const char* suffix, int32_t countAfter)
    {
        MakeCheckpoint(name, suffix);
        m_Object.m_Count = countAfter;
        CommitCheckpoint();
    }

    CUndoHistory m_History;
    CEditorTestObject m_Object;
    UndoHistoryProvider m_PreviousHistory = nullptr;
    CheckpointObjectProvider m_PreviousObject = nullptr;
};

TEST_F(UndoCheckpointsTest, ARunOfOneNameMakesOneSnapshotAndAnotherNameOrAClearedNameAnother)
{
    m_Object.m_Count = 100;
    for (int32_t i = 1; i <= 10; ++i)
        Checkpoint("NumberSpinControlCheckpoint", "Count", i);
    // Only the first of the ten calls took a snapshot, when the count was still 100. The other
    // nine repeated its name and merely moved the current state on to 10.
    EXPECT_EQ(SnapshotCounts(), std::vector<int32_t>({ 100 }));
    EXPECT_EQ(m_History.m_LastName, "NumberSpinControlCheckpointCount");
    ASSERT_NE(m_History.m_pCurrentState, nullptr);
    EXPECT_EQ(static_cast<CEditorTestObject&>(*m_History.m_pCurrentState).m_Count, 10);

    // Names compare without case.
    Checkpoint("NUMBERSPINCONTROLCHECKPOINT", "count", 11);
    EXPECT_EQ(SnapshotCounts().size(), 1u);
    // A different suffix alone starts a new step, and its snapshot holds 11, the count left by the
    // call before.
    Checkpoint("NumberSpinControlCheckpoint", "Layer", 12);
    EXPECT_EQ(SnapshotCounts(), std::vector<int32_t>({ 11, 100 }));
    ClearCheckpointName();
    EXPECT_TRUE(m_History.m_LastName.IsEmpty());
    Checkpoint("NumberSpinControlCheckpoint", "Layer", 13);
    EXPECT_EQ(SnapshotCounts(), std::vector<int32_t>({ 12, 11, 100 }));
    EXPECT_EQ(static_cast<CEditorTestObject&>(*m_History.m_pCurrentState).m_Count, 13);
}

TEST_F(UndoCheckpointsTest, FortyOneNamesKeepFortySnapshotsDroppingTheOldest)
{
    // Step i snapshots the count i, so 41 steps produce 0 to 40. With room for forty, 0 falls off
    // the back and 1 becomes the oldest.
    for (int32_t i = 0; i < 41; ++i) {
        m_Object.m_Count = i;
        MakeCheckpoint("Step", std::to_string(i).c_str());
        CommitCheckpoint();
    }
    const std::vector<int32_t> counts = SnapshotCounts();
    ASSERT_EQ(counts.size(), size_t(kMaxUndoSnapshots));
    EXPECT_EQ(counts.front(), 40);
    EXPECT_EQ(counts.back(), 1) << "the snapshot of step 0 went";
}

TEST_F(UndoCheckpointsTest, ACheckpointAfterTwoUndoneStatesDiscardsThemFirst)
{
    for (int32_t i = 0; i < 4; ++i) {
        m_Object.m_Count = i;
        MakeCheckpoint("Step", std::to_string(i).c_str());
    }
    ASSERT_EQ(SnapshotCounts(), std::vector<int32_t>({ 3, 2, 1, 0 }));
    // A host undid two steps.
    m_History.m_RedoCount = 2;
    m_Object.m_Count = 9;
    // The two newest snapshots, 3 and 2, are the undone ones. They go first, then 9 is put in
    // front of 1 and 0.
    MakeCheckpoint("Step", "new");
    EXPECT_EQ(SnapshotCounts(), std::vector<int32_t>({ 9, 1, 0 }));
    EXPECT_EQ(m_History.m_RedoCount, 0u);
}

TEST_F(UndoCheckpointsTest, WithoutBothProvidersNothingIsRecordedOrCloned)
{
    SetCheckpointObjectProvider(nullptr);
    Checkpoint("Step", "a", 1);
    EXPECT_TRUE(m_History.m_Snapshots.empty());
    EXPECT_EQ(m_History.m_pCurrentState, nullptr);
    EXPECT_TRUE(m_History.m_LastName.IsEmpty());
    // A provider that answers null counts as none.
    g_pWatched = nullptr;
    SetCheckpointObjectProvider(&TheObject);
    Checkpoint("Step", "b", 2);
    EXPECT_TRUE(m_History.m_Snapshots.empty());

    SetUndoHistoryProvider(nullptr);
    EXPECT_EQ(GetUndoHistory(), nullptr);
    ClearCheckpointName(); // nothing to clear, nothing happens
    // The object is available again, so the absent history provider is now the only reason that
    // nothing is recorded.
    g_pWatched = &m_Object;
    Checkpoint("Step", "c", 3);
    EXPECT_TRUE(m_History.m_Snapshots.empty());
    EXPECT_EQ(m_Object.m_Count, 3);
}

} // namespace
