#include "platform/FatalExit.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int g_sinkCalls = 0;

void CountingSink(int) { ++g_sinkCalls; }

TEST(RecoverableFatal, AScopeTurnsTheExitIntoAnExceptionOnItsThreadOnly)
{
    platform::SetFatalSink(CountingSink);
    g_sinkCalls = 0;
    int caught = 0;
    {
        platform::RecoverableFatalScope outer;
        {
            platform::RecoverableFatalScope inner;
        }
        // Closing the inner scope leaves the outer one in force.
        EXPECT_TRUE(platform::IsFatalRecoverable());
        try {
            platform::AbortWithMessage("damaged paste");
        } catch (const platform::RecoverableFatal& fatal) {
            caught = fatal.m_ExitCode;
        }
        bool otherThreadRecoverable = true;
        std::thread([&] { otherThreadRecoverable = platform::IsFatalRecoverable(); }).join();
        EXPECT_FALSE(otherThreadRecoverable);
    }
    platform::SetFatalSink(nullptr);
    EXPECT_EQ(caught, 255);
    EXPECT_EQ(g_sinkCalls, 0); // no exit happened, so the sink saw none
    EXPECT_FALSE(platform::IsFatalRecoverable());
    // Once the scope is closed a fatal report ends the process again.
    EXPECT_EXIT(platform::FatalExit(-1), testing::ExitedWithCode(255), "");
}

} // namespace
