/*
 * Matches typed characters against a linked list of words and runs the command of each word that
 * is completed. The first registration hooks the registry to the keyboard state, whose callback
 * forwards characters to OnCharacter. That method keeps the half-typed matches, each a word and a
 * position, and moves them on or drops them. Words may be registered before matching is enabled;
 * characters typed until then leave no trace.
 */
#include "app/TypedCodeRegistry.h"

#include "foundation/text/String.h"
#include "objects/messages/Command.h"
#include "platform/AsciiCrt.h"
#include "ui/input/KeyboardState.h"

struct CTypedCodeRegistry::Entry {
    CJString m_Text;
    CCommand* m_pCommand;
    Entry* m_pNext;
};

namespace {

// Key commands travel with the characters; only byte values can be letters.
int FoldedCharacter(uint32_t character)
{
    return character <= 0xFF ? platform::AsciiToUpper(int(character)) : -1;
}

int FoldedCharacterOf(const CJString& text, uint32_t position)
{
    // Past the end gives -1, which never equals a character that OnCharacter accepts, so an empty
    // word never starts a match.
    return position < text.GetLength() ? FoldedCharacter(text.GetAtChecked(position)) : -1;
}

} // namespace

CTypedCodeRegistry::CTypedCodeRegistry(CKeyboardState* keyboard)
    : m_pKeyboard(keyboard)
{
}

CTypedCodeRegistry::~CTypedCodeRegistry()
{
    while (Entry* entry = m_pEntries) {
        m_pEntries = entry->m_pNext;
        delete entry->m_pCommand;
        delete entry;
    }
}

void CTypedCodeRegistry::Register(const char* text, CCommand* command)
{
    m_pEntries = new Entry { CJString(text ? text : ""), command, m_pEntries };
    // The flag keeps later registrations from adding the listener again.
    if (!m_bListening && m_pKeyboard) {
        m_pKeyboard->AddCharacterListener(&CTypedCodeRegistry::CharacterListener, this);
        m_bListening = true;
    }
}

void CTypedCodeRegistry::RegisterFunction(const char* text, Function function)
{
    Register(text, new CFunctionCommand(function));
}

uint32_t CTypedCodeRegistry::GetWordCount() const
{
    uint32_t count = 0;
    for (const Entry* entry = m_pEntries; entry; entry = entry->m_pNext)
        ++count;
    return count;
}

bool CTypedCodeRegistry::CharacterListener(void* context, uint32_t character)
{
    static_cast<CTypedCodeRegistry*>(context)->OnCharacter(character);
    return false;
}

void CTypedCodeRegistry::OnCharacter(uint32_t character)
{
    if (!m_bEnabled)
        return;
    const int c = FoldedCharacter(character);
    if (c < 0)
        return;

    // A new match starts at 0 and the loop below tests this same character against it, so it moves
    // to 1 at once. With the word ABA, typing a, b, a completes the first match and leaves a
    // second one at position 1.
    for (Entry* entry = m_pEntries; entry; entry = entry->m_pNext)
        if (FoldedCharacterOf(entry->m_Text, 0) == c)
            m_Matches.Add({ entry, 0 });

    // The completed words' commands run once the match list is settled: a
    // command that types characters itself re-enters here.
    CArrayPOD<Entry*> completed;
    // Runs from the end so that a removal leaves the indexes still to visit unchanged.
    for (uint32_t i = m_Matches.GetCount(); i-- > 0;) {
        Match& match = m_Matches[i];
        if (FoldedCharacterOf(match.m_pEntry->m_Text, match.m_Position) == c) {
            ++match.m_Position;
            if (match.m_Position < match.m_pEntry->m_Text.GetLength())
                continue;
            completed.Add(match.m_pEntry);
        }
        // Reached after a mismatch and after a completed word alike.
        m_Matches.RemoveAt(i);
    }
    // Entries live as long as the registry, so the pointers stay good even
    // when a command registers more words.
    for (Entry* entry : completed)
        if (entry->m_pCommand)
            entry->m_pCommand->Execute();
}

CTypedCodeRegistry* GetTypedCodeRegistry()
{
    static CTypedCodeRegistry registry(GetKeyboardState());
    return &registry;
}
