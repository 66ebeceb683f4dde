// Settings files come from the player's disk and may be anything. Parsing
// must never fail, writing back must be stable, and a stored value must read
// back whatever the surrounding text looked like.
#include "platform/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::IniDocument document = platform::IniDocument::Parse(text);
    document.FindValue("Options", "Width");
    document.FindValue("", "");

    std::string saved = document.Serialize();
    if (platform::IniDocument::Parse(saved).Serialize() != saved)
        __builtin_trap();

    document.SetValue("Options", "Width", "800");
    if (document.FindValue("options", "WIDTH") != "800")
        __builtin_trap();
    platform::IniDocument reread = platform::IniDocument::Parse(document.Serialize());
    if (reread.FindValue("Options", "Width") != "800")
        __builtin_trap();
    reread.RemoveKey("Options", "Width");
    if (reread.FindValue("Options", "Width").has_value())
        __builtin_trap();
    reread.RemoveSection("Options");
    if (reread.FindValue("Options", "Width").has_value())
        __builtin_trap();
    return 0;
}
