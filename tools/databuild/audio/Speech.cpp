/*
 * Turns a line of text into decoded sound by running an external program in two halves.
 * StartSpeaking makes a scratch file and launches the program to write it; FinishSpeaking waits,
 * decodes and deletes that file. The SSpeaking value carries the process and the path between
 * them, so each start needs one finish.
 */
#include "audio/Speech.h"

#include <unistd.h>

#include <vector>

#include "DataWriter.h"
#include "platform/TemporaryFile.h"

namespace {
constexpr const char* kAdvice = "install the Debian package espeak-ng (tools/deps.sh does)";
}

SSpeaking StartSpeaking(const char* program, const SSpokenLine& line, const std::string& scratchBeside)
{
    const platform::TemporaryFile file = platform::CreateTemporaryFileBeside(scratchBeside, 0600);
    if (file.m_Descriptor < 0)
        FailBuild("speech: no temporary file beside %s", scratchBeside.c_str());
    // Only the name is needed from here on: the program opens the path itself.
    close(file.m_Descriptor);
    // The "--" ends the options, so a text that begins with a dash is still spoken.
    const std::vector<std::string> arguments = { "-v", line.m_Voice, "-s", line.m_WordsPerMinute, "-p", line.m_Pitch,
        "-w", file.m_Path, "--", line.m_Text };
    SSpeaking speaking { program, line.m_Text, file.m_Path, platform::LaunchProcess(program, arguments) };
    if (speaking.m_Process == platform::kNoProcess) {
        unlink(file.m_Path.c_str());
        FailBuild("speech: %s cannot be started: %s", program, kAdvice);
    }
    return speaking;
}

SDecodedSound FinishSpeaking(const SSpeaking& speaking)
{
    // A wait that yields no status counts as -1 and fails like a nonzero exit.
    const int status = platform::WaitForProcess(speaking.m_Process).value_or(-1);
    SDecodedSound speech;
    std::string error;
    const bool decoded = status == 0 && DecodeSoundFile(speaking.m_ScratchPath, speech, error);
    // Removed before the checks, since a failing one ends the build and would leave the file
    // behind.
    unlink(speaking.m_ScratchPath.c_str());
    if (status != 0)
        FailBuild("speech: %s ended with status %d speaking \"%s\" (%s)", speaking.m_pProgram, status,
            speaking.m_Text.c_str(), kAdvice);
    if (!decoded || speech.GetChannels() != 1)
        FailBuild("speech: what %s wrote for \"%s\" does not read: %s", speaking.m_pProgram, speaking.m_Text.c_str(),
            decoded ? "not mono" : error.c_str());
    return speech;
}

SDecodedSound SpeakLine(const char* program, const SSpokenLine& line, const std::string& scratchBeside)
{
    return FinishSpeaking(StartSpeaking(program, line, scratchBeside));
}
