/*
 * Loads the translation file into an array of key and translation pairs, then translates the
 * registered texts in place by binary search. Load reads the pairs unsorted, sorts them once, and
 * only then starts translating. A text without a pair is added to the table as its own translation
 * and appended to the file. Format tokens are checked twice: for each pair as it is read, and for
 * each registered text after its translation. ReportError collects problems in one flag that Load
 * turns into its result.
 */
#include "objects/libraries/LocalizationTable.h"

#include "foundation/files/File.h"
#include "foundation/files/FileQueries.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/LocalizableString.h"
#include "objects/libraries/Localization.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Each length must match its marker, closing blank included, because the readers cut that many
// characters off the line.
constexpr const char* kEnglishMarker = "ENGLISH: ";
constexpr uint32_t kEnglishMarkerLength = 9;
constexpr const char* kLocalizedMarker = "LOCALIZED: ";
constexpr uint32_t kLocalizedMarkerLength = 11;
constexpr const char* kEndMarker = "[END]";
constexpr uint32_t kEndMarkerLength = 5;

constexpr uint32_t kPairGrowth = 10;

constexpr const char* kTranslationFileName = "Local.txt";
constexpr const char* kSimulationMarkerFileName = "SimulateTranslation.txt";
constexpr const char* kCreditsSource = "-Credits.txt";
constexpr const char* kCreditsTarget = "Cache/Credits.bin";

// The markers are compared without regard to case; "[END]" is not.
bool StartsWithMarker(const CJString& line, const char* marker, uint32_t length)
{
    return line.CompareNoCaseNChars(marker, length) == 0;
}

bool StartsWithAnyMarker(const CJString& line)
{
    return StartsWithMarker(line, kEnglishMarker, kEnglishMarkerLength)
           || StartsWithMarker(line, kLocalizedMarker, kLocalizedMarkerLength);
}

bool HasEndMarker(const CJString& text)
{
    return text.FindChars(kEndMarker) >= 0;
}

CJString ExpectedLineMessage(const char* marker, const CJString& found)
{
    CJString message("Was expecting to find a line starting with \"");
    message += marker;
    message += "\" but instead found \"";
    message += found;
    message += "\".  ";
    return message;
}

// What ends a two-character token such as "%d" and what follows a lone '%'.
bool IsTokenDelimiter(char16_t ch)
{
    // The 0 that CheckTokens reads past the end is not a delimiter.
    return ch == ' ' || ch == ',' || ch == '.';
}

// Keeps the text before the first "[END]".
void CutAtEndMarker(CJString& text)
{
    const int32_t end = text.FindChars(kEndMarker);
    if (end < 0)
        return;
    CJString kept;
    text.Left(kept, static_cast<uint32_t>(end));
    text = kept;
}

} // namespace

CLocalizationTable& CLocalizationTable::Get()
{
    // Built on the first call; every caller shares this one table.
    static CLocalizationTable table;
    return table;
}

// --- loading ----------------------------------------------------------------------

bool CLocalizationTable::Load()
{
    m_ErrorFlag = false;
    // Packed only from a loose file that no archive also holds. This comes before the translation
    // file is opened, so it happens even when there is none.
    if (FileExists(kCreditsSource, 0) && !ArchivesContainFile(kCreditsSource, 0))
        WriteCompressedCopy(kCreditsSource, kCreditsTarget);

    m_FileName = kTranslationFileName;
    CFile file;
    if (!OpenTranslationFile(file)) {
        // The texts still pass through Translate and the token check when no file opens.
        TranslateAllRegistered();
        return false;
    }

    // Must be known before TranslateAllRegistered, since Translate reads it for each text.
    m_SimulateTranslation = FileExists(kSimulationMarkerFileName, kFileBaseFolder);
    ReleasePairs();
    m_Capacity = kPairGrowth;
    m_pPairs = new CLocalizationPair[m_Capacity];

    ReadPairs(file);
    // A translator sees every error of the file in one run before it ends.
    if (m_ErrorFlag)
        EndProcessAfterFatalError();

    // Closed before translating, because a missing text opens the same file again for writing.
    file.Close();
    // FindKey and the sorted insert of AddPair both rely on this order, so no text may be
    // translated before it.
    SortPairs();
    TranslateAllRegistered();
    // Errors in the file were dealt with above. The flag can be set again by the token checks made
    // during translation, and then the result is false although the pairs are loaded.
    return !m_ErrorFlag;
}

bool CLocalizationTable::OpenTranslationFile(CFile& file)
{
    // The base folder is tried first. Which of the two attempts succeeded is remembered, so that
    // AppendMissingText writes to the file that was read.
    const char* name = m_FileName.GetCString();
    if (file.Open(name, kFileRead | kFileBaseFolder | kFileLoadIntoMemory)) {
        m_FoundInDataFolder = false;
        return true;
    }
    if (!file.Open(name, kFileRead))
        return false;
    m_FoundInDataFolder = true;
    // Disk and archive streams read 8-bit lines only; UTF-16 lines are read
    // from a memory copy.
    if (file.IsUtf16())
        return file.Open(name, kFileRead | kFileLoadIntoMemory);
    return true;
}

void CLocalizationTable::ReadPairs(CFile& file)
{
    CJString line;
    while (file.ReadLine(line)) {
        // A stray line is reported unless it is blank, then skipped, so reading picks up again at
        // the next English marker.
        if (!StartsWithMarker(line, kEnglishMarker, kEnglishMarkerLength)) {
            if (line.HasNonWhitespace())
                ReportError(ExpectedLineMessage(kEnglishMarker, line), static_cast<int32_t>(file.GetLineCount()),
                            nullptr);
            continue;
        }

        CJString english;
        line.Mid(english, kEnglishMarkerLength);
        if (!HasEndMarker(line))
            CollectContinuation(file, english, english);
        // "Quit[END]" has its marker at 4, and 4 + 5 equals the length 9, so the key becomes
        // "Quit". "Quit[END] (menu)" is 16 long and stays whole, which is the form Translate
        // builds for a text with the note "menu".
        const int32_t englishEnd = english.FindChars(kEndMarker);
        if (englishEnd < 0) {
            ReportError("Could not find the \"[END]\" in the english version of the string\"",
                        static_cast<int32_t>(file.GetLineCount()), &english);
        } else if (static_cast<uint32_t>(englishEnd) + kEndMarkerLength == english.GetLength()) {
            // Only a closing "[END]" goes; one followed by a note stays in the
            // key of the annotated text.
            CutAtEndMarker(english);
        }

        CJString next;
        // A missing or wrong line is reported, yet the pair is still completed, so that later
        // errors in the file are found too.
        const bool gotNext = file.ReadLine(next);
        if (!gotNext)
            next.Empty();
        if (!gotNext || !StartsWithMarker(next, kLocalizedMarker, kLocalizedMarkerLength))
            ReportError(ExpectedLineMessage(kLocalizedMarker, next), static_cast<int32_t>(file.GetLineCount()),
                        &english);
        CJString localized;
        next.Mid(localized, kLocalizedMarkerLength);
        if (gotNext && !HasEndMarker(next))
            CollectContinuation(file, localized, english);
        if (!HasEndMarker(localized))
            ReportError("Could not find the \"[END]\" in the localized version of the string\"",
                        static_cast<int32_t>(file.GetLineCount()), &english);
        else
            CutAtEndMarker(localized);

        // The note is cut off for the check, so a percent sign in it is not taken for a token the
        // translation must have.
        CJString englishText(english);
        CutAtEndMarker(englishText);
        CheckTokens(static_cast<int32_t>(file.GetLineCount()), englishText, localized);
        // Added at the end without sorting; Load sorts the whole table once after the last pair.
        AddPair(english, localized, false);
    }
}

void CLocalizationTable::CollectContinuation(CFile& file, CJString& text, const CJString& english)
{
    CJString line;
    // Lines are joined up to and including the first that holds "[END]": "One" followed by
    // "two[END]" becomes "One", a line feed and "two[END]". A line that starts with a marker is
    // reported but joined as well. If the file ends first, the text has no "[END]" and ReadPairs
    // reports that.
    while (file.ReadLine(line)) {
        if (StartsWithAnyMarker(line)) {
            ReportError("Found the begining of a new line before the previous line was properly terminated.  "
                        "The previous line is mising a proper \"[END]\".",
                        static_cast<int32_t>(file.GetLineCount()), &english);
        }
        text += "\n";
        text += line;
        if (HasEndMarker(line))
            return;
    }
}

// --- the pairs ----------------------------------------------------------------------

void CLocalizationTable::AddPair(const CJString& key, const CJString& localized, bool sort)
{
    // Also serves a table that has no array yet.
    if (!m_pPairs) {
        m_Capacity = kPairGrowth;
        m_pPairs = new CLocalizationPair[m_Capacity];
    }
    // Into a sorted table a pair goes straight to its place: sorting the
    // whole table again for every text a translation lacks made loading a
    // large file quadratic. The pairs after it move up by one.
    uint32_t place = m_Count;
    if (sort) {
        // The search finds the first key greater than the new one, so an equal key would go in
        // front of it. With A, C and D in the table, B gets place 1, and C and D move to 2 and 3.
        place = static_cast<uint32_t>(std::upper_bound(m_pPairs, m_pPairs + m_Count, key,
                                                       [](const CJString& text, const CLocalizationPair& pair) {
                                                           return text.Compare(pair.m_Key) < 0;
                                                       })
                                      - m_pPairs);
        // Moved from the back because the ranges overlap. The slot at m_Count is free: the growth
        // below leaves room for one more pair after every call.
        std::move_backward(m_pPairs + place, m_pPairs + m_Count, m_pPairs + m_Count + 1);
    }
    m_pPairs[place].m_Key = key;
    m_pPairs[place].m_Localized = localized;
    ++m_Count;
    // Growing as soon as the array is full, not when the next pair arrives, keeps m_Count below
    // m_Capacity. The tenth pair turns a capacity of 10 into 20.
    if (m_Count == m_Capacity) {
        const uint32_t capacity = m_Capacity + kPairGrowth;
        CLocalizationPair* pairs = new CLocalizationPair[capacity];
        for (uint32_t i = 0; i < m_Count; ++i)
            pairs[i] = std::move(m_pPairs[i]);
        delete[] m_pPairs;
        m_pPairs = pairs;
        m_Capacity = capacity;
    }
}

void CLocalizationTable::SortPairs()
{
    if (!m_pPairs)
        return;
    // The comparison must stay the same as in AddPair and FindKey. Equal keys are all kept, in no
    // fixed order among themselves.
    std::sort(m_pPairs, m_pPairs + m_Count, [](const CLocalizationPair& a, const CLocalizationPair& b) {
        return a.m_Key.Compare(b.m_Key) < 0;
    });
}

int32_t CLocalizationTable::FindKey(const CJString& key) const
{
    if (!m_pPairs)
        return -1;
    int32_t low = 0;
    // Signed, so that an empty table starts with high at -1 and the loop does not run; the same
    // value ends a search for a key below the first one. Among equal keys the result is whichever
    // the halving meets first.
    int32_t high = static_cast<int32_t>(m_Count) - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int order = m_pPairs[middle].m_Key.Compare(key);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

void CLocalizationTable::ReleasePairs()
{
    delete[] m_pPairs;
    // A null array means that no translations are loaded. Translate, SortPairs and FindKey test
    // for it, and AddPair starts a new one.
    m_pPairs = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

void CLocalizationTable::Unload()
{
    // Texts already translated in place are not turned back to English here.
    ReleasePairs();
    m_FileName.Empty();
    m_FoundInDataFolder = false;
    m_ErrorFlag = false;
    m_SimulateTranslation = false;
}

// --- translation ------------------------------------------------------------------------

void CLocalizationTable::TranslateAllRegistered()
{
    const CList<CStringAnnotationPair>* registrations = GetLocalizableStringRegistrations();
    if (!registrations)
        return;
    // A file that lacks most texts gets them appended through one opening
    // of it, not one per text; what lands in it is the same.
    CFile appendFile;
    bool appendOpenFailed = false;
    // AppendMissingText finds the shared file through these members. It is opened at the first
    // missing text, so a complete translation file is not opened for writing.
    m_pAppendFile = &appendFile;
    m_pAppendOpenFailed = &appendOpenFailed;
    // The members point at locals of this function. This object is declared after them and so
    // destroyed first, which clears the pointers while their targets still exist, on every way
    // out.
    struct EndOfBatch {
        CLocalizationTable& table;
        ~EndOfBatch()
        {
            table.m_pAppendFile = nullptr;
            table.m_pAppendOpenFailed = nullptr;
        }
    } endOfBatch { *this };
    for (uint32_t i = 0; i < registrations->GetCount(); ++i) {
        const CStringAnnotationPair& entry = (*registrations)[i];
        TranslateRegisteredString(entry.m_pString, entry.m_pAnnotation, entry.m_Flags);
    }
}

void CLocalizationTable::Translate(CJString* text, const char* annotation, uint32_t flags)
{
    if (text->IsEmpty())
        return;
    if (m_pPairs) {
        CJString key(*text);
        // Builds the key exactly as ReadPairs keeps it for an annotated entry; a null or empty
        // note leaves the plain text as key. The same English text can thus have a different
        // translation for each note.
        if (annotation && *annotation) {
            key += kEndMarker;
            key += " (";
            key += annotation;
            key += ")";
        }
        const int32_t found = FindKey(key);
        if (found >= 0) {
            *text = m_pPairs[found].m_Localized;
        } else {
            // From now on the text translates to itself, so it is appended
            // only once per run.
            AddPair(key, *text, true);
            AppendMissingText(*text, annotation);
        }
    }
    // Comes after the lookup and the append, so the table and the file hold the unaltered text. It
    // applies even when no translations are loaded.
    if (m_SimulateTranslation && flags == 0)
        ApplySimulatedTranslation(text);
}

void CLocalizationTable::AppendMissingText(const CJString& text, const char* annotation)
{
    // Without the create flag only a disk file that exists opens, so a file
    // that came from an archive is never written.
    CFile single;
    // During a batch the shared file is used and left open for the next missing text; otherwise a
    // local one is opened and closed for this entry alone.
    CFile& file = m_pAppendFile ? *m_pAppendFile : single;
    if (!file.IsOpen()) {
        // One failed open settles it for the batch, so the remaining texts do not try again.
        if (m_pAppendOpenFailed && *m_pAppendOpenFailed)
            return;
        const uint32_t mode = kFileWrite | (m_FoundInDataFolder ? 0u : uint32_t{kFileBaseFolder});
        if (m_FileName.IsEmpty() || !file.Open(m_FileName.GetCString(), mode)) {
            if (m_pAppendOpenFailed)
                *m_pAppendOpenFailed = true;
            return;
        }
        // Needed only after opening; later entries of a batch continue where the last one ended.
        file.Seek(file.GetSize());
    }
    // The entry carries the English text as its own translation, ready to be edited. For "Quit"
    // with the note "menu" it is "ENGLISH: Quit[END] (menu)", then "LOCALIZED: Quit[END]" and a
    // blank line, which ReadPairs reads back to the same key.
    file.WriteText(kEnglishMarker);
    file.WriteStringChars(text);
    file.WriteText(kEndMarker);
    if (annotation && *annotation) {
        file.WriteText(" (");
        file.WriteText(annotation);
        file.WriteText(")");
    }
    file.WriteLine("");
    file.WriteText(kLocalizedMarker);
    file.WriteStringChars(text);
    file.WriteLine(kEndMarker);
    file.WriteLine("");
    if (&file == &single)
        file.Close();
}

// --- checks and reports ------------------------------------------------------------------

void CLocalizationTable::CheckTokens(int32_t line, const CJString& english, const CJString& localized)
{
    if (!IsLocalizationTokenCheckEnabled())
        return;
    // Each token found is deleted from this copy, so a repeated token must occur as often in the
    // translation: "%d of %d." needs two. The order is free, and tokens only the translation has
    // are not reported.
    CJString remaining(localized);
    const uint32_t length = english.GetLength();
    // Read in place, 0 at and past the end: the checked access walks from
    // the start each time, which made a long text quadratic.
    const bool wide = english.IsWide();
    const auto charAt = [&](uint32_t at) -> char16_t {
        if (at >= length)
            return 0;
        return wide ? english.GetWideCString()[at] : static_cast<unsigned char>(english.GetCString()[at]);
    };
    uint32_t i = 0;
    while (i < length) {
        if (charAt(i) != '%') {
            ++i;
            continue;
        }
        // Reads past the end give 0, which is no token.
        CJString token;
        // The bracketed form runs to the closing bracket: in "%s[name]" that is at 7, so the token
        // is all 8 characters.
        if (charAt(i + 2) == '[') {
            const int32_t close = english.FindChar(']', i + 3);
            if (close < 0) {
                ReportError("Bad string to be localized.  No closing ]", line, &english);
                ++i;
                continue;
            }
            english.MidN(token, i, static_cast<uint32_t>(close) - i + 1);
        } else {
            const char16_t after = charAt(i + 1);
            // A two-character token counts only with a blank, comma or full stop behind it. "%d of
            // 5" yields "%d", while "100% sure" yields none, and neither does a "%d" that ends the
            // text.
            if (after == 0 || IsTokenDelimiter(after) || !IsTokenDelimiter(charAt(i + 2))) {
                ++i;
                continue;
            }
            english.MidN(token, i, 2);
        }

        const int32_t at = remaining.Find(token);
        if (at < 0) {
            CJString message("Bad Localization.  Localized version of the string is missing the \"");
            message += token;
            message += "\" token";
            ReportError(message, line, &english);
        } else {
            remaining.Delete(static_cast<uint32_t>(at), token.GetLength());
        }
        i += token.GetLength();
    }
}

void CLocalizationTable::ReportError(const CJString& message, int32_t line, const CJString* english)
{
    // Load tests this flag after reading the pairs and again for its result.
    m_ErrorFlag = true;
    // Printed without the general formatter: a damaged file reports many
    // lines, and its estimate of the length cost more than the report.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "Error in localization text at line %d.  ", line);
    CJString text(prefix);
    text += message;
    // Null or empty English leaves this sentence out of the report.
    if (english && english->IsNotEmpty()) {
        text += "  The problem occured in the line with english text of \"";
        text += *english;
        text += "\"";
    }
    // The report takes 8-bit text, so a wide message is converted into narrow, which must live
    // until the call.
    CJString narrow;
    const CJString& shown = text.IsWide() ? text.ToEightBitText(narrow) : text;
    ReportFatalDataError("Error in localization text", shown.GetCString());
}
