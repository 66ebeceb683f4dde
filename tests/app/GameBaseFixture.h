// The fixture of the game base's tests: recording services installed, the
// options section in a temporary settings file, the pass counter and the
// rate meters reset; everything put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameBase.h"
#include "app/RateMeter.h"
#include "foundation/system/IniSettings.h"
#include "platform/TempFolder.h"

#include "app/GameBaseTestSupport.h"

namespace gamebase_test {

class GameBaseFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedSettings = GetOptionsIniSection().m_Path;
        m_Services.settingsFile = m_Folder.File("Game.CFG");
        GetOptionsIniSection().SetFileName(m_Services.settingsFile.c_str());
        GetFixedStepPassCounter() = 0;
        ResetRateMeters();
    }
    void TearDown() override
    {
        m_pGame.reset();
        GetOptionsIniSection().SetFileName(m_SavedSettings.c_str());
        ResetRateMeters();
    }

    RecordingGame& MakeGame(CSplashPlayer* splash = nullptr, const char* track = nullptr)
    {
        m_pGame = std::make_unique<RecordingGame>(splash, track);
        return *m_pGame;
    }

    TempFolder m_Folder;
    RecordingServices m_Services;
    ScopedServices m_Installed { &m_Services };
    std::unique_ptr<RecordingGame> m_pGame;
    std::string m_SavedSettings;
};

} // namespace gamebase_test
