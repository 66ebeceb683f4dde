// Speech from the speech synthesiser espeak-ng, a build-time tool: started
// with an argument vector (never through a shell), writing a WAVE file that
// the engine's own reader decodes.
#pragma once

#include <string>

#include "audio/DecodedSound.h"

struct SSpokenLine {
    std::string m_Voice;          // "en-gb-x-rp+m3"
    std::string m_WordsPerMinute; // as the table gives it
    std::string m_Pitch;          // 0 to 99
    std::string m_Text;
};

// The line spoken by program (found in PATH like a shell would), as mono
// samples at the voice's rate; its WAVE file lives beside scratchBeside
// (a path in a folder that exists) only while it is read. A program that
// cannot be started, fails or writes what does not read ends the build,
// saying how to install espeak-ng.
SDecodedSound SpeakLine(const char* program, const SSpokenLine& line, const std::string& scratchBeside);
