/*
 * Mounts the start-up archives in two passes that depend on the current data folder. The first
 * pass works with "." as the data folder and mounts the program file or a fallback, then the QMV
 * files. The real data folder is set next, and the second pass mounts the zips found below it. A
 * successful mount in either pass sets the mounted flag, which the entry function checks to refuse
 * a later call.
 */
#include "foundation/files/StartupMounts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNameArray.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/PathQueries.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/StartupLog.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"
#include "platform/DebugOutput.h"
#include "platform/FatalExit.h"
#include "platform/Process.h"

namespace {

constexpr uint32_t kMaxQmvFiles = 200;
constexpr uint32_t kQmvSlotSize = 80;

// Read when the program archives are mounted, so it has to be set before MountStartupArchives to
// have an effect.
std::string g_programPathOverride;

std::string GetStartupProgramPath()
{
    return g_programPathOverride.empty() ? platform::GetProgramPath() : g_programPathOverride;
}

// The QMV files of the program folder, sorted ignoring case.
std::vector<std::string> CollectQmvFiles()
{
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("", "QMV");
    options.SetRecursionMode(CEnumerateFilesOptions::kRecurseNone);
    std::vector<char> table(size_t(kMaxQmvFiles) * kQmvSlotSize);
    const uint32_t count
        = EnumerateFilesToStaticArray(options, table.data(), nullptr, kQmvSlotSize, kMaxQmvFiles, 0);
    std::vector<std::string> names;
    // The count is held to the table's slots as well, so a larger one cannot lead past the 200 *
    // 80 = 16000 bytes.
    for (uint32_t i = 0; i < count && i < kMaxQmvFiles; ++i)
        names.emplace_back(table.data() + size_t(i) * kQmvSlotSize);
    // Sorting makes the mount order independent of the order in which the disk lists the files.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::AsciiStrICmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

bool MountStartupArchive(const char* path)
{
    return CArchiveManager::Get().Mount(path, 1, 0, "/", false, kFileBaseFolder);
}

// The data archives of the program folder are optional: the game goes on
// without one that does not open, but one that is there is named.
bool MountOptionalArchive(const char* path)
{
    // A fault noted earlier for another file must not be reported as this archive's.
    ClearDataFileFault();
    if (MountStartupArchive(path))
        return true;
    CJString full;
    MakeFullPath(full, CJString(path), kFileBaseFolder | GetDefaultModeFlags(path, kFileBaseFolder));
    // A missing file is passed over silently. For one that is there, the general message is used
    // only when no more exact fault was noted and reported.
    if (FileExistsOnDisk(full.GetCString()) && !ReportNotedDataFileFault())
        ReportBadDataFile(path, kFileBaseFolder, "it is not a zip archive, or it is damaged: it was not used");
    return false;
}

void MountProgramArchives(const char* dataFolder)
{
    // The QMV search names an empty folder, so "." makes it look in the program folder.
    // MountStartupArchives sets the real data folder afterwards.
    SetDataFolder(".");
    const std::vector<std::string> qmvFiles = CollectQmvFiles();

    // A failure here is not reported and only leads to the fallbacks: for "Data", first
    // "Data.ZIP", then "Data.DAT" if that did not mount either.
    bool mounted = MountStartupArchive(GetStartupProgramPath().c_str());
    if (!mounted) {
        CJString path(dataFolder);
        path.AppendChars(".ZIP");
        mounted = MountOptionalArchive(path.GetCString());
        if (!mounted) {
            path = dataFolder;
            path.AppendChars(".DAT");
            mounted = MountOptionalArchive(path.GetCString());
        }
    }
    // The mount call stands left of the ||, so every QMV file is tried even when an archive is
    // already mounted; the other way round, the first success would skip the rest.
    for (const std::string& name : qmvFiles)
        mounted = MountStartupArchive(name.c_str()) || mounted;
    if (mounted)
        SetArchivesMounted(true);
}

void MountDataFolderZips()
{
    CStartupLog& log = CStartupLog::Get();
    log.WriteText("Enumerating Zip Files", true, 0);
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("", "zip");
    options.SetRecursionMode(CEnumerateFilesOptions::kRecurseAll);
    CFileNameArray zips;
    zips.Fill(options, 0);
    if (zips.GetCount() == 0) {
        log.WriteText("No zip files found", true, 0);
        return;
    }
    log.WriteText("Opening Zip Files and Retrieving File Lists", true, 0);
    CJString name;
    CJString mountPoint;
    CJString reported;
    for (uint32_t i = 0; i < zips.GetCount(); ++i) {
        zips.GetName(name, i);
        // Cuts the four characters of ".zip": "Levels/Extra.zip" has 16, so 12 remain and the
        // mount point becomes "Levels/Extra/". The length test keeps the unsigned subtraction from
        // wrapping on a shorter name.
        mountPoint.AssignLeftOf(name, name.GetLength() >= 4 ? name.GetLength() - 4 : 0);
        mountPoint.AppendChar('/');
        // Unlike the optional program archives, a zip that fails to mount here ends the process
        // after the report.
        if (!CArchiveManager::Get().Mount(
                name.GetCString(), i == 0 ? 1 : 0, 1, mountPoint.GetCString(), true, 0)) {
            GetReportedDataPath(reported, name.GetCString(), 0);
            CJString text;
            text.Format("Unable to open zip file %s %s . May be damaged file.", mountPoint.GetCString(),
                reported.GetCString());
            ReportFatalDataError("Bad Zip file", text.GetCString());
            platform::FatalExit(-1);
        }
        SetArchivesMounted(true);
    }
    log.WriteText("Done Opening Zip Files and Retrieving File Lists", true, 0);
}

} // namespace

void SetStartupProgramPath(const char* path)
{
    g_programPathOverride = path ? path : "";
}

void MountStartupArchives(const char* dataFolder, uint32_t observerOff, bool skipArchives, bool skipZipScan)
{
    // The flag is set only by a successful mount, so a call that mounted nothing does not block
    // another.
    if (AreArchivesMounted()) {
        platform::OutputDebugText(
            "Programming error: MountStartupArchives called while archives are mounted\n");
        platform::FatalExit(-1);
    }
    if (!dataFolder)
        dataFolder = "Data";
    EnableFileAccessHook(observerOff == 0);
    if (!skipArchives)
        MountProgramArchives(dataFolder);
    // Replaces the "." left by the program archives and must come before the zip scan, which
    // searches from the data folder.
    SetDataFolder(dataFolder);
    if (!skipZipScan)
        MountDataFolderZips();
}
