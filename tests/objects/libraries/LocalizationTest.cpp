/*
 * Loads translations from a Local.txt written into a private folder and checks the registered
 * texts, the bytes left on disk and the messages shown. The fixture saves the registered texts,
 * points the message box at a recorder that fills g_reports, and undoes all of it in TearDown,
 * since texts, table and token-check switch are shared by the whole process. Cases that end the
 * process run as death tests and match the message on stderr instead. The later tests call the
 * token check directly and follow the loose credits file into its compressed copy.
 */
#include "objects/libraries/Localization.h"
#include "objects/libraries/LocalizationTable.h"

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/text/LocalizableString.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Static, like every real instance: the registration list keeps pointers.
CLocalizableString g_hello("Hello");
CLocalizableString g_mono("Mono", "monophonic");
CLocalizableString g_play("Play");
// No Local.txt in these tests has an entry for this text, so it stands for the missing ones;
// kMissingEntry spells out what a load appends for it.
CLocalizableString g_untranslated("Text nobody translated", "a note");
// One character long, just under the two that simulated translation needs before it marks a text.
CLocalizableString g_single("A");

// Messages in the order shown, each stored as "title|text"; a test clears it before counting.
std::vector<std::string> g_reports;

bool RecordReport(const char* title, const char* text, void*)
{
    g_reports.push_back(std::string(title) + "|" + text);
    return true;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Puts a zero byte after each character, low byte first, which is right for ASCII: "Hi" becomes 48
// 00 69 00. The byte order mark is left to the caller.
std::string Utf16(const std::string& narrow)
{
    std::string out;
    for (char c : narrow) {
        out += c;
        out += '\0';
    }
    return out;
}

// Each test runs in a private program folder whose data folder is "Data".
// Every registered text is put back afterwards: a load translates them all.
class Localization : public testing::Test {
protected:
    void SetUp() override
    {
        if (const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations()) {
            // Copies each value next to the address of its text before any load can translate it;
            // TearDown writes the copies back through these addresses.
            for (uint32_t i = 0; i < list->GetCount(); ++i)
                m_Saved.emplace_back((*list)[i].m_pString, *(*list)[i].m_pString);
        }
        g_reports.clear();
        platform::SetMessageBoxPresenter(RecordReport, nullptr);
        m_pWork = std::make_unique<zipfixture::ScopedWorkFolder>();
        std::filesystem::create_directories(std::filesystem::path(m_pWork->Path()) / "Data");
        SetDataFolder("Data");
    }
    // The table and the switch outlive the fixture, so both are reset here even when an ASSERT has
    // cut the test short. Without the unload the next test could still see this test's entries.
    void TearDown() override
    {
        for (auto& [text, saved] : m_Saved)
            *text = saved;
        CLocalizationTable::Get().Unload();
        SetLocalizationTokenCheckEnabled(true);
        platform::SetMessageBoxPresenter(nullptr, nullptr);
        m_pWork.reset();
    }

    void Write(const std::string& relative, const std::string& bytes) const { m_pWork->Write(relative, bytes); }
    std::string Read(const std::string& relative) const { return TempFolder::Read(m_pWork->Path() + "/" + relative); }
    bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(std::filesystem::path(m_pWork->Path()) / relative);
    }
    // Puts the English texts back in the middle of a test, so that a second load looks up "Hello"
    // again and not its translation "Hallo".
    void RestoreTexts()
    {
        for (auto& [text, saved] : m_Saved)
            *text = saved;
    }

    std::unique_ptr<zipfixture::ScopedWorkFolder> m_pWork;
    std::vector<std::pair<CJString*, CJString>> m_Saved;
};

// The exact bytes of an appended entry: the note follows [END] in parentheses, the localized line
// repeats the English text, and a blank line closes the entry, all with CRLF.
const char* const kMissingEntry = "ENGLISH: Text nobody translated[END] (a note)\r\n"
                                  "LOCALIZED: Text nobody translated[END]\r\n"
                                  "\r\n";

TEST_F(Localization, WithoutAFileTextsStayEnglishAndNothingIsWritten)
{
    EXPECT_FALSE(LoadLocalizationText());
    EXPECT_EQ(g_hello.GetText(), "Hello");
    EXPECT_EQ(g_mono.GetText(), "Mono");
    // Both places where a file may be found are checked. g_untranslated is registered here as
    // well, but without a file to extend, none is created for it.
    EXPECT_FALSE(Exists("Local.txt"));
    EXPECT_FALSE(Exists("Data/Local.txt"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(Localization, TranslatesPlainAnnotatedAndMultiLineTexts)
{
    // One file mixes what the reader must accept: CRLF and bare LF, a line of blanks between
    // entries, markers in another case, a remark after the localized [END], and texts that run
    // over two lines.
    Write("Local.txt", "ENGLISH: Hello[END]\r\n"
                       "LOCALIZED: Hallo[END]\r\n"
                       "\r\n"
                       " \t \r\n"
                       "english: Mono[END] (monophonic)\n"
                       "Localized: Einkanal[END] dropped remark\n"
                       "ENGLISH: Line one\n"
                       "two[END]\n"
                       "LOCALIZED: Zeile eins\n"
                       "zwei[END]\n");
    EXPECT_TRUE(LoadLocalizationText());
    EXPECT_TRUE(g_reports.empty());
    EXPECT_FALSE(CLocalizationTable::Get().WasFoundInDataFolder());

    EXPECT_EQ(g_hello.GetText(), "Hallo");
    // The English text stays available after the translation has replaced the value.
    EXPECT_STREQ(g_hello.GetEnglishText(), "Hello");
    EXPECT_EQ(g_mono.GetText(), "Einkanal");

    CJString multiLine("Line one\ntwo");
    // The line break inside the entry belongs to the key as a single "\n", so the text must be
    // spelled that way to match.
    TranslateRegisteredString(&multiLine, nullptr, 0);
    EXPECT_EQ(multiLine, "Zeile eins\nzwei");

    // The note selects the key: without it "Mono" is a different, missing text.
    CJString mono("Mono");
    TranslateRegisteredString(&mono, nullptr, 0);
    EXPECT_EQ(mono, "Mono");

    // A localised string property keeps the stored text and its translation.
    CJString property[2] = { CJString("Hello"), CJString() };
    TranslatePropertyText(property);
    EXPECT_EQ(property[0], "Hello");
    EXPECT_EQ(property[1], "Hallo");
}

TEST_F(Localization, MarkersIgnoreCaseButEndDoesNot)
{
    // The lower-case "[end]" does not close the text, so the localised line
    // is taken as its continuation.
    Write("Local.txt", "ENGLISH: Hello[end]\n"
                       "LOCALIZED: Hallo[END]\n");
    // The statement runs in a child process. Clearing the presenter there sends the message to
    // stderr, where the pattern is matched; with the recorder it would end up in the child's
    // g_reports, unseen by the test.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            LoadLocalizationText();
        },
        testing::ExitedWithCode(255),
        "at line 2\\.  Found the begining of a new line before the previous line was properly terminated\\.  "
        "The previous line is mising a proper \"\\[END\\]\"\\.  The problem occured in the line with english "
        "text of \"Hello\\[end\\]\"");
}

TEST_F(Localization, MissingTextIsAppendedOnceAsThreeLines)
{
    Write("Local.txt", "ENGLISH: Hello[END]\r\nLOCALIZED: Hallo[END]\r\n");
    EXPECT_TRUE(LoadLocalizationText());
    EXPECT_EQ(g_untranslated.GetText(), "Text nobody translated");
    // Counts this one entry and does not compare the whole file, because other registered texts
    // without an entry may be appended as well.
    EXPECT_EQ(CountOccurrences(Read("Local.txt"), kMissingEntry), 1u);

    // Added to the table for this run, so asking again appends nothing.
    CJString again("Text nobody translated");
    TranslateRegisteredString(&again, "a note", 0);
    const std::string afterFirstRun = Read("Local.txt");
    EXPECT_EQ(CountOccurrences(afterFirstRun, kMissingEntry), 1u);

    // A second run reads every appended entry back under the same key.
    RestoreTexts();
    CLocalizationTable::Get().Unload();
    EXPECT_TRUE(LoadLocalizationText());
    EXPECT_TRUE(g_reports.empty());
    // Identical bytes show that the second run found every key and appended nothing.
    EXPECT_EQ(Read("Local.txt"), afterFirstRun);
    EXPECT_EQ(g_hello.GetText(), "Hallo");
}

TEST_F(Localization, Utf16FileInTheDataFolderIsReadAndAppendedInUtf16)
{
    // The mark FF FE is added outside Utf16, which would otherwise widen its two bytes to four.
    Write("Data/Local.txt", "\xFF\xFE" + Utf16("ENGLISH: Hello[END]\r\nLOCALIZED: Hallo[END]\r\n"));
    EXPECT_TRUE(LoadLocalizationText());
    EXPECT_TRUE(CLocalizationTable::Get().WasFoundInDataFolder());
    EXPECT_EQ(g_hello.GetText(), "Hallo");
    // Looks for the entry in its two-byte form, so an entry appended as plain bytes to this file
    // would count as zero.
    EXPECT_EQ(CountOccurrences(Read("Data/Local.txt"), Utf16(kMissingEntry)), 1u);
    EXPECT_FALSE(Exists("Local.txt"));
}

TEST_F(Localization, SimulatedTranslationMarksTextsOfTwoOrMoreCharacters)
{
    Write("Local.txt", "ENGLISH: Hello[END]\nLOCALIZED: Hallo[END]\n");
    // The file is empty: its presence alone turns the marking on.
    Write("SimulateTranslation.txt", "");
    EXPECT_TRUE(LoadLocalizationText());
    // "Play" has no entry, so the English text is marked, while "Hello" is translated first and
    // then marked. The \x20 escape ends only because P and H are no hex digits; a text starting
    // with A to F would need a split literal.
    EXPECT_EQ(g_play.GetText(), "\xCA\x6C\x20Play\xD5");
    EXPECT_EQ(g_hello.GetText(), "\xCA\x6C\x20Hallo\xD5");
    EXPECT_EQ(g_single.GetText(), "A");

    CJString exempt("Play");
    // The last argument, 1 here and 0 elsewhere, exempts the text from the marks.
    TranslateRegisteredString(&exempt, nullptr, 1);
    EXPECT_EQ(exempt, "Play");

    // 16-bit text gets the same marks as characters.
    const char16_t zhe[] = { u'\x416', u'x', 0 };
    // Each mark takes one 16-bit unit, so the two characters grow to 3 + 2 + 1 = 6.
    const char16_t marked[] = { 0xCA, 0x6C, 0x20, u'\x416', u'x', 0xD5, 0 };
    CJString wide(zhe);
    TranslateRegisteredString(&wide, nullptr, 0);
    EXPECT_EQ(wide, CJString(marked));
}

TEST_F(Localization, TokenChecks)
{
    struct Case {
        const char* english;
        const char* localized;
        size_t reports;
    };
    // A bracketed name is part of its token, as in "%s[PlayerName]". "Level %d." without its token
    // gives one report, but "Score %d" gives none because nothing follows the token. The trailing
    // space in "%s[A] and %s[A] " keeps the second token away from the end, so it is checked. An
    // unclosed bracket is reported even when both texts contain it.
    const Case cases[] = {
        { "Level %d.", "Stufe %d.", 0 },
        { "Level %d.", "Stufe.", 1 },
        { "%d points", "Punkte", 1 },
        { "Score %d", "Punkte", 0 },  // a token at the very end is not checked
        { "100% sure", "sicher", 0 },
        { "%", "", 0 },
        { "%s[PlayerName] wins", "gewinnt", 1 },
        { "%s[PlayerName] wins", "%s[PlayerName] gewinnt", 0 },
        { "%s[A] and %s[A] ", "%s[A] nur", 1 },  // each occurrence needs its own
        { "%s[A] and %s[A] ", "%s[A]%s[A]", 0 },
        { "%s[Name wins", "%s[Name gewinnt", 1 },  // no closing ]
        { "ab%x[", "", 1 },
    };
    for (const Case& c : cases) {
        g_reports.clear();
        // The first argument is the line number quoted in the message, so no file is needed here.
        CLocalizationTable::Get().CheckTokens(4, CJString(c.english), CJString(c.localized));
        EXPECT_EQ(g_reports.size(), c.reports) << c.english << " / " << c.localized;
    }

    g_reports.clear();
    CLocalizationTable::Get().CheckTokens(7, CJString("Level %d."), CJString("Stufe."));
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "Error in localization text|Error in localization text at line 7.  Bad Localization.  "
                            "Localized version of the string is missing the \"%d\" token  The problem occured in "
                            "the line with english text of \"Level %d.\"");
    g_reports.clear();
    CLocalizationTable::Get().CheckTokens(2, CJString("%s[Name wins"), CJString(""));
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("at line 2.  Bad string to be localized.  No closing ]"), std::string::npos);

    g_reports.clear();
    // The setter returns the previous state: true here, and false when the check is turned back on
    // below.
    EXPECT_TRUE(SetLocalizationTokenCheckEnabled(false));
    CLocalizationTable::Get().CheckTokens(1, CJString("Level %d."), CJString("Stufe."));
    EXPECT_TRUE(g_reports.empty());
    EXPECT_FALSE(SetLocalizationTokenCheckEnabled(true));
}

TEST_F(Localization, EveryErrorOfTheFileIsShownBeforeTheProcessEnds)
{
    Write("Local.txt", "Nonsense\n"
                       "ENGLISH: Hello[END]\n"
                       "LOCALIZED: Hallo\n");
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            LoadLocalizationText();
        },
        testing::ExitedWithCode(255),
        "at line 1\\.  Was expecting to find a line starting with \"ENGLISH: \" but instead found \"Nonsense\"\\."
        ".*at line 3\\.  Could not find the \"\\[END\\]\" in the localized version of the string\"  The problem "
        "occured in the line with english text of \"Hello\"");
}

TEST_F(Localization, LastEntryWithoutLocalizedLineIsAnError)
{
    Write("Local.txt", "ENGLISH: Hello[END]\n");
    // The file ends where the localized line should start, so the message quotes an empty text as
    // what was found.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            LoadLocalizationText();
        },
        testing::ExitedWithCode(255), "Was expecting to find a line starting with \"LOCALIZED: \" but instead found \"\"");
}

TEST_F(Localization, LooseCreditsAreCompressedIntoTheCache)
{
    std::string credits = "Credits\r\nEveryone\r\n";
    // The zero byte is added as a counted string, since a literal would stop at it. It and the
    // 0xFF show that the copy keeps bytes and does not treat the file as text.
    credits += std::string(1, '\0') + "\xFF binary tail";
    Write("Data/-Credits.txt", credits);
    // False because there is no Local.txt; the credits are packed all the same.
    EXPECT_FALSE(LoadLocalizationText());

    const std::string packed = Read("Data/Cache/Credits.bin");
    uint32_t size = 0;
    uint32_t consumed = 0;
    uint8_t* unpacked = ReadCompressedBlockFromMemory(reinterpret_cast<const uint8_t*>(packed.data()),
                                                      uint32_t(packed.size()), &size, &consumed);
    ASSERT_NE(unpacked, nullptr);
    // The block fills the whole file, with nothing left over after it.
    EXPECT_EQ(consumed, packed.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(unpacked), size), credits);
    // The unpacked buffer belongs to the caller and is released with free, not delete.
    free(unpacked);
}

TEST_F(Localization, CreditsCopyThatCannotBeMadeEndsTheProcess)
{
    // Calls the copy directly, because a load without loose credits goes on without an error, as
    // the tests above show.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            WriteCompressedCopy("-Credits.txt", "Cache/Credits.bin");
        },
        testing::ExitedWithCode(255), "Couldn't load uncompressed file\\.: NO FILE");

    // "Cache" is a file, so the target's folder cannot be made.
    Write("Data/-Credits.txt", "Credits");
    Write("Data/Cache", "not a folder");
    // This time the credits can be read, so the load gets as far as writing; the message names the
    // target relative to the data folder.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            LoadLocalizationText();
        },
        testing::ExitedWithCode(255), "Couldn't write compressed file\\.: Cache/Credits\\.bin");
}

} // namespace
