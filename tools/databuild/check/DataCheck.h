// `databuild --check`: looks a built data folder over the way the engine
// would, without starting it. Every name the built subsystems ask for is
// looked up through the engine's own libraries, the rules the engine relies
// on (placeholders first, visible and opaque images, power-of-two textures,
// unique names, readable image formats, object files that parse, caches that
// read, themes naming what exists) are checked, and a contact sheet of every
// picture is written. Each line names the file and what is wrong with it.
#pragma once

#include <filesystem>
#include <iosfwd>

// Writes one line per problem found to report (nothing at all for a clean
// folder) and the contact sheet to "contact_sheet.png" and the listening
// file to "listen.wav" in the current folder. Returns the exit code: 0 when
// nothing was listed, 1 otherwise. The tables the check prints for a
// reader (the level ramp, the settings keys with their defaults) go to
// listing unless it is null: they are not problems.
// Nothing is written into the data folder.
int CheckDataFolder(
    const std::filesystem::path& dataRoot, std::ostream& report, std::ostream* listing = nullptr);

// As above, with the contact sheet written to sheetPath and "listen.wav"
// (every effect, then every voice-over) beside it; an empty path writes
// neither.
int CheckDataFolder(
    const std::filesystem::path& dataRoot, std::ostream& report, const std::filesystem::path& sheetPath);
int CheckDataFolder(const std::filesystem::path& dataRoot, std::ostream& report,
    const std::filesystem::path& sheetPath, std::ostream* listing);
