/*
 * Checks single commands and command lists through a log that the fake commands write to. Each
 * fake pushes its name, with a prefix for queries and for destruction, into one shared vector,
 * which then shows the calls made, their order and the ones left out. The fixture empties that log
 * before each test because it outlives them. Lists destroy the commands they are given, so a test
 * disposes of the list alone.
 */
#include "objects/messages/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/messages/MultipleCommands.h"

namespace {

std::vector<std::string> g_log;

// Logs what is asked of it under its name.
class CLoggingCommand : public CCommand {
public:
    CLoggingCommand(std::string name, bool canExecute = true, bool hasQuery = false)
        : m_Name(std::move(name))
        , m_bCanExecute(canExecute)
        , m_bHasQuery(hasQuery)
    {
    }
    ~CLoggingCommand() override { g_log.push_back("~" + m_Name); }
    void Execute() override { g_log.push_back(m_Name); }
    bool CanExecute() override
    {
        g_log.push_back("can " + m_Name);
        return m_bCanExecute;
    }
    bool HasCanExecuteQuery() override
    {
        g_log.push_back("query " + m_Name);
        return m_bHasQuery;
    }

    std::string m_Name;
    bool m_bCanExecute;
    bool m_bHasQuery;
};

using Log = std::vector<std::string>;

class CommandTest : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

// The lambdas below capture nothing, so the counter and the answer they use have to live outside
// the test body.
int g_runs = 0;
bool g_allowed = false;

TEST_F(CommandTest, FunctionCommandCallsItsFunctions)
{
    g_runs = 0;
    CFunctionCommand plain([] { ++g_runs; });
    plain.Execute();
    EXPECT_EQ(g_runs, 1);
    EXPECT_TRUE(plain.CanExecute());
    EXPECT_FALSE(plain.HasCanExecuteQuery());
    EXPECT_EQ(plain.GetReservedValue(), 0u);

    CFunctionCommand guarded([] { ++g_runs; }, [] { return g_allowed; });
    EXPECT_TRUE(guarded.HasCanExecuteQuery());
    g_allowed = false;
    EXPECT_FALSE(guarded.CanExecute());
    // The second function is asked again on each call, so flipping the flag changes the answer of
    // the same command.
    g_allowed = true;
    EXPECT_TRUE(guarded.CanExecute());
}

TEST_F(CommandTest, NullCommandKeepsTheDefaults)
{
    CNullCommand command;
    command.Execute();
    EXPECT_TRUE(command.CanExecute());
    EXPECT_FALSE(command.HasCanExecuteQuery());
    EXPECT_EQ(command.GetReservedValue(), 0u);
}

TEST_F(CommandTest, EmptyListRunsNothingMayRunAndHasNoQuery)
{
    CMultipleCommands list(nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
    list.Execute();
    // With no member to refuse, the answer is yes.
    EXPECT_TRUE(list.CanExecute());
    EXPECT_FALSE(list.HasCanExecuteQuery());
}

TEST_F(CommandTest, ListRunsInOrderAndDestroysLastToFirst)
{
    {
        CMultipleCommands list(new CLoggingCommand("A"));
        list.AddCommand(new CLoggingCommand("B"));
        list.AddCommand(new CLoggingCommand("C"));
        list.Execute();
        EXPECT_EQ(g_log, (Log { "A", "B", "C" }));
        // Drop the run entries, so that the check after the scope sees destructor entries alone.
        g_log.clear();
    }
    EXPECT_EQ(g_log, (Log { "~C", "~B", "~A" }));
}

// Adds a command to its list while the list runs.
class CAppendingCommand : public CCommand {
public:
    explicit CAppendingCommand(CMultipleCommands& list)
        : m_List(list)
    {
    }
    void Execute() override { m_List.AddCommand(new CLoggingCommand("appended")); }
    CMultipleCommands& m_List;
};

TEST_F(CommandTest, CommandAddedWhileTheListRunsAlsoRuns)
{
    auto* list = new CMultipleCommands;
    list->AddCommand(new CAppendingCommand(*list));
    // The list grows from one command to two during this call. A run that fixed its count at the
    // start would stop before the appended command.
    list->Execute();
    EXPECT_EQ(g_log, (Log { "appended" }));
    EXPECT_EQ(list->GetCount(), 2u);
    delete static_cast<CCommand*>(list); // through the base, as holders delete
    EXPECT_EQ(g_log, (Log { "appended", "~appended" }));
}

TEST_F(CommandTest, CanExecuteStopsAtTheFirstRefusal)
{
    CMultipleCommands list(new CLoggingCommand("A"));
    list.AddCommand(new CLoggingCommand("B", false));
    list.AddCommand(new CLoggingCommand("C"));
    EXPECT_FALSE(list.CanExecute());
    // "can C" is missing: B refused, so C was not asked.
    EXPECT_EQ(g_log, (Log { "can A", "can B" }));
}

TEST_F(CommandTest, HasCanExecuteQueryStopsAtTheFirstQuery)
{
    CMultipleCommands list(new CLoggingCommand("A"));
    list.AddCommand(new CLoggingCommand("B", true, true));
    list.AddCommand(new CLoggingCommand("C", true, true));
    EXPECT_TRUE(list.HasCanExecuteQuery());
    // C would also have answered true, so the result alone could not show the early stop; the log
    // does.
    EXPECT_EQ(g_log, (Log { "query A", "query B" }));

    g_log.clear();
    CMultipleCommands none(new CLoggingCommand("D"));
    EXPECT_FALSE(none.HasCanExecuteQuery());
    EXPECT_TRUE(none.CanExecute());
}

} // namespace
