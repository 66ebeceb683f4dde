/*
 * Checks that a startup holder calls its function from its constructor and an exit holder from its
 * destructor, using functions that bump file-level counters, and that a null function is skipped
 * by both.
 */
#include "foundation/system/CallAtStartup.h"

#include <gtest/gtest.h>

namespace {

int g_startupCalls = 0;
void CountStartupCall()
{
    ++g_startupCalls;
}
// The counter is constant-initialised to 0 before this constructor runs, so the increment made
// here survives into main.
CCallAtStartup g_startupHolder(CountStartupCall);

int g_exitCalls = 0;
void CountExitCall()
{
    ++g_exitCalls;
}

TEST(CallAtStartup, GlobalHolderRanDuringStaticInitialisation)
{
    // The global holder ran before main; each later holder adds one call.
    int before = g_startupCalls;
    EXPECT_GE(before, 1);
    CCallAtStartup local(CountStartupCall);
    EXPECT_EQ(g_startupCalls, before + 1) << "the constructor calls at once";
    CCallAtStartup none(nullptr);
    EXPECT_EQ(g_startupCalls, before + 1);
}

TEST(CallAtExit, CallsItsFunctionOnceWhenDestroyed)
{
    // Both exit tests share this counter, so it is reset to make them independent of their order.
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
