// Why a data file did not read. The fault is noted where it is found (an
// image reader, a cache reader, an object file read), where the file and the
// reason are both known, and taken where the failed item is reported (its
// library), so that the report names the file and what is wrong with it
// instead of only that something did not load. The note is the last fault
// found: a library clears it before a load and takes it after one that
// failed.
#pragma once

#include <cstdint>

class CJString;

// name is a data name as it was opened with modeFlags; the note keeps the
// path the player finds the file under (GetReportedDataPath).
void NoteDataFileFault(const char* name, uint32_t modeFlags, const char* reason);
void ClearDataFileFault();
// The last note since ClearDataFileFault; false when there is none.
bool GetDataFileFault(CJString& path, CJString& reason);

// A data name as the player finds it from the program folder, with the
// letter case it has on disk: "Data/Resources/Title/Splash.PNG".
CJString& GetReportedDataPath(CJString& out, const char* name, uint32_t modeFlags);

// The report of a data file that does not read:
//   Error loading file "<path>": <reason>
CJString& FormatDataFileError(CJString& out, const char* path, const char* reason);

// A data file the game goes on without (a fallback takes its place): the
// report above on standard error, so the player learns which file to mend.
void ReportBadDataFile(const char* name, uint32_t modeFlags, const char* reason);
// The last noted fault as that report; false (nothing said) when none was
// noted, so the caller can say what it found itself.
bool ReportNotedDataFileFault();

// Caches are derived from their sources: one that does not read is deleted,
// with a line on standard error naming it and the reason, and the caller
// builds it again. Never for a cache inside a mounted archive.
void DiscardDamagedCache(const char* name, uint32_t modeFlags, const char* reason);
