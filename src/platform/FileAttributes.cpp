/*
 * Keeps the read-only mark in the owner write bit through stat and chmod, and asks access() about
 * folders. Paths are put in native form without going through ResolveDiskPath.
 */
#include "platform/FileAttributes.h"

#include "platform/NativePath.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool IsReadOnly(std::string_view path)
{
    struct stat info {};
    if (stat(ToNativePath(path).c_str(), &info) != 0)
        return false;
    return (info.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly)
{
    std::string native = ToNativePath(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0)
        return false;
    // Drops the file type bits, which chmod does not take. Marking 0644 read-only gives 0444;
    // clearing the mark gives 0644 again.
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR)) : (mode | S_IWUSR);
    return chmod(native.c_str(), mode) == 0;
}

bool IsPathWritable(std::string_view folder)
{
    std::string native = ToNativePath(folder);
    // An empty path stands for the current folder; stat of "" would fail.
    if (native.empty())
        // Not = ".": GCC 12 takes that for an overlapping copy (-Wrestrict).
        native.push_back('.');
    struct stat info {};
    if (stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return access(native.c_str(), W_OK) == 0;
}

}  // namespace platform
