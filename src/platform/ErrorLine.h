// One line for whoever started the program, on standard error: what the
// program did about a problem it could mend on its own. Unlike the debug
// output it is always written; unlike a message box it never waits.
#pragma once

namespace platform {

// Writes the text and a line break, and flushes.
void WriteErrorLine(const char* text);

} // namespace platform
