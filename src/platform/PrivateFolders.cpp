#include "platform/PrivateFolders.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

bool MakePrivateFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace platform
