// The launcher: finds libdrova.so beside itself, loads it by absolute path and
// hands the process over to its StartGame export. The game ends the process
// itself; a return from StartGame is a start that failed, and the exit status
// says so.
#include "platform/LauncherArguments.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string ProgramFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    path[length] = 0;
    std::string folder(path);
    size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string library = ProgramFolder() + "/libdrova.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "drova: cannot load %s: %s\n", library.c_str(), dlerror());
        return 1;
    }
    auto* startGame = reinterpret_cast<StartGameFunction*>(dlsym(handle, "StartGame"));
    if (!startGame) {
        std::fprintf(stderr, "drova: this build cannot start the game yet "
                             "(libdrova.so has no StartGame).\n");
        return 1;
    }
    LauncherArguments arguments{"Drova", argc, argv};
    // StartGame returns only when the game could not run (another copy runs,
    // the program folder cannot be written; it has told the player which):
    // never report that as success. -1 reaches the shell as 255.
    const int result = startGame(&arguments);
    return (result & 0xFF) != 0 ? result : 1;
}
