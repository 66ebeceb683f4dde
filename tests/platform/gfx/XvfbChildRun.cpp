/*
 * Looks for xvfb-run along PATH and uses it to start the running executable again with a single
 * test selected. RunUnderXvfb first builds the child's environment and arguments as strings, then
 * takes pointers into them for posix_spawn, and blocks until the child ends.
 */
#include "XvfbChildRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace gfxtest {

std::string FindXvfbRun()
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        // Without a further colon find gives npos, which min cuts to the length: "/a:/b" yields
        // ends 2 and 5, then start 6 ends the loop.
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/xvfb-run";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

int RunUnderXvfb(const std::string& xvfbRun, const XvfbChildRun& run)
{
    std::vector<std::string> dropped = run.m_DroppedPrefixes;
    // The inherited entry must go, or the child would hold two ASAN_OPTIONS entries.
    dropped.push_back("ASAN_OPTIONS=");
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const bool drop = std::any_of(dropped.begin(), dropped.end(),
            [&](const std::string& prefix) { return std::strncmp(*e, prefix.c_str(), prefix.size()) == 0; });
        if (!drop)
            environment.push_back(*e);
    }
    environment.push_back(run.m_ChildVariable + "=1");
    // Mesa's drivers keep allocations to the end of the process.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete, since a later push_back could move the
    // strings.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    char self[4096] = {};
    // readlink writes no terminator; the zeroed buffer's spare last byte supplies it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return -1;
    std::vector<std::string> arguments = { xvfbRun, "-a" };
    if (!run.m_FirstDisplay.empty()) {
        arguments.push_back("-n");
        arguments.push_back(run.m_FirstDisplay);
    }
    arguments.push_back("-s");
    arguments.push_back(run.m_ServerArguments);
    // The command must follow xvfb-run's own options.
    arguments.push_back(self);
    arguments.push_back("--gtest_filter=" + run.m_TestName);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, xvfbRun.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    // A child killed by a signal has no exit status and gives -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace gfxtest
