// The grouped text-lines reader over credits files: where groups and the
// file end, comments and markers, which lines name roles and become their
// translations, the shuffle that keeps the first two groups, the look-ahead
// that puts the file back, and UTF-16 files.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/File.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Random.h"
#include "foundation/text/LocalizableString.h"
#include "game/frontend/CreditRoles.h"
#include "game/frontend/GroupedTextFile.h"

namespace {

using Groups = std::vector<std::vector<std::string>>;

// Copies the groups into plain strings, so that whole files compare in one expectation and the
// result outlives the reader.
Groups GroupsOf(const CGroupedTextFile& file)
{
    Groups groups;
    for (uint32_t g = 0; g < file.GetGroupCount(); ++g) {
        groups.emplace_back();
        for (uint32_t l = 0; l < file.GetLineCount(g); ++l)
            groups.back().push_back(file.GetLine(g, l).GetCString());
    }
    return groups;
}

// Little-endian UTF-16 with its byte order mark: each character gets a zero high byte, so "A"
// becomes 41 00. This holds for ASCII text, which is what the tests pass.
std::string AsUtf16(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// The credits file in a private data folder, the role texts with
// translations of their own (put back afterwards), and both generators
// seeded.
class GroupedTextFile : public testing::Test {
protected:
    // Swaps each role's text for its English text in angle brackets, such as "<Music>". A line the
    // reader translated can then be told from one it left as written.
    void SetUp() override
    {
        SetDataFolder(".");
        const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations();
        ASSERT_NE(list, nullptr);
        for (const CLocalizableString* const* role = GetCreditRoleTexts(); *role; ++role) {
            for (uint32_t i = 0; i < list->GetCount(); ++i) {
                CJString* text = (*list)[i].m_pString;
                // Compares addresses, not contents: the registration wanted is the one that points
                // at this role's own string object.
                if (text != &(*role)->GetText())
                    continue;
                m_Saved.emplace_back(text, *text);
                *text = CJString((std::string("<") + (*role)->GetEnglishText() + ">").c_str());
            }
        }
        EffectRandom.Seed(77);
        GameRandom.Seed(77);
    }
    void TearDown() override
    {
        // The role texts live outside the fixture, so without this the bracketed ones would reach
        // later tests.
        for (auto& [text, saved] : m_Saved)
            *text = saved;
    }

    Groups Read(const std::string& bytes)
    {
        m_Work.Write("Credits/Credits.txt", bytes);
        CGroupedTextFile file("Credits/Credits.txt");
        return GroupsOf(file);
    }

    zipfixture::ScopedWorkFolder m_Work;
    // Each replaced string with the text it had before SetUp.
    std::vector<std::pair<CJString*, CJString>> m_Saved;
};

TEST_F(GroupedTextFile, EveryRoleTextIsRegisteredForTranslation)
{
    uint32_t count = 0;
    for (const CLocalizableString* const* role = GetCreditRoleTexts(); *role; ++role)
        ++count;
    EXPECT_EQ(count, 15u);
    // SetUp saves one entry for each registration it matches, so a role that is not registered
    // would leave this below the role count.
    EXPECT_EQ(m_Saved.size(), 15u);
}

TEST_F(GroupedTextFile, OneGroupIsTakenAsWrittenWithoutAShuffle)
{
    // The draw count shows that no shuffle ran, which the order of so few groups could not show.
    // In the first group "Music" stays untranslated although a marker is still taken off; in the
    // second group the same word is a role.
    const uint32_t draws = EffectRandom.GetDrawCount();
    EXPECT_EQ(
        Read("Drova Prime\nMusic\n+Programming\n"), (Groups { { "Drova Prime", "Music", "Programming" } }));
    EXPECT_EQ(EffectRandom.GetDrawCount(), draws);
    EXPECT_EQ(Read("Title\n\nMusic\n"), (Groups { { "Title" }, { "<Music>" } }));
    EXPECT_EQ(EffectRandom.GetDrawCount(), draws);
}

TEST_F(GroupedTextFile, LinesThatNameARoleBecomeItsCurrentText)
{
    // Matching ignores case, blanks at the ends and the length of blank runs, but needs the whole
    // line: "Music Box" stays. One leading marker is removed, so "++Music" becomes "+Music", which
    // names no role. "_Sound Effects" loses its marker too, yet stays untranslated as the first
    // line of several.
    const Groups groups = Read("Marolvent\n"
                               "Created By\n"
                               "\n"
                               "Heading\n"
                               "  created   by\n"
                               "\n"
                               // Only a first line of several stays as written.
                               "Created By\n"
                               "Somebody\n"
                               "\n"
                               // A one-line group names its role.
                               "music\n"
                               "\n"
                               "_Sound Effects\n"
                               "+Level Design\n"
                               "++Music\n"
                               "Music Box\n"
                               "\tArt\t\n");
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0], (std::vector<std::string> { "Marolvent", "Created By" }));
    EXPECT_EQ(groups[1], (std::vector<std::string> { "Heading", "<Created By>" }));
    // Groups 2 to 4 are shuffled: find them by their first lines.
    Groups rest(groups.begin() + 2, groups.end());
    // The sorted order is known whatever the shuffle did: "<" comes before the letters, then "C"
    // before "S".
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest[0], (std::vector<std::string> { "<Music>" }));
    EXPECT_EQ(rest[1], (std::vector<std::string> { "Created By", "Somebody" }));
    EXPECT_EQ(rest[2],
        (std::vector<std::string> { "Sound Effects", "<Level Design>", "+Music", "Music Box", "<Art>" }));
}

TEST_F(GroupedTextFile, GroupsAndTheFileEndWhereTheFormatSays)
{
    // The cases that end early share one rule: a group without lines ends the file. Comments do
    // not count as lines, so a group made of nothing else ends it as well, and "B" after it is not
    // read. The last case also shows that a final line needs no line end.
    const struct {
        const char* what;
        const char* bytes;
        Groups groups;
    } cases[] = {
        { "comments neither count nor show, wherever they stand",
            "// credits\nA\n// between\nB\n//\n\n//only comment before\nC\n// last\n",
            { { "A", "B" }, { "C" } } },
        { "a blank before the slashes makes an ordinary line", " // not a comment\n",
            { { " // not a comment" } } },
        { "two empty lines end the file", "A\n\n\nB\n", { { "A" } } },
        { "so does an empty line after a group of comments", "A\n\n// x\n// y\n\nB\n", { { "A" } } },
        { "a file that begins with an empty line has no groups", "\nA\n", {} },
        { "a line of blanks is not empty", "A\n   \nB\n", { { "A", "   ", "B" } } },
        { "line ends of both kinds", "A\r\nB\r\n\r\nC", { { "A", "B" }, { "C" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes), c.groups);
    }
}

// A position may swap with itself or with one already handled. If the draws were 3, 0, 2 and 1,
// groups 2 3 4 5 would become 5 3 4 2, then 3 5 4 2, stay so, and end as 3 2 4 5.
TEST_F(GroupedTextFile, FromTheThirdGroupOnGroupsSwapWithAnyOfTheRest)
{
    std::string text;
    for (int g = 0; g < 6; ++g)
        text += "Group " + std::to_string(g) + "\n\n";
    std::vector<std::vector<std::string>> orders;
    for (uint32_t seed : { 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u }) {
        // Seeded just before the read, so the reader's draws start where the twin's do. The match
        // then also fixes how many draws the shuffle makes and in what order.
        EffectRandom.Seed(seed);
        const Groups groups = Read(text);
        ASSERT_EQ(groups.size(), 6u);
        // The order a twin generator gives with the swap-with-any shuffle:
        // each position from 2 on swaps with 2 + GetInt(4).
        CRandom twin;
        twin.Seed(seed);
        std::vector<std::string> expected;
        for (int g = 0; g < 6; ++g)
            expected.push_back("Group " + std::to_string(g));
        for (uint32_t i = 2; i < 6; ++i)
            std::swap(expected[i], expected[2 + twin.GetInt(4)]);
        std::vector<std::string> order;
        for (const auto& group : groups)
            order.push_back(group[0]);
        EXPECT_EQ(order, expected) << "seed " << seed;
        EXPECT_EQ(order[0], "Group 0");
        EXPECT_EQ(order[1], "Group 1");
        orders.push_back(order);
    }
    // Sorting brings equal orders together, which std::unique needs to count the different ones.
    // At least three among the eight seeds rule out a shuffle that hardly depends on its draws.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 2);
}

TEST_F(GroupedTextFile, CountingAGroupPutsTheFileBack)
{
    m_Work.Write("Credits/Credits.txt", "A\n// c\nB\n\nC\n");
    CFile file;
    ASSERT_TRUE(file.Open("Credits/Credits.txt", kFileRead | kFileLoadIntoMemory));
    // The comment between "A" and "B" is not counted, and the empty line stops the count before
    // "C".
    EXPECT_EQ(CGroupedTextFile::CountGroupLines(file), 2u);
    EXPECT_EQ(file.Tell(), 0u);
    CJString line;
    // Reading a line checks that the file really continues from the start, beyond what the
    // reported position says.
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_STREQ(line.GetCString(), "A");
}

TEST_F(GroupedTextFile, Utf16FilesReadLikeEightBitOnes)
{
    const std::string text = "Title\r\n\r\nHeading\r\nmusic\r\n\r\nB\r\n";
    EffectRandom.Seed(3);
    const Groups narrow = Read(text);
    // The same seed again, so that both reads shuffle from the same state and can differ only
    // through the encoding.
    EffectRandom.Seed(3);
    EXPECT_EQ(Read(AsUtf16(text)), narrow);
    // Equality alone would also hold if both encodings were misread alike, so one group is checked
    // by its value.
    EXPECT_EQ(narrow[0], (std::vector<std::string> { "Title" }));
}

TEST_F(GroupedTextFile, AMissingFileGivesNoGroups)
{
    // The constructor reports no failure; a missing file shows as a group count of zero. The same
    // object can load a file afterwards.
    CGroupedTextFile file("Credits/Credits.txt");
    EXPECT_EQ(file.GetGroupCount(), 0u);
    m_Work.Write("Credits/Credits.txt", "A\n\nB\n");
    ASSERT_TRUE(file.Load("Credits/Credits.txt"));
    EXPECT_EQ(file.GetGroupCount(), 2u);
    // The user's marks start cleared.
    EXPECT_EQ(file.GetPartAShown(1), 0);
    EXPECT_EQ(file.GetPointB(1).x, 0);
    // A failed load does not keep the earlier content: the two groups read before are gone.
    EXPECT_FALSE(file.Load("Credits/Other.txt"));
    EXPECT_EQ(file.GetGroupCount(), 0u);
}

} // namespace
