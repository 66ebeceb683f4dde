// Player profiles and "Stats.dat" in a work folder: the file's form, loading
// with the current player clamped, the player operations, saving over a
// read-only file and after a failed write, names that look like file syntax,
// recorded games and the save at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "foundation/files/ZipFixture.h"
#include "game/stats/Stats.h"
#include "platform/TempFolder.h"

namespace {

// Three players in the file's own form, the current one past the end.
const char* const kThreePlayers = "CStats\r\n"
                                  "{\r\n"
                                  "\tm_Players=Array\r\n"
                                  "\t{\r\n"
                                  "\t\tItem Count=3\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n"
                                  "\t\t{\r\n"
                                  "\t\t\tName=Ann\r\n"
                                  "\t\t\tMax Start Level=7\r\n"
                                  "\t\t\tLevel Of Difficulty=3\r\n"
                                  "\t\t\tStart Level=5\r\n"
                                  "\t\t\tCareer Totals=CGameStats\r\n"
                                  "\t\t\t{\r\n"
                                  "\t\t\t\tPoints Scored=1500\r\n"
                                  "\t\t\t\tGames Finished=1\r\n"
                                  "\t\t\t}\r\n"
                                  "\t\t\tm_AllGamesPlayed=Array\r\n"
                                  "\t\t\t{\r\n"
                                  "\t\t\t\tGame Stats=CGameStats\r\n"
                                  "\t\t\t\t{\r\n"
                                  "\t\t\t\t\tStarting Round Number=1\r\n"
                                  "\t\t\t\t\tEnding Round Number=7\r\n"
                                  "\t\t\t\t\tPoints Scored=1500\r\n"
                                  "\t\t\t\t\tSeconds Played=612.5\r\n"
                                  "\t\t\t\t\tStart Time=1700000000\r\n"
                                  "\t\t\t\t\tEnd Time=1700000612\r\n"
                                  "\t\t\t\t\tGames Finished=1\r\n"
                                  "\t\t\t\t}\r\n"
                                  "\t\t\t}\r\n"
                                  "\t\t}\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n"
                                  "\t\t{\r\n"
                                  "\t\t\tName=Bob\r\n"
                                  "\t\t\tLevel Of Difficulty=0\r\n"
                                  "\t\t}\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n"
                                  "\t\t{\r\n"
                                  "\t\t\tName=Cy\r\n"
                                  "\t\t}\r\n"
                                  "\t}\r\n"
                                  "\tCurrent Player=5\r\n"
                                  "\tAll Players Best=CGameStats\r\n"
                                  "\t{\r\n"
                                  "\t\tPoints Scored=1500\r\n"
                                  "\t}\r\n"
                                  "}\r\n";

// The names come out in stored order, so comparing the result checks the order of the players as
// well as who is there.
std::vector<std::string> Names(const CStats& stats)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
        names.push_back(stats.GetPlayer(i)->GetName().GetCString());
    return names;
}

// Builds a player with default settings and sets the name after the reset, so the name is what
// stands. The tests pass the raw pointer straight to AddPlayer and never delete it themselves.
CPlayerStats* NewPlayer(const char* name)
{
    auto* player = new CPlayerStats;
    player->ResetToDefaults();
    player->SetName(CJString(name));
    return player;
}

// Records are objects: they are handed out, not copied.
std::unique_ptr<CGameStats> Game(
    uint32_t start, uint32_t end, uint32_t points, float seconds, bool cheated = false)
{
    // Makes one finished game whose other fields follow from the arguments, so the tests can work
    // out sums and bests by hand. Callers pass *Game(...) directly; the temporary lives until the
    // end of the full expression, which covers the call it is passed to.
    auto made = std::make_unique<CGameStats>();
    CGameStats& game = *made;
    game.ResetToDefaults();
    game.m_StartingRoundNumber = start;
    game.m_EndingRoundNumber = end;
    game.m_PointsScored = points;
    // Whole division: 900 points give 9 and 2000 give 20.
    game.m_TotalEZTRecovered = points / 100;
    game.m_ShipsLost = 3;
    game.m_SecondsPlayed = seconds;
    game.m_StartTime = 1700000000 + start;
    // The end time grows with the ending round, not with the seconds played: round 4 gives
    // 1700000400 and round 3 gives 1700000300.
    game.m_EndTime = 1700000000 + end * 100;
    game.m_bUsedCheat = cheated;
    game.m_GamesFinished = 1;
    return made;
}

// Gives each test its own work folder. Load and Save take no path, so they have to find
// "Stats.dat" in the same folder that Read and Write address; a test plants a file with Write, or
// looks at the raw bytes of a save with Read.
class StatsTest : public ::testing::Test {
protected:
    std::string Read() const { return TempFolder::Read(m_Work.Path() + "/Stats.dat"); }
    void Write(const std::string& text) const { m_Work.Write("Stats.dat", text); }

    // Data names go to the data folder; the statistics stay beside the
    // program.
    void SetUp() override { SetDataFolder("Data"); }

    // Built with the fixture object, so the folder is in place before SetUp runs, and it lasts
    // until the test is over.
    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(StatsTest, AFileLoadsWithTheCurrentPlayerClampedAndSavesBackTheSame)
{
    Write(kThreePlayers);
    CStats stats;
    stats.Load();
    EXPECT_EQ(Names(stats), (std::vector<std::string> { "Ann", "Bob", "Cy" }));
    // The file says 5 but holds only three players, so the index is brought down to the last one,
    // 2.
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 2u);
    EXPECT_EQ(stats.GetCurrentPlayer(), stats.GetPlayer(2));
    const CPlayerStats& ann = *stats.GetPlayer(0);
    EXPECT_EQ(ann.GetMaxStartLevel(), 7u);
    EXPECT_EQ(ann.GetStartLevel(), 5u);
    EXPECT_STREQ(ann.GetDifficultyName().GetCString(), "Hard");
    ASSERT_EQ(ann.GetGameCount(), 1u);
    // 612.5 has an exact float value, so reading it from text can be checked with plain equality.
    EXPECT_EQ(ann.GetGame(0)->m_SecondsPlayed, 612.5f);
    EXPECT_EQ(ann.GetGame(0)->m_EndTime, 1700000612);
    EXPECT_EQ(ann.GetCareerTotals().m_PointsScored, 1500u);
    const CPlayerStats& cy = *stats.GetPlayer(2);
    // Cy's record holds a name and nothing else, so these values show what keys absent from the
    // file are left at: difficulty 2, and 1 for both start levels.
    EXPECT_EQ(cy.GetLevelOfDifficulty(), 2u) << "defaults";
    EXPECT_EQ(cy.GetMaxStartLevel(), 1u);
    EXPECT_EQ(cy.GetStartLevel(), 1u);
    EXPECT_EQ(stats.GetAllPlayersBest().m_PointsScored, 1500u);

    ASSERT_TRUE(stats.Save());
    const std::string saved = Read();
    // The file's keys and their order.
    size_t at = 0;
    // Each search starts where the previous key was found, so a key that is present but out of
    // order fails too. Some keys, such as "Career Best" and "Used Cheat", are not in the file that
    // was loaded: the save writes them all the same. "Current Player=2" shows that the clamped
    // index is saved, not the 5 that was read.
    for (const char* key : { "CStats\r\n", "m_Players=Array", "Player=CPlayerStats", "Name=Ann",
             "Max Start Level=7", "Level Of Difficulty=3", "Start Level=5", "Career Totals=CGameStats",
             "Career Best=CGameStats", "m_AllGamesPlayed=Array", "Game Stats=CGameStats",
             "Starting Round Number=1", "Seconds Played=612.5", "Start Time=1700000000", "Used Cheat=0",
             "Games Finished=1", "Name=Bob", "Current Player=2", "All Players Totals=CGameStats",
             "All Players Best=CGameStats", "Current Game=CGameStats" }) {
        const size_t found = saved.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after byte " << at << " of\n" << saved;
        at = found;
    }
    CStats again;
    again.Load();
    EXPECT_TRUE(again.IsEqual(stats));
}

// Wraps player lines in the smallest file that has a player array. The lines must bring their own
// tabs and line ends, because the closing brace of the array follows them directly.
std::string PlayersBlock(const std::string& lines)
{
    return "CStats\r\n{\r\n\tm_Players=Array\r\n\t{\r\n" + lines + "\t}\r\n\tCurrent Player=0\r\n}\r\n";
}

TEST_F(StatsTest, ADamagedFileLoadsWhatItCanOrEndsWithTheFatalReport)
{
    const std::string three(kThreePlayers);
    // The explicit length of 3 keeps the leading zero byte, at which a plain C string would end.
    // The item count of 4000000000 stands over an empty array: the count alone must not bring
    // players into being, as the limit of three below checks.
    const std::string loadable[] = {
        "",
        "hello",
        std::string("\0\xff\x01", 3),
        three.substr(0, three.size() / 2),
        PlayersBlock("\t\tItem Count=4000000000\r\n"),
        PlayersBlock("\t\tPlayer=\r\n\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t}\r\n"), // one not there
        "CGameStats\r\n{\r\n}\r\n",
    };
    for (const std::string& text : loadable) {
        Write(text);
        CStats stats;
        stats.Load();
        EXPECT_LE(stats.GetPlayerCount(), 3u) << text;
        // With no players the index must still be 0, hence the maximum with 1: the check is then 0
        // < 1.
        EXPECT_LT(stats.GetCurrentPlayerIndex(), std::max(stats.GetPlayerCount(), 1u)) << text;
        for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
            EXPECT_NE(stats.GetPlayer(i), nullptr) << text;
        // Whatever was read, the statistics must still be usable: a player added now goes in and
        // becomes the current one.
        stats.AddPlayer(NewPlayer("New"));
        EXPECT_STREQ(stats.GetCurrentPlayer()->GetName().GetCString(), "New") << text;
    }

    // A class the file cannot hold is the object files' fatal report.
    for (const char* className : { "CNoSuchClass", "CGameStats" }) {
        Write(PlayersBlock(std::string("\t\tPlayer=") + className + "\r\n\t\t{\r\n\t\t}\r\n"));
        // The load ends the process, so it runs in a child process, and the class name must appear
        // in what the child writes to stderr. CGameStats is a class the file uses elsewhere, and
        // at the top of a file it loads without the report above; in the place of a player it is
        // as fatal as an unknown name.
        EXPECT_EXIT(CStats().Load(), testing::ExitedWithCode(255), className);
    }
}

// Little-endian UTF-16 with its byte order mark. Putting a zero byte after each character is right
// for ASCII text only, which is all the tests pass: "A" becomes 41 00.
std::string Utf16(const std::string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(StatsTest, TheEncodingsOfObjectFilesReadWhole)
{
    const std::string three(kThreePlayers);
    // The same three players twice: as UTF-8 behind its byte order mark, and as UTF-16.
    for (const std::string& text : { "\xEF\xBB\xBF" + three, Utf16(three) }) {
        Write(text);
        // The capture has to start before the load, and GoogleTest allows only one stderr capture
        // at a time, so it is ended before the next round begins another.
        testing::internal::CaptureStderr();
        CStats stats;
        stats.Load();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(stats), (std::vector<std::string> { "Ann", "Bob", "Cy" }));
        EXPECT_EQ(stats.GetPlayer(0)->GetCareerTotals().m_PointsScored, 1500u);
        EXPECT_EQ(stats.GetAllPlayersBest().m_PointsScored, 1500u);
        EXPECT_EQ(errors, "") << "a file that reads whole is no damage";
        EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/Stats.dat.damaged-1"));
    }
}

// Five players saved by the game, the third one's record damaged in the
// ways a disk or an editor damages a file.
TEST_F(StatsTest, ADamagedRecordCostsThatRecordOnlyAndTheFileIsKept)
{
    {
        // Each new player becomes current and goes before the last one, so the list grows as P1,
        // then P2 P1, then P2 P3 P1, and ends with P5 at index 3.
        CStats stats;
        for (const char* name : { "P1", "P2", "P3", "P4", "P5" })
            stats.AddPlayer(NewPlayer(name));
        stats.SetCurrentPlayerIndex(3); // P5
        // The 900 points go to P5 and to the totals for all players, both of which come after P4's
        // record in the file. Finding them later proves that reading went on beyond the damage.
        ASSERT_TRUE(stats.RecordFinishedGame(*Game(1, 4, 900, 10.0f)));
        ASSERT_TRUE(stats.Save());
    }
    const std::string saved = Read();
    // New players go before the last: the file holds P2 P3 P4 P5 P1.
    const size_t third = saved.find("Name=P4");
    ASSERT_NE(third, std::string::npos) << saved;
    // The first closing brace after the name. It ends whichever block closes first from there,
    // which need not be the player's record itself.
    const size_t closing = saved.find('}', third);
    // The offsets count back from "Name=P4". Before it stand three tabs, then the line end, then
    // the opening brace at third - 6. Cutting there, adding a line end and going on from third - 3
    // removes the brace alone. The cut file ends at third + 3, in the middle of the word "Name".
    const struct {
        const char* m_pName;
        std::string m_Damaged;
    } damages[] = {
        { "closing brace lost", saved.substr(0, closing) + "x" + saved.substr(closing + 1) },
        { "opening brace lost", saved.substr(0, third - 6) + "\r\n" + saved.substr(third - 3) },
        { "file cut in the record", saved.substr(0, third + 3) },
        { "UTF-16 with the brace lost", Utf16(saved.substr(0, closing) + saved.substr(closing + 1)) },
    };
    for (const auto& damage : damages) {
        // Only the cut file is this short, at third + 3 bytes. The other damages lose one byte at
        // most, or double the size as UTF-16.
        const bool cut = damage.m_Damaged.size() < third + 10;
        // Removes the copy left by the previous round, so the one compared below was made by this
        // round's load. In the first round there is nothing to remove, which is no error.
        std::filesystem::remove(m_Work.Path() + "/Stats.dat.damaged-1");
        Write(damage.m_Damaged);
        testing::internal::CaptureStderr();
        CStats stats;
        stats.Load();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Where the file goes on after the damage, P5 and P1 are still read and only P4 is lost.
        // Where it ends inside P4's record, nothing after P3 is left to read.
        const std::vector<std::string> kept = cut ? std::vector<std::string> { "P2", "P3" }
                                                  : std::vector<std::string> { "P2", "P3", "P5", "P1" };
        EXPECT_EQ(Names(stats), kept) << damage.m_pName;
        // The current player and the totals are written after the player array, so the cut file no
        // longer has them and there is nothing to check.
        if (!cut) {
            EXPECT_EQ(stats.GetAllPlayersTotals().m_PointsScored, 900u) << damage.m_pName;
            EXPECT_EQ(stats.GetAllPlayersBest().m_PointsScored, 900u) << damage.m_pName;
            // The saved index was 3, but without P4 that place belongs to P1 and P5 has moved to
            // 2. Checking the name shows that the choice follows the player and not the bare
            // number.
            EXPECT_STREQ(stats.GetCurrentPlayer()->GetName().GetCString(), "P5") << damage.m_pName;
        }
        EXPECT_NE(errors.find("\"Stats.dat\" do not read whole ("), std::string::npos) << errors;
        EXPECT_NE(errors.find("the file as it was is kept as \"Stats.dat.damaged-1\""), std::string::npos) << errors;
        // The copy must equal the damaged file byte for byte, in its own encoding, and not the
        // text as it was understood.
        EXPECT_EQ(TempFolder::Read(m_Work.Path() + "/Stats.dat.damaged-1"), damage.m_Damaged) << damage.m_pName;

        // The save writes what was read; the copy stays, and a second load
        // of the same damage makes no second copy.
        ASSERT_TRUE(stats.Save());
        Write(damage.m_Damaged);
        testing::internal::CaptureStderr();
        CStats().Load();
        // The text is not needed, but the call is: it ends the capture, so that the next round can
        // start its own.
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/Stats.dat.damaged-2")) << damage.m_pName;
    }
}

TEST_F(StatsTest, NoFileMeansNoPlayersAndTheFirstAddedBecomesCurrent)
{
    CStats stats;
    stats.Load();
    EXPECT_EQ(stats.GetPlayerCount(), 0u);
    // With no players there is no current one, so callers of GetCurrentPlayer must be ready for
    // null.
    EXPECT_EQ(stats.GetCurrentPlayer(), nullptr);
    stats.AddPlayer(NewPlayer("Ann"));
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 0u);
    EXPECT_STREQ(stats.GetCurrentPlayer()->GetName().GetCString(), "Ann");
    EXPECT_STREQ(stats.GetCurrentPlayer()->GetDifficultyName().GetCString(), "Normal");
}

// Players in the order given, the last one current.
void AddInOrder(CStats& stats, const std::vector<const char*>& names)
{
    // Each new player goes before the last one: the last name goes first.
    if (names.empty())
        return;
    // For A, B, C the list goes C, then A C, then A B C: once the last name is in, each further
    // one lands just before it and so after those already added.
    stats.AddPlayer(NewPlayer(names.back()));
    for (size_t i = 0; i + 1 < names.size(); ++i)
        stats.AddPlayer(NewPlayer(names[i]));
    // Each AddPlayer makes the new player current, which would leave B chosen in A B C, so the
    // last one is set by hand.
    stats.SetCurrentPlayerIndex(uint32_t(names.size() - 1));
}

TEST_F(StatsTest, AddingGoesBeforeTheLastPlayerAndRemovingKeepsTheCurrentOneInStep)
{
    CStats stats;
    stats.AddPlayer(NewPlayer("A"));
    stats.AddPlayer(NewPlayer("B"));
    EXPECT_EQ(Names(stats), (std::vector<std::string> { "B", "A" }));
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 0u) << "the new one";

    CStats ab;
    AddInOrder(ab, { "A", "B" });
    ASSERT_EQ(Names(ab), (std::vector<std::string> { "A", "B" }));
    ab.AddPlayer(NewPlayer("C"));
    EXPECT_EQ(Names(ab), (std::vector<std::string> { "A", "C", "B" }));
    // C went in before B, at index 1, and the current index follows it there.
    EXPECT_EQ(ab.GetCurrentPlayerIndex(), 1u);

    // Each case starts from A B C. With C current at 2, removing A leaves B C and C is now at 1,
    // the same player as before. Removing the current player falls back to index 0 and not to a
    // neighbour: with B current, removing B selects A.
    const struct {
        uint32_t current;
        uint32_t removed;
        std::vector<std::string> left;
        uint32_t currentAfter;
    } cases[] = {
        { 2, 0, { "B", "C" }, 1 }, // below the current one: it moves down
        { 2, 2, { "A", "B" }, 0 }, // the current one: player 0
        { 0, 1, { "A", "C" }, 0 }, // above the current one
        { 1, 1, { "A", "C" }, 0 },
        { 1, 3, { "A", "B", "C" }, 1 }, // past the end: ignored
        { 1, 99, { "A", "B", "C" }, 1 },
    };
    for (const auto& c : cases) {
        CStats abc;
        AddInOrder(abc, { "A", "B", "C" });
        abc.SetCurrentPlayerIndex(c.current);
        abc.RemovePlayer(c.removed);
        EXPECT_EQ(Names(abc), c.left) << "current " << c.current << ", removed " << c.removed;
        EXPECT_EQ(abc.GetCurrentPlayerIndex(), c.currentAfter)
            << "current " << c.current << ", removed " << c.removed;
    }

    CStats one;
    one.AddPlayer(NewPlayer("Solo"));
    one.RemovePlayer(0);
    EXPECT_EQ(one.GetPlayerCount(), 0u);
    EXPECT_EQ(one.GetCurrentPlayer(), nullptr);
    // In an empty list even index 0 is past the end, so this must be ignored like the larger ones
    // above.
    one.RemovePlayer(0);
}

TEST_F(StatsTest, NamesAreTakenIgnoringCaseExceptByThePlayerItself)
{
    CStats stats;
    stats.AddPlayer(NewPlayer("Ann"));
    stats.AddPlayer(NewPlayer("Bob"));
    // Bob was added second and went in before Ann, which puts Ann at index 1.
    CPlayerStats* ann = stats.GetPlayer(1);
    ASSERT_STREQ(ann->GetName().GetCString(), "Ann");
    // The second argument is the player who is left out of the comparison. Ann may therefore
    // change the case of her own name, while the same name counts as taken when null is passed and
    // no one is left out.
    EXPECT_TRUE(stats.IsNameTaken(CJString("bOB"), ann));
    EXPECT_FALSE(stats.IsNameTaken(CJString("ANN"), ann));
    EXPECT_TRUE(stats.IsNameTaken(CJString("ANN"), nullptr));
    EXPECT_FALSE(stats.IsNameTaken(CJString("Cy"), nullptr));
}

TEST(DifficultyNames, OneAndTwoAreBothNormal)
{
    // The two arrays are read in step, so they must keep the same length as the loop's bound of 7.
    // Values above 4, up to the largest 32-bit one, come out as "Normal".
    const char* expected[] = { "Kids Mode", "Normal", "Normal", "Hard", "Insane", "Normal", "Normal" };
    const uint32_t values[] = { 0, 1, 2, 3, 4, 5, 0xFFFFFFFF };
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_STREQ(GetDifficultyName(values[i]).GetCString(), expected[i]) << values[i];
}

TEST_F(StatsTest, AReadOnlyFileIsRewrittenAndAFailedWriteKeepsTheOldOne)
{
    CStats stats;
    stats.AddPlayer(NewPlayer("Ann"));
    ASSERT_TRUE(stats.Save());
    const std::string path = m_Work.Path() + "/Stats.dat";
    // Takes away the write permission for everyone, the owner included, so the next save meets a
    // read-only file.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    stats.AddPlayer(NewPlayer("Bob"));
    ASSERT_TRUE(stats.Save());
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IWUSR, 0u) << "writable again";
    {
        CStats loaded;
        loaded.Load();
        EXPECT_EQ(Names(loaded), (std::vector<std::string> { "Bob", "Ann" }));
    }

    // A link to a read-only file elsewhere: that file's mark is not ours to
    // clear, so the save is refused and nothing changes.
    {
        TempFolder elsewhere;
        const std::string target = elsewhere.File("Other.dat");
        TempFolder::Write(target, "not ours");
        ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
        const std::string kept = m_Work.Path() + "/Kept.dat";
        // The real file is moved aside so that a link can take its name, and it is put back below
        // because the last part of the test needs it.
        std::filesystem::rename(path, kept);
        std::filesystem::create_symlink(target, path);
        EXPECT_FALSE(stats.Save());
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(TempFolder::Read(target), "not ours");
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IWUSR, 0u);
        // Removing a symbolic link removes the link and not the file it points to, which leaves
        // the name free for the real file.
        std::filesystem::remove(path);
        std::filesystem::rename(kept, path);
    }

    // A disk that takes only a few bytes: the write fails part-way.
    const std::string before = Read();
    // Cy is added in memory only. The file must go on holding Bob and Ann, since the save below
    // does not succeed.
    stats.AddPlayer(NewPlayer("Cy"));
    struct rlimit saved { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write returns an error instead, and that is the path Save has to handle.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked later, because the limit holds for every file the process
    // writes and has to be lifted before a failing check might write a report.
    const bool written = stats.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored after the limit, so that at no time is the small limit in force together with the
    // default action that ends the process.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(), before);
    // A failed save must not leave its partly written file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    CStats loaded;
    loaded.Load();
    EXPECT_EQ(Names(loaded), (std::vector<std::string> { "Bob", "Ann" }));
}

TEST_F(StatsTest, NamesThatLookLikeFileSyntaxRoundTrip)
{
    // Quotes, backslashes, braces, equals signs, tabs, outer spaces and the words of the format
    // itself must come back as plain names. "multi-line" and "Multi-Line" differ only in case, and
    // AddPlayer takes both: a name in use is found by IsNameTaken, not refused on adding.
    const char* names[] = { "a \"b\" \\c = d", "  leading", "trailing  ", "multi-line", "Multi-Line", "{",
        "}", "Array", "CGameStats", "Name=x", "tab\there", "=", "" };
    CStats stats;
    for (const char* name : names)
        stats.AddPlayer(NewPlayer(name));
    ASSERT_TRUE(stats.Save());
    CStats loaded;
    loaded.Load();
    // This has to stop the test on failure, since the loop below uses the index of one list to
    // reach into the other.
    ASSERT_EQ(loaded.GetPlayerCount(), stats.GetPlayerCount()) << Read();
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
        EXPECT_STREQ(loaded.GetPlayer(i)->GetName().GetCString(), stats.GetPlayer(i)->GetName().GetCString())
            << Read();
    EXPECT_TRUE(loaded.IsEqual(stats));
}

TEST_F(StatsTest, FinishedGamesAddUpRaiseTheBestsAndAreSaved)
{
    CStats stats;
    stats.AddPlayer(NewPlayer("Ann"));
    // A fresh CStats has no current player to credit, so the game is refused.
    EXPECT_FALSE(CStats().RecordFinishedGame(*Game(1, 2, 100, 10.0f))) << "no player, no record";

    ASSERT_TRUE(stats.RecordFinishedGame(*Game(1, 4, 900, 120.5f)));
    ASSERT_TRUE(stats.RecordFinishedGame(*Game(3, 3, 2000, 60.25f)));
    // The values checked below come from this second object, so they have been through the file
    // and are not just what memory holds.
    CStats loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsEqual(stats)) << "each record is saved";
    const CPlayerStats& ann = *loaded.GetCurrentPlayer();
    ASSERT_EQ(ann.GetGameCount(), 2u);
    EXPECT_EQ(ann.GetGame(1)->m_PointsScored, 2000u);
    // There is only one player, so the career totals and those of all players must agree. Every
    // number is a sum, the round numbers too: 1 + 3 = 4, 4 + 3 = 7, and 120.5 + 60.25 = 180.75,
    // which a float holds exactly.
    for (const CGameStats* totals : { &ann.GetCareerTotals(), &loaded.GetAllPlayersTotals() }) {
        EXPECT_EQ(totals->m_StartingRoundNumber, 4u);
        EXPECT_EQ(totals->m_EndingRoundNumber, 7u);
        EXPECT_EQ(totals->m_PointsScored, 2900u);
        EXPECT_EQ(totals->m_TotalEZTRecovered, 29u);
        EXPECT_EQ(totals->m_ShipsLost, 6u);
        EXPECT_EQ(totals->m_SecondsPlayed, 180.75f);
        EXPECT_EQ(totals->m_GamesFinished, 2u);
        EXPECT_FALSE(totals->m_bUsedCheat);
    }
    // A best is taken field by field, so it can mix games: the starting round 3 and the 2000
    // points come from the second game, while the ending round 4, the 120.5 seconds and the later
    // end time come from the first.
    for (const CGameStats* best : { &ann.GetCareerBest(), &loaded.GetAllPlayersBest() }) {
        EXPECT_EQ(best->m_StartingRoundNumber, 3u);
        EXPECT_EQ(best->m_EndingRoundNumber, 4u);
        EXPECT_EQ(best->m_PointsScored, 2000u);
        EXPECT_EQ(best->m_SecondsPlayed, 120.5f);
        EXPECT_EQ(best->m_EndTime, 1700000400);
        EXPECT_EQ(best->m_GamesFinished, 1u);
    }

    const std::string before = Read();
    // Its rounds and points would beat each best so far, so any trace of it would show in the file
    // or in the game count.
    EXPECT_FALSE(stats.RecordFinishedGame(*Game(5, 9, 99999, 1.0f, true)));
    EXPECT_EQ(Read(), before) << "a game with a typed code changes nothing";
    EXPECT_EQ(stats.GetCurrentPlayer()->GetGameCount(), 2u);

    // Sums saturate rather than wrap.
    std::unique_ptr<CGameStats> huge = Game(1, 1, 0xFFFFFF00u, 1.0f);
    // The record is added to itself. A 32-bit sum would wrap to 0xFFFFFE00; the result must stop
    // at the largest value instead.
    huge->AddTotals(*huge);
    EXPECT_EQ(huge->m_PointsScored, 0xFFFFFFFFu);
}

TEST_F(StatsTest, GetStatsLoadsTheFileOnceAndSavesItAtExit)
{
    Write(kThreePlayers);
    // The statement runs in a child process, so the save at exit happens there and the test can
    // read the file afterwards. std::exit runs the exit handlers and the destructors of static
    // objects. Status 1 means that a second GetStats gave another object or that the index was not
    // clamped to 2.
    EXPECT_EXIT(
        {
            CStats& stats = GetStats();
            if (&stats != &GetStats() || stats.GetCurrentPlayerIndex() != 2)
                std::exit(1);
            stats.GetPlayer(0)->SetStartLevel(9);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // Read in the parent process, where the child's change to Ann can arrive only through the
    // file: her start level was 5 there before.
    CStats saved;
    saved.Load();
    ASSERT_EQ(Names(saved), (std::vector<std::string> { "Ann", "Bob", "Cy" }));
    EXPECT_EQ(saved.GetPlayer(0)->GetStartLevel(), 9u);
    EXPECT_EQ(saved.GetCurrentPlayerIndex(), 2u);
}

} // namespace
