#include "graphics/frames/images/JpegConverter.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/files/File.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/images/TgaFileIO.h"
#include "platform/DiskNames.h"
#include "platform/FolderLock.h"
#include "platform/OutsideTools.h"
#include "platform/Process.h"

namespace {

constexpr const char* kConverterName = "Utilities/ImageMagick/convert.exe";
constexpr const char* kTemporaryImage = "TempFrameToJPEG";
constexpr const char* kTemporaryImageExtension = ".TGA";
constexpr const char* kResultName = "TempJPEGedFrame.jpg";

struct ConverterState {
    // The working folder, where the temporary files go.
    std::string folder;
    platform::OutsideTool tool;
};

ConverterState Discover(const std::string& folder)
{
    ConverterState state;
    state.folder = folder;
    if (!folder.empty())
        state.tool = platform::FindOutsideTool(folder, kConverterName);
    return state;
}

// The temporary files have fixed names in one folder, so conversions take
// turns: one at a time in this process (the state is read and changed under
// the same lock), and one at a time among the processes that share the
// folder (ScopedFolderLock).
std::mutex& ConverterLock()
{
    static std::mutex lock;
    return lock;
}

ConverterState& State()
{
    static ConverterState state = Discover(platform::GetProgramFolder());
    return state;
}

// Removes the two files of one conversion by their exact paths, telling the
// name lookup, so the folder's listing is mended rather than read again.
void RemoveTemporaryFiles(const std::string& image, const std::string& result)
{
    for (const std::string* path : { &image, &result })
        if (::unlink(path->c_str()) == 0)
            platform::NoteDiskChange(*path);
}

bool CopyResult(const std::string& result, CFile& out)
{
    CFile file;
    if (!file.Open(result.c_str(), kFileRead | kFileLoadIntoMemory))
        return false;
    const uint32_t size = file.GetSize();
    if (size == 0)
        return false;
    std::vector<uint8_t> bytes(size);
    return file.Read(bytes.data(), size) == size && out.Write(bytes.data(), size) == size;
}

}  // namespace

bool IsJpegConverterPresent()
{
    std::lock_guard<std::mutex> hold(ConverterLock());
    return State().tool.IsPresent();
}

void SetJpegConverterFolder(const char* folder)
{
    ConverterState discovered = Discover(folder ? folder : "");
    std::lock_guard<std::mutex> hold(ConverterLock());
    State() = std::move(discovered);
}

bool ConvertFrameToJpeg(CFrame& frame, CFile& out, int32_t quality)
{
    std::lock_guard<std::mutex> hold(ConverterLock());
    const ConverterState& state = State();
    if (!state.tool.IsPresent())
        return false;
    const platform::ScopedFolderLock folderTurn(state.folder);
    const std::string image = state.folder + kTemporaryImage + kTemporaryImageExtension;
    const std::string result = state.folder + kResultName;

    std::string folder = state.folder;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::unique_ptr<CFrameImageIO> writer(PrepareImageIOForFile(folder.c_str(), kTemporaryImage,
                                                                kTemporaryImageExtension));
    if (auto* tga = dynamic_cast<CTGAFileIO*>(writer.get()))
        tga->SetTopRowFirst(true);
    bool converted = false;
    if (writer && writer->SaveFrameToFile(frame, 0)) {
        const std::vector<std::string> arguments = {"-quality", std::to_string(quality),
                                                    std::string(kTemporaryImage) + kTemporaryImageExtension,
                                                    kResultName};
        // Whatever the tool says of itself, its result is what counts.
        if (platform::RunOutsideTool(state.tool, arguments, state.folder))
            converted = CopyResult(result, out);
    }
    RemoveTemporaryFiles(image, result);
    return converted;
}
