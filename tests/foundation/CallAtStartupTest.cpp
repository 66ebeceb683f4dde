/*
 * Checks that a start-up holder calls its function in its constructor, and an exit holder once in
 * its destructor, with a null function being no call at all. Counters record the calls.
 */
#include "foundation/CallAtStartup.h"

#include <gtest/gtest.h>

namespace {

int g_startupCalls = 0;
void CountStartupCall()
{
    ++g_startupCalls;
}
// The counter's constant 0 is set before this constructor runs, so the count of 1 survives until
// the test.
CCallAtStartup g_startupHolder(CountStartupCall);

int g_exitCalls = 0;
void CountExitCall()
{
    ++g_exitCalls;
}

TEST(CallAtStartup, GlobalHolderRanDuringStaticInitialisation)
{
    EXPECT_EQ(g_startupCalls, 1);
    CCallAtStartup local(CountStartupCall);
    EXPECT_EQ(g_startupCalls, 2) << "the constructor calls at once";
    CCallAtStartup none(nullptr);
    EXPECT_EQ(g_startupCalls, 2);
}

TEST(CallAtExit, CallsItsFunctionOnceWhenDestroyed)
{
    g_exitCalls = 0;
    {
        CCallAtExit holder(CountExitCall);
        EXPECT_EQ(g_exitCalls, 0) << "nothing runs before the holder ends";
    }
    EXPECT_EQ(g_exitCalls, 1);
}

TEST(CallAtExit, WithoutAFunctionDoesNothing)
{
    g_exitCalls = 0;
    {
        CCallAtExit unset;
        CCallAtExit explicitNull(nullptr);
    }
    EXPECT_EQ(g_exitCalls, 0);
}

} // namespace
