// The level-select scene of the frame benchmark, 800 x 600: the screen of a
// player who has unlocked 60 of the 101 levels, whose files name every
// level (names that wrap to two lines), the pointer resting on level 20
// long enough that its label is fully shown. Each frame draws the
// background, the heading, 101 dots, 60 kind icons, the start ring, the
// label in its box and the two buttons. The game object is the skeleton
// over quiet engine services, with statistics of the scene's own; the
// fonts are DejaVu Sans from a private data folder, which also holds the
// level files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../FontBenchData.h"

#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/stats/Stats.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "platform/TempFolder.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/input/MouseState.h"

namespace ui_bench {

class LevelSelectScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    static constexpr uint32_t kUnlocked = 60;
    static constexpr uint32_t kHovered = 19;
    static constexpr int kSettleFrames = 40;

    LevelSelectScene()
        : m_SavedSettings(GetOptionsIniSection().m_Path)
        , m_Settings("/tmp/drova-bench-level-select-" + std::to_string(getpid()) + ".CFG")
    {
        m_bReady = fontbench::EnterFontDataFolder();
        // The start-up writes settings back: keep them away from real ones.
        GetOptionsIniSection().SetFileName(m_Settings.c_str());
        SetGameBaseServices(&m_Services);
        SetFrameBitDepth(32);
        m_pGame = std::make_unique<CDrovaGame>(nullptr);
        m_pGame->SetStats(&m_Stats);
        auto* player = new CPlayerStats();
        player->ResetToDefaults();
        player->SetName("Benchmark Pilot");
        player->SetMaxStartLevel(kUnlocked);
        player->SetStartLevel(kUnlocked / 2);
        m_Stats.AddPlayer(player);
        WriteLevels();
        m_pGame->ReadLevelList();
        FillLibraries();
    }
    ~LevelSelectScene()
    {
        GetGeneralObjectList().RemoveAll();
        GetSequenceList().RemoveAll();
        GetFontList().RemoveAll();
        m_pGame.reset();
        SetGameBaseServices(nullptr);
        GetOptionsIniSection().SetFileName(m_SavedSettings.c_str());
        std::remove(m_Settings.c_str());
    }

    void Build(CJWindow* root)
    {
        if (!m_bReady)
            return;
        // The frame benchmark empties the frame library before each scene.
        AddBackground();
        auto* menu = new CLevelSelectMenu(root);
        root->AddChild(menu, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        root->ActivateChild(menu);
        const LevelButtonRecord& hovered = menu->GetButton(kHovered);
        GetMouseState()->OnMouseMove(int32_t(hovered.m_X), int32_t(hovered.m_Y));
        // The label grows to full strength, as it stands while the pointer rests.
        CFrame settle;
        settle.Create(kWidth, kHeight, 32);
        for (int i = 0; i < kSettleFrames; ++i) {
            COffsetClippedProxyFrame proxy(&settle);
            root->SetDrawOffsetAndClip(&proxy);
            root->Draw(&proxy);
        }
    }

private:
    void WriteLevels()
    {
        std::filesystem::create_directories("Levels");
        for (uint32_t level = 1; level <= CLevelSelectMenu::kPositionCount; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "Levels/Level %02u.ini", level);
            std::string text = "LEVEL NAME = The Belt of Outer Colony " + std::to_string(level) + "\n";
            if (level % 3 == 2)
                text += "LEVEL KILL THEM ALL = 1\n";
            if (level % 3 == 0)
                text += "LEVEL TIME OUT TIME = 5400\n";
            TempFolder::Write(name, text);
        }
    }

    static CStandAloneFrame* Disc(int32_t size, const CColor& color)
    {
        auto* frame = new CStandAloneFrame();
        frame->Create(uint32_t(size), uint32_t(size), 32);
        const float r = float(size) / 2.0f;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const float dx = float(x) + 0.5f - r;
                const float dy = float(y) + 0.5f - r;
                frame->SetPixel(x, y, dx * dx + dy * dy < r * r ? color : CColor(0, 0, 0, 0));
            }
        frame->SetOffset(int16_t(-size / 2), int16_t(-size / 2));
        return frame;
    }

    static void AddSequence(const char* name, CStandAloneFrame* frame)
    {
        auto* sequence = new CSequence();
        sequence->AddFrame(frame);
        GetSequenceList().AddEntry(sequence, name);
    }

    static void AddBackground()
    {
        auto* background = new CStandAloneFrame();
        background->Create(kWidth, kHeight, 32);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                background->SetPixel(x, y, CColor(10, uint32_t(20 + y / 12), uint32_t(60 + x / 20), 255));
        GetFrameList().AddEntry(background, "LevelSelectBackground");
    }

    void FillLibraries()
    {
        GetSequenceList().RemoveAll();
        AddSequence("LevelDot", Disc(10, CColor(200, 200, 220, 255)));
        AddSequence("LevelTypeEZT", Disc(20, CColor(60, 220, 120, 255)));
        AddSequence("LevelTypePowerUp", Disc(20, CColor(240, 200, 60, 255)));
        AddSequence("LevelTypeKillThemAll", Disc(20, CColor(230, 70, 60, 255)));
        AddSequence("NextLevel", Disc(28, CColor(255, 255, 255, 160)));

        GetFontList().RemoveAll();
        const struct {
            const char* m_Name;
            float m_Points;
        } fonts[] = { { "Win", 11.0f }, { "OCR", 14.0f } };
        for (const auto& font : fonts) {
            auto* made = new CFont();
            made->ResetToDefaults();
            made->SetPointSize(font.m_Points);
            GetFontList().AddEntry(made, font.m_Name);
        }

        // A serpentine of five rows across the screen above the buttons:
        // 101 positions about 37 pixels apart.
        constexpr int kRows = 5;
        auto* style = new CLevelSelectStyleSheet();
        Marolvent::CShape2D& path = style->m_ProgressPath;
        path = Marolvent::CShape2D();
        path.MoveTo(60.0f, 80.0f);
        for (int row = 0; row < kRows; ++row) {
            const float y = 80.0f + float(row) * 70.0f;
            const bool rightward = row % 2 == 0;
            path.LineTo(rightward ? 740.0f : 60.0f, y);
            if (row + 1 < kRows)
                path.LineTo(rightward ? 740.0f : 60.0f, y + 70.0f);
        }
        GetGeneralObjectList().RemoveAll();
        GetGeneralObjectList().AddEntry(style, "LevelSelectButtonPositions");
    }

    bool m_bReady = false;
    std::string m_SavedSettings;
    std::string m_Settings;
    game_test::QuietServices m_Services;
    CStats m_Stats;
    std::unique_ptr<CDrovaGame> m_pGame;
};

} // namespace ui_bench
