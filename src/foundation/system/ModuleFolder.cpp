#include "foundation/system/ModuleFolder.h"

#include <cstring>
#include <string>

#include "platform/Process.h"

bool GetModuleFilePath(char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = 0;
    std::string path = platform::GetProgramPath();
    // A cut path would name some other file, so it is refused whole.
    if (path.empty() || path.size() > size - 1)
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool GetModuleFolder(char* buffer, uint32_t size)
{
    if (!GetModuleFilePath(buffer, size))
        return false;
    KeepFolderPart(buffer);
    return true;
}

void KeepFolderPart(char* path)
{
    char* separator = std::strrchr(path, '\\');
    if (!separator)
        separator = std::strrchr(path, '/');
    if (separator)
        separator[1] = 0;
}

bool SetCurrentFolderToModuleFolder()
{
    // Room for any path the system hands out, not only short ones.
    char folder[4096];
    if (!GetModuleFolder(folder, sizeof folder))
        return false;
    return platform::SetCurrentFolder(folder);
}
