// The archives the game starts with, mounted once by the framework's
// start-up: the archive appended to the launcher (else the data folder's
// ".ZIP", else its ".DAT"), every QMV archive of the program folder in name
// order, and every zip archive under the data folder at the folder it
// stands for ('Data/Levels/Extra.zip' serves 'Levels/Extra/').
#pragma once

#include <cstdint>

// observerOff = 0 turns the file-access observer on. With skipArchives only
// the data folder is set; with skipZipScan the data folder's zips are not
// looked for. A second call while archives are mounted is a programming
// error: a debug line, then the process ends (exit code -1). A data-folder
// zip that cannot be opened ends the program with the "Bad Zip file" report.
void MountStartupArchives(const char* dataFolder, uint32_t observerOff, bool skipArchives, bool skipZipScan);

// The file mounted as the running program; null or "" means the running
// executable itself. Tests point it at a prepared copy.
void SetStartupProgramPath(const char* path);
