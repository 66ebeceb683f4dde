// Translation of the texts built into the program, from the translator's file
// "Local.txt" (8-bit or UTF-16 text), and the translators' aids: missing texts
// appended to that file, the marker file "SimulateTranslation.txt" that makes
// every translated text visibly altered, and the check of format tokens.
//
// The file is a sequence of entries, blank lines between them ignored:
//   ENGLISH: <English text>[END][ (<translator's note>)]
//   LOCALIZED: <translated text>[END]
// Either part may continue over several lines (joined by a line feed).
#pragma once

#include <cstdint>

class CJString;

// Reads the translation file and translates every registered text. Called
// once by the engine start-up, after the libraries, sounds and music are set
// up; see CLocalizationTable::Load for the result. It also packs a loose
// "-Credits.txt" of the data folder into "Cache/Credits.bin".
bool LoadLocalizationText();

// Translates text in place, then checks its tokens against the English text
// it had. The note (may be null) selects the annotated key; non-zero flags
// exempt the text from simulated translation.
void TranslateRegisteredString(CJString* text, const char* annotation, uint32_t flags);

// value points at the two strings of a localised text property: the stored
// text, then its display copy, which becomes the stored text translated.
void TranslatePropertyText(CJString* value);

// With simulated translation on, a text of two or more characters becomes
// 0xCA 0x6C 0x20 + text + 0xD5; shorter texts stay as they are.
void ApplySimulatedTranslation(CJString* text);

// Packs the whole source file (data folder) into target as one compressed
// block, creating the target's folders. A copy that cannot be made is a
// fatal data error.
void WriteCompressedCopy(const char* source, const char* target);

// The token check is on from the start. The text property editor switches it
// off while it applies an edited text; returns the previous setting.
bool SetLocalizationTokenCheckEnabled(bool enabled);
bool IsLocalizationTokenCheckEnabled();
