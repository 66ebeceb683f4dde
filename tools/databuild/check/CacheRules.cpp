#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

namespace fs = std::filesystem;

namespace {

bool HasType(const fs::path& file, const char* type)
{
    return CompareNoCaseChars(file.extension().string().c_str(), type) == 0;
}

// Why the frame cache at the data name does not read; empty when it does.
std::string FrameCacheFailure(const std::string& name)
{
    ClearDataFileFault();
    CFrame frame;
    if (frame.LoadFrameCacheFile(name.c_str()))
        return {};
    CJString path;
    CJString reason;
    return GetDataFileFault(path, reason) ? std::string(reason.GetCString()) : "it does not read";
}

// Why the compiled sequence at the data name does not read whole; empty
// when it does. A strip that does not read counts, though the engine's read
// answers true with empty frames.
std::string SequenceCacheFailure(const std::string& name)
{
    CFile file;
    if (!file.Open(name.c_str(), kFileLoadIntoMemory | kFileRead))
        return "the file cannot be read";
    CSequence sequence;
    const char* failure = nullptr;
    sequence.ReadSequenceFile(file, failure);
    return failure ? std::string("the compiled sequence is damaged: ") + failure : std::string();
}

} // namespace

void CheckCaches(const fs::path& dataRoot, CCheckReport& report)
{
    std::error_code error;
    const fs::path caches = dataRoot / GetCacheFolderName();
    if (!fs::is_directory(caches, error))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(caches, error)) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(dataRoot).generic_string();
        std::string failure;
        if (HasType(file, ".Frame"))
            failure = FrameCacheFailure(name);
        else if (HasType(file, ".Sequence"))
            failure = SequenceCacheFailure(name);
        if (!failure.empty())
            report.List("cache: " + name + " does not read (" + failure
                + "); the game deletes it and builds it again from its source");
    }
}
