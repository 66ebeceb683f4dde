// A fuzz target that behaves like the ones whose readers open files by name:
// on its first input it makes a fresh folder current, and it traps on any
// input holding the marker, so a check can see where the crash input lands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Moved = [] {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/drova-trap-work-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return made && chdir(made) == 0;
    }();
    if (!s_Moved)
        __builtin_trap();
    static constexpr char kMarker[] = "TRAP-HERE";
    const size_t length = sizeof kMarker - 1;
    for (size_t at = 0; at + length <= size; ++at) {
        if (std::memcmp(data + at, kMarker, length) == 0)
            __builtin_trap();
    }
    return 0;
}
