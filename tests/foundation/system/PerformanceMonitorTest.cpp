/*
 * Checks the monitors that time named pieces of code over repeated passes. Start and Stop add
 * calls and time to the current pass, and a roll moves that pass into a history and applies
 * requests to switch monitoring or change the selection. Monitors add themselves to a global list,
 * which the tests use to find built-in ones. An injected tick that moves only when a test advances
 * g_tick makes every expected time exact.
 */
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/system/PerformanceMonitorList.h"
#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

uint32_t g_tick = 0;

// With monitoring on, the lookup is itself timed and counts as calls on the list's own monitors; a
// test that counts those must roll afterwards.
CPerformanceMonitor& MonitorNamed(const char* name)
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    int32_t index = list->Find(name, -1);
    EXPECT_NE(index, -1) << name;
    return *list->GetAt(static_cast<uint32_t>(index));
}

// The last pass rolled into the history.
uint64_t LastInclusive(const CPerformanceMonitor& monitor)
{
    // The index names the slot the next roll will fill, so the last pass lies one before it, and
    // at index 0 in the last slot of the ring.
    uint32_t index = monitor.GetHistoryIndex();
    return monitor.GetInclusiveHistory(index == 0 ? CPerformanceMonitor::kHistoryLength - 1 : index - 1);
}

// Injects the tick and switches monitoring on the only way there is: a
// request applied at the end of a pass.
class PerformanceMonitorOn : public testing::Test {
protected:
    void SetUp() override
    {
        g_tick = 1000;
        platform::SetTickSource([] { return g_tick; });
        RequestPerformanceMonitoring(true);
        // The request alone changes nothing; this roll puts it into effect.
        RollAllPerformanceMonitors();
        ASSERT_TRUE(IsPerformanceMonitoringOn());
    }
    // Switching off also takes a request and a roll. Without both, monitoring would stay on for
    // later tests, one of which requires it to be off.
    void TearDown() override
    {
        RequestPerformanceMonitoring(false);
        RollAllPerformanceMonitors();
        platform::SetTickSource(nullptr);
    }
};

TEST(PerformanceMonitor, SwitchedOffNothingRecords)
{
    ASSERT_FALSE(IsPerformanceMonitoringOn());
    g_tick = 50;
    platform::SetTickSource([] { return g_tick; });
    CPerformanceMonitor monitor("Test.Off");
    // Taken before the roll below, to show that the fill does not move while monitoring is off.
    uint32_t fill = monitor.GetHistoryFill();
    {
        CPerformanceMonitorScope scope(monitor);
        monitor.Start();
        g_tick += 10;
        monitor.Stop();
    }
    EXPECT_EQ(monitor.GetCalls(), 0u);
    EXPECT_EQ(monitor.GetInclusiveTime(), 0u);
    EXPECT_EQ(GetRunningPerformanceMonitor(), nullptr);

    StartEverythingMonitor();
    g_tick += 5;
    StopEverythingMonitorAndRoll();
    EXPECT_EQ(monitor.GetHistoryFill(), fill) << "passes are not rolled while off";
    EXPECT_EQ(monitor.GetInclusiveSum(), 0u);
    EXPECT_EQ(MonitorNamed("Everything").GetCalls(), 0u);
    platform::SetTickSource(nullptr);
}

// The roll in SetUp has just switched monitoring on, so every history and call count in the list
// must still be empty.
TEST_F(PerformanceMonitorOn, SwitchingOnForgetsEveryHistory)
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    for (uint32_t i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetAt(i)->GetHistoryFill(), 0u) << list->GetItemName(i);
        EXPECT_EQ(list->GetAt(i)->GetCalls(), 0u) << list->GetItemName(i);
    }
}

// a runs from 1000 to 1020 and b inside it from 1010 to 1014. Inclusive time for a is 20;
// exclusive time leaves out b's 4, giving 16. Stopping b makes a the running monitor again.
TEST_F(PerformanceMonitorOn, NestedMonitorIsExcludedFromItsParent)
{
    CPerformanceMonitor a("Test.A");
    CPerformanceMonitor b("Test.B");
    a.Start();
    g_tick += 10;
    b.Start();
    EXPECT_EQ(GetRunningPerformanceMonitor(), &b);
    g_tick += 4;
    b.Stop();
    EXPECT_EQ(GetRunningPerformanceMonitor(), &a);
    g_tick += 6;
    a.Stop();
    EXPECT_EQ(GetRunningPerformanceMonitor(), nullptr);

    EXPECT_EQ(a.GetInclusiveTime(), 20u);
    EXPECT_EQ(a.GetExclusiveTime(), 16u);
    EXPECT_EQ(a.GetCalls(), 1u);
    EXPECT_EQ(b.GetInclusiveTime(), 4u);
    EXPECT_EQ(b.GetExclusiveTime(), 4u);
    EXPECT_EQ(b.GetCalls(), 1u);

    RollAllPerformanceMonitors();
    EXPECT_EQ(a.GetInclusiveTime(), 0u) << "a roll starts a new pass";
    EXPECT_EQ(LastInclusive(a), 20u);
    EXPECT_EQ(a.GetExclusiveSum(), 16u);
    EXPECT_EQ(a.GetCallSum(), 1u);
}

// The inner start only raises the depth to 2 and its end lowers it to 1. The outer stop then
// records one call of 3 + 4 + 5 = 12 ms; counting both levels would add the inner 4 twice.
TEST_F(PerformanceMonitorOn, StartedOnItselfCountsOneCallFromTheOuterStart)
{
    CPerformanceMonitor monitor("Test.Recursive");
    monitor.Start();
    g_tick += 3;
    {
        CPerformanceMonitorScope inner(monitor);
        g_tick += 4;
    }
    EXPECT_EQ(monitor.GetDepth(), 1u);
    g_tick += 5;
    monitor.Stop();
    EXPECT_EQ(monitor.GetCalls(), 1u);
    EXPECT_EQ(monitor.GetInclusiveTime(), 12u);
    EXPECT_EQ(monitor.GetExclusiveTime(), 12u);
}

TEST_F(PerformanceMonitorOn, HistoryKeepsTheLastNinetyPasses)
{
    CPerformanceMonitor monitor("Test.History");
    ResetAllPerformanceMonitors();
    ASSERT_EQ(monitor.GetHistoryFill(), 0u);
    // Pass n lasts n ms. The ring has 90 slots, so pass 1 goes to slot 0, pass 91 overwrites it
    // and pass 95 lands in slot 4. The next slot, 5, still holds pass 6.
    for (uint32_t pass = 1; pass <= 95; ++pass) {
        monitor.Start();
        g_tick += pass;
        monitor.Stop();
        RollAllPerformanceMonitors();
    }
    EXPECT_EQ(monitor.GetHistoryFill(), 90u);
    EXPECT_EQ(monitor.GetHistoryIndex(), 5u);
    // The sums must drop overwritten passes: 6 to 95 add up to 90 * 101 / 2 = 4545.
    uint64_t lastNinety = 0;
    for (uint32_t pass = 6; pass <= 95; ++pass)
        lastNinety += pass;
    EXPECT_EQ(monitor.GetInclusiveSum(), lastNinety);
    EXPECT_EQ(monitor.GetExclusiveSum(), lastNinety);
    EXPECT_EQ(monitor.GetCallSum(), 90u);
    EXPECT_EQ(monitor.GetInclusiveHistory(4), 95u);
    EXPECT_EQ(monitor.GetInclusiveHistory(5), 6u) << "the oldest pass kept";
}

// With a selection, others record only while a selected monitor runs. The selection counter is 0
// outside it and 1 inside.
TEST_F(PerformanceMonitorOn, SelectionLimitsRecordingToWhatRunsInside)
{
    CPerformanceMonitor selected("Test.Selected");
    CPerformanceMonitor other("Test.Other");
    selected.SetRequestedSelection(true);
    // A requested selection, like the request to switch on, waits for a roll.
    RollAllPerformanceMonitors();
    ASSERT_TRUE(selected.IsSelected());
    EXPECT_EQ(GetPerformanceMonitorSelectionCounter(), 0);
    EXPECT_EQ(selected.GetHistoryFill(), 0u) << "a changed selection resets the histories";

    StartEverythingMonitor();
    other.Start(); // outside the selected monitor: ignored
    g_tick += 2;
    other.Stop();
    selected.Start();
    EXPECT_EQ(GetPerformanceMonitorSelectionCounter(), 1);
    other.Start();
    g_tick += 3;
    other.Stop();
    selected.Stop();
    EXPECT_EQ(GetPerformanceMonitorSelectionCounter(), 0);
    EXPECT_EQ(other.GetCalls(), 1u);
    EXPECT_EQ(other.GetInclusiveTime(), 3u);
    // All 3 ms inside the selected monitor were spent in the other one, so its inclusive time is 3
    // and its exclusive time 0.
    EXPECT_EQ(selected.GetInclusiveTime(), 3u);
    EXPECT_EQ(selected.GetExclusiveTime(), 0u);
    g_tick += 1;
    StopEverythingMonitorAndRoll();
    // 2 ms before the selected monitor, 3 inside and 1 after it make 6.
    EXPECT_EQ(LastInclusive(MonitorNamed("Everything")), 6u) << "Everything records whatever is selected";
    EXPECT_EQ(GetPerformanceMonitorSelectionCounter(), 0);

    selected.SetRequestedSelection(false);
    RollAllPerformanceMonitors();
    // With nothing selected the counter rests at 1, so recording is no longer limited.
    EXPECT_EQ(GetPerformanceMonitorSelectionCounter(), 1);
}

TEST_F(PerformanceMonitorOn, LookupsAndTextCopiesAreTimed)
{
    CPerformanceMonitor& find = MonitorNamed("VirtualArray_Find");
    CPerformanceMonitor& compare = MonitorNamed("VirtualArray_FindSpecial1");
    CPerformanceMonitor& failing = MonitorNamed("VirtualArray_FindFailing");
    CPerformanceMonitor& copy = MonitorNamed("AllocateDString");
    // Finding the four monitors above was timed too; the roll starts a fresh pass, so that only
    // the calls below are counted.
    RollAllPerformanceMonitors();

    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    EXPECT_EQ(list->Find("No such monitor", -1), -1);
    EXPECT_EQ(find.GetCalls(), 1u);
    // A name that is not there is compared with every entry, so the comparisons equal the number
    // of monitors.
    EXPECT_EQ(compare.GetCalls(), list->GetCount()) << "one per file-name comparison";
    EXPECT_EQ(failing.GetCalls(), 1u);

    char* text = AllocateDString("copy");
    std::free(text);
    EXPECT_EQ(copy.GetCalls(), 1u);
}

// Runs without the fixture, since registration does not depend on monitoring being on.
TEST(PerformanceMonitorList, RegistersMonitorsWithTheirLimits)
{
    struct Expected {
        const char* name;
        uint32_t flag;
        float limit;
    } monitors[] = {
        { "Everything", 0, 1000.0f },
        { "Nothing", 0, 1000.0f },
        { "DrawPerformanceData", 0, 1000.0f },
        { "VirtualArray_FindFailing", 0, 1.0f },
        { "VirtualArray_FindSpecial1", 0, 1.0f },
        { "VirtualArray_FindSpecial2", 0, 1.0f },
        { "VirtualArray_Find", 0, 2.0f },
        { "AllocateDString", 0, 1.0f },
    };
    for (const Expected& expected : monitors) {
        CPerformanceMonitor& monitor = MonitorNamed(expected.name);
        EXPECT_EQ(monitor.GetFlag(), expected.flag) << expected.name;
        EXPECT_EQ(monitor.GetLimit(), expected.limit) << expected.name;
    }

    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    uint32_t count = list->GetCount();
    {
        // The constructor appends to the list, so the new monitor's index is the old count, and
        // the index after it gives a null name.
        CPerformanceMonitor local("Test.Local", 1, 0.1f);
        ASSERT_EQ(list->GetCount(), count + 1);
        EXPECT_STREQ(list->GetItemName(count), "Test.Local");
        EXPECT_EQ(list->GetItemName(count + 1), nullptr);
        CJString name;
        EXPECT_EQ(list->GetItemNameString(name, count), "Test.Local");
    }
    // The destructor takes the monitor out again, so the list keeps no entry for an object that
    // has ended.
    EXPECT_EQ(list->GetCount(), count) << "a monitor that goes leaves the list";
}

} // namespace
