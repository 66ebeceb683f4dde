// StartGame's steps before the loop and the single-instance lock: each test
// gives the lock its own XDG_RUNTIME_DIR.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GameBaseFixture.h"
#include "app/main/GameObjectFactory.h"
#include "app/main/MainWindow.h"
#include "app/main/ScreenModes.h"
#include "app/main/StartGame.h"
#include "foundation/system/FrameworkServices.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "platform/IniFile.h"
#include "platform/LauncherArguments.h"
#include "platform/SingleInstanceLock.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TempFolder.h"

namespace {

using platform::InstanceLockResult;

// Another process's lock on the file: an open file description of its own.
class ForeignLock {
public:
    // flock ties a lock to the open file description, so this separate open conflicts with a lock
    // taken elsewhere in the same process just as another process would. LOCK_NB makes a refusal
    // come back at once instead of hanging the test, and O_CREAT lets either side be the first to
    // make the file.
    explicit ForeignLock(const std::string& path)
        : m_File(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        m_Locked = m_File >= 0 && flock(m_File, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the only descriptor drops the lock, so a temporary used for one check lets go at the
    // end of that statement.
    ~ForeignLock()
    {
        if (m_File >= 0)
            close(m_File);
    }
    bool IsLocked() const { return m_Locked; }

private:
    // Negative when the open failed; m_Locked then stays false and nothing is closed.
    int m_File;
    bool m_Locked = false;
};

TEST(SingleInstanceLockTest, TakesAPrivateLockAndKeepsIt)
{
    TempFolder runtime;
    ScopedEnvironment env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    EXPECT_EQ(platform::AcquireSingleInstanceLock("LockA"), InstanceLockResult::Acquired);
    const std::string path = runtime.File("LockA.lock");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask strips the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Held: nobody else gets it, and asking again in this process is fine.
    EXPECT_FALSE(ForeignLock(path).IsLocked());
    EXPECT_EQ(platform::AcquireSingleInstanceLock("LockA"), InstanceLockResult::Acquired);
}

TEST(SingleInstanceLockTest, LockHeldElsewhereRefusesQuietly)
{
    TempFolder runtime;
    ScopedEnvironment env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    // The foreign lock has to be in place before the call, which must then answer AlreadyHeld
    // rather than Failed.
    ForeignLock other(runtime.File("LockB.lock"));
    ASSERT_TRUE(other.IsLocked());
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::AcquireSingleInstanceLock("LockB"), InstanceLockResult::AlreadyHeld);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A first run on a fresh account: neither XDG folder is set and HOME has no
// .config yet.
TEST(SingleInstanceLockTest, MakesTheSettingsFolderWithItsParents)
{
    TempFolder home;
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment env("HOME", home.Path().c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::AcquireSingleInstanceLock("LockD"), InstanceLockResult::Acquired);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const char* folder : { "/.config", "/.config/drova" }) {
        struct stat info {};
        ASSERT_EQ(stat((home.Path() + folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // ForeignLock would create a missing file and lock it, so a refusal here shows both that the
    // lock file is at this path and that it is held.
    EXPECT_FALSE(ForeignLock(home.Path() + "/.config/drova/LockD.lock").IsLocked());
}

TEST(SingleInstanceLockTest, ALockThatCannotBeTakenSaysWhichFileAndWhy)
{
    TempFolder runtime;
    // A symbolic link planted at the lock's name is never followed.
    ASSERT_EQ(symlink(runtime.File("target").c_str(), runtime.File("LockC.lock").c_str()), 0);
    // A file stands where the lock's folder should be made.
    TempFolder::Write(runtime.File("file"), "x");
    struct Case {
        std::string m_Folder;
        const char* m_Name;
        int m_Error;
    };
    // ELOOP is what an open that refuses symbolic links reports for one; ENOTDIR comes from a path
    // that goes through a regular file, here "file" in "file/sub".
    const Case cases[] = {
        { runtime.Path(), "LockC", ELOOP },
        { runtime.File("file/sub"), "LockE", ENOTDIR },
    };
    for (const Case& test : cases) {
        ScopedEnvironment env("XDG_RUNTIME_DIR", test.m_Folder.c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(platform::AcquireSingleInstanceLock(test.m_Name), InstanceLockResult::Failed) << test.m_Name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(test.m_Folder + "/" + test.m_Name + ".lock"), std::string::npos) << err;
        EXPECT_NE(err.find(std::strerror(test.m_Error)), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(runtime.File("target")));
}

TEST(SingleInstanceLockTest, FolderIsTheRuntimeFolderOrElseTheSettingsFolder)
{
    TempFolder runtime;
    {
        ScopedEnvironment env("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(platform::GetInstanceLockFolder(), runtime.Path() + "/");
    }
    // Cutting the final "x" off the resolved path leaves the settings folder with its trailing
    // slash, the same form the runtime folder is returned in.
    const std::string settings = platform::ResolveProfilePath("x");
    // Unset, empty and relative values all fall back to the settings folder. The cast is needed
    // because a braced list must deduce one element type, and a bare nullptr would not match the
    // strings.
    for (const char* value : { static_cast<const char*>(nullptr), "", "relative/dir" }) {
        ScopedEnvironment env("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(platform::GetInstanceLockFolder(), settings.substr(0, settings.size() - 1));
    }
}

// Runs StartGameInit against a temporary program folder and a private lock folder, with the game
// factory replaced. The globals it sets are put back after each test.
class StartGameTest : public gamebase_test::GameBaseFixture {
protected:
    // The caller gets a raw owning pointer; TearDown deletes the game through GetCurrentGame.
    static CGameBase* MakeGame() { return new gamebase_test::RecordingGame(); }

    void SetUp() override
    {
        GameBaseFixture::SetUp();
        ReleaseScreenDevice();
        ClearDirect3DDeviceReady();
        ResetScreenModeFailures();
        SetGameObjectFactoryOverride(MakeGame);
        SetStartFolderOverride(m_Program.Path().c_str());
    }
    // A start that stopped early leaves no game, hence the check. The game is deleted while the
    // window still exists, and the base fixture is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        if (CGameBase* game = GetCurrentGame())
            delete game;
        SetCurrentGame(nullptr);
        DestroyMainWindow();
        SetGameObjectFactoryOverride(nullptr);
        SetStartFolderOverride(nullptr);
        // The global holds the address of m_Block, which dies with the fixture.
        SetLauncherInfo(nullptr);
        GameBaseFixture::TearDown();
    }

    LauncherArguments m_Block { "Drova", 0, nullptr };
    TempFolder m_Program;
    // Must be declared before m_Env, whose initializer reads this path; members are built in
    // declaration order, so the variable is set before SetUp runs.
    TempFolder m_Runtime;
    ScopedEnvironment m_Env { "XDG_RUNTIME_DIR", m_Runtime.Path().c_str() };
};

TEST_F(StartGameTest, SecondInstanceGetsTheBoxAndMinusOneWithoutAWindow)
{
    ForeignLock first(m_Runtime.File("QelCurrentlyRunningMutex.lock"));
    ASSERT_TRUE(first.IsLocked());
    testing::internal::CaptureStderr();
    // A value means the start is over and is the exit code; an empty optional means the program
    // may go on to its loop.
    const std::optional<int> result = StartGameInit(&m_Block);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, std::optional<int>(-1));
    // The box is read back from stderr as its title, a colon and its text.
    EXPECT_NE(err.find("Program Already Running: This program is already running.  Click on the button on the "
                       "Windows task bar to activate it."),
              std::string::npos)
        << err;
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
    EXPECT_EQ(GetCurrentGame(), nullptr);
}

TEST_F(StartGameTest, FirstInstanceBuildsTheGameInItsProgramFolder)
{
    // StartGameInit changes the current folder, which is shared by the whole process; the guard
    // ends with the test body, before m_Program is destroyed.
    gamebase_test::ScopedCurrentFolder keep(".");
    const std::optional<int> result = StartGameInit(&m_Block);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(GetLauncherInfo(), &m_Block);
    EXPECT_NE(GetMainWindowHandle(), nullptr);
    ASSERT_NE(GetCurrentGame(), nullptr);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(m_Program.Path()));
    // The file used to test for write access must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(m_Program.File("TestDestinationReadibility.txt")));
    // The lock stays with this process.
    EXPECT_FALSE(ForeignLock(m_Runtime.File("QelCurrentlyRunningMutex.lock")).IsLocked());
}

// Root writes anywhere, so the test file's name is taken by a folder.
TEST_F(StartGameTest, AnUnwritableProgramFolderGetsTheBoxNamingItAndZero)
{
    gamebase_test::ScopedCurrentFolder keep(".");
    std::filesystem::create_directory(m_Program.File("TestDestinationReadibility.txt"));
    testing::internal::CaptureStderr();
    const std::optional<int> result = StartGameInit(&m_Block);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, std::optional<int>(0));
    EXPECT_NE(err.find("Error: Executable path is not writable.  If you launched the application directly from the "
                       "CD, please run the installer to install the application."),
              std::string::npos)
        << err;
    // Opening a folder for writing fails with EISDIR even for root, and the box must carry that
    // reason next to the folder's path.
    EXPECT_NE(err.find("Program folder: " + m_Program.Path() + " (" + std::strerror(EISDIR) + ")"), std::string::npos)
        << err;
    EXPECT_EQ(GetCurrentGame(), nullptr);
}

} // namespace
