/*
 * Checks the cursor state shared by the whole process through a backend that records what it is
 * told. A show count and a shape together decide visibility, which is passed on to the backend in
 * service; a null backend selects the recording one. The fixture resets all this before and after
 * a test, so that no count, shape or backend carries over.
 */
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/SdlCursorBackend.h"
#include "platform/input/SystemCursor.h"

#include <gtest/gtest.h>

namespace {

class SystemCursor : public testing::Test {
protected:
    void SetUp() override
    {
        platform::SetCursorBackend(nullptr);
        platform::ResetSystemCursor();
        // Cleared last, so that nothing recorded during the reset is counted; a test below expects
        // a release count of 0.
        platform::GetRecordingCursorBackend().Clear();
    }
    void TearDown() override
    {
        // The script a test attached was a local of its body and is gone by now, so the backend
        // must let go of it.
        platform::GetRecordingCursorBackend().AttachScript(nullptr);
        platform::SetCursorBackend(nullptr);
        platform::ResetSystemCursor();
    }
};

TEST_F(SystemCursor, ShownExactlyWhenTheArrowIsSetAndTheCountIsNotNegative)
{
    platform::RecordingCursorBackend& backend = platform::GetRecordingCursorBackend();
    EXPECT_TRUE(platform::IsSystemCursorVisible());
    EXPECT_EQ(platform::ChangeCursorShowCount(false), -1);
    EXPECT_EQ(platform::ChangeCursorShowCount(false), -2);
    EXPECT_FALSE(backend.IsVisible());
    EXPECT_EQ(platform::ChangeCursorShowCount(true), -1);
    EXPECT_FALSE(backend.IsVisible());
    EXPECT_EQ(platform::ChangeCursorShowCount(true), 0);
    EXPECT_TRUE(backend.IsVisible());

    platform::SetSystemCursorShape(platform::CursorShape::None);
    EXPECT_FALSE(backend.IsVisible()) << "no shape, nothing to show";
    // The count rises even while there is no shape, so setting the arrow is then enough to show
    // the cursor.
    EXPECT_EQ(platform::ChangeCursorShowCount(true), 1);
    EXPECT_FALSE(platform::IsSystemCursorVisible());
    platform::SetSystemCursorShape(platform::CursorShape::Arrow);
    EXPECT_TRUE(backend.IsVisible());
}

TEST_F(SystemCursor, ANewBackendIsGivenTheCurrentVisibility)
{
    platform::ChangeCursorShowCount(false);
    platform::RecordingCursorBackend other;
    // A fresh backend starts out visible, so the hidden state below can only come from
    // SetCursorBackend.
    ASSERT_TRUE(other.IsVisible());
    platform::SetCursorBackend(&other);
    EXPECT_FALSE(other.IsVisible());
    EXPECT_EQ(&platform::GetCursorBackend(), &other);
    EXPECT_TRUE(platform::ReleaseCursorGrab());
    EXPECT_EQ(other.GetReleaseCount(), 1u);
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetReleaseCount(), 0u);
}

TEST_F(SystemCursor, AWarpIsRecordedAndQueuesTheMoveWithTheHeldButtons)
{
    platform::ScriptedInputSource script;
    platform::GetRecordingCursorBackend().AttachScript(&script);
    script.QueueButton(platform::InputKind::ButtonDown, platform::kMouseRight, 1, 1);
    platform::WarpCursor(180, -4);

    const auto& warps = platform::GetRecordingCursorBackend().GetWarps();
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0], std::make_pair(180, -4));
    platform::InputMessage message;
    // The first poll takes the button press, the second the move. The press was still unread at
    // the warp, yet the move reports the button as held.
    ASSERT_TRUE(script.Poll(message));
    ASSERT_TRUE(script.Poll(message));
    EXPECT_EQ(message.m_Kind, platform::InputKind::MouseMove);
    EXPECT_EQ(message.m_X, 180);
    EXPECT_EQ(message.m_Y, -4);
    EXPECT_EQ(message.m_Buttons, platform::kMouseRight);
    EXPECT_FALSE(script.Poll(message));
}

TEST_F(SystemCursor, ADestroyedSdlBackendLeavesService)
{
    {
        std::unique_ptr<platform::CursorBackend> sdl = platform::CreateSdlCursorBackend(nullptr);
        // Only a raw pointer is handed over; the block keeps ownership, and its end must put the
        // recording backend back.
        platform::SetCursorBackend(sdl.get());
        EXPECT_TRUE(platform::ReleaseCursorGrab()) << "no window: nothing grabbed";
    }
    EXPECT_EQ(&platform::GetCursorBackend(), &platform::GetRecordingCursorBackend());
}

} // namespace
