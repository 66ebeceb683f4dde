// The game's two general objects: where and with which animation the
// loading screen runs, and the level-select screen's progress path.
#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/LevelSelectPath.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"

namespace {

void WriteGeneralObjects(CDataWriter& writer)
{
    CLoadingFeedbackDisplayOptions loading;
    loading.ResetToDefaults();
    // Set by name: index 0 is the placeholder, whose one frame never draws.
    SetObjectProperties(loading, { { "Sequence To Use", "Loading Spinner" }, { "X Positon", "400" },
                                     { "Y Positon", "300" } });
    writer.SaveObject("Resources/Objects/Loading Feedback Display Options.Object.txt", loading);

    CLevelSelectStyleSheet levelSelect;
    levelSelect.ResetToDefaults();
    levelSelect.m_ProgressPath = sprite_art::MakeLevelSelectPath();
    writer.SaveObject("Resources/Objects/LevelSelectButtonPositions.Object.txt", levelSelect);
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Objects, 100, "general objects", &WriteGeneralObjects);

} // namespace
