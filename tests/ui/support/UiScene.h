// The UI scene: the toolkit driven as the player drives it. A screen window
// over the headless screen frame, real SDL events pushed onto SDL's queue
// and pumped through the game's input path, a fake clock, and the play-sound
// broadcasts recorded by name.
//
//   class MyTest : public ui_test::UiSceneTest {};   // 640 x 480, classic look
//   TEST_F(MyTest, Clicks)
//   {
//       auto* button = new CJButton(Screen(), "Go", nullptr);
//       Place(button, { 10, 10, 70, 30 });
//       Click(20, 20);                       // press, frame, release, frame
//       EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
//       EXPECT_EQ(Pixel(300, 300), kScenePaperRgb); // 0xRRGGBB, last frame
//   }
//
// Choose the size (4:3) or the alpha look in the derived fixture's
// constructor (m_SceneOptions); SetEditorOpen and SetInputOn are the two
// switches. The default font has fixed metrics (line height 10, 6-pixel
// glyph blocks), set as the framework sets it: before the root window. Each RunFrame pumps the queued events into the keyboard
// and mouse records, advances the clock by the frame's milliseconds, runs the
// screen window's Update, clears the screen to kScenePaper and draws it with
// DrawToScreen. Click and DoubleClick run a frame after each event, as a
// player's clicks of usual length come, and PressKey and TypeKey run one
// frame with the key held.
// Everything process-wide is restored in TearDown; windows added to Screen()
// are deleted with it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "objects/messages/GamePlugIn.h"
#include "support/GoldenImage.h"
#include "ui/skins/SkinTestSet.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/WindowTestSupport.h"

class CJWindowAlphaTheme;
class IFrameworkServices;

namespace ui_test {

class ScopedHeadlessScreen;

// The game plug-in of the scene: records the names of the sounds broadcast
// to the plug-ins (and plays nothing), and the typed characters no window
// took, which it leaves unhandled.
class RecordingPlugIn : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override;
    std::vector<std::string> m_Sounds;
    std::vector<uint32_t> m_TypedKeys;
};

enum class UiTheme { Classic, Alpha };

// The screen is always 4:3 (its back buffer is the height x 4/3 wide):
// 640 x 480, 320 x 240, 240 x 180, ...
struct UiSceneOptions {
    uint32_t m_Width = 640;
    uint32_t m_Height = 480;
    UiTheme m_Theme = UiTheme::Classic;
};

// Modifier keys held around a pushed key.
enum KeyModifiers : uint32_t {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
    kModRightShift = 8,
    kModRightCtrl = 16,
    kModRightAlt = 32,
};

inline const CColor kScenePaper { 10, 20, 30, 255 };
constexpr uint32_t kScenePaperRgb = 0x0A141E;

class UiSceneTest : public skins_test::SkinSetTest {
protected:
    UiSceneTest();
    ~UiSceneTest() override;
    void SetUp() override;
    void TearDown() override;

    CScreenWindow* Screen() const { return m_pScreenWindow; }
    // Adds a window built over Screen() at rect and makes it the active child.
    void Place(CJWindow* window, const CRect& rect);
    // The alpha theme of the scene, null in the classic look.
    CJWindowAlphaTheme* AlphaTheme() const { return m_pAlphaTheme.get(); }

    // --- pushed SDL events (queued until the next RunFrame) -----------------
    void MoveTo(int32_t x, int32_t y);
    // SDL button numbers: SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, ...
    void PressButton(uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1);
    void ReleaseButton(uint8_t button = SDL_BUTTON_LEFT);
    // Whole or part detents; positive away from the player.
    void Wheel(float detents);
    void KeyDown(SDL_Scancode scancode);
    void KeyUp(SDL_Scancode scancode);
    // Modifier downs (those not already held), the key and its text when it
    // has some, then one frame; the key's and the modifiers' ups are queued
    // for the next frame. (A whole chord pumped in one frame would leave the
    // modifiers up by the time the screen window reads the typed key.)
    void PressKey(SDL_Scancode scancode, uint32_t modifiers = 0, const char* text = nullptr);
    // A character key as typed, through PressKey: its key events and its
    // text ('x' gives "x", or "X" with Shift; no text with Ctrl, the desktop
    // sends none).
    void TypeKey(char character, uint32_t modifiers = 0);
    // Modifiers held across frames until released.
    void HoldModifiers(uint32_t modifiers);
    void ReleaseModifiers(uint32_t modifiers);
    void TypeText(const char* utf8);

    // --- frames -------------------------------------------------------------
    // Pump, clock + round(seconds * 1000) ms, Update(seconds), draw.
    void RunFrame(float seconds = 1.0f / 30.0f);
    void RunFrames(int count);
    // Move, press, frame, release, frame.
    void Click(int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT);
    // A click, then the second press (clicks 2) and its release, each with a frame.
    void DoubleClick(int32_t x, int32_t y);
    // Moves the fake clock without a frame.
    static void AdvanceClock(uint32_t milliseconds);
    static uint32_t Now();

    // --- switches -----------------------------------------------------------
    static void SetEditorOpen(bool open);
    void SetInputOn(bool on);

    // --- what was drawn and heard -------------------------------------------
    // The screen's back buffer after the last frame, as 0xRRGGBB.
    uint32_t Pixel(int32_t x, int32_t y);
    golden::Picture Picture();
    // Saves the back buffer to $SCREEN_TEST_PNG_DIR/name.png when set.
    void SavePicture(const char* name);
    std::vector<std::string> TakeSounds();
    // Characters that reached the plug-ins: no window took them.
    std::vector<uint32_t> TakeKeysOfferedToPlugIns();
    static std::vector<std::string> Sounds(std::initializer_list<const char*> names)
    {
        return { names.begin(), names.end() };
    }

    UiSceneOptions m_SceneOptions;
    // The toolkit's default font: line height 10, 6-pixel blocks for glyphs.
    windows_test::FixedFont m_SceneFont { 10, 6 };
    // For tests that log what reached their windows.
    std::vector<std::string> m_Log;

private:
    void Push(SDL_Event& event);
    void PushModifierKeys(uint32_t modifiers, bool down);
    uint16_t SdlModState() const;
    bool ReadBack();

    std::unique_ptr<ScopedHeadlessScreen> m_pHeadless;
    std::unique_ptr<CJWindowAlphaTheme> m_pAlphaTheme;
    std::unique_ptr<RecordingPlugIn> m_pPlugIn;
    CScreenWindow* m_pScreenWindow = nullptr;
    SDL_Window* m_pSdlWindow = nullptr;
    IFrameworkServices* m_pSavedServices = nullptr;
    bool (*m_SavedEditorQuery)() = nullptr;
    int32_t m_PointerX = 0;
    int32_t m_PointerY = 0;
    uint32_t m_HeldSdlButtons = 0;
    uint32_t m_HeldModifiers = 0;
    std::vector<uint32_t> m_Pixels;
    uint32_t m_PixelsWidth = 0;
    uint32_t m_PixelsHeight = 0;
    bool m_bPixelsCurrent = false;
};

} // namespace ui_test
