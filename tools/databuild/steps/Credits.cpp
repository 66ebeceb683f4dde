// The credits texts: data/credits.txt becomes "Credits/Credits.txt", the
// credits run's groups, and data/credits-end.txt becomes "Credits.txt" at
// the data folder's root, the end-game credits. Both are copied as written
// and read back as the game reads them (check/CreditsRules.h); a text that
// breaks a rule stops the build. Runs among the object steps, once the
// frames the end-game credits show are there.
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "check/CreditsRules.h"

namespace {

constexpr const char* kCreditsRun = "Credits/Credits.txt";
constexpr const char* kEndCredits = "Credits.txt";

void WriteCredits(CDataWriter& writer)
{
    const std::string tables = GetDataTablesFolder();
    writer.CopyFile(tables + "/credits.txt", kCreditsRun);
    writer.CopyFile(tables + "/credits-end.txt", kEndCredits);

    std::string problems;
    const auto list = [&problems](const std::string& line) { problems += "\n  " + line; };
    ListCreditsRunProblems(kCreditsRun, list);
    ListEndCreditsProblems(kEndCredits, list);
    if (!problems.empty())
        FailBuild("the credits texts break the game's rules:%s", problems.c_str());
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Objects, 210, "credits", &WriteCredits);

} // namespace
