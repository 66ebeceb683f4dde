// The process-wide command-line text the engine searches for switches, and
// the reverse step: splitting a text of arguments back into an argument
// vector for launching tools without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Builds the command-line text from argv[1..argc-1], joined by single spaces.
// The program's own path is left out so that no folder name in it can ever
// look like a switch. An argument that is empty or holds a space, tab, CR or
// LF is wrapped in double quotes (inner quotes are kept as they are: the
// engine's switch reader has no escapes).
void SetCommandLineFromArguments(int argc, const char* const* argv);

// Replaces the command-line text directly (start-up code and tests).
void SetCommandLineText(std::string_view text);

// The stored text; "" before either setter ran. Valid until the next set.
const char* GetCommandLineText();

// Splits a text into arguments, the way a C run-time start-up splits a
// command line:
//  - arguments are separated by runs of space, tab, CR or LF;
//  - a double quote toggles quoting; inside quotes whitespace is kept, and
//    the quotes themselves are dropped ("a \"two words\" b" gives a, two
//    words, b; "" gives one empty argument);
//  - 2n backslashes before a quote give n backslashes and the quote toggles;
//    2n+1 give n backslashes and a literal quote;
//  - backslashes not followed by a quote are literal, so Windows-style paths
//    ("C:\tools\x.exe") pass through unchanged.
// A null or blank text gives no arguments.
std::vector<std::string> SplitArguments(const char* text);

}  // namespace platform
