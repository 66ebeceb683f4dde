// databuild --out DIR           writes the data folder DIR (which should not
//                               exist or be empty) and, when none is there,
//                               the settings seed beside it.
// databuild --out DIR --check   checks the data folder DIR instead; exits 1
//                               when it lists a problem. Problems go to
//                               standard output, the level ramp and the
//                               settings keys to standard error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "BuildSteps.h"
#include "SettingsSeed.h"
#include "check/DataCheck.h"

namespace {

int Usage()
{
    std::fputs("usage: databuild --out DIR [--check]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else
            return Usage();
    }
    if (out.empty())
        return Usage();
    if (check)
        return CheckDataFolder(out, std::cout, &std::cerr);
    // Files an older builder wrote would survive a build over them, and a
    // mistyped folder would fill up with data: only a new or empty folder.
    std::error_code error;
    if (std::filesystem::exists(out, error) && !std::filesystem::is_empty(out, error)) {
        std::fprintf(stderr, "databuild: %s is not empty; remove it first\n", out.c_str());
        return 1;
    }
    RunBuildSteps(out);
    WriteSettingsSeed(out);
    return 0;
}
