/*
 * Runs the settings reader and writer on real files and compares the exact bytes left on disk.
 * IniDocument is tested alone on text in memory; the profile functions are tested with path
 * lookup, caching, saving by way of a temporary file, and messages about faults. The cache, the
 * debug sink and the save hook outlive a single call, so the fixture resets them around each test.
 * Untouched lines keep their text through a save, but the saved file ends its lines with CR LF.
 */
#include "platform/DebugOutput.h"
#include "platform/FileAttributes.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

using platform::IniDocument;

TEST(IniDocument, LookupFollowsProfileRules)
{
    // One text holds the awkward forms together: text before a header, spaces round names, both
    // kinds of quotes, an empty key, a repeated key, a repeated section and an open header. Of the
    // two Width lines the first answers, and "Key = a=b" is split at its first '='.
    const IniDocument document = IniDocument::Parse(
        "lost=before any section\n"
        "  [ Options ]\r\n"
        "Width = 800 \r\n"
        "name=\"two words\"\n"
        "single=' it '\n"
        "mismatch=\"open'\n"
        "empty=\n"
        ";Commented=1\n"
        "  ; Spaced=2\n"
        "NoEquals\n"
        "=no key\n"
        "Width=999\n"
        "[options]\n"
        "Height=1\n"
        "[Other\n"
        "Key = a=b\n");
    struct Case {
        const char* section;
        const char* key;
        // No value means the key must not be found; an empty string means it is found with nothing
        // after the '='.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Options", "Width", "800"},
        {"OPTIONS", "wIDTH", "800"},
        {"  Options", " Width ", "800"},  // names are trimmed on both sides
        {"Options", "name", "two words"},
        {"Options", "single", " it "},  // quotes come off after trimming
        {"Options", "mismatch", "\"open'"},
        {"Options", "empty", ""},
        {"Options", "Commented", std::nullopt},
        {"Options", "; Spaced", std::nullopt},
        {"Options", "Spaced", std::nullopt},
        {"Options", "NoEquals", std::nullopt},
        {"Options", "Height", std::nullopt},  // only the first section of a name answers
        {"Other", "key", "a=b"},              // header without ']' still names a section
        {"", "lost", std::nullopt},
        {"Missing", "Width", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::string_view> found = document.FindValue(c.section, c.key);
        // Presence is compared first, so an empty value cannot pass for a missing key. The texts
        // are compared only if both exist, as an empty optional must not be dereferenced.
        EXPECT_EQ(found.has_value(), c.value.has_value()) << c.section << "/" << c.key;
        if (found && c.value) {
            EXPECT_EQ(*found, *c.value) << c.section << "/" << c.key;
        }
    }

    // The UTF-8 byte order mark is not part of the header, or section "a" would not be found.
    // Serialize still writes it back, and gives the unfinished last line its ending.
    const IniDocument withMark = IniDocument::Parse("\xEF\xBB\xBF[A]\nk=v");
    EXPECT_EQ(withMark.FindValue("a", "K").value_or("missing"), "v");
    EXPECT_EQ(withMark.Serialize(), "\xEF\xBB\xBF[A]\r\nk=v\r\n");
}

// Each test gets its own folder, a clean cache and a captured debug output.
class IniFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Values cached by an earlier test must not answer in this one.
        platform::ClearProfileCache();
        // The sink keeps a pointer to m_Debug, so it has to be removed before the fixture is
        // destroyed; TearDown does that.
        platform::SetDebugSink([](const char* text, void* context) { *static_cast<std::string*>(context) += text; },
                               &m_Debug);
    }
    void TearDown() override
    {
        // Removing the hook here covers a test that leaves early through a failed ASSERT, which
        // would otherwise pass its hook on to the next test.
        platform::SetProfileSaveHook(nullptr);
        platform::SetDebugSink(nullptr, nullptr);
        platform::ClearProfileCache();
    }

    TempFolder m_Folder;
    std::string m_Debug;
};

TEST_F(IniFile, WriteChangesOnlyItsLineAndKeepsEverythingElse)
{
    const std::string path = m_Folder.File("Game.CFG");
    TempFolder::Write(path,
                      "; Settings written by hand\n"
                      "\n"
                      "  [Options]\n"
                      "; width of the screen\n"
                      "Width = 640\n"
                      "Height=480\n"
                      "\n"
                      "; sound comes next\n"
                      "[Sound]\n"
                      "Volume=7");
    // This mode differs from what a newly created file normally gets, so a save that dropped the
    // old mode would show in the check below.
    chmod(path.c_str(), 0604);

    // A replaced line keeps the key as the file spells it, not as the caller does, and loses the
    // spaces round '=': "Width = 640" becomes "Width=800".
    EXPECT_TRUE(platform::WriteProfileString(path, "options", "WIDTH", "800"));
    // A new key goes after the last setting of its section, ahead of the blank line and the
    // comment that lead to the next header.
    EXPECT_TRUE(platform::WriteProfileString(path, "  Options", "Depth", "32"));
    // A section that does not exist yet is added at the end, set off by a blank line.
    EXPECT_TRUE(platform::WriteProfileString(path, "Editor", "Grid", "1"));

    EXPECT_EQ(TempFolder::Read(path),
              "; Settings written by hand\r\n"
              "\r\n"
              "  [Options]\r\n"
              "; width of the screen\r\n"
              "Width=800\r\n"
              "Height=480\r\n"
              "Depth=32\r\n"
              "\r\n"
              "; sound comes next\r\n"
              "[Sound]\r\n"
              "Volume=7\r\n"
              "\r\n"
              "[Editor]\r\n"
              "Grid=1\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    EXPECT_EQ(platform::GetProfileInt(path, "OPTIONS", "width", 0), 800);

    // The profile functions' null value and null key.
    EXPECT_TRUE(platform::DeleteProfileKey(path, "options", "height"));
    // The section goes from its header up to the next header, with the blank line after Volume.
    // The comment above [Sound] stands before that header, so it stays.
    EXPECT_TRUE(platform::DeleteProfileSection(path, "SOUND"));
    EXPECT_EQ(TempFolder::Read(path),
              "; Settings written by hand\r\n"
              "\r\n"
              "  [Options]\r\n"
              "; width of the screen\r\n"
              "Width=800\r\n"
              "Depth=32\r\n"
              "\r\n"
              "; sound comes next\r\n"
              "[Editor]\r\n"
              "Grid=1\r\n");
    EXPECT_EQ(platform::GetProfileString(path, "Sound", "Volume", "gone"), "gone");
}

TEST_F(IniFile, AUtf16FileIsReadAndWrittenBackInUtf16)
{
    // Builds the bytes of a little-endian file: the mark FF FE, then the low byte of each unit
    // before the high one. U+4E2D becomes 2D 4E, and U+1F600 takes two units, D83D DE00, stored as
    // 3D D8 00 DE.
    const auto utf16 = [](std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const std::string path = m_Folder.File("Game.CFG");
    // A name beyond Latin-1 and one beyond the 16-bit plane survive.
    TempFolder::Write(path, utf16(u"[Options]\r\nWidth=640\r\nName=\u00C5sa \u4E2D \U0001F600\r\n"));
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Width", 0), 640);
    // The text is converted on reading, so a caller gets ordinary narrow strings whatever encoding
    // the file has.
    EXPECT_EQ(platform::GetProfileString(path, "Options", "Name", ""), "\u00C5sa \u4E2D \U0001F600");
    ASSERT_TRUE(platform::WriteProfileString(path, "Options", "Height", "480"));
    ASSERT_TRUE(platform::WriteProfileString(path, "Sound", "Volume", "7"));
    EXPECT_EQ(TempFolder::Read(path),
        utf16(u"[Options]\r\nWidth=640\r\nName=\u00C5sa \u4E2D \U0001F600\r\nHeight=480\r\n\r\n[Sound]\r\nVolume=7\r\n"));
}

TEST_F(IniFile, WriteCreatesMissingFileAndRefusesLineBreaks)
{
    const std::string path = m_Folder.File("New.ini");
    EXPECT_TRUE(platform::WriteProfileString(path, "Options", "Name", "Ann"));
    EXPECT_EQ(TempFolder::Read(path), "[Options]\r\nName=Ann\r\n");

    // Each of these would read back as something else: a line break would start a [Evil] section,
    // ']' would end the header early, '=' would cut the key short and a leading ';' would make the
    // line a comment. The file must stay as it was and the refusal must reach the debug output.
    EXPECT_FALSE(platform::WriteProfileString(path, "Options", "Name", "x\r\n[Evil]"));
    EXPECT_FALSE(platform::WriteProfileString(path, "Opt]ions", "Name", "x"));
    EXPECT_FALSE(platform::WriteProfileString(path, "Options", "a=b", "x"));
    EXPECT_FALSE(platform::WriteProfileString(path, "Options", ";Name", "x"));
    EXPECT_EQ(TempFolder::Read(path), "[Options]\r\nName=Ann\r\n");
    EXPECT_NE(m_Debug.find("was not written"), std::string::npos);
}

TEST_F(IniFile, IntegerAndStringReads)
{
    const std::string path = m_Folder.File("Values.ini");
    TempFolder::Write(path,
                      "[N]\n"
                      "plain=42\nneg=-7\nplus=+3\ngarbage=12abc\nletters=abc\nempty=\nquoted=' 5'\n"
                      "wraps=4294967297\nspaced=  9  \n"
                      "[S]\ntext=abcdef\n");
    struct IntCase {
        const char* key;
        int expected;
    };
    // Digits count up to the first other character, so 12abc gives 12 and abc gives 0. The default
    // -1 comes back for an empty value or a missing key, not for bad text. 4294967297 is 2^32 + 1
    // and wraps to 1 in 32 bits.
    const IntCase ints[] = {
        {"plain", 42}, {"neg", -7},  {"plus", 3},  {"garbage", 12}, {"letters", 0},
        {"empty", -1}, {"quoted", 5}, {"wraps", 1}, {"spaced", 9},   {"missing", -1},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(platform::GetProfileInt(path, "n", c.key, -1), c.expected) << c.key;

    struct StringCase {
        const char* key;
        const char* defaultValue;
        size_t size;
        const char* expected;
    };
    // The size counts the terminator, so 4 leaves room for "abc" and 1 for nothing but the
    // terminator. A default is cut the same way: "  dflt" in 4 bytes is "  d", its leading spaces
    // kept.
    const StringCase strings[] = {
        {"text", "", 10, "abcdef"},
        {"text", "", 4, "abc"},  // at most size - 1 characters
        {"text", "", 1, ""},
        {"missing", "dflt  ", 10, "dflt"},  // trailing spaces of the default go
        {"missing", "  dflt", 4, "  d"},
    };
    for (const StringCase& c : strings) {
        char buffer[16];
        // Filled with a visible character, so that a terminator put in the wrong place shows up in
        // the comparison.
        std::memset(buffer, 'X', sizeof(buffer));
        size_t count = platform::GetProfileString(path, "S", c.key, c.defaultValue, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.key << " size " << c.size;
        // The count is the length after cutting, without the terminator.
        EXPECT_EQ(count, std::strlen(c.expected));
    }
    // With size 0 there is no room even for the terminator, so the byte must not be touched.
    char untouched = 'X';
    EXPECT_EQ(platform::GetProfileString(path, "S", "text", "", &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST_F(IniFile, ReadOnlyFileIsNotWrittenUntilTheMarkIsCleared)
{
    const std::string path = m_Folder.File("Locked.ini");
    TempFolder::Write(path, "[Options]\nSound=1\n");
    ASSERT_TRUE(platform::SetReadOnly(path, true));

    // On POSIX, replacing a file by rename needs write access to the folder, not to the file. The
    // mark therefore has to be checked on its own, or the save would get past it.
    EXPECT_FALSE(platform::WriteProfileString(path, "Options", "Sound", "0"));
    EXPECT_EQ(TempFolder::Read(path), "[Options]\nSound=1\n");
    EXPECT_NE(m_Debug.find("read-only"), std::string::npos);

    ASSERT_TRUE(platform::SetReadOnly(path, false));
    EXPECT_TRUE(platform::WriteProfileString(path, "Options", "Sound", "0"));
    // The default 5 differs from the stored 0, so a failed lookup cannot pass for the new value.
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Sound", 5), 0);
    EXPECT_FALSE(platform::IsReadOnly(path));
}

TEST_F(IniFile, InterruptedWriteLeavesTheOldFileWhole)
{
    const std::string path = m_Folder.File("Config.INI");
    const std::string original = "; keep me\n[Options]\nWidth=640\n";
    TempFolder::Write(path, original);
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Width", 0), 640);  // now cached

    // Static because the hook takes no context argument and its lambda captures nothing, so it
    // could not reach a local.
    static std::string s_temporary;
    // The hook runs once the temporary file is written and before it takes the old file's place;
    // returning false stops the save there.
    platform::SetProfileSaveHook([](const char* temporaryPath) {
        s_temporary = temporaryPath;
        return false;
    });
    EXPECT_FALSE(platform::WriteProfileString(path, "Options", "Width", "800"));
    platform::SetProfileSaveHook(nullptr);

    // The new text was complete beside the old file when the write stopped.
    EXPECT_EQ(std::filesystem::path(s_temporary).parent_path(), std::filesystem::path(m_Folder.Path()));
    EXPECT_EQ(TempFolder::Read(path), original);
    // The cache must still hold 640: a value that was never saved must not be read back.
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Width", 0), 640);
    // One entry means that the temporary file was cleaned up after the stop.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);

    EXPECT_TRUE(platform::WriteProfileString(path, "Options", "Width", "800"));
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Width", 0), 800);
}

TEST_F(IniFile, SeveralKeysGoInWithOneSave)
{
    const std::string path = m_Folder.File("Game.CFG");
    TempFolder::Write(path, "[Options]\nFull Screen=0\nScreen Height=480\n");
    static int s_saves = 0;
    // A static is initialised once per process, so the count is reset for repeated runs of the
    // test.
    s_saves = 0;
    // Counts the save and returns true, as the count is above 0 after the increment, so the save
    // goes on.
    platform::SetProfileSaveHook([](const char*) { return ++s_saves > 0; });

    // The same text as one write after the other, from one save.
    const platform::ProfileKeyValue sizes[] = { { "Screen Width", "800" }, { "screen height", "600" } };
    // "screen height" matches the existing line and changes it in place with its old spelling.
    // "Screen Width" is new and goes to the end, although it comes first in the array.
    EXPECT_TRUE(platform::WriteProfileStrings(path, "options", sizes, 2));
    EXPECT_EQ(s_saves, 1);
    EXPECT_EQ(TempFolder::Read(path), "[Options]\r\nFull Screen=0\r\nScreen Height=600\r\nScreen Width=800\r\n");
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Screen Width", 0), 800);

    // Nothing to change: no save, and true.
    EXPECT_TRUE(platform::WriteProfileStrings(path, "Options", sizes, 2));
    EXPECT_EQ(s_saves, 1);

    // A key that cannot be stored is refused on its own; the others go in.
    const platform::ProfileKeyValue mixed[] = { { "Bad", "x\n[Evil]" }, { "Depth", "32" } };
    // False means that at least one key was refused, not that nothing was written: Depth is in the
    // file after this call.
    EXPECT_FALSE(platform::WriteProfileStrings(path, "Options", mixed, 2));
    EXPECT_EQ(s_saves, 2);
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Depth", 0), 32);
    EXPECT_EQ(platform::GetProfileString(path, "Options", "Bad", "none"), "none");
    EXPECT_NE(m_Debug.find("reserved character"), std::string::npos);

    // A failed save is reported, keeps the old file whole and leaves nothing
    // beside it.
    const std::string before = TempFolder::Read(path);
    platform::SetProfileSaveHook([](const char*) { return false; });
    const platform::ProfileKeyValue more[] = { { "Screen Width", "1024" }, { "Screen Height", "768" } };
    // Drops the message about the refused key, so that the search below sees only what this call
    // reports.
    m_Debug.clear();
    EXPECT_FALSE(platform::WriteProfileStrings(path, "Options", more, 2));
    EXPECT_NE(m_Debug.find("the write was interrupted"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_EQ(platform::GetProfileInt(path, "Options", "Screen Width", 0), 800);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(IniFile, CachedFileIsReadAgainWhenChangedOnDisk)
{
    const std::string path = m_Folder.File("Shared.ini");
    TempFolder::Write(path, "[A]\nk=1\n");
    EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 1);
    // The new text is one byte longer, 9 instead of 8, so the two files differ in size even if
    // both writes get the same time stamp.
    TempFolder::Write(path, "[A]\nk=22\n");
    EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 22);
    std::filesystem::remove(path);
    // Once the file is gone the default comes back, not the cached 22.
    EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 0);
}

TEST_F(IniFile, ReadsInAScopeLookAtTheDiskOnceAndWritesAlways)
{
    const std::string path = m_Folder.File("Grouped.ini");
    TempFolder::Write(path, "[A]\nk=1\n");
    {
        // From the first read on, the scope answers from what it saw then, so the 22 written from
        // outside stays unseen.
        const platform::ProfileReadScope outer;
        EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 1);
        TempFolder::Write(path, "[A]\nk=22\n");
        {
            // A nested scope does not start afresh: it still sees the 1 of the outer one, and
            // closing it leaves the outer one in force.
            const platform::ProfileReadScope inner;
            EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 1);
        }
        EXPECT_EQ(platform::GetProfileString(path, "A", "k", ""), "1");

        // A write reads the file as it is on disk, and what it wrote is
        // read back within the scope.
        EXPECT_TRUE(platform::WriteProfileString(path, "A", "n", "5"));
        // k is 22 here although the scope had been answering 1. Had the write started from the
        // remembered text, it would have put the old 1 back and lost the outside change.
        EXPECT_EQ(TempFolder::Read(path), "[A]\r\nk=22\r\nn=5\r\n");
        EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 22);
        EXPECT_EQ(platform::GetProfileInt(path, "A", "n", 0), 5);

        // The read-only mark as it is now decides a write, whatever was
        // seen when the file was read.
        ASSERT_TRUE(platform::SetReadOnly(path, true));
        EXPECT_FALSE(platform::WriteProfileString(path, "A", "n", "6"));
        // The refused 6 must not show up in the scope's own copy either.
        EXPECT_EQ(platform::GetProfileInt(path, "A", "n", 0), 5);
        ASSERT_TRUE(platform::SetReadOnly(path, false));
        EXPECT_EQ(platform::GetProfileInt(path, "A", "n", 0), 5);
        EXPECT_TRUE(platform::WriteProfileString(path, "A", "n", "7"));
        EXPECT_EQ(platform::GetProfileInt(path, "A", "n", 0), 7);
        TempFolder::Write(path, "[A]\nk=3\n");
        // After a write the scope goes on with the text it wrote, so the outside 3 is seen only
        // once the scope has closed.
        EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 22);
    }
    EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 3);
    std::filesystem::remove(path);
    {
        const platform::ProfileReadScope scope;
        // A missing file is not remembered in a scope: the read after the file appears finds it.
        EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 0);
        TempFolder::Write(path, "[A]\nk=4\n");
        EXPECT_EQ(platform::GetProfileInt(path, "A", "k", 0), 4);
    }
}

TEST_F(IniFile, FileNamesMapToTheRightFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned. Afterwards
    // the pointer is only tested for null, which tells an unset variable from an empty one.
    const std::string savedValue = saved ? saved : "";
    const std::string configHome = m_Folder.File("config");
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);

    // A bare name lives in the per-user folder, which the first write creates.
    EXPECT_EQ(platform::ResolveProfilePath("DrovaCD.INI"), configHome + "/drova/DrovaCD.INI");
    EXPECT_TRUE(platform::WriteProfileString("DrovaCD.INI", "Options", "k", "v"));
    EXPECT_EQ(TempFolder::Read(configHome + "/drova/DrovaCD.INI"), "[Options]\r\nk=v\r\n");

    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    // Anything with a folder part is relative to the current folder, '\' read as '/'.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directory(m_Folder.File("sub"));
    // The current folder belongs to the whole process. The two writes use EXPECT, not ASSERT, so
    // that a failure still reaches the line that restores it.
    std::filesystem::current_path(m_Folder.Path());
    EXPECT_TRUE(platform::WriteProfileString(".\\Config.INI", "Options", "a", "1"));
    EXPECT_TRUE(platform::WriteProfileString("sub\\Other.ini", "Options", "b", "2"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(TempFolder::Read(m_Folder.File("Config.INI")), "[Options]\r\na=1\r\n");
    EXPECT_EQ(TempFolder::Read(m_Folder.File("sub/Other.ini")), "[Options]\r\nb=2\r\n");
}

// A settings file that does not read as settings is named with what is
// wrong, once however often it is asked, and again after it changed; its
// settings are the defaults meanwhile. A missing file and a good one say
// nothing.
TEST_F(IniFile, ABadFileIsNamedOnceWithItsFault)
{
    const std::string path = m_Folder.File("Game.CFG");
    // Each make turns the same path into the next kind of file, starting from what the case before
    // it left there.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reported;  // null: nothing said
    };
    // The order matters: a step that cannot simply overwrite what is there removes it first. The
    // binary text is given with its length, since a plain C string would end at the zero byte.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove_all(path); }, nullptr},
        {"good", [&] { TempFolder::Write(path, "[Options]\nWidth=7\n"); }, nullptr},
        {"empty", [&] { TempFolder::Write(path, ""); }, "the file is empty"},
        {"binary", [&] { TempFolder::Write(path, std::string("[Options]\nWidth=7\n\0\x01\xff", 20)); },
         "it is not a text file, or it is damaged"},
        {"folder",
         [&] {
             std::filesystem::remove_all(path);
             std::filesystem::create_directory(path);
         },
         "it is a folder, not a file"},
        {"oversized",
         [&] {
             std::filesystem::remove_all(path);
             TempFolder::Write(path, "[Options]\n");
             // Grows the file to 64 * 1048576 = 67108864 bytes; the added part reads as zeros.
             std::filesystem::resize_file(path, 64u << 20);
         },
         "it is larger than any settings file can be"},
    };
    for (const Case& c : cases) {
        c.make();
        testing::internal::CaptureStderr();
        // Two reads of the unchanged file: the second must give the same value without repeating
        // the message.
        const int first = platform::GetProfileInt(path, "Options", "Width", -1);
        const int second = platform::GetProfileInt(path, "Options", "Width", -1);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.reported) {
            EXPECT_EQ(said, "") << c.name;
            continue;
        }
        const std::string line = "Error loading file \"" + path + "\": " + c.reported;
        // The message has to be the very first output. The next search starts at position 1 to
        // skip it, so a hit there would be a second report.
        EXPECT_EQ(said.find(line), 0u) << c.name << ": " << said;
        EXPECT_EQ(said.find("Error loading", 1), std::string::npos) << c.name << " said twice: " << said;
        EXPECT_EQ(second, first) << c.name;
        // The binary text has a readable Width line, so for it the test asks only that both reads
        // agree, not that they give the default.
        if (std::string_view(c.name) != "binary") {
            EXPECT_EQ(first, -1) << c.name;
        }
    }
}

}  // namespace
