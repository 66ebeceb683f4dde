// The typed-code registry on a keyboard state of its own: which runs of
// characters complete which words, matching only once enabled, commands
// that type characters themselves, and characters never consumed.
#include "app/TypedCodeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "objects/messages/Command.h"
#include "ui/input/KeyboardState.h"

namespace {

// Counts its runs under its word; may type characters itself when it runs.
class CountingCommand : public CCommand {
public:
    CountingCommand(std::map<std::string, int>* runs, std::string word, CKeyboardState* keyboard = nullptr,
        std::string typesWhenRun = "")
        : m_pRuns(runs)
        , m_Word(std::move(word))
        , m_pKeyboard(keyboard)
        , m_TypesWhenRun(std::move(typesWhenRun))
    {
    }
    void Execute() override
    {
        ++(*m_pRuns)[m_Word];
        for (char c : m_TypesWhenRun)
            m_pKeyboard->OnCharacter(uint8_t(c));
    }

private:
    std::map<std::string, int>* m_pRuns;
    std::string m_Word;
    CKeyboardState* m_pKeyboard;
    std::string m_TypesWhenRun;
};

class TypedCodeRegistryTest : public testing::Test {
protected:
    void Register(const char* word, const std::string& typesWhenRun = "")
    {
        m_Registry.Register(word, new CountingCommand(&m_Runs, word, &m_Keyboard, typesWhenRun));
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            m_Keyboard.OnCharacter(uint8_t(c));
    }
    int Runs(const char* word) { return m_Runs[word]; }

    std::map<std::string, int> m_Runs;
    // Declared first: it outlives the registry that listens to it.
    CKeyboardState m_Keyboard;
    CTypedCodeRegistry m_Registry { &m_Keyboard };
};

struct TypingCase {
    const char* m_Name;
    std::vector<const char*> m_Words;
    const char* m_Typed;
    std::map<std::string, int> m_Expected;
};

TEST_F(TypedCodeRegistryTest, RunsOfCharactersCompleteTheirWords)
{
    const TypingCase cases[] = {
        { "exact", { "ZAP" }, "ZAP", { { "ZAP", 1 } } },
        { "lower case", { "ZAP" }, "zap", { { "ZAP", 1 } } },
        { "inside a longer run", { "ZAP" }, "qqzapqq", { { "ZAP", 1 } } },
        { "mixed case after a false start", { "ZAP" }, "xzaZAp", { { "ZAP", 1 } } },
        { "repeated first letter", { "ZAP" }, "zzap", { { "ZAP", 1 } } },
        { "typed twice", { "ZAP" }, "zapzap", { { "ZAP", 2 } } },
        { "unfinished", { "ZAP" }, "za", { { "ZAP", 0 } } },
        { "broken by a wrong letter", { "ZAP" }, "zxap", { { "ZAP", 0 } } },
        { "typed into each other", { "AB", "BC" }, "ABC", { { "AB", 1 }, { "BC", 1 } } },
        // The D breaks ABC's match and completes BD's.
        { "a break drops only its match", { "ABC", "BD" }, "abd", { { "ABC", 0 }, { "BD", 1 } } },
        { "one letter runs at once", { "Q" }, "q", { { "Q", 1 } } },
        { "one letter, each time", { "Q" }, "qxqq", { { "Q", 3 } } },
        { "the same word twice", { "GO", "GO" }, "go", { { "GO", 2 } } },
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CKeyboardState keyboard;
        std::map<std::string, int> runs;
        CTypedCodeRegistry registry(&keyboard);
        for (const char* word : c.m_Words)
            registry.Register(word, new CountingCommand(&runs, word));
        registry.Enable();
        for (const char* t = c.m_Typed; *t; ++t)
            keyboard.OnCharacter(uint8_t(*t));
        for (const auto& [word, expected] : c.m_Expected)
            EXPECT_EQ(runs[word], expected) << word;
    }
}

TEST_F(TypedCodeRegistryTest, NothingMatchesBeforeEnable)
{
    Register("ZAP");
    Type("zap");
    EXPECT_EQ(Runs("ZAP"), 0);
    EXPECT_EQ(m_Registry.GetMatchCount(), 0u);
    // Characters typed before Enable leave nothing half-matched behind.
    Type("za");
    m_Registry.Enable();
    Type("p");
    EXPECT_EQ(Runs("ZAP"), 0);
    Type("zap");
    EXPECT_EQ(Runs("ZAP"), 1);
}

TEST_F(TypedCodeRegistryTest, ListensOnceAndNeverConsumesACharacter)
{
    // One listener for all registrations: with a second one, every 'q' would
    // run its one-letter word twice.
    Register("Q");
    Register("ZAP");
    m_Registry.RegisterFunction("XYZ", [] {});
    EXPECT_EQ(m_Registry.GetWordCount(), 3u);
    m_Registry.Enable();
    Type("qzap");
    EXPECT_EQ(Runs("Q"), 1);
    EXPECT_EQ(Runs("ZAP"), 1);
    // Every character is still queued for the windows and the game.
    std::string queued;
    for (uint32_t c = m_Keyboard.PopTypedCharacter(); c != 0; c = m_Keyboard.PopTypedCharacter())
        queued += char(c);
    EXPECT_EQ(queued, "qzap");
}

TEST_F(TypedCodeRegistryTest, RegisterFunctionRunsThePlainFunction)
{
    static int s_runs;
    s_runs = 0;
    m_Registry.RegisterFunction("Hi", [] { ++s_runs; });
    m_Registry.Enable();
    Type("hI");
    EXPECT_EQ(s_runs, 1);
}

TEST_F(TypedCodeRegistryTest, ACommandThatTypesLeavesTheRegistryWorking)
{
    // GO's command types "z" while GO's pass is still settling; five words
    // start with z, so the re-entered pass grows the match list.
    Register("GO", "z");
    for (const char* word : { "ZA", "ZB", "ZC", "ZD", "ZE" })
        Register(word);
    m_Registry.Enable();
    Type("go");
    EXPECT_EQ(Runs("GO"), 1);
    EXPECT_EQ(m_Registry.GetMatchCount(), 5u);
    Type("c");
    EXPECT_EQ(Runs("ZC"), 1);
    EXPECT_EQ(m_Registry.GetMatchCount(), 0u);
    Type("gozd");
    EXPECT_EQ(Runs("GO"), 2);
    EXPECT_EQ(Runs("ZD"), 1);
    EXPECT_EQ(Runs("ZC"), 1);
}

TEST_F(TypedCodeRegistryTest, ACommandThatTypesItsOwnWordRunsItOncePerCompletion)
{
    // A's command types the b that completes AB, whose match A's own
    // character started.
    Register("A", "b");
    Register("AB");
    m_Registry.Enable();
    Type("a");
    EXPECT_EQ(Runs("A"), 1);
    EXPECT_EQ(Runs("AB"), 1);
    EXPECT_EQ(m_Registry.GetMatchCount(), 0u);
}

} // namespace
