// CTypedCodeRegistry: words the player may type anywhere, at any time, each
// with a command that runs the moment the word's last character is typed.
// The registry watches every character through the keyboard state's
// character listeners and never consumes one, so the windows and the game
// still receive them. Letter case is ignored (ASCII), a word may start at
// any character and several words may be typed into each other.
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"

class CCommand;
class CKeyboardState;

class CTypedCodeRegistry {
public:
    using Function = void (*)();

    // Listens to keyboard from the first registration on; matching stays off
    // until Enable. The process's registry is GetTypedCodeRegistry().
    explicit CTypedCodeRegistry(CKeyboardState* keyboard);
    // Deletes every word with its command. The keyboard state must not call
    // the listener afterwards: the process's registry outlives the pump.
    ~CTypedCodeRegistry();

    CTypedCodeRegistry(const CTypedCodeRegistry&) = delete;
    CTypedCodeRegistry& operator=(const CTypedCodeRegistry&) = delete;

    // Matching runs from now on (the game's constructor switches it on).
    void Enable() { m_bEnabled = 1; }
    bool IsEnabled() const { return m_bEnabled != 0; }

    // Adds a word in front of the others; the registry owns the command.
    void Register(const char* text, CCommand* command);
    // Wraps function in a CFunctionCommand and registers it.
    void RegisterFunction(const char* text, Function function);

    // One typed character: starts a match for every word beginning with it,
    // advances or drops the running matches, then runs the commands of the
    // words it completed.
    void OnCharacter(uint32_t character);

    uint32_t GetWordCount() const;
    // The words being typed right now.
    uint32_t GetMatchCount() const { return m_Matches.GetCount(); }

private:
    struct Entry;
    struct Match {
        Entry* m_pEntry;
        // Characters of the word matched so far.
        uint32_t m_Position;
    };

    // The keyboard state's character listener: answers false, so the
    // character is not consumed.
    static bool CharacterListener(void* context, uint32_t character);

    CKeyboardState* m_pKeyboard;
    // Singly linked, the newest first.
    Entry* m_pEntries = nullptr;
    uint8_t m_bEnabled = 0;
    bool m_bListening = false;
    CArrayPOD<Match> m_Matches;
};

// The process's registry, bound to the process's keyboard state; built on
// first use and destroyed at exit.
CTypedCodeRegistry* GetTypedCodeRegistry();
