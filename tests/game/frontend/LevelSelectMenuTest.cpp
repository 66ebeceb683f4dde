// The level-select screen over the built data's path and icons: the kind
// icons of the unlocked levels and the ring of the chosen one, clicks that
// choose a start level, labels fading in and out and opening to the left
// for levels 40 to 61, Start and Cancel, level files missing from the list,
// the path alone while the editor is open, and the golden of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/RecordingFrame.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/frontend/FrontEndScene.h"
#include "game/frontend/LevelSelectMenu.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/controls/Button.h"

namespace game_test {
namespace {

// Level n's kind: every third level from 2 kills them all, every third from
// 3 runs out of time, the rest are EZT levels.
enum class Kind { Ezt, KillThemAll, TimeOut };

Kind KindOf(uint32_t level)
{
    return level % 3 == 2 ? Kind::KillThemAll : level % 3 == 0 ? Kind::TimeOut : Kind::Ezt;
}

std::string LevelFile(uint32_t level, const std::string& name = "")
{
    std::string text = "LEVEL NAME = " + (name.empty() ? "Name " + std::to_string(level) : name) + "\n";
    if (KindOf(level) == Kind::KillThemAll)
        text += "LEVEL KILL THEM ALL = 1\n";
    if (KindOf(level) == Kind::TimeOut)
        text += "LEVEL TIME OUT TIME = 5400\n";
    return text + "NUM EZT = 4\n";
}

// The recording frame that also notes fills (the labels' boxes).
class FillRecordingFrame : public RecordingFrame {
public:
    struct FillCall {
        CRect rect;
        CColor color;
    };
    void FillRect(const CRect& rect, const CColor& color) override
    {
        m_Fills.push_back({ rect, color });
        RecordingFrame::FillRect(rect, color);
    }
    std::vector<FillCall> m_Fills;
};

// A screen point, comparable.
struct Spot {
    int32_t x;
    int32_t y;
    bool operator==(const Spot&) const = default;
};

void PrintTo(const Spot& spot, std::ostream* out)
{
    *out << "(" << spot.x << ", " << spot.y << ")";
}

CFrame* FrameZero(const char* sequence)
{
    return GetSequenceByName(GetSequenceList(), sequence)->GetFrame(0);
}

class LevelSelect : public FrontEndScene {
protected:
    // Levels 1 to 30, without the files of levels 10 to 20.
    void SetUp() override
    {
        FrontEndScene::SetUp();
        std::map<uint32_t, std::string> files;
        for (uint32_t level = 1; level <= 30; ++level)
            if (level < 10 || level > 20)
                files[level] = LevelFile(level);
        ReadLevels(files);
    }

    CLevelSelectMenu* OpenSelect() { return Open(new CLevelSelectMenu(Screen())); }

    // Where the position's dot is drawn on the screen.
    static Spot SpotOf(const CLevelSelectMenu* menu, uint32_t position)
    {
        const LevelButtonRecord& button = menu->GetButton(position);
        return { int32_t(button.m_X), int32_t(button.m_Y) };
    }
    void HoverOver(const CLevelSelectMenu* menu, uint32_t position)
    {
        const Spot spot = SpotOf(menu, position);
        MoveTo(spot.x, spot.y);
        RunFrame();
    }
    void ClickPosition(const CLevelSelectMenu* menu, uint32_t position)
    {
        HoverOver(menu, position);
        const Spot spot = SpotOf(menu, position);
        Click(spot.x, spot.y);
    }
    // One draw of the menu into the recording frame.
    static void DrawInto(CLevelSelectMenu* menu, FillRecordingFrame& frame)
    {
        COffsetClippedProxyFrame proxy(&frame);
        menu->SetDrawOffsetAndClip(&proxy);
        menu->Draw(&proxy);
    }
    // Where the frame was drawn: the points its hot spot went to.
    static std::vector<Spot> BlitsOf(const FillRecordingFrame& frame, CFrame* source)
    {
        std::vector<Spot> at;
        for (const RecordingFrame::BlitCall& blit : frame.m_Blits)
            if (blit.source == source)
                at.push_back(
                    { blit.destRect.left - source->GetOffsetX(), blit.destRect.top - source->GetOffsetY() });
        return at;
    }
    // The labels' boxes: black fills that are neither clear nor opaque.
    static std::vector<FillRecordingFrame::FillCall> LabelFills(const FillRecordingFrame& frame)
    {
        std::vector<FillRecordingFrame::FillCall> fills;
        for (const auto& fill : frame.m_Fills)
            if (fill.color.GetRed() == 0 && fill.color.GetGreen() == 0 && fill.color.GetBlue() == 0
                && fill.color.GetAlpha() > 0 && fill.color.GetAlpha() < 255)
                fills.push_back(fill);
        return fills;
    }
};

TEST_F(LevelSelect, TheUnlockedLevelsShowTheirKindsAndTheChosenOneItsRing)
{
    AddPlayer("Ann", kDifficultyHard, 3, 2);
    CLevelSelectMenu* menu = OpenSelect();
    FillRecordingFrame frame;
    DrawInto(menu, frame);
    EXPECT_EQ(BlitsOf(frame, FrameZero("LevelDot")).size(), 101u);
    EXPECT_EQ(BlitsOf(frame, FrameZero("LevelTypeEZT")), std::vector<Spot> { SpotOf(menu, 0) });
    EXPECT_EQ(BlitsOf(frame, FrameZero("LevelTypeKillThemAll")), std::vector<Spot> { SpotOf(menu, 1) });
    EXPECT_EQ(BlitsOf(frame, FrameZero("LevelTypePowerUp")), std::vector<Spot> { SpotOf(menu, 2) });
    EXPECT_EQ(BlitsOf(frame, FrameZero("NextLevel")), std::vector<Spot> { SpotOf(menu, 1) });

    // The positions lie at equal distances along the path, the first at
    // its start and the last at its end.
    float shortest = 1e9f, longest = 0.0f;
    for (uint32_t i = 1; i < CLevelSelectMenu::kPositionCount; ++i) {
        const LevelButtonRecord& a = menu->GetButton(i - 1);
        const LevelButtonRecord& b = menu->GetButton(i);
        const float step = std::hypot(b.m_X - a.m_X, b.m_Y - a.m_Y);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_GE(shortest, 15.0f) << "a chord is never much shorter than its arc";
    EXPECT_LE(longest, shortest * 1.4f);
    // Each is, to the bit, the place the path itself gives for its distance.
    const Marolvent::CShape2D& path =
        GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions")->m_ProgressPath;
    const float spacing = path.GetLength() / float(CLevelSelectMenu::kPositionCount - 1);
    for (uint32_t i = 0; i < CLevelSelectMenu::kPositionCount; ++i) {
        const CFPoint expected = path.GetPointAtDistance(spacing * float(i));
        EXPECT_EQ(menu->GetButton(i).m_X, expected.x) << i;
        EXPECT_EQ(menu->GetButton(i).m_Y, expected.y) << i;
    }

    // The start level is never drawn past the unlocked levels.
    Stats().GetCurrentPlayer()->SetStartLevel(9);
    FillRecordingFrame again;
    DrawInto(menu, again);
    EXPECT_EQ(BlitsOf(again, FrameZero("NextLevel")), std::vector<Spot> { SpotOf(menu, 2) });
}

TEST_F(LevelSelect, AClickOnAnUnlockedLevelChoosesItAndOneOnALockedLevelChangesNothing)
{
    CPlayerStats* player = AddPlayer("Ann", kDifficultyNormal, 3, 1);
    CLevelSelectMenu* menu = OpenSelect();
    ClickPosition(menu, 2);
    EXPECT_EQ(menu->GetHovered(), 2);
    EXPECT_EQ(player->GetStartLevel(), 3u);
    ClickPosition(menu, 3);
    EXPECT_EQ(menu->GetHovered(), 3);
    EXPECT_EQ(player->GetStartLevel(), 3u) << "level 4 is locked";
    ClickPosition(menu, 60);
    EXPECT_EQ(player->GetStartLevel(), 3u);
    ClickPosition(menu, 0);
    EXPECT_EQ(player->GetStartLevel(), 1u);
    // Away from every position nothing is hovered, and a click chooses nothing.
    MoveTo(5, 595);
    RunFrame();
    EXPECT_EQ(menu->GetHovered(), -1);
    Click(5, 595);
    EXPECT_EQ(player->GetStartLevel(), 1u);
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetMaxStartLevel(), 3u);
}

TEST_F(LevelSelect, ALabelFadesInOverThirtyFourFramesAndOutAfterThePointerLeaves)
{
    AddPlayer("Ann", kDifficultyNormal, 30, 1);
    CLevelSelectMenu* menu = OpenSelect();
    const Spot spot = SpotOf(menu, 4);
    MoveTo(spot.x, spot.y);
    RunFrames(33);
    EXPECT_LT(menu->GetButton(4).m_Glow, 1.0f);
    EXPECT_NEAR(menu->GetButton(4).m_Glow, 0.99f, 1e-4f);
    RunFrame();
    EXPECT_EQ(menu->GetButton(4).m_Glow, 1.0f);
    RunFrames(5);
    EXPECT_EQ(menu->GetButton(4).m_Glow, 1.0f);

    // On to the next position: the first label fades while the second grows.
    HoverOver(menu, 5);
    RunFrames(9);
    EXPECT_NEAR(menu->GetButton(4).m_Glow, 0.70f, 1e-4f);
    EXPECT_NEAR(menu->GetButton(5).m_Glow, 0.30f, 1e-4f);
    FillRecordingFrame frame;
    DrawInto(menu, frame);
    EXPECT_EQ(LabelFills(frame).size(), 6u) << "both labels, each a box and two cut rows";
    RunFrames(40);
    EXPECT_EQ(menu->GetButton(4).m_Glow, 0.0f);
    EXPECT_EQ(menu->GetButton(5).m_Glow, 1.0f);
    EXPECT_EQ(menu->GetHovered(), 5);
}

TEST_F(LevelSelect, LabelsOfLevelsFortyToSixtyOneOpenToTheLeft)
{
    AddPlayer("Ann", kDifficultyNormal, 101, 1);
    const struct {
        uint32_t position;
        bool left;
    } cases[] = { { 38, false }, { 39, true }, { 50, true }, { 60, true }, { 61, false }, { 0, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CLevelSelectMenu* menu = OpenSelect();
        HoverOver(menu, c.position);
        FillRecordingFrame frame;
        DrawInto(menu, frame);
        const auto fills = LabelFills(frame);
        ASSERT_EQ(fills.size(), 3u) << "the box and its two cut rows";
        const CRect box = fills[0].rect;
        const int32_t x = SpotOf(menu, c.position).x;
        const int32_t y = SpotOf(menu, c.position).y;
        if (c.left)
            EXPECT_EQ(box.right, x - CLevelSelectMenu::kLabelGap + 3);
        else
            EXPECT_EQ(box.left, x + CLevelSelectMenu::kLabelGap - 3);
        EXPECT_EQ(box.top, y - 2);
        // The cut rows are a pixel narrower at each end.
        EXPECT_EQ(fills[1].rect.left, box.left + 1);
        EXPECT_EQ(fills[1].rect.right, box.right - 1);
        EXPECT_EQ(fills[1].rect.bottom, box.top);
        EXPECT_EQ(fills[2].rect.top, box.bottom);
        // Two draws of 0.03 each.
        EXPECT_EQ(fills[0].color.GetAlpha(), uint32_t((0.03f + 0.03f) * 255.0f));
        menu->ProcessClose();
    }
}

TEST_F(LevelSelect, StartBeginsTheStartLevelAtTheProfilesDifficultyAndDiscardsTheMenus)
{
    const struct {
        uint32_t startLevel;
        uint32_t begun;
    } cases[] = { { 3, 3 }, { 0, 1 }, { 15, 15 } };
    CPlayerStats* player = AddPlayer("Ann", kDifficultyInsane, 20, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startLevel);
        player->SetStartLevel(c.startLevel);
        Game().SetLevelNumber(99);
        auto* mainMenu = Open(new CMenuWindow(Screen(), "Main Menu"));
        auto* menu = new CLevelSelectMenu(Screen());
        mainMenu->OpenSubMenu(menu, true);
        RunFrame();
        EXPECT_EQ(menu->GetScreenRect().left, 0);
        EXPECT_EQ(menu->GetScreenRect().top, 0);
        EXPECT_EQ(menu->GetWidth(), 800);
        EXPECT_EQ(menu->GetHeight(), 600);
        ClickOn(menu->GetStartButton());
        EXPECT_EQ(Game().GetLevelNumber(), c.begun);
        EXPECT_EQ(Game().GetDifficulty(), kDifficultyInsane);
        EXPECT_EQ(Front<CMenuWindow>(), nullptr) << "the main menu went with the screen";
    }
}

TEST_F(LevelSelect, CancelAndEscapeBringTheMainMenuBackAndStartNothing)
{
    AddPlayer("Ann", kDifficultyHard, 5, 2);
    for (bool escape : { false, true }) {
        auto* mainMenu = Open(new CMenuWindow(Screen(), "Main Menu"));
        auto* menu = new CLevelSelectMenu(Screen());
        mainMenu->OpenSubMenu(menu, true);
        RunFrame();
        EXPECT_FALSE(mainMenu->IsVisible());
        if (escape)
            PressKey(SDL_SCANCODE_ESCAPE);
        else
            ClickOn(menu->GetCancelButton());
        RunFrame();
        EXPECT_EQ(Front<CMenuWindow>(), mainMenu);
        EXPECT_TRUE(mainMenu->IsVisible());
        EXPECT_EQ(Game().GetLevelNumber(), 1u) << "no game started";
        mainMenu->ProcessClose();
    }
}

TEST_F(LevelSelect, LevelsWhoseFilesAreMissingShowTheirNumberAndTheEztIcon)
{
    AddPlayer("Ann", kDifficultyNormal, 25, 13);
    CLevelSelectMenu* menu = OpenSelect();
    EXPECT_EQ(menu->GetLabel(8), "9. Name 9");
    EXPECT_EQ(menu->GetLabel(9), "10");
    EXPECT_EQ(menu->GetLabel(19), "20");
    EXPECT_EQ(menu->GetLabel(20), "21. Name 21");
    EXPECT_EQ(menu->GetLabel(100), "101");

    FillRecordingFrame frame;
    DrawInto(menu, frame);
    std::vector<Spot> ezt;
    for (uint32_t i = 0; i < 25; ++i)
        if ((i >= 9 && i < 20) || KindOf(i + 1) == Kind::Ezt)
            ezt.push_back(SpotOf(menu, i));
    EXPECT_EQ(BlitsOf(frame, FrameZero("LevelTypeEZT")), ezt);
    EXPECT_EQ(BlitsOf(frame, FrameZero("NextLevel")), std::vector<Spot> { SpotOf(menu, 12) });

    // A missing level's label shows, and it starts as any other.
    HoverOver(menu, 12);
    FillRecordingFrame labelled;
    DrawInto(menu, labelled);
    EXPECT_EQ(LabelFills(labelled).size(), 3u);
    ClickOn(menu->GetStartButton());
    EXPECT_EQ(Game().GetLevelNumber(), 13u);
}

// The numbers are shared by every opening: a name added to one label never
// shows in a later opening where that level is not listed.
TEST_F(LevelSelect, EachOpeningLabelsItsPositionsWithTheLevelsListedWhenItOpens)
{
    AddPlayer("Ann", kDifficultyNormal, 25, 13);
    CLevelSelectMenu* first = OpenSelect();
    EXPECT_EQ(first->GetLabel(8), "9. Name 9");
    EXPECT_EQ(first->GetLabel(9), "10");
    first->ProcessClose();

    // Now only levels 10 to 20 are listed.
    std::map<uint32_t, std::string> files;
    for (uint32_t level = 10; level <= 20; ++level)
        files[level] = LevelFile(level);
    ReadLevels(files);
    CLevelSelectMenu* second = OpenSelect();
    EXPECT_EQ(second->GetLabel(0), "1");
    EXPECT_EQ(second->GetLabel(8), "9");
    EXPECT_EQ(second->GetLabel(9), "10. Name 10");
    EXPECT_EQ(second->GetLabel(20), "21");
    EXPECT_EQ(second->GetLabel(100), "101");
    second->ProcessClose();
}

TEST_F(LevelSelect, WhileTheEditorIsOpenOnlyThePathIsDrawn)
{
    AddPlayer("Ann", kDifficultyNormal, 25, 1);
    CLevelSelectMenu* menu = OpenSelect();
    SetEditorOpen(true);
    FillRecordingFrame frame;
    DrawInto(menu, frame);
    SetEditorOpen(false);
    ASSERT_EQ(frame.m_Blits.size(), 1u) << "the background alone, without the buttons";
    EXPECT_EQ(frame.m_Fills.size(), 0u);
    EXPECT_EQ(menu->GetHovered(), -1);
    // The outline passes through the positions: the middle one is drawn.
    const Spot middle = SpotOf(menu, 50);
    CColor drawn, background;
    frame.GetPixelColor(middle.x, middle.y, drawn);
    frame.GetPixelColor(0, 0, background);
    EXPECT_TRUE(drawn.GetRed() != background.GetRed() || drawn.GetGreen() != background.GetGreen()
        || drawn.GetBlue() != background.GetBlue());
}

TEST_F(LevelSelect, ScreenGolden)
{
    // Levels 1 to 50 unlocked (the files of 10 to 20 missing), level 7
    // chosen; the label of level 6 fading out, the two-line label of level
    // 45 (opening to the left) fading in.
    std::map<uint32_t, std::string> files;
    for (uint32_t level = 1; level <= 60; ++level)
        if (level < 10 || level > 20)
            files[level] = LevelFile(level, level == 45 ? "The Long Way Round the Belt" : "");
    ReadLevels(files);
    AddPlayer("Ann", kDifficultyHard, 50, 7);
    CLevelSelectMenu* menu = OpenSelect();
    HoverOver(menu, 5);
    RunFrames(40);
    HoverOver(menu, 44);
    RunFrames(20);
    MoveTo(SpotOf(menu, 44).x + 1, SpotOf(menu, 44).y + 1);
    RunFrame();
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "game/level_select"));
}

} // namespace
} // namespace game_test
