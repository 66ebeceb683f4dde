/*
 * Checks that a fatal exit ends the process with the right status and message, and that an
 * installed sink sees the code first. The death tests run their statement in a child process, so a
 * sink set there never reaches this one.
 */
#include "platform/FatalExit.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(FatalExit, EndsWithStatus255AndTheReason)
{
    EXPECT_EXIT(platform::AbortWithMessage("Out of memory"), testing::ExitedWithCode(255), "drova: Out of memory");
    // Only the low eight bits of a status survive, so -1 arrives as 255.
    EXPECT_EXIT(platform::FatalExit(-1), testing::ExitedWithCode(255), "");
}

struct FatalExitCalled {
    int code;
};

TEST(FatalExit, SinkSeesTheExitAndCanTakeControlBack)
{
    // Throwing leaves the fatal exit before the process ends.
    platform::SetFatalSink([](int code) { throw FatalExitCalled{code}; });
    int seen = 0;
    try {
        platform::AbortWithMessage("test");
    } catch (const FatalExitCalled& called) {
        seen = called.code;
    }
    platform::SetFatalSink(nullptr);
    EXPECT_EQ(seen, 255);
    // A sink that returns still sees the process end.
    EXPECT_EXIT(
        {
            platform::SetFatalSink([](int code) { std::fprintf(stderr, "sink saw %d\n", code); });
            platform::FatalExit(3);
        },
        testing::ExitedWithCode(3), "sink saw 3");
}

}  // namespace
