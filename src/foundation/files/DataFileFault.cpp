/*
 * Keeps one process-wide record of the last data file fault and turns faults into lines on the
 * error output. Noting a fault overwrites the record, and reading or reporting it leaves it in
 * place, so it stays until it is cleared or replaced. The functions that take a name format their
 * line straight from their arguments and do not touch the record.
 */
#include "foundation/files/DataFileFault.h"

#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/text/String.h"
#include "platform/DiskNames.h"
#include "platform/ErrorLine.h"

namespace {

struct SDataFileFault {
    bool m_bNoted = false;
    CJString m_Path;
    CJString m_Reason;
};

// A function-local static is built on the first call, so a fault noted while other globals are
// still being constructed finds working strings.
SDataFileFault& LastFault()
{
    static SDataFileFault s_Fault;
    return s_Fault;
}

} // namespace

void NoteDataFileFault(const char* name, uint32_t modeFlags, const char* reason)
{
    SDataFileFault& fault = LastFault();
    // Resolved at once, because the record keeps neither the name nor the mode flags to do it
    // later.
    GetReportedDataPath(fault.m_Path, name, modeFlags);
    fault.m_Reason = reason ? reason : "";
    fault.m_bNoted = true;
}

void ClearDataFileFault()
{
    SDataFileFault& fault = LastFault();
    fault.m_bNoted = false;
    fault.m_Path.Empty();
    fault.m_Reason.Empty();
}

bool GetDataFileFault(CJString& path, CJString& reason)
{
    const SDataFileFault& fault = LastFault();
    // Both outputs keep their old contents when nothing was noted.
    if (!fault.m_bNoted)
        return false;
    path = fault.m_Path;
    reason = fault.m_Reason;
    return true;
}

CJString& GetReportedDataPath(CJString& out, const char* name, uint32_t modeFlags)
{
    if (!name) {
        out.Empty();
        return out;
    }
    CJString full;
    MakeFullPath(full, CJString(name), modeFlags | GetDefaultModeFlags(name, modeFlags));
    full.StripPrefixNoCase("./");
    out = platform::ResolveDiskPath(full.GetCString()).c_str();
    return out;
}

CJString& FormatDataFileError(CJString& out, const char* path, const char* reason)
{
    // An empty reason counts as none: a null reason is noted as "" and comes out here as "it does
    // not read".
    out.Format(
        "Error loading file \"%s\": %s", path ? path : "", reason && *reason ? reason : "it does not read");
    return out;
}

void ReportBadDataFile(const char* name, uint32_t modeFlags, const char* reason)
{
    CJString path;
    GetReportedDataPath(path, name, modeFlags);
    CJString line;
    FormatDataFileError(line, path.GetCString(), reason);
    platform::WriteErrorLine(line.GetCString());
}

bool ReportNotedDataFileFault()
{
    const SDataFileFault& fault = LastFault();
    if (!fault.m_bNoted)
        return false;
    CJString line;
    FormatDataFileError(line, fault.m_Path.GetCString(), fault.m_Reason.GetCString());
    platform::WriteErrorLine(line.GetCString());
    return true;
}

void DiscardDamagedCache(const char* name, uint32_t modeFlags, const char* reason)
{
    if (!name || ArchivesContainFile(name, modeFlags))
        return;
    CJString path;
    // Must come before the deletion: the letter case is looked up on disk, where the name is gone
    // afterwards.
    GetReportedDataPath(path, name, modeFlags);
    DeleteFileByName(name, modeFlags);
    CJString line;
    line.Format(
        "The cache file \"%s\" does not read (%s): it was deleted and is built again from its source.",
        path.GetCString(), reason && *reason ? reason : "damaged");
    platform::WriteErrorLine(line.GetCString());
}
