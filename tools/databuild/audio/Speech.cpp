#include "audio/Speech.h"

#include <unistd.h>

#include <vector>

#include "DataWriter.h"
#include "platform/Process.h"
#include "platform/TemporaryFile.h"

namespace {
constexpr const char* kAdvice = "install the Debian package espeak-ng (tools/deps.sh does)";
}

SDecodedSound SpeakLine(const char* program, const SSpokenLine& line, const std::string& scratchBeside)
{
    const platform::TemporaryFile file = platform::CreateTemporaryFileBeside(scratchBeside, 0600);
    if (file.m_Descriptor < 0)
        FailBuild("speech: no temporary file beside %s", scratchBeside.c_str());
    close(file.m_Descriptor);
    const std::vector<std::string> arguments = { "-v", line.m_Voice, "-s", line.m_WordsPerMinute, "-p", line.m_Pitch,
        "-w", file.m_Path, "--", line.m_Text };
    const platform::ProcessId process = platform::LaunchProcess(program, arguments);
    if (process == platform::kNoProcess) {
        unlink(file.m_Path.c_str());
        FailBuild("speech: %s cannot be started: %s", program, kAdvice);
    }
    const int status = platform::WaitForProcess(process).value_or(-1);
    SDecodedSound speech;
    std::string error;
    const bool decoded = status == 0 && DecodeSoundFile(file.m_Path, speech, error);
    unlink(file.m_Path.c_str());
    if (status != 0)
        FailBuild("speech: %s ended with status %d speaking \"%s\" (%s)", program, status, line.m_Text.c_str(), kAdvice);
    if (!decoded || speech.GetChannels() != 1)
        FailBuild("speech: what %s wrote for \"%s\" does not read: %s", program, line.m_Text.c_str(),
            decoded ? "not mono" : error.c_str());
    return speech;
}
