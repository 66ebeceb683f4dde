// The world of the heads-up display's, the tally's, the overlays' and the
// credits run's tests: the level flow's world (its gates, world art and
// level files) drawing into a recording 800 x 600 target, the game's
// fonts at the data set's sizes over the test face, and the pictures of the
// display made to measure with the data set's sizes and hot spots, each in
// a colour of its own, in the frame library under their names: the weapon
// panel and its icons, the counters, "Game Over", the tally's panel, the
// countdown's digits, the gauge's two pictures and the radar's three.
//
// Texts are checked by the glyphs they leave: DrewText finds the blits a
// font makes for a text at a point among the target's blits.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/RecordingFrame.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/HudPictures.h"
#include "game/sprites/RadarFrame.h"
#include "game/levels/LevelScene.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/pictures/PictureLibraries.h"
#include "ui/fonts/Font.h"

namespace game_test {

class HudScene : public LevelScene {
protected:
    // The data set's point sizes.
    static constexpr float kOcrPoints = 14.0f;
    static constexpr float kSmallPoints = 9.0f;
    static constexpr float kWinPoints = 11.0f;

    void SetUp() override
    {
        LevelScene::SetUp();
        std::filesystem::create_directories("Data/Resources");
        std::filesystem::copy_file(DROVA_TEST_FONT_DATA_DIR "/Resources/!default.ttf", "Data/Resources/!default.ttf",
            std::filesystem::copy_options::overwrite_existing);
        const struct {
            GameFont id;
            CFont* font;
            float points;
        } fonts[] = { { GameFont::Ocr, &m_Ocr, kOcrPoints }, { GameFont::Small, &m_Small, kSmallPoints },
            { GameFont::Win, &m_Win, kWinPoints } };
        for (const auto& f : fonts) {
            f.font->SetPointSize(f.points);
            f.font->SetBlitType(&CBlitTrans::GetInstance());
            Game().SetGameFont(f.id, f.font);
        }
        pictures_test::ResetPictureLibraries();
        MakePictures();
        Game().GetShieldGauge().Init("Shield Bar Frame", "Shield Bar Light", 4, 6, 3);
        Game().GetShieldGauge().SetRange(0.0f, 500.0f, 15);
        Game().GetHudPictures().LookUp();
        Game().SetRadar(new CRadarFrame());
        UsePlayfieldTarget(&m_Screen);
    }
    void TearDown() override
    {
        Game().SetRadar(nullptr);
        for (uint32_t i = 0; i < kGameFontCount; ++i)
            Game().SetGameFont(GameFont(i), nullptr);
        LevelScene::TearDown();
        GetFrameList().RemoveAll();
        GetSequenceList().RemoveAll();
    }

    CFrame* Picture(HudFrame id) { return Game().GetHudPictures().GetFrame(id); }
    CSequence* Picture(HudSequence id) { return Game().GetHudPictures().GetSequence(id); }

    // The blits of a text drawn by font at (x, y), in order, as the font
    // makes them.
    std::vector<RecordingFrame::BlitCall> GlyphsOf(CFont& font, const char* text, int32_t x, int32_t y,
        uint32_t justification)
    {
        RecordingFrame scratch;
        font.DrawString(&scratch, x, y, CJString(text), justification);
        return scratch.m_Blits;
    }
    static constexpr size_t kNotDrawn = size_t(-1);
    // Where among the target's blits those of the text start, one after the
    // other; kNotDrawn when they are not there.
    size_t FindText(const RecordingFrame& target, CFont& font, const char* text, int32_t x, int32_t y,
        uint32_t justification)
    {
        const std::vector<RecordingFrame::BlitCall> glyphs = GlyphsOf(font, text, x, y, justification);
        const auto& drawn = target.m_Blits;
        for (size_t start = 0; !glyphs.empty() && start + glyphs.size() <= drawn.size(); ++start) {
            bool same = true;
            for (size_t i = 0; i < glyphs.size() && same; ++i) {
                const auto& a = drawn[start + i];
                const auto& b = glyphs[i];
                same = a.source == b.source && a.destRect.left == b.destRect.left && a.destRect.top == b.destRect.top;
            }
            if (same)
                return start;
        }
        return kNotDrawn;
    }
    // Whether the target holds those blits one after the other.
    testing::AssertionResult DrewText(const RecordingFrame& target, CFont& font, const char* text, int32_t x,
        int32_t y, uint32_t justification)
    {
        if (GlyphsOf(font, text, x, y, justification).empty())
            return testing::AssertionFailure() << "\"" << text << "\" has no glyphs";
        if (FindText(target, font, text, x, y, justification) != kNotDrawn)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "\"" << text << "\" is not drawn at " << x << ", " << y;
    }
    // The blits of one picture, in order.
    std::vector<RecordingFrame::BlitCall> BlitsOf(const RecordingFrame& target, const CFrameInterface* picture) const
    {
        std::vector<RecordingFrame::BlitCall> found;
        for (const auto& blit : target.m_Blits)
            if (blit.source == picture)
                found.push_back(blit);
        return found;
    }

    RecordingFrame m_Screen;
    CFont m_Ocr;
    CFont m_Small;
    CFont m_Win;

private:
    void Add(const char* name, int32_t width, int32_t height, const CColor& color, bool centred = false)
    {
        CFrame* frame = pictures_test::MakeFrame(width, height, [color](int32_t, int32_t) { return color; },
            int16_t(centred ? width / 2 : 0), int16_t(centred ? height / 2 : 0));
        GetFrameList().AddEntry(frame, name);
    }
    void MakePictures()
    {
        Add("Weapon Select", 244, 48, CColor(20, 30, 70, 255));
        Add("Weapon Select Gun Highlight", 29, 44, CColor(250, 220, 40, 120));
        Add("Weapon Select Mine Highlight", 29, 44, CColor(40, 220, 250, 120));
        const char* icons[] = { "Red Laser Select Icon", "Spread Gun Select Icon", "Quad Laser Select Icon",
            "Blue Missile Select Icon", "Red Missile Select Icon", "Drovaer Missile Select Icon", "Mine Select Icon",
            "Electro Mine Select Icon" };
        uint32_t shade = 60;
        for (const char* icon : icons) {
            Add(icon, 22, 22, CColor(shade, 255 - shade, 128, 255));
            shade += 20;
        }
        Add("Extra Life Icon", 16, 16, CColor(180, 200, 255, 255));
        Add("EZT Counter Frame", 48, 26, CColor(40, 90, 60, 255));
        Add("BadguyCounter", 16, 16, CColor(230, 40, 40, 255));
        Add("Game Over", 400, 100, CColor(200, 30, 30, 255));
        Add("Tally Win", 520, 600, CColor(10, 40, 50, 255));
        Add("BonusCountDown1", 64, 96, CColor(255, 255, 255, 255), true);
        Add("BonusCountDown2", 64, 96, CColor(255, 255, 255, 255), true);
        Add("BonusCountDown3", 64, 96, CColor(255, 255, 255, 255), true);
        Add("Shield Bar Frame", 800, 14, CColor(30, 30, 60, 255));
        Add("Shield Bar Light", 790, 8, CColor(90, 200, 255, 255));
        Add("RadarBorder", 175, 121, CColor(0, 0, 0, 0));
        Add("RadarUnder", 175, 121, CColor(0, 40, 0, 255));
        Add("RadarOverlay", 3, 3, CColor(0, 0, 0, 0), true);
        const CColor cursor(255, 255, 0, 255);
        const CColor logo(255, 128, 0, 255);
        GetSequenceList().AddEntry(pictures_test::MakeSequence({ pictures_test::SolidFrame(8, 8, cursor) }), "DirCursor");
        GetSequenceList().AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(60, 20, logo), pictures_test::SolidFrame(60, 24, logo) }),
            "Marolvent Logo");
        GetSequenceList().AddEntry(pictures_test::MakeSequence({ pictures_test::SolidFrame(90, 30, logo) }), "Drova Logo");
    }
};

} // namespace game_test
