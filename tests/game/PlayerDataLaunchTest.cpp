// The launcher over a copy of the built program folder, for what keeps a
// player's data: one game per program folder whatever the session, a
// damaged "Stats.dat" read record by record and kept beside, a save that
// fails told, and no start without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/ProgramFolderLaunch.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

// Bounds each wait on its own: RunUntilSaid may spend up to 60 s waiting for its text and then up
// to 60 s more for the process to end.
constexpr auto kStartTimeout = std::chrono::seconds(60);

// Four players; the third has lost its record's opening brace.
const char* const kDamagedStats = "CStats\r\n{\r\n\tm_Players=Array\r\n\t{\r\n\t\tItem Count=4\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Ann\r\n\t\t}\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Bob\r\n\t\t}\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n\t\t\tName=Cy\r\n\t\t}\r\n"
                                  "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Dee\r\n\t\t}\r\n"
                                  "\t}\r\n\tCurrent Player=3\r\n"
                                  "\tAll Players Totals=CGameStats\r\n\t{\r\n\t\tPoints Scored=4321\r\n\t}\r\n}\r\n";

// Whether another process holds the lock on the file.
bool IsHeldElsewhere(const fs::path& lock)
{
    // Opened without O_CREAT, so probing never makes the lock file itself. A file that is not
    // there yet counts as not held, which lets the caller poll from the moment it has started the
    // game.
    const int file = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // A shared request conflicts only with an exclusive lock, and LOCK_NB makes flock return at
    // once instead of waiting. Only EWOULDBLOCK means that somebody holds the lock; another error
    // reads as not held.
    const bool held = flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held)
        flock(file, LOCK_UN);
    close(file);
    return held;
}

void EndStarted(platform::ProcessId process)
{
    // SIGKILL cannot be caught, so this works on a game that ignores SIGTERM. The wait afterwards
    // matters because the caller's temporary folder is removed soon after, and the process should
    // be gone by then.
    kill(process, SIGKILL);
    platform::WaitForProcess(process);
}

// Starts the game (to its front end, which reads "Stats.dat"), waits until
// its standard error holds the text, then ends it as the desktop does at
// log-out, with SIGTERM.
Launch RunUntilSaid(const ProgramFolder& program, const std::string& text)
{
    // Returned with an empty status when the start fails. The EXPECT below records the failure
    // without leaving the function, hence the explicit return.
    Launch launch;
    const platform::ProcessId process = program.Start({});
    EXPECT_NE(process, platform::kNoProcess);
    if (process == platform::kNoProcess)
        return launch;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // The error file is read again on each pass. The loop also stops when the process ends by
    // itself or the time runs out, and neither is reported here: the caller has to look for the
    // text in m_Errors.
    while (program.StartedErrors().find(text) == std::string::npos && platform::IsProcessRunning(process)
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(process, SIGTERM);
    const auto ending = std::chrono::steady_clock::now() + kStartTimeout;
    while (platform::IsProcessRunning(process) && std::chrono::steady_clock::now() < ending)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A game that outlives its second wait fails the test and is killed, and m_Status stays empty,
    // so it cannot be mistaken for a normal exit code.
    if (platform::IsProcessRunning(process)) {
        ADD_FAILURE() << "still running after SIGTERM";
        EndStarted(process);
    } else {
        launch.m_Status = platform::GetProcessExitCode(process);
    }
    // Read only after the process has ended, so that messages written during shutdown, such as a
    // failed save, are included.
    launch.m_Errors = program.StartedErrors();
    return launch;
}

TEST(PlayerDataLaunch, ASecondStartOnTheFolderIsRefusedWhateverItsRuntimeFolder)
{
    ProgramFolder program;
    TempFolder otherSession;
    // The first start gets a foreign runtime folder while the second keeps the program folder's
    // usual one. A lock placed in the runtime folder would let both run, so a refusal has to come
    // from something the two starts share.
    const platform::ProcessId first = program.Start({}, { { "XDG_RUNTIME_DIR", otherSession.Path() } });
    ASSERT_NE(first, platform::kNoProcess);
    const fs::path lock = program.Path() / "QelCurrentlyRunningMutex.lock";
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // Start returns before the game has got as far as taking its lock. Without this wait the
    // second start could take the lock first and the test would check the wrong process.
    while (!IsHeldElsewhere(lock) && platform::IsProcessRunning(first) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(IsHeldElsewhere(lock)) << program.StartedErrors();

    const Launch second = program.Run({ "/exit" });
    EXPECT_EQ(second.m_Status, std::optional<int>(255)) << second.m_Errors;
    EXPECT_NE(second.m_Errors.find("Program Already Running"), std::string::npos) << second.m_Errors;
    // The refused start must leave the running game alone. How the first one ends is not under
    // test, so it is simply killed.
    EXPECT_TRUE(platform::IsProcessRunning(first));
    EndStarted(first);
}

TEST(PlayerDataLaunch, NoDisplayAndNoVideoDriverIsSaidAndEndsTheStart)
{
    ProgramFolder program;
    // An empty optional unsets the variable. These settings are applied after the usual ones, so
    // SDL_VIDEODRIVER ends up unset rather than "dummy", and the display of the desktop running
    // the tests is hidden as well.
    const Launch launch = program.RunWith(
        { "/exit" }, { { "SDL_VIDEODRIVER", std::nullopt }, { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt } });
    EXPECT_EQ(launch.m_Status, std::optional<int>(255)) << launch.m_Errors;
    EXPECT_NE(launch.m_Errors.find("There is no display"), std::string::npos) << launch.m_Errors;
    EXPECT_FALSE(fs::exists(program.Path() / "Stats.dat")) << "the game never ran";
}

TEST(PlayerDataLaunch, ADamagedStatsFileKeepsEveryIntactPlayerAndTheOriginalBesideIt)
{
    ProgramFolder program;
    const fs::path stats = program.Path() / "Stats.dat";
    TempFolder::Write(stats.string(), kDamagedStats);
    const Launch launch = RunUntilSaid(program, "do not read whole");
    EXPECT_NE(launch.m_Errors.find("\"Stats.dat\" do not read whole"), std::string::npos) << launch.m_Errors;
    // The file announces four players and Cy's record is the broken one, which leaves Ann, Bob and
    // Dee. Dee stands after the damage, so her presence shows that reading picks up again at the
    // next record.
    EXPECT_NE(launch.m_Errors.find("3 players and the totals were read"), std::string::npos) << launch.m_Errors;
    EXPECT_EQ(TempFolder::Read(stats.string() + ".damaged-1"), kDamagedStats);
    // Read after the game has ended, so this is the file as the game left it, not the damaged text
    // written above.
    const std::string saved = TempFolder::Read(stats.string());
    for (const char* kept : { "Name=Ann", "Name=Bob", "Name=Dee", "Points Scored=4321" })
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
    EXPECT_EQ(saved.find("Name=Cy"), std::string::npos) << saved;
}

TEST(PlayerDataLaunch, ASaveThatFailsIsToldNamingTheFileAndTheReason)
{
    ProgramFolder program;
    TempFolder elsewhere;
    // Another user's read-only file reached through a link: not ours to
    // make writable.
    const std::string target = elsewhere.File("Stats.dat");
    // The order matters: the text has to be written before the permissions are cut to owner_read,
    // because the file cannot be opened for writing afterwards by an ordinary user.
    TempFolder::Write(target, kDamagedStats);
    fs::permissions(target, fs::perms::owner_read);
    fs::create_symlink(target, program.Path() / "Stats.dat");
    const Launch launch = RunUntilSaid(program, "do not read whole");
    // Compares the file behind the link, so a save that wrote through the link, or changed the
    // mode first, would show here.
    EXPECT_EQ(TempFolder::Read(target), kDamagedStats);
    EXPECT_NE(launch.m_Errors.find("The player statistics could not be saved to \"Stats.dat\" ("), std::string::npos)
        << launch.m_Errors;
}

} // namespace
} // namespace game_test
