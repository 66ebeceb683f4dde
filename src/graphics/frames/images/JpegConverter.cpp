#include "graphics/frames/images/JpegConverter.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/files/File.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/images/TgaFileIO.h"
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
    std::string tool;
    bool present = false;
};

ConverterState Discover(const std::string& folder)
{
    ConverterState state;
    state.folder = folder;
    state.tool = folder.empty() ? "" : platform::FindOutsideTool(folder, kConverterName);
    state.present = !state.tool.empty();
    return state;
}

ConverterState& State()
{
    static ConverterState state = Discover(platform::GetProgramFolder());
    return state;
}

// Removes the two files of one conversion by their exact paths.
void RemoveTemporaryFiles(const std::string& image, const std::string& result)
{
    ::unlink(image.c_str());
    ::unlink(result.c_str());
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
    return State().present;
}

void SetJpegConverterFolder(const char* folder)
{
    State() = Discover(folder ? folder : "");
}

bool ConvertFrameToJpeg(CFrame& frame, CFile& out, int32_t quality)
{
    const ConverterState& state = State();
    if (!state.present)
        return false;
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
        platform::LaunchOptions options;
        options.m_Hidden = true;
        options.m_WorkingFolder = state.folder;
        const std::vector<std::string> arguments = {"-quality", std::to_string(quality),
                                                    std::string(kTemporaryImage) + kTemporaryImageExtension,
                                                    kResultName};
        const platform::ProcessId process = platform::LaunchProcess(state.tool, arguments, options);
        if (process != platform::kNoProcess) {
            platform::WaitForProcess(process);
            converted = CopyResult(result, out);
        }
    }
    RemoveTemporaryFiles(image, result);
    return converted;
}
