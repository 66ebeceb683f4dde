// The one process-wide record of the keyboard. The message pump feeds it key
// downs, key ups and typed characters; windows, the game and the editors poll
// it: which keys are held, which were pressed since last asked, and the short
// queue of typed characters and key commands.
//
// A key code is the PC set-1 scan code with the extended-key flag as bit 8,
// so codes run 0..511. Code 0 is "no key": it always counts as down and the
// clears leave it alone.
#pragma once

#include "foundation/memory/ArrayPOD.h"

#include <cstdint>

class CJString;

// Well-known key codes.
constexpr uint32_t kKeyEscape = 1;
constexpr uint32_t kKeyLeftCtrl = 29;
constexpr uint32_t kKeyRightCtrl = 285;
constexpr uint32_t kKeyLeftShift = 42;
constexpr uint32_t kKeyRightShift = 54;
constexpr uint32_t kKeyLeftAlt = 56;
constexpr uint32_t kKeyRightAlt = 312;
constexpr uint32_t kKeyF1 = 59;
constexpr uint32_t kKeyF10 = 68;

// Characters in the typed queue that windows act on.
constexpr uint32_t kTypedEnter = 13;
constexpr uint32_t kTypedEscape = 27;

// Key commands: travel in the typed queue beside characters.
constexpr uint32_t kKeyCommandF5 = 2;
constexpr uint32_t kKeyCommandHome = 5;
constexpr uint32_t kKeyCommandUp = 6;
constexpr uint32_t kKeyCommandPageUp = 7;
constexpr uint32_t kKeyCommandCtrlTab = 9;
constexpr uint32_t kKeyCommandDown = 10;
constexpr uint32_t kKeyCommandLeft = 11;
constexpr uint32_t kKeyCommandRight = 12;
constexpr uint32_t kKeyCommandEnd = 14;
constexpr uint32_t kKeyCommandPageDown = 15;
constexpr uint32_t kKeyCommandInsert = 16;
constexpr uint32_t kKeyCommandDelete = 17;
constexpr uint32_t kKeyCommandContextMenu = 18;
constexpr uint32_t kKeyCommandF4 = 20;
constexpr uint32_t kKeyCommandF7 = 21;
constexpr uint32_t kKeyCommandF8 = 23;
constexpr uint32_t kKeyCommandF10 = 25;
constexpr uint32_t kKeyCommandF11 = 26;
constexpr uint32_t kKeyCommandF6 = 28;
constexpr uint32_t kKeyCommandF9 = 29;
constexpr uint32_t kKeyCommandF2 = 30;
constexpr uint32_t kKeyCommandF1 = 31;

// Returns true to consume the character or key.
using KeyboardListenerFunction = bool (*)(void* context, uint32_t code);

class CKeyboardState {
public:
    static constexpr uint32_t kKeyCodeCount = 512;

    CKeyboardState() = default;
    CKeyboardState(const CKeyboardState&) = delete;
    CKeyboardState& operator=(const CKeyboardState&) = delete;

    // Feeding, from the message pump.
    void OnKeyDown(uint32_t code);
    void OnKeyUp(uint32_t code);
    void OnCharacter(uint32_t value);

    // The typed queue: 0 when empty.
    uint32_t PopTypedCharacter();

    // The clears first pump the queued messages (so nothing already typed
    // survives them) unless skipPump is true, as the window procedure passes
    // from inside the pump.
    void ClearTypedCharacters(bool skipPump);
    void ClearPressedKeys(bool skipPump);
    void ClearDownKeys(bool skipPump);
    void ClearAll(bool skipPump);

    bool IsKeyDown(uint32_t code) const;
    // Down or pressed since last read; clears the pressed bit.
    bool IsKeyDownOrPressed(uint32_t code);
    // Pressed since last read with every non-zero modifier code down; clears
    // the pressed bit when true. Each modifier names one code, not a pair.
    bool WasKeyPressedWithModifiers(uint32_t code, uint32_t mod1 = 0, uint32_t mod2 = 0, uint32_t mod3 = 0);
    // The lowest pressed code, its pressed bit cleared; 0 when none.
    uint32_t TakeNextPressedKey();

    void AddCharacterListener(KeyboardListenerFunction function, void* context);
    void AddKeyDownListener(KeyboardListenerFunction function, void* context);
    void AddKeyUpListener(KeyboardListenerFunction function, void* context);

private:
    struct Listener {
        KeyboardListenerFunction m_Function;
        void* m_pContext;
    };
    static bool AskListeners(const CArrayPOD<Listener>& listeners, uint32_t code);

    static constexpr uint32_t kDownBit = 1;
    static constexpr uint32_t kPressedBit = 2;
    static constexpr uint32_t kRingSlots = 10;

    // The pressed bit of a code, which the count of pressed codes follows.
    void MarkPressed(uint32_t code);
    void UnmarkPressed(uint32_t code);

    uint32_t m_KeyWords[kKeyCodeCount] = {};
    // How many codes from 1 up have their pressed bit, so that the game's
    // polls every update find nothing pressed without a walk of all codes.
    uint32_t m_PressedCount = 0;
    uint32_t m_Ring[kRingSlots] = {};
    uint32_t m_RingCount = 0;
    uint32_t m_RingWrite = 0;
    uint32_t m_RingRead = 0;
    CArrayPOD<Listener> m_CharacterListeners;
    CArrayPOD<Listener> m_KeyDownListeners;
    CArrayPOD<Listener> m_KeyUpListeners;
};

// The singleton, built on first use.
CKeyboardState* GetKeyboardState();

// The desktop keyboard repeat settings as seconds.
float GetKeyRepeatDelay();
float GetKeyRepeatInterval();
// The conversions behind them: delay setting 0..3 (0.25 s to 1 s), speed
// setting 0..31 (0.4 s to 1/30 s); settings outside are clamped.
float KeyRepeatDelayOfSetting(uint32_t delaySetting);
float KeyRepeatIntervalOfSetting(uint32_t speedSetting);

// "No Key Mapping", translated: shown for a binding without a key.
const CJString& GetNoKeyMappingText();
