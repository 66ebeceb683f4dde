// Zip archives reach the game through its start-up mounts: a data-folder
// zip (its directory read on first need), the archive appended to the
// launcher, and the program folder's ".QMV" archives; the editors mount one
// of their own. Whatever is mounted is then listed, searched and read
// through the archive manager as the game does. Byte 0 chooses the way in:
// 0 a data-folder zip, 1 an archive appended to the launcher, 2 a QMV
// archive, 3 a direct mount (bit 2 writable, bit 3 its directory deferred).
// The rest is the archive. The designed fatal reports (a damaged data zip,
// a compressed entry) end the input cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNameArray.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/StartupMounts.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

constexpr uint32_t kMaxNamesRead = 16;

void ReadWhole(const char* name, uint32_t modeFlags)
{
    CFile file;
    if (!file.Open(name, modeFlags))
        return;
    uint8_t chunk[1024];
    uint32_t total = 0;
    while (uint32_t count = file.Read(chunk, sizeof chunk)) {
        total += count;
        if (total > (64u << 20))
            __builtin_trap();  // more than a 256 KB input can hold
    }
}

void Explore()
{
    CArchiveManager& manager = CArchiveManager::Get();
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("", "");
    options.SetRecursionMode(CEnumerateFilesOptions::kRecurseAll);
    CFileNameArray names;
    names.Fill(options, 0);
    CJString name;
    for (uint32_t i = 0; i < names.GetCount() && i < kMaxNamesRead; ++i) {
        names.GetName(name, i);
        const char* text = name.GetCString();
        manager.ContainsFile(text, kFileRead);
        bool writable = false;
        manager.IsWritable(text, &writable);
        manager.IsNewer(text, "Fuzz.zip");
        manager.FindArchiveFile(text);
        ReadWhole(text, kFileRead);
        ReadWhole(text, kFileRead | kFileCompressed);
        ReadWhole(text, kFileRead | kFileCompressed | kFileLoadIntoMemory);
    }
    // Names the archives do not hold, and a folder listing under one.
    ReadWhole("Levels/Missing.txt", kFileRead | kFileArchivesOnly);
    manager.FindArchiveFile("Fuzz/none.txt");
    options.SetFolderAndExtension("Fuzz/", "txt");
    names.Fill(options, 0);
}

void Mount(uint8_t way, const uint8_t* data, size_t size)
{
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    switch (way & 3) {
    case 0:
        work.Write("Data/Fuzz.zip", data, size);
        MountStartupArchives("Data", 1, true, false);
        break;
    case 1: {
        std::string launcher = "\x7F" "ELF a program with an archive after it\n";
        launcher.append(reinterpret_cast<const char*>(data), size);
        work.Write("launcher", launcher);
        MountStartupArchives("Data", 1, false, true);
        break;
    }
    case 2:
        work.Write("Fuzz.QMV", data, size);
        MountStartupArchives("Data", 1, false, true);
        break;
    default:
        work.Write("Data/Fuzz.zip", data, size);
        if (CArchiveManager::Get().Mount("Fuzz.zip", 1, way & 4 ? 1 : 0, "Fuzz/", way & 8, 0))
            SetArchivesMounted(true);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size < 1 || size > (256u << 10))
        return 0;
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    work.Remove("Data/Fuzz.zip");
    work.Remove("Fuzz.QMV");
    work.Write("launcher", "\x7F" "ELF a program without an archive\n");
    SetStartupProgramPath("launcher");
    try {
        platform::RecoverableFatalScope scope;
        Mount(data[0], data + 1, size - 1);
        Explore();
    } catch (const platform::RecoverableFatal&) {
    }
    UnmountAllArchives();
    SetDataFolder("Data");
    return 0;
}
