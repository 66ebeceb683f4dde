// A new file beside another one, for writing a replacement that is renamed
// over it once complete. Its name belongs to this process alone
// ("<path>.tmp<pid>-<n>", created exclusively), so a file the user keeps
// under a name like "<path>.tmp" is never overwritten, and two writers of
// one file never share a temporary file. A writer killed between writing and
// renaming leaves its file behind; the next write of the same file removes
// it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct TemporaryFile {
    // Open for writing, or -1 when no file could be created.
    int m_Descriptor = -1;
    std::string m_Path;
    // errno of the last attempt when m_Descriptor is -1.
    int m_Error = 0;
};

// The pid in entry when it is a temporary file of fileName
// ("<fileName>.tmp<pid>-<n>"), else nothing.
std::optional<long> LeftoverWriterOf(std::string_view fileName, std::string_view entry);

// Removes the temporary files of path whose writer is no longer running.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// Removes leftovers of path, then creates the file with the given
// permissions (less the umask). The caller
// closes the descriptor and renames the file over path or unlinks it.
TemporaryFile CreateTemporaryFileBeside(const std::string& path, unsigned permissions = 0666);

// The same in a folder this process has just made, which nothing can have
// been left in: its listing is not read for leftovers.
TemporaryFile CreateTemporaryFileInNewFolder(const std::string& path, unsigned permissions = 0666);

} // namespace platform
