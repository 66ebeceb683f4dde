/*
 * Reads the credits texts through the game's file layer and passes each problem to the caller's
 * sink as one line. The credits run is read twice, as raw lines and as the game's groups, because
 * comparing the two counts shows text that the groups leave out. The end credits are checked line
 * by line against the frame library, which must be open by then. The last function only compares
 * file names at the data folder's root. Nothing is kept between calls, and the shared effects
 * generator is put back after use.
 */
#include "CreditsRules.h"

#include <vector>

#include "foundation/files/File.h"
#include "foundation/math/Random.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"
#include "game/frontend/CreditRoles.h"
#include "game/frontend/GroupedTextFile.h"
#include "graphics/frames/FrameList.h"

namespace fs = std::filesystem;

namespace {

// The lines that show the two logos of the credits run.
constexpr const char* kStudioLine = "Marolvent";
constexpr const char* kGameLine = "Drova Prime";
// ListEndCreditsProblems passes this prefix's length as a plain 6, both to compare and to cut, so
// a change here must be made there too.
constexpr const char* kFramePrefix = "FRAME:";

struct SShippedFile {
    const char* m_pName;
    // Completes "it is ..." in the report and is followed by a comma, so it starts with an article
    // and ends without a full stop.
    const char* m_pWhy;
};

// Compared without regard to case: the game's file layer finds them so.
constexpr SShippedFile kGameFiles[] = {
    { "Stats.dat", "the players' statistics, which the game writes" },
    { "Local.txt", "the translations, to which the game adds every text it misses" },
    { "DrovaEditor.ini", "the editors' window layouts, which the game writes" },
    { "Drova.CFG", "a settings file; the settings lie beside the data folder" },
    { "DrovaCD.INI", "a settings file; the settings lie beside the data folder" },
    { "Config.INI", "a settings file; the settings lie beside the data folder" },
    { "-Credits.txt", "a translation source the game copies into its cache at every start" },
    { "Artist.txt", "an artist's switch for the picture caches" },
    { "SimulateTranslation.txt", "a switch that garbles every text" },
};

std::string Quoted(const CJString& text)
{
    return "\"" + std::string(text.GetCString()) + "\"";
}

// Looks only at the first two characters, so a line with blanks before the slashes counts as text.
bool IsComment(const CJString& line)
{
    return line.CharAt(0) == '/' && line.CharAt(1) == '/';
}

// Every line of the file as the game's file layer reads it; false when it
// does not open.
bool ReadLines(const char* fileName, std::vector<CJString>& lines)
{
    CFile file;
    // In memory: only memory files read UTF-16 lines.
    if (!file.Open(fileName, kFileRead | kFileLoadIntoMemory))
        return false;
    CJString line;
    while (file.ReadLine(line)) {
        // Narrowed before it is kept, because the rules compare with narrow literals and build
        // their messages from GetCString.
        if (line.IsWide())
            line.ConvertToNarrow();
        lines.push_back(line);
    }
    return true;
}

bool NamesRole(const CTextGroup& group)
{
    // The reader turns a role into the player's language only after a
    // group's first line, or as a group's only line.
    const size_t first = group.m_Lines.size() == 1 ? 0 : 1;
    // A group without lines starts at 1, past its end, and so names no role.
    for (size_t i = first; i < group.m_Lines.size(); ++i) {
        if (FindCreditRole(group.m_Lines[i]))
            return true;
    }
    return false;
}

// Gives up to three roles as examples for a message and stops early at a null entry in the table.
std::string SomeRoles()
{
    std::string roles;
    const CLocalizableString* const* role = GetCreditRoleTexts();
    for (int i = 0; i < 3 && role[i]; ++i)
        roles += "\"" + std::string(role[i]->GetEnglishText()) + "\", ";
    return roles + "...";
}

} // namespace

void ListCreditsRunProblems(const char* fileName, const CreditsProblemSink& list)
{
    const std::string at = std::string("credits: ") + fileName + " ";
    std::vector<CJString> lines;
    if (!ReadLines(fileName, lines)) {
        list(at + "does not open");
        return;
    }
    // The reader shuffles the credits after the first two with the effects'
    // generator; whoever uses it next must not see the difference.
    const CRandom generator = EffectRandom;
    CGroupedTextFile groups;
    groups.Load(fileName);
    // Restored right after Load, before any of the returns below, so every path leaves the
    // generator as it was found.
    EffectRandom = generator;

    uint32_t shown = 0;
    for (uint32_t i = 0; i < groups.GetGroupCount(); ++i)
        shown += groups.GetLineCount(i);
    uint32_t written = 0;
    for (const CJString& line : lines)
        written += !line.IsEmpty() && !IsComment(line);
    // Text of 12 lines whose groups hold 9 is reported with 3. The test also keeps the unsigned
    // difference from wrapping.
    if (written > shown)
        list(at + "has " + std::to_string(written - shown)
            + " lines after the two empty lines that end it; the credits run never reads them");

    // The checks below ask for groups 0 and 1 by index, so a shorter text ends here with this one
    // problem.
    if (groups.GetGroupCount() < 2) {
        list(at + "has " + std::to_string(groups.GetGroupCount())
            + " groups; the credits run opens with two, the studio's and the game's");
        return;
    }
    if (groups.GetLine(0, 0).Compare(CJString(kStudioLine)) != 0)
        list(at + "begins with " + Quoted(groups.GetLine(0, 0)) + ", not \"" + kStudioLine
            + "\": the studio's logo does not show");
    if (groups.GetLineCount(1) < 2 || groups.GetLine(1, 1).Compare(CJString(kGameLine)) != 0)
        list(at + "has no second line \"" + kGameLine
            + "\" in its second group: the game's logo does not show");
    // The first two groups carry the logos and need no role; each later group is reported on its
    // own, by its first line.
    for (uint32_t i = 2; i < groups.GetGroupCount(); ++i) {
        if (!NamesRole(groups.GetGroup(i)))
            list(at + "credits " + Quoted(groups.GetLine(i, 0)) + " with none of the credit roles ("
                + SomeRoles() + ")");
    }
}

void ListEndCreditsProblems(const char* fileName, const CreditsProblemSink& list)
{
    const std::string at = std::string("credits: ") + fileName + " ";
    std::vector<CJString> lines;
    if (!ReadLines(fileName, lines)) {
        list(at + "does not open");
        return;
    }
    uint32_t shown = 0;
    // The index runs over comments and empty lines too, so i + 1 in a message is the line's number
    // in the file.
    for (size_t i = 0; i < lines.size(); ++i) {
        const CJString& line = lines[i];
        if (IsComment(line))
            continue;
        // Trimmed in a copy, only to tell whether anything shows. The prefix test below uses the
        // line as written, so an indented "FRAME:" counts as shown but its frame is not looked up.
        CJString text(line);
        text.TrimLeft();
        shown += !text.IsEmpty();
        if (line.CompareNChars(kFramePrefix, 6) != 0)
            continue;
        CJString frame;
        line.Mid(frame, 6);
        // For "FRAME:Logo" the name looked up is "Logo"; a negative index means the library has no
        // such frame.
        if (GetFrameList().Find(frame.GetCString(), -1) < 0)
            list(at + "line " + std::to_string(i + 1) + " shows the frame " + Quoted(frame)
                + ", which the \"Frames\" list does not hold (the name shows as text)");
    }
    // Comments and blank lines do not count, but a frame line does, even when its frame is
    // missing.
    if (shown == 0)
        list(at + "has no line to show");
}

// Walks only the top level, so a file of the same name in a subfolder is not reported. If the
// folder cannot be opened, the walk is empty and nothing is listed.
void ListShippedGameFiles(const fs::path& dataRoot, const CreditsProblemSink& list)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataRoot, error)) {
        const std::string name = entry.path().filename().string();
        for (const SShippedFile& file : kGameFiles) {
            if (CJString(name.c_str()).CompareNoCaseChars(file.m_pName) == 0)
                list("shipped: " + name + " lies in the data folder; it is " + file.m_pWhy
                    + ", and a data folder never ships it");
        }
    }
}
