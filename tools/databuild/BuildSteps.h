// The data folder is made by build steps that register themselves from
// static initialisers, one file per step or family of steps:
//
//   namespace {
//   void WriteSounds(CDataWriter& writer) { ... }
//   const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 40, "sounds", &WriteSounds);
//   }
//
// Steps run by phase, then order, then name, so the folder comes out the
// same on every run. Before the Fonts phase and again before the Objects
// phase the engine's libraries are opened over the folder as the framework
// opens them, so a list property written by a later step saves the name of
// an item an earlier phase wrote.
//
// tools/databuild/ is an include folder of databuild_objects and of its
// users: include "BuildSteps.h", "DataWriter.h", "check/DataCheck.h".
#pragma once

#include <string>
#include <vector>

class CDataWriter;

enum class EBuildPhase {
    // Raw files: copies, frames with their ".txt", sequence folders with
    // their "Properties.txt", sounds, placeholders.
    Files = 0,
    // The ".FONT.TXT" objects, which name items of the TrueType file list.
    Fonts = 1,
    // Object files whose properties name items of the libraries: skin
    // themes, overlay option files.
    Objects = 2,
};

using BuildStepFunction = void (*)(CDataWriter& writer);

struct SBuildStep {
    EBuildPhase m_Phase;
    int m_Order;
    const char* m_pName;
    BuildStepFunction m_pRun;
};

// Always true, so it can initialise a static. Two steps of one name end the
// build when it runs.
bool RegisterBuildStep(EBuildPhase phase, int order, const char* name, BuildStepFunction run);

// The registered steps in running order.
std::vector<SBuildStep> GetBuildSteps();

// Builds the data folder at root (created when missing; it should be empty):
// every step in order with the libraries opened before the Fonts and the
// Objects phase; leaves no cache behind. The written files, relative to
// root, go to writtenFiles when given. Failures end the process (FailBuild).
void RunBuildSteps(const std::string& root, std::vector<std::string>* writtenFiles = nullptr);
