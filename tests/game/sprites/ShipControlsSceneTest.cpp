// The ship's controls as the player drives them: real SDL key, button,
// wheel and motion events pumped through the game's input path into the
// keyboard and mouse records, polled once per frame at the scene's clock,
// with the pointer warp taken by the cursor's recording backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/SystemCursor.h"
#include "ui/input/MouseState.h"
#include "ui/support/UiScene.h"

namespace {

constexpr uint32_t kFire = uint32_t(ShipControl::Fire);
constexpr uint32_t kThrust = uint32_t(ShipControl::Thrust);
constexpr uint32_t kMine = uint32_t(ShipControl::DropMine);
constexpr uint32_t kPause = uint32_t(ShipControl::Pause);

class ShipControlsSceneTest : public ui_test::UiSceneTest {
protected:
    ShipControlsSceneTest()
    {
        // The game's pointer space.
        m_SceneOptions.m_Width = 800;
        m_SceneOptions.m_Height = 600;
    }
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_SavedOptions = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName(m_Folder.File("Drova.CFG").c_str());
        platform::ClearProfileCache();
        m_pControls = MakeShipControls();
        // During play no window takes the keys, buttons or wheel before the
        // ship's poll.
        SetInputOn(false);
        // The pointer warps are recorded, not sent to the desktop.
        platform::SetCursorBackend(nullptr);
        platform::GetRecordingCursorBackend().Clear();
    }
    void TearDown() override
    {
        m_pControls.reset();
        GetOptionsIniSection() = m_SavedOptions;
        platform::ClearProfileCache();
        UiSceneTest::TearDown();
    }

    // One game update: the frame pumps the events, then the ship polls.
    std::vector<uint32_t> FramePresses(bool updateStick = false)
    {
        RunFrame();
        m_pControls->Poll(updateStick, false);
        std::vector<uint32_t> pressed;
        for (uint32_t i = 0; i < kShipControlCount; ++i) {
            if (m_pControls->IsPressed(i))
                pressed.push_back(i);
        }
        return pressed;
    }
    using Presses = std::vector<uint32_t>;

    TempFolder m_Folder;
    CIniSection m_SavedOptions;
    std::unique_ptr<CPlayerControls> m_pControls;
};

TEST_F(ShipControlsSceneTest, KeysButtonsAndTheWheelReachTheirControls)
{
    KeyDown(SDL_SCANCODE_SPACE);
    EXPECT_EQ(FramePresses(), Presses { kThrust });
    EXPECT_EQ(FramePresses(), Presses { kThrust });
    KeyUp(SDL_SCANCODE_SPACE);
    EXPECT_EQ(FramePresses(), Presses {});

    PressButton(SDL_BUTTON_LEFT);
    EXPECT_EQ(FramePresses(), Presses { kFire });
    // Held, at 33 ms a frame: the next shot on the first frame past 250 ms,
    // the eighth (264 ms).
    uint32_t frames = 1;
    while (FramePresses().empty() && frames < 30)
        ++frames;
    EXPECT_EQ(frames, 8u);
    ReleaseButton(SDL_BUTTON_LEFT);

    KeyDown(SDL_SCANCODE_LALT);
    EXPECT_EQ(FramePresses(), Presses { kMine });
    EXPECT_EQ(FramePresses(), Presses {});
    // Going from the key to the button in one frame is one long push.
    KeyUp(SDL_SCANCODE_LALT);
    PressButton(SDL_BUTTON_RIGHT);
    EXPECT_EQ(FramePresses(), Presses {});
    ReleaseButton(SDL_BUTTON_RIGHT);
    FramePresses();
    PressButton(SDL_BUTTON_RIGHT);
    EXPECT_EQ(FramePresses(), Presses { kMine });
    ReleaseButton(SDL_BUTTON_RIGHT);
    KeyDown(SDL_SCANCODE_PAUSE);
    EXPECT_EQ(FramePresses(), Presses { kPause });
    KeyUp(SDL_SCANCODE_PAUSE);
    FramePresses();

    // A detent away from the player is the wheel's "up" button.
    Wheel(1.0f);
    FramePresses();
    EXPECT_EQ(m_pControls->GetPolledMouseBits(), kMouseWheelUpBit);
    Wheel(-1.0f);
    FramePresses();
    EXPECT_EQ(m_pControls->GetPolledMouseBits(), kMouseWheelDownBit);
}

TEST_F(ShipControlsSceneTest, ThePointerPastTheStickCircleIsPutBackOnIt)
{
    MoveTo(700, 300);
    FramePresses(true);
    EXPECT_FLOAT_EQ(m_pControls->GetStick().x, 1.0f);
    EXPECT_FLOAT_EQ(m_pControls->GetStick().y, 0.0f);
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetWarps(),
        (std::vector<std::pair<int32_t, int32_t>> { { 600, 300 } }));
    EXPECT_EQ(GetMouseState()->GetPositionPoint().x, 600);

    // Inside the circle the pointer stays where the player put it.
    platform::GetRecordingCursorBackend().Clear();
    MoveTo(450, 200);
    FramePresses(true);
    EXPECT_FLOAT_EQ(m_pControls->GetStick().x, 0.25f);
    EXPECT_FLOAT_EQ(m_pControls->GetStick().y, -0.5f);
    EXPECT_TRUE(platform::GetRecordingCursorBackend().GetWarps().empty());
}

} // namespace
