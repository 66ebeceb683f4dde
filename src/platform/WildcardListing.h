// Folder listings the way the engine's directory searches expect them: the
// last component of a path is a pattern matched without regard to ASCII case,
// '*' and '?' are wildcards, "name.*" also matches names without a dot, and a
// pattern ending in '.' ("*.") matches only names that have no dot at all.
// The "." and ".." entries are never listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListedEntry {
    std::string name; // as on disk
    bool isFolder = false;
    uint32_t size = 0; // low 32 bits of the byte size
    uint64_t writeTime = 0; // file time (100 ns units since 1601, UTC)
};

// True when the name matches the listing pattern described above.
bool MatchesListingPattern(std::string_view pattern, std::string_view name);

// Appends the matches of the pattern ('\' read as '/'; the folder part is
// resolved without regard to case) to out, sorted by name ignoring case.
// A last component without wildcards names one entry. Returns the number
// of entries appended; 0 when the folder does not exist.
size_t ListMatchingEntries(std::string_view pattern, std::vector<ListedEntry>& out);

// ListMatchingEntries for each pattern: out[i] (out is resized to the
// patterns) holds what patterns[i] lists. Wildcard patterns of one folder
// read it once, so a search for several extensions costs one listing.
void ListMatchingEntriesOfEach(const std::vector<std::string>& patterns, std::vector<std::vector<ListedEntry>>& out);

} // namespace platform
