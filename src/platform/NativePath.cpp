#include "platform/NativePath.h"

namespace platform {

std::string ToNativePath(std::string_view path)
{
    // Most names hold no '\\' at all: the search goes through memchr rather
    // than a test per character.
    std::string native(path);
    for (size_t at = native.find('\\'); at != std::string::npos; at = native.find('\\', at + 1))
        native[at] = '/';
    return native;
}

}  // namespace platform
