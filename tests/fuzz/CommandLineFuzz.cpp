// The command line comes from whoever starts the game or a tool. It is split
// into arguments, stored as the game's text and searched for switches; a
// stored argument must be found again as a switch, and arguments without
// quotes or backslashes must split back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/system/CommandLine.h"
#include "foundation/text/String.h"
#include "platform/CommandLine.h"

namespace {

bool NeedsNoEscape(const std::string& argument)
{
    return argument.find_first_of("\"\\") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = platform::SplitArguments(text.c_str());

    std::vector<const char*> argv { "drova" };
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    platform::SetCommandLineFromArguments(int(argv.size()), argv.data());

    bool plain = true;
    for (const std::string& argument : arguments) {
        plain = plain && NeedsNoEscape(argument);
        if (!argument.empty() && argument.find_first_of(" \t\r\n") == std::string::npos
            && !HasCommandLineSwitch(argument.c_str()))
            __builtin_trap();
        CJString value;
        if (FindCommandLineValue(argument.c_str(), value) && value.GetLength() > std::strlen(GetCommandLineText()))
            __builtin_trap();
        GetCommandLineInt(argument.c_str(), -7);
    }
    if (plain && platform::SplitArguments(GetCommandLineText()) != arguments)
        __builtin_trap();

    // The switches the game itself asks for, over the raw text as well.
    SetCommandLineText(text.c_str());
    HasCommandLineSwitch("/exit");
    HasCommandLineSwitch("/NoJPEG");
    GetCommandLineInt("/ScreenBitDepth", 16);
    CJString value;
    FindCommandLineValue("/ScreenBitDepth", value);
    return 0;
}
