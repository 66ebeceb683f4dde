// The command-line text the game was started with, and the switch readers
// that search it. The text is built from the arguments after the program
// name, so no folder in the program's own path can look like a switch.
// Switch names and values compare without regard to case.
#pragma once

class CJString;

// The stored text; never null, "" before the framework stored one.
const char* GetCommandLineText();
// Stores the text (the framework calls it once at start; tests too).
void SetCommandLineText(const char* text);

// True when the name occurs at the start of a word (the start of the text or
// after whitespace) and is followed by the end of the text or whitespace.
// Every such occurrence counts, so "x /exitnow /exit" has "/exit".
bool HasCommandLineSwitch(const char* name);

// The value after the first occurrence of the name: whitespace after the
// name is skipped and the value runs to the next whitespace. A value that
// starts with '"' runs to the next '"' (to the end of its word when there is
// none). False when the name is missing or nothing follows it.
bool FindCommandLineValue(const char* name, CJString& out);

// The switch's value as a signed decimal number (leading digits only; a
// value without digits gives 0), or the default when the switch has no value.
int GetCommandLineInt(const char* name, int defaultValue);
