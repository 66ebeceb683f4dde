// The level files under "Levels/", from the level table (steps/LevelTable.h):
// plain "KEY = value" text, which the builder then reads back with the
// game's own level reader and holds to the level rules (check/LevelRules.h).
// A file that breaks one stops the build with every problem listed. Runs
// among the object steps, once the voice-overs the levels name are there.
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "LevelTable.h"
#include "check/LevelRules.h"
#include "game/levels/LevelInfo.h"

namespace {

std::string FormatLevelFile(const SLevelSpec& spec)
{
    std::string text = "// "
        + std::string(spec.m_Number < 0 ? "The reference level" : "Level " + std::to_string(spec.m_Number))
        + ": " + spec.m_Name + " (" + spec.m_Style + ")\n"
        + "// Written by the data builder from data/levels.txt: change the table, not this file.\n"
        + "[START RULES]\n";
    for (const auto& [key, value] : spec.m_StartRules)
        text += key + " = " + value + "\n";
    for (size_t wave = 0; wave < spec.m_Waves.size(); ++wave) {
        text += "\n[WAVE " + std::to_string(wave + 1) + "]\n";
        for (const auto& [key, value] : spec.m_Waves[wave])
            text += key + " = " + value + "\n";
    }
    return text;
}

void WriteLevels(CDataWriter& writer)
{
    const std::vector<SLevelSpec> specs = ReadLevelTable();
    std::vector<std::string> problems;
    const auto list = [&problems](const std::string& line) { problems.push_back(line); };
    CLevelInfo level;
    for (const SLevelSpec& spec : specs) {
        const std::string text = FormatLevelFile(spec);
        writer.WriteBytes(spec.m_FileName, text.data(), text.size());
        ListLevelTextProblems(spec.m_FileName, text, list);
        if (!level.Read(spec.m_FileName.c_str()))
            FailBuild("cannot read back %s", spec.m_FileName.c_str());
        ListLevelRuleProblems(spec.m_FileName, spec.m_Number, level, list);
    }
    if (problems.empty())
        return;
    std::string all;
    for (const std::string& problem : problems)
        all += "\n  " + problem;
    FailBuild("data/levels.txt makes levels the game cannot play as meant:%s", all.c_str());
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Objects, 200, "levels", &WriteLevels);

} // namespace
