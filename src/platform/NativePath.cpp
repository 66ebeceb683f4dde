#include "platform/NativePath.h"

namespace platform {

std::string ToNativePath(std::string_view path)
{
    std::string native(path);
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

}  // namespace platform
