/*
 * Runs a user interface scene for a test: SDL events go in, and pixels, sounds and typed keys come
 * out. SetUp replaces process-wide state such as the tick source, font services, frame lists and
 * framework services, and TearDown restores or clears it. Helpers such as MoveTo and KeyDown only
 * queue an event; it takes effect when RunFrame pumps the messages, updates the root window and
 * draws. Once SetUp is done, the clock moves only through RunFrame and AdvanceClock. Pixels are
 * read from a copy of the back buffer that each frame marks as out of date.
 */
#include "ui/support/UiScene.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/MainWindowServices.h"
#include "app/input/MainWindowInput.h"
#include "app/input/MessagePump.h"
#include "foundation/system/FrameworkServices.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/messages/Message.h"
#include "platform/Clock.h"
#include "platform/input/KeyboardRepeat.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/skins/SegmentedImageSkinBorder.h"
#include "ui/support/HeadlessScreen.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

// Both values live outside the fixture because SceneTick and SceneEditorOpen are installed as
// plain functions and have no object to read from.
uint32_t g_SceneNow = 0;
bool g_bSceneEditorOpen = false;

uint32_t SceneTick()
{
    return g_SceneNow;
}

bool SceneEditorOpen()
{
    return g_bSceneEditorOpen;
}

// The keyboard and mouse records are shared by the whole process, so SetUp and TearDown both clear
// them; otherwise a held key or pointer position would carry over into the next test.
void ClearInputRecords()
{
    CKeyboardState* keyboard = GetKeyboardState();
    keyboard->ClearAll(true);
    keyboard->ClearPressedKeys(true);
    keyboard->ClearDownKeys(true);
    CMouseState* mouse = GetMouseState();
    mouse->SetButtons(0);
    mouse->TakeDoubleClick(~0u);
    mouse->ClearWheel();
    mouse->SetPosition(0, 0);
    mouse->SetCursorSequence(nullptr, true, false, false);
}

// Ties a modifier bit of the toolkit to the key that is pushed for it and to the flag that SDL key
// events carry while it is held.
struct ModifierKey {
    uint32_t m_Bit;
    SDL_Scancode m_Scancode;
    uint16_t m_SdlMod;
};

// The order of the rows is also the order in which several modifiers are pushed, for presses and
// releases alike.
const ModifierKey kModifierKeys[] = {
    { kModShift, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT },
    { kModCtrl, SDL_SCANCODE_LCTRL, KMOD_LCTRL },
    { kModAlt, SDL_SCANCODE_LALT, KMOD_LALT },
    { kModRightShift, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT },
    { kModRightCtrl, SDL_SCANCODE_RCTRL, KMOD_RCTRL },
    { kModRightAlt, SDL_SCANCODE_RALT, KMOD_RALT },
};

// A look made of the skin set's images: plain bevelled buttons, a lighter
// face under the pointer and the segmented test image when pressed.
CJWindowAlphaTheme* MakeAlphaTheme(const skins_test::SkinImages& images)
{
    // The caller owns the returned theme. The options and borders are handed over through Reset
    // and are not deleted here.
    auto* theme = new CJWindowAlphaTheme();
    auto* options = new CAlphaSkinData();
    auto* button = new CClassicSkinBorder();
    button->m_BackgroundColor = CColor(30, 40, 90, 255);
    options->m_pButtonBorder.Reset(button);
    auto* hover = new CClassicSkinBorder();
    hover->m_BackgroundColor = CColor(60, 80, 160, 255);
    options->m_pHoverButtonBorder.Reset(hover);
    auto* pressed = new CSegmentedImageSkinBorder();
    pressed->m_BackgroundImage = images.m_Segment;
    // The outer 4 pixels on each side form the border of the segmented image.
    pressed->m_LeftBorderWidth = pressed->m_RightBorderWidth = 4;
    pressed->m_TopBorderHeight = pressed->m_BottomBorderHeight = 4;
    options->m_pPressedButtonBorder.Reset(pressed);
    options->m_ShortcutColor = CColor(255, 200, 0, 255);
    theme->m_pOptions.Reset(options);
    return theme;
}

} // namespace

// A typed character is noted but reported as not handled, so recording does not claim the key. A
// sound request is noted and reported as handled.
bool RecordingPlugIn::HandleMessage(const CMessage& message)
{
    if (message.GetType() == CCharacterTypedMessage::GetClassTypeId()) {
        m_TypedKeys.push_back(static_cast<const CCharacterTypedMessage&>(message).GetCharacterCode());
        return false;
    }
    if (message.GetType() != CPlaySoundMessage::GetClassTypeId())
        return false;
    m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
    return true;
}

// Defined in this file, where HeadlessScreen.h is included, because destroying the headless screen
// needs its complete type.
UiSceneTest::UiSceneTest() = default;
UiSceneTest::~UiSceneTest() = default;

void UiSceneTest::SetUp()
{
    SkinSetTest::SetUp();
    g_SceneNow = 1000;
    // From here on the platform clock returns g_SceneNow, so timing in a scene depends on the test
    // and not on the speed of the machine.
    platform::SetTickSource(&SceneTick);
    platform::ResetKeyboardRepeatSettings();
    ResetToolkitState();
    SetToolkitFontServices(&windows_test::kFixedFontServices);
    SetToolkitFrameLists(&GetFrameList(), &GetFrameList());
    g_bSceneEditorOpen = false;
    m_SavedEditorQuery = SetGameEditorOpenQuery(&SceneEditorOpen);

    m_pHeadless = std::make_unique<ScopedHeadlessScreen>(m_SceneOptions.m_Width, m_SceneOptions.m_Height);
    ASSERT_TRUE(m_pHeadless->Open());
    // The back buffer is always 4:3 (height x 4/3 wide); any other size
    // would be letterboxed and the pixels read back would not be the scene's.
    ASSERT_TRUE(ReadBack());
    ASSERT_EQ(m_PixelsWidth, m_SceneOptions.m_Width) << "the scene's size must be 4:3";
    ASSERT_EQ(m_PixelsHeight, m_SceneOptions.m_Height);
    // That read only served to check the size. Marking the copy as out of date makes the next one
    // fetch the scene's own pixels.
    m_bPixelsCurrent = false;

    // The desktop window the input comes from, as the framework attaches it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The window stays hidden; it is needed for its ID, which the pushed events carry.
    m_pSdlWindow = SDL_CreateWindow("UiScene", 0, 0, int(m_SceneOptions.m_Width), int(m_SceneOptions.m_Height),
        SDL_WINDOW_HIDDEN);
    ASSERT_NE(m_pSdlWindow, nullptr) << SDL_GetError();
    AttachMainWindowInput(m_pSdlWindow);
    // Must be read before the next call installs other services, since TearDown puts this pointer
    // back.
    m_pSavedServices = GetFrameworkServices();
    InstallMainWindowServices();
    GetMessagePump().GetState() = MainWindowInputState();
    // Creating a window can queue events of its own. They are dropped so that the first frame sees
    // only what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClearInputRecords();

    m_pPlugIn = std::make_unique<RecordingPlugIn>();
    // As the framework sets the windows up: the default font and the frame
    // lists first, then the root window over the screen frame.
    SetDefaultFont(windows_test::AsFont(m_SceneFont));
    m_pScreenWindow = new CScreenWindow(&GetScreenFrame(), windows_test::AsFont(m_SceneFont));
    if (m_SceneOptions.m_Theme == UiTheme::Alpha) {
        m_pAlphaTheme.reset(MakeAlphaTheme(m_Images));
        // The window gets a plain pointer while the fixture keeps ownership, so TearDown deletes
        // the window before the theme.
        m_pScreenWindow->SetTheme(m_pAlphaTheme.get());
    }
    GetScreenFrame().FillWithColor(kScenePaper);
}

void UiSceneTest::TearDown()
{
    // The order matters: the root window goes first, then the toolkit state, and only then the
    // theme they may still point to.
    delete m_pScreenWindow;
    m_pScreenWindow = nullptr;
    ResetToolkitState();
    m_pAlphaTheme.reset();
    m_pPlugIn.reset();

    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetFrameworkServices(m_pSavedServices);
    DetachMainWindowInput();
    GetMessagePump().GetState() = MainWindowInputState();
    // GoogleTest calls TearDown even when an assertion in SetUp has failed, so the window may not
    // exist.
    if (m_pSdlWindow) {
        SDL_DestroyWindow(m_pSdlWindow);
        m_pSdlWindow = nullptr;
        // SDL counts the starts of a subsystem, so this balances the call in SetUp without ending
        // video for the headless device, which is closed further down.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ClearInputRecords();
    m_pHeadless.reset();

    SetGameEditorOpenQuery(m_SavedEditorQuery);
    g_bSceneEditorOpen = false;
    SetToolkitFrameLists(nullptr, nullptr);
    SetToolkitFontServices(nullptr);
    platform::ResetKeyboardRepeatSettings();
    platform::SetTickSource(nullptr);
    SkinSetTest::TearDown();
}

void UiSceneTest::Place(CJWindow* window, const CRect& rect)
{
    // The rectangle is set first, and the child is then added with no placement and no growth, so
    // it stays where the test put it. Activating it means the window placed last is the active
    // one.
    window->SetRect(rect);
    m_pScreenWindow->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    m_pScreenWindow->ActivateChild(window);
}

// --- pushed events -------------------------------------------------------------------------------

void UiSceneTest::Push(SDL_Event& event)
{
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void UiSceneTest::MoveTo(int32_t x, int32_t y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.motion.state = m_HeldSdlButtons;
    event.motion.x = x;
    event.motion.y = y;
    // The relative motion needs the old position, so it is computed before the stored one changes.
    // Going from (10, 5) to (14, 5) gives 4 and 0.
    event.motion.xrel = x - m_PointerX;
    event.motion.yrel = y - m_PointerY;
    m_PointerX = x;
    m_PointerY = y;
    Push(event);
}

// Presses at the last position given to MoveTo; the event does not move the pointer itself.
void UiSceneTest::PressButton(uint8_t button, uint8_t clicks)
{
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.clicks = clicks;
    event.button.x = m_PointerX;
    event.button.y = m_PointerY;
    // Remembered so that later MoveTo events report the button as held, which makes them a drag.
    // SDL_BUTTON turns the number into a bit: button 3 becomes 4.
    m_HeldSdlButtons |= SDL_BUTTON(button);
    Push(event);
}

void UiSceneTest::ReleaseButton(uint8_t button)
{
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.button.button = button;
    event.button.state = SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = m_PointerX;
    event.button.y = m_PointerY;
    m_HeldSdlButtons &= ~SDL_BUTTON(button);
    Push(event);
}

void UiSceneTest::Wheel(float detents)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.wheel.preciseY = detents;
    // The whole-number field drops the fraction: 0.5 gives 0 and -1.5 gives -1, while preciseY
    // keeps the exact value.
    event.wheel.y = int32_t(detents);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

// Translates the held toolkit bits into SDL flags, so that a key event agrees with the modifier
// events pushed before it.
uint16_t UiSceneTest::SdlModState() const
{
    uint16_t mod = 0;
    for (const ModifierKey& key : kModifierKeys)
        if (m_HeldModifiers & key.m_Bit)
            mod |= key.m_SdlMod;
    return mod;
}

void UiSceneTest::KeyDown(SDL_Scancode scancode)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    // The key symbol follows SDL's current keyboard layout; the scancode names the physical key.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = SdlModState();
    Push(event);
}

void UiSceneTest::KeyUp(SDL_Scancode scancode)
{
    SDL_Event event {};
    event.type = SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(m_pSdlWindow);
    event.key.state = SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = SdlModState();
    Push(event);
}

void UiSceneTest::PushModifierKeys(uint32_t modifiers, bool down)
{
    for (const ModifierKey& key : kModifierKeys) {
        if (!(modifiers & key.m_Bit))
            continue;
        if (down) {
            // The bit changes before the event is pushed, so pressing Shift already carries the
            // Shift flag and releasing it no longer does.
            m_HeldModifiers |= key.m_Bit;
            KeyDown(key.m_Scancode);
        } else {
            m_HeldModifiers &= ~key.m_Bit;
            KeyUp(key.m_Scancode);
        }
    }
}

void UiSceneTest::HoldModifiers(uint32_t modifiers)
{
    // Keys already down are left out: with Shift held, asking for Shift and Ctrl pushes only Ctrl.
    PushModifierKeys(modifiers & ~m_HeldModifiers, true);
}

void UiSceneTest::ReleaseModifiers(uint32_t modifiers)
{
    // Only keys that are really held are released, so no release is sent without a press.
    PushModifierKeys(modifiers & m_HeldModifiers, false);
}

void UiSceneTest::PressKey(SDL_Scancode scancode, uint32_t modifiers, const char* text)
{
    // Only the modifiers pressed here are released at the end, so one held through HoldModifiers
    // stays down.
    const uint32_t added = modifiers & ~m_HeldModifiers;
    PushModifierKeys(added, true);
    KeyDown(scancode);
    if (text)
        TypeText(text);
    // The frame runs while the key is down. The releases pushed after it wait in the queue until
    // the next frame.
    RunFrame();
    KeyUp(scancode);
    PushModifierKeys(added, false);
}

void UiSceneTest::TypeKey(char character, uint32_t modifiers)
{
    const char lower = char(std::tolower(static_cast<unsigned char>(character)));
    // SDL names letter keys by their lower-case character, so 'A' and 'a' must lead to the same
    // key.
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(SDL_Keycode(lower));
    const bool shift = ((modifiers | m_HeldModifiers) & (kModShift | kModRightShift)) != 0;
    const bool ctrl = ((modifiers | m_HeldModifiers) & (kModCtrl | kModRightCtrl)) != 0;
    // Shift changes letters only: 'a' becomes 'A', but '1' stays '1'. With Ctrl held no text is
    // sent, just the key.
    char text[2] = { shift ? char(std::toupper(static_cast<unsigned char>(character))) : character, 0 };
    PressKey(scancode, modifiers, ctrl ? nullptr : text);
}

void UiSceneTest::TypeText(const char* utf8)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(m_pSdlWindow);
    // Copies at most one byte less than the buffer holds. The event starts zeroed, so the text
    // stays terminated, and longer text is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    Push(event);
}

// --- frames --------------------------------------------------------------------------------------

void UiSceneTest::RunFrame(float seconds)
{
    // Events are handled before the clock moves, so they still see the previous frame's time; the
    // update then sees the new one.
    GetMessagePump().PumpWindowsMessages();
    // Rounded to the nearest millisecond: 0.0166 seconds adds 17, where cutting off the fraction
    // would add 16.
    g_SceneNow += uint32_t(std::lround(seconds * 1000.0f));
    m_pScreenWindow->Update(seconds);
    // The whole screen is painted again so that nothing from the previous frame shows where no
    // window draws.
    GetScreenFrame().FillWithColor(kScenePaper);
    m_pScreenWindow->DrawToScreen();
    m_bPixelsCurrent = false;
}

void UiSceneTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame();
}

// Press and release fall into separate frames, so the windows are updated and drawn once with the
// button down. The move shares a frame with the press.
void UiSceneTest::Click(int32_t x, int32_t y, uint8_t button)
{
    MoveTo(x, y);
    PressButton(button);
    RunFrame();
    ReleaseButton(button);
    RunFrame();
}

void UiSceneTest::DoubleClick(int32_t x, int32_t y)
{
    Click(x, y);
    // The click count of 2 marks this press as the second of a pair, after the full click above.
    PressButton(SDL_BUTTON_LEFT, 2);
    RunFrame();
    ReleaseButton(SDL_BUTTON_LEFT);
    RunFrame();
}

void UiSceneTest::AdvanceClock(uint32_t milliseconds)
{
    // No events are pumped and nothing is drawn; windows notice the new time at the next frame.
    g_SceneNow += milliseconds;
}

uint32_t UiSceneTest::Now()
{
    return g_SceneNow;
}

void UiSceneTest::SetEditorOpen(bool open)
{
    g_bSceneEditorOpen = open;
}

void UiSceneTest::SetInputOn(bool on)
{
    m_pScreenWindow->SetInputOn(on);
}

// --- read back -----------------------------------------------------------------------------------

bool UiSceneTest::ReadBack()
{
    // Reads at most once per frame. A failed read leaves the flag false, so the next call tries
    // again.
    if (!m_bPixelsCurrent)
        m_bPixelsCurrent = ScopedHeadlessScreen::ReadBack(m_Pixels, m_PixelsWidth, m_PixelsHeight);
    return m_bPixelsCurrent;
}

uint32_t UiSceneTest::Pixel(int32_t x, int32_t y)
{
    // ReadBack comes first because it fills in the size. Negative values are ruled out before the
    // casts, which would turn them into huge numbers.
    if (!ReadBack() || x < 0 || y < 0 || uint32_t(x) >= m_PixelsWidth || uint32_t(y) >= m_PixelsHeight) {
        ADD_FAILURE() << "no screen pixel at " << x << "," << y;
        return 0;
    }
    // Rows are stored one after another from the top. The mask drops alpha, so 0xFF102030 is
    // returned as 0x102030.
    return m_Pixels[size_t(y) * m_PixelsWidth + size_t(x)] & 0xFFFFFFu;
}

golden::Picture UiSceneTest::Picture()
{
    if (!ReadBack()) {
        ADD_FAILURE() << "the screen cannot be read back";
        return {};
    }
    return golden::PictureOfOpaquePixels(m_Pixels, m_PixelsWidth, m_PixelsHeight);
}

void UiSceneTest::SavePicture(const char* name)
{
    // Without this variable nothing is written, so an ordinary run leaves no pictures behind.
    const char* folder = std::getenv("SCREEN_TEST_PNG_DIR");
    if (!folder)
        return;
    golden::WritePng(Picture(), std::string(folder) + "/" + name + ".png");
}

std::vector<std::string> UiSceneTest::TakeSounds()
{
    std::vector<std::string> sounds;
    // Swapping with an empty list also clears the record, so the next call returns only what was
    // played since.
    sounds.swap(m_pPlugIn->m_Sounds);
    return sounds;
}

// Returns the character codes the plug-in has seen since the last call, whether or not a window
// used them later.
std::vector<uint32_t> UiSceneTest::TakeKeysOfferedToPlugIns()
{
    std::vector<uint32_t> keys;
    keys.swap(m_pPlugIn->m_TypedKeys);
    return keys;
}

} // namespace ui_test
