// Clicks whose press and release come between two polls (a quick click, a
// touchpad tap), fed through the scripted input source and the game's pump:
// a toolkit button, a window that logs what reached it, and the ship's fire
// and mine controls see them as they see clicks spread over several frames.
#include <memory>
#include <string>
#include <vector>

#include "app/input/MessagePump.h"
#include "foundation/system/IniSettings.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/input/InputMessage.h"
#include "platform/input/ScriptedInputSource.h"
#include "ui/controls/Button.h"
#include "ui/input/MouseState.h"
#include "ui/scene/ControlProbe.h"
#include "ui/scene/CountingCommand.h"
#include "ui/support/UiScene.h"

namespace {

using platform::InputKind;
using Log = std::vector<std::string>;

// Passes of the main loop, "|" between them; in each, D is a press, U a
// release and C the second press of a double click, in the order they come.
struct ClickCase {
    const char* m_Passes;
    // What a window under the pointer is told, and the ship control's
    // presses, one letter a poll ('P' pressed, '-' not).
    Log m_Events;
    const char* m_ControlPresses;
};

const ClickCase kClicks[] = {
    { "DU", { "down", "up" }, "P--" },
    { "D|U", { "down", "up" }, "P--" },
    { "DUCU", { "down", "up", "double", "up" }, "P--" },
    { "D|U|C|U", { "down", "up", "double", "up" }, "P-P--" },
};

std::vector<std::string> Passes(const std::string& passes)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t bar = passes.find('|'); bar != std::string::npos; bar = passes.find('|', from)) {
        out.push_back(passes.substr(from, bar - from));
        from = bar + 1;
    }
    out.push_back(passes.substr(from));
    return out;
}

class ClicksBetweenPolls : public ui_test::UiSceneTest {
protected:
    ClicksBetweenPolls()
    {
        // The game's pointer space.
        m_SceneOptions.m_Width = 800;
        m_SceneOptions.m_Height = 600;
    }
    void SetUp() override
    {
        UiSceneTest::SetUp();
        GetMessagePump().SetSource(&m_Script);
        m_SavedOptions = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName(m_Folder.File("Drova.CFG").c_str());
        platform::ClearProfileCache();
    }
    void TearDown() override
    {
        GetOptionsIniSection() = m_SavedOptions;
        platform::ClearProfileCache();
        UiSceneTest::TearDown();
    }

    // Queues one pass's messages for the button at (x, y).
    void QueuePass(const std::string& pass, uint32_t button, int32_t x, int32_t y)
    {
        for (const char step : pass) {
            const InputKind kind = step == 'U' ? InputKind::ButtonUp
                : step == 'C'                  ? InputKind::DoubleClick
                                               : InputKind::ButtonDown;
            m_Script.QueueButton(kind, button, x, y);
        }
    }

    platform::ScriptedInputSource m_Script;
    // Outlives the windows, which log their deletion.
    Log m_Log;
    TempFolder m_Folder;
    CIniSection m_SavedOptions;
};

TEST_F(ClicksBetweenPolls, ToolkitWindowsSeeEveryClickAsPressedInItsPass)
{
    int runs = 0;
    int deletions = 0;
    auto* button = new CJButton(Screen(), "Go", nullptr);
    Place(button, { 100, 100, 160, 120 });
    button->SetCommand(new ui_test::CountingCommand(&runs, &deletions));
    Place(new windows_test::ControlProbe(&m_Log, "probe"), { 300, 100, 360, 120 });
    RunFrame();
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.m_Passes);
        const std::vector<std::string> passes = Passes(c.m_Passes);

        // The button shows pressed in the pass its press came in, and
        // clicks once (its double click is no second click).
        runs = 0;
        QueuePass(passes.front(), platform::kMouseLeft, 110, 110);
        RunFrame();
        if (passes.front() == "DU") {
            EXPECT_TRUE(button->IsPressed());
        }
        for (size_t i = 1; i < passes.size(); ++i) {
            QueuePass(passes[i], platform::kMouseLeft, 110, 110);
            RunFrame();
        }
        RunFrames(2);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));

        // A window's handlers hear the clicks as slow clicks are heard.
        m_Log.clear();
        for (const std::string& pass : passes) {
            QueuePass(pass, platform::kMouseLeft, 310, 110);
            RunFrame();
        }
        RunFrames(2);
        Log buttonEvents;
        for (const std::string& line : m_Log) {
            for (const char* event : { "down", "up", "double" }) {
                if (line == std::string("probe ") + event)
                    buttonEvents.push_back(event);
            }
        }
        EXPECT_EQ(buttonEvents, c.m_Events);
    }
}

TEST_F(ClicksBetweenPolls, FireAndMineArePressedInThePassAndReleasedInTheNext)
{
    // During play no window takes the buttons before the ship's poll.
    SetInputOn(false);
    std::unique_ptr<CPlayerControls> controls = MakeShipControls();
    const struct {
        uint32_t m_Button;
        uint32_t m_Control;
    } kControls[] = {
        { platform::kMouseLeft, uint32_t(ShipControl::Fire) },
        { platform::kMouseRight, uint32_t(ShipControl::DropMine) },
    };
    for (const auto& control : kControls) {
        for (const ClickCase& c : kClicks) {
            SCOPED_TRACE(std::string(c.m_Passes) + (control.m_Button == platform::kMouseLeft ? " fire" : " mine"));
            // Far past the controls' tap and repeat intervals of the last case.
            AdvanceClock(1000);
            const std::vector<std::string> passes = Passes(c.m_Passes);
            std::string presses;
            for (size_t i = 0; i < std::string(c.m_ControlPresses).size(); ++i) {
                if (i < passes.size())
                    QueuePass(passes[i], control.m_Button, 400, 300);
                RunFrame();
                controls->Poll(false, false);
                presses += controls->IsPressed(control.m_Control) ? 'P' : '-';
            }
            EXPECT_EQ(presses, c.m_ControlPresses);
            EXPECT_FALSE(controls->IsDown(control.m_Control));
        }
    }
}

} // namespace
