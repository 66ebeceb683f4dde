// Speech from the speech synthesiser espeak-ng, a build-time tool: started
// with an argument vector (never through a shell), writing a WAVE file that
// the engine's own reader decodes. Several lines may be spoken at once:
// start them all, then finish each.
#pragma once

#include <string>

#include "audio/DecodedSound.h"
#include "platform/Process.h"

struct SSpokenLine {
    std::string m_Voice;          // "en-gb-x-rp+m3"
    std::string m_WordsPerMinute; // as the table gives it
    std::string m_Pitch;          // 0 to 99
    std::string m_Text;
};

// A line being spoken into its scratch file.
struct SSpeaking {
    const char* m_pProgram = nullptr;
    std::string m_Text;
    std::string m_ScratchPath;
    platform::ProcessId m_Process = platform::kNoProcess;
};

// Starts program (found in PATH like a shell would) on the line; its WAVE
// file lives beside scratchBeside (a path in a folder that exists) until
// FinishSpeaking. A program that cannot be started ends the build, saying
// how to install espeak-ng.
SSpeaking StartSpeaking(const char* program, const SSpokenLine& line, const std::string& scratchBeside);

// Waits for the program, reads what it wrote as mono samples at the voice's
// rate and removes the file. A program that fails, or output that does not
// read, ends the build.
SDecodedSound FinishSpeaking(const SSpeaking& speaking);

// Both in one.
SDecodedSound SpeakLine(const char* program, const SSpokenLine& line, const std::string& scratchBeside);
