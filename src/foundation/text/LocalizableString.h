// Texts built into the program that are meant for translation. Each is a
// global CLocalizableString built at start-up from its English text and an
// optional note for the translator; the constructor enters it in one
// process-wide registration list. The localisation loader later walks that
// list and replaces each text by its translation in place, so a reader
// always sees the current text through GetText.
#pragma once

#include <cstdint>

#include "foundation/memory/List.h"
#include "foundation/text/String.h"

// One entry of the registration list.
struct CStringAnnotationPair {
    // The text to translate in place (the text of a CLocalizableString).
    CJString* m_pString = nullptr;
    // The translator's note; null or "" when there is none.
    const char* m_pAnnotation = nullptr;
    // Non-zero exempts the text from simulated translation.
    uint32_t m_Flags = 0;
};

class CLocalizableString {
public:
    // englishText must outlive the object (a literal); the note may be null.
    explicit CLocalizableString(
        const char* englishText, const char* translatorNote = nullptr, uint32_t flags = 0);

    CLocalizableString(const CLocalizableString&) = delete;
    CLocalizableString& operator=(const CLocalizableString&) = delete;

    // The current text: the English text until a translation replaces it.
    const CJString& GetText() const { return m_Text; }
    operator const CJString&() const { return m_Text; }

    const char* GetEnglishText() const { return m_pEnglishText; }

private:
    friend void RegisterLocalizableString(CLocalizableString* s, const char* annotation, uint32_t flags);

    CJString m_Text;
    const char* m_pEnglishText;
};

// Enters s's text in the registration list (built on first use, destroyed at
// exit) unless the text is empty. Entries keep their registration order.
void RegisterLocalizableString(CLocalizableString* s, const char* annotation, uint32_t flags);

// The registration list, or null when nothing was ever registered.
const CList<CStringAnnotationPair>* GetLocalizableStringRegistrations();
