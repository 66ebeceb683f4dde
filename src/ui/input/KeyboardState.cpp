/*
 * Keeps a down bit and a pressed bit per key code, plus a small ring of typed characters. Input
 * enters through the On functions, which offer it to listeners, and polls then read the state,
 * often using up what they report. The down bit follows the key, while the pressed bit outlives
 * the release until a poll or a clear takes it. The pressed count must change together with the
 * pressed bits, because polls and clears trust it to skip their walk.
 */
#include "ui/input/KeyboardState.h"

#include "foundation/system/FrameworkServices.h"
#include "foundation/text/LocalizableString.h"

namespace {

CLocalizableString g_noKeyMapping("No Key Mapping");

void PumpUnlessSkipped(bool skipPump)
{
    if (!skipPump)
        PumpWindowsMessages();
}

} // namespace

bool CKeyboardState::AskListeners(const CArrayPOD<Listener>& listeners, uint32_t code)
{
    // By index: a listener may add another while it runs.
    for (uint32_t i = 0; i < listeners.GetCount(); ++i) {
        // Copied out first, since an add made inside the call may move the array's storage.
        const Listener listener = listeners[i];
        if (listener.m_Function(listener.m_pContext, code))
            return true;
    }
    return false;
}

// Listeners run before the down bit is set, so one that polls this code still finds it up. Their
// answer is ignored here: a consumed key is recorded all the same.
void CKeyboardState::OnKeyDown(uint32_t code)
{
    if (code >= kKeyCodeCount)
        return;
    // The system repeats a held key's down message: every repeat counts as a
    // press, but listeners hear only the first.
    if (!(m_KeyWords[code] & kDownBit))
        AskListeners(m_KeyDownListeners, code);
    m_KeyWords[code] |= kDownBit;
    MarkPressed(code);
}

void CKeyboardState::MarkPressed(uint32_t code)
{
    // Tested before the bit is set, so repeats count once. Code 0 stays out because the walks
    // start at 1 and would never find it.
    if (code != 0 && !(m_KeyWords[code] & kPressedBit))
        ++m_PressedCount;
    m_KeyWords[code] |= kPressedBit;
}

void CKeyboardState::UnmarkPressed(uint32_t code)
{
    if (code != 0 && (m_KeyWords[code] & kPressedBit))
        --m_PressedCount;
    m_KeyWords[code] &= ~kPressedBit;
}

void CKeyboardState::OnKeyUp(uint32_t code)
{
    if (code >= kKeyCodeCount)
        return;
    if (m_KeyWords[code] & kDownBit)
        AskListeners(m_KeyUpListeners, code);
    // The pressed bit stays, so a tap that ends between two polls is still seen.
    m_KeyWords[code] &= ~kDownBit;
}

void CKeyboardState::OnCharacter(uint32_t value)
{
    if (value == 0 || AskListeners(m_CharacterListeners, value))
        return;
    m_Ring[m_RingWrite] = value & 0xFF;
    m_RingWrite = (m_RingWrite + 1) % kRingSlots;
    // Ten slots hold at most nine entries. With read 0, write 9 and count 9, a tenth goes into
    // slot 9, write wraps to 0, read moves to 1 and the count returns to 9.
    if (++m_RingCount == kRingSlots) {
        // Full: the oldest entry gives way.
        m_RingRead = (m_RingRead + 1) % kRingSlots;
        m_RingCount = kRingSlots - 1;
    }
}

uint32_t CKeyboardState::PopTypedCharacter()
{
    if (m_RingCount == 0)
        return 0;
    const uint32_t value = m_Ring[m_RingRead];
    m_RingRead = (m_RingRead + 1) % kRingSlots;
    --m_RingCount;
    return value;
}

void CKeyboardState::ClearTypedCharacters(bool skipPump)
{
    PumpUnlessSkipped(skipPump);
    m_RingCount = 0;
    m_RingWrite = 0;
    m_RingRead = 0;
}

void CKeyboardState::ClearPressedKeys(bool skipPump)
{
    PumpUnlessSkipped(skipPump);
    // Read only after the pump, which can add presses.
    if (m_PressedCount == 0)
        return;
    for (uint32_t code = 1; code < kKeyCodeCount; ++code)
        m_KeyWords[code] &= ~kPressedBit;
    m_PressedCount = 0;
}

void CKeyboardState::ClearDownKeys(bool skipPump)
{
    PumpUnlessSkipped(skipPump);
    for (uint32_t code = 1; code < kKeyCodeCount; ++code)
        m_KeyWords[code] &= ~kDownBit;
}

void CKeyboardState::ClearAll(bool skipPump)
{
    ClearPressedKeys(skipPump);
    ClearDownKeys(skipPump);
    ClearTypedCharacters(skipPump);
}

bool CKeyboardState::IsKeyDown(uint32_t code) const
{
    // Stored key bindings reach here, so a code out of range is just "up".
    if (code >= kKeyCodeCount)
        return false;
    return code == 0 || (m_KeyWords[code] & kDownBit) != 0;
}

bool CKeyboardState::IsKeyDownOrPressed(uint32_t code)
{
    if (code >= kKeyCodeCount || !(m_KeyWords[code] & (kDownBit | kPressedBit)))
        return false;
    // Only the press is used up: a held key keeps answering true, a released one answers true
    // once.
    UnmarkPressed(code);
    return true;
}

bool CKeyboardState::WasKeyPressedWithModifiers(uint32_t code, uint32_t mod1, uint32_t mod2, uint32_t mod3)
{
    if (code >= kKeyCodeCount || !(m_KeyWords[code] & kPressedBit))
        return false;
    for (uint32_t modifier : { mod1, mod2, mod3 }) {
        // Failing here leaves the press in place for another binding of the same key.
        if (modifier != 0 && !IsKeyDown(modifier))
            return false;
    }
    UnmarkPressed(code);
    return true;
}

uint32_t CKeyboardState::TakeNextPressedKey()
{
    if (m_PressedCount == 0)
        return 0;
    // Goes by code, not by time: 59 pressed before 30 still comes out second.
    for (uint32_t code = 1; code < kKeyCodeCount; ++code) {
        if (m_KeyWords[code] & kPressedBit) {
            UnmarkPressed(code);
            return code;
        }
    }
    return 0;
}

// Listeners cannot be removed, so the context must stay valid as long as input can arrive.
void CKeyboardState::AddCharacterListener(KeyboardListenerFunction function, void* context)
{
    if (function)
        m_CharacterListeners.Add({ function, context });
}

void CKeyboardState::AddKeyDownListener(KeyboardListenerFunction function, void* context)
{
    if (function)
        m_KeyDownListeners.Add({ function, context });
}

void CKeyboardState::AddKeyUpListener(KeyboardListenerFunction function, void* context)
{
    if (function)
        m_KeyUpListeners.Add({ function, context });
}

CKeyboardState* GetKeyboardState()
{
    static CKeyboardState state;
    return &state;
}

const CJString& GetNoKeyMappingText()
{
    return g_noKeyMapping.GetText();
}
