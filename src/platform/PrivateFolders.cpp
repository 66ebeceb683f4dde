#include "platform/PrivateFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {

namespace {

// $HOME without its trailing '/'s; "" when unset.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    std::string folder = home ? home : "";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

bool MakePrivateFolders(const std::string& folder)
{
    const std::string home = HomeFolder();
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        struct stat info { };
        if (prefix == home && stat(prefix.c_str(), &info) != 0) {
            // The account's home is the system's to make, not ours.
            errno = ENOENT;
            return false;
        }
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace platform
