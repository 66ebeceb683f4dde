// The process's typed-code registry driven as the player drives it: text
// events pushed onto SDL's queue and pumped into the keyboard state, with a
// focused window that must still receive every character.
#include "app/TypedCodeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/messages/Command.h"
#include "ui/input/KeyboardState.h"
#include "ui/support/UiScene.h"

namespace ui_test {
namespace {

// The process's registry keeps its words until exit, so the counters are
// process-wide too; each test starts them from zero.
std::map<std::string, int> g_Runs;

void RunZap() { ++g_Runs["ZAP"]; }
void RunAb() { ++g_Runs["AB"]; }
void RunBc() { ++g_Runs["BC"]; }
void RunQ() { ++g_Runs["Q"]; }
// Types "zap" itself, as a command that feeds the keyboard would. Its word
// is one no other test of the program types.
void RunXgo()
{
    ++g_Runs["XGO"];
    for (char c : std::string("zap"))
        GetKeyboardState()->OnCharacter(uint8_t(c));
}

void RegisterProcessWords()
{
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    CTypedCodeRegistry* registry = GetTypedCodeRegistry();
    registry->RegisterFunction("ZAP", &RunZap);
    registry->RegisterFunction("AB", &RunAb);
    registry->RegisterFunction("BC", &RunBc);
    registry->RegisterFunction("Q", &RunQ);
    registry->RegisterFunction("XGO", &RunXgo);
    registry->Enable();
}

class CountCommand : public CCommand {
public:
    explicit CountCommand(int* runs)
        : m_pRuns(runs)
    {
    }
    void Execute() override { ++*m_pRuns; }

private:
    int* m_pRuns;
};

// A fresh registry on the process's keyboard state, not yet enabled, with
// its own count. The keyboard state keeps calling its listener, so it stays
// until exit, like the process's registry.
struct LateRegistry {
    int m_Runs = 0;
    CTypedCodeRegistry m_Registry { GetKeyboardState() };
};

LateRegistry& NewLateRegistry()
{
    static std::vector<std::unique_ptr<LateRegistry>> s_registries;
    s_registries.push_back(std::make_unique<LateRegistry>());
    return *s_registries.back();
}

// The focused window: takes every character and notes it.
class KeyLogWindow : public CJWindow {
public:
    KeyLogWindow()
        : CJWindow(nullptr, "KeyLog")
    {
        SetTabStop(true);
    }
    bool OnKeyDown(uint32_t key) override
    {
        m_Keys += char(key);
        return true;
    }
    std::string m_Keys;
};

class TypedCodeTypingTest : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        RegisterProcessWords();
        // Earlier tests of the program may have left words half typed.
        GetTypedCodeRegistry()->OnCharacter('#');
        g_Runs.clear();
        m_pWindow = new KeyLogWindow();
        Place(m_pWindow, { 10, 10, 110, 60 });
    }
    void Type(const char* text)
    {
        TypeText(text);
        RunFrame();
    }
    int Runs(const char* word) { return g_Runs[word]; }

    KeyLogWindow* m_pWindow = nullptr;
};

TEST_F(TypedCodeTypingTest, AWordRunsOnceWhereverItIsTypedAndEveryCharacterGoesOn)
{
    ASSERT_EQ(GetTypedCodeRegistry(), GetTypedCodeRegistry());
    Type("xzaZAp");
    EXPECT_EQ(Runs("ZAP"), 1);
    Type("zzap");
    EXPECT_EQ(Runs("ZAP"), 2);
    Type("zap");
    EXPECT_EQ(Runs("ZAP"), 3);
    // Nothing was taken from the windows.
    EXPECT_EQ(m_pWindow->m_Keys, "xzaZApzzapzap");
}

TEST_F(TypedCodeTypingTest, WordsTypedIntoEachOtherAllRunAndOneLetterRunsAtOnce)
{
    Type("ABC");
    EXPECT_EQ(Runs("AB"), 1);
    EXPECT_EQ(Runs("BC"), 1);
    Type("q");
    EXPECT_EQ(Runs("Q"), 1) << "one listener, one run";
    Type("QQ");
    EXPECT_EQ(Runs("Q"), 3);
    EXPECT_EQ(Runs("ZAP"), 0);
    EXPECT_EQ(m_pWindow->m_Keys, "ABCqQQ");
}

TEST_F(TypedCodeTypingTest, ACommandThatTypesLeavesTheRegistryWorking)
{
    Type("xgo");
    EXPECT_EQ(Runs("XGO"), 1);
    EXPECT_EQ(Runs("ZAP"), 1) << "the command's own characters match too";
    EXPECT_EQ(GetTypedCodeRegistry()->GetMatchCount(), 0u);
    Type("zapxgo");
    EXPECT_EQ(Runs("ZAP"), 3);
    EXPECT_EQ(Runs("XGO"), 2);
    // The listeners hear a character before it is queued, so the command's
    // characters reach the window ahead of the one that completed XGO.
    EXPECT_EQ(m_pWindow->m_Keys, "xgzapozapxgzapo");
}

TEST_F(TypedCodeTypingTest, NothingMatchesBeforeEnable)
{
    LateRegistry& late = NewLateRegistry();
    late.m_Registry.Register("VEX", new CountCommand(&late.m_Runs));
    Type("vex");
    EXPECT_EQ(late.m_Runs, 0);
    late.m_Registry.Enable();
    Type("vex");
    EXPECT_EQ(late.m_Runs, 1);
    EXPECT_EQ(m_pWindow->m_Keys, "vexvex");
}

} // namespace
} // namespace ui_test
