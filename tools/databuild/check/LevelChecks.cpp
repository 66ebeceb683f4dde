// The check's look at the files the game opens by path: the levels and the
// credits texts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "CreditsRules.h"
#include "DataLibraries.h"
#include "LevelRamp.h"
#include "LevelRules.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileList.h"
#include "foundation/lists/VirtualArray.h"
#include "game/levels/LevelFileName.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    // Binary mode keeps the bytes as they are in the file, so the text rules see the real line
    // ends and any byte order mark. A file that does not open gives an empty string, for which the
    // text rules list nothing.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads and checks one level; false when its file is not there.
bool CheckLevel(const fs::path& dataRoot, int number, CLevelInfo& level, CCheckReport& report)
{
    const std::string path = number == kReferenceLevel ? kReferenceLevelFileName
                                                       : GetLevelFileName(uint32_t(number)).GetCString();
    const CFileList& levels = GetLevelFileList();
    // The list is searched by the bare file name, while the reader below gets the whole path.
    const int32_t item = levels.Find(GetFileNamePart(path.c_str()), -1);
    if (item < 0)
        return false;
    const auto list = [&report](const std::string& line) { report.List(line); };
    // This also returns false, although the file is in the list: the level then holds nothing fit
    // for the rules or for a ramp row.
    if (!level.Read(path.c_str())) {
        report.List("level: " + path + " does not open");
        return false;
    }
    ListLevelRuleProblems(path, number, level, list);
    // The bytes are read under the name as the list spells it, not under the name built from the
    // number.
    ListLevelTextProblems(path, ReadBytes(dataRoot / "Levels" / levels.GetItemName(uint32_t(item))), list);
    return true;
}

} // namespace

void CheckLevels(const fs::path& dataRoot, CCheckReport& report, std::ostream* listing)
{
    // Level 0 and the reference level are rows of the requirements table;
    // the level list counts the others.
    CLevelInfo level;
    CheckLevel(dataRoot, kCreditsRunLevel, level, report);
    CheckLevel(dataRoot, kReferenceLevel, level, report);
    const EnemyStrengths strengths = GetNormalEnemyStrengths();
    std::vector<SLevelRampRow> ramp;
    for (int number = kFirstLevel; number <= kLastLevel; ++number) {
        // The row must be made before the next turn, because the same level object is read into
        // again.
        if (CheckLevel(dataRoot, number, level, report)) {
            ramp.push_back(MakeLevelRampRow(number, level, strengths));
            continue;
        }
        // CheckLevel also fails for a file that does not open, and has then reported it. Asking
        // the list again keeps such a level from being called missing too.
        if (GetLevelFileList().Find(GetFileNamePart(GetLevelFileName(uint32_t(number)).GetCString()), -1) < 0)
            report.List("missing: " + Quoted(GetFileNamePart(GetLevelFileName(uint32_t(number)).GetCString()))
                + " in Levels, required by the level list (the level select counts the levels by position)");
    }
    // Levels that failed left no row, so the ramp rules must cope with gaps in the numbers.
    ListRampProblems(ramp, [&report](const std::string& line) { report.List(line); });
    if (listing)
        PrintRampTable(ramp, *listing);
}

void CheckCreditsTexts(const fs::path& dataRoot, CCheckReport& report)
{
    const auto list = [&report](const std::string& line) { report.List(line); };
    // A missing text is a row of the requirements table.
    CVirtualArray& texts = GetCreditsTextList();
    // Each text is checked only when the list holds it.
    if (texts.Find("Credits/Credits.txt", -1) >= 0)
        ListCreditsRunProblems("Credits/Credits.txt", list);
    if (texts.Find("Credits.txt", -1) >= 0)
        ListEndCreditsProblems("Credits.txt", list);
    ListShippedGameFiles(dataRoot, list);
}
