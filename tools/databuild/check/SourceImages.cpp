/*
 * Finds the image files of a folder and decodes one of them into a frame held in memory. Both
 * searches go through one directory scan, which keeps the types the frame library names and sorts
 * by file name, ignoring case. Decoding is a separate step: it reads the whole file, lets the PNG
 * reader name its kind and decodes with that kind, leaving either a frame or the reason there is
 * none. The opacity test takes a frame, so it applies only where decoding left one.
 */
#include "SourceImages.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "PngEncoder.h"
#include "foundation/text/CStringHelpers.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/images/PngFileIO.h"

namespace fs = std::filesystem;

namespace {

// Files larger than this are not images the builder makes; reading them
// whole would only waste memory.
constexpr std::uintmax_t kMaxImageBytes = 64u << 20;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return CompareNoCaseChars(a.c_str(), b.c_str()) == 0;
}

bool LessNoCase(const fs::path& a, const fs::path& b)
{
    return CompareNoCaseChars(a.filename().string().c_str(), b.filename().string().c_str()) < 0;
}

// An empty stem takes every image of the folder. A folder that cannot be opened gives an empty
// list, since the iterator then starts at its end.
std::vector<fs::path> ListImages(const fs::path& folder, const std::string& stem)
{
    std::vector<fs::path> images;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IsSourceImageName(entry.path()))
            continue;
        if (stem.empty() || EqualNoCase(entry.path().stem().string(), stem))
            images.push_back(entry.path());
    }
    // A directory is walked in no defined order, so the sort is what makes the result repeatable.
    std::sort(images.begin(), images.end(), LessNoCase);
    return images;
}

} // namespace

bool IsSourceImageName(const fs::path& file)
{
    // Built on the first call and kept, so a type the frame list gained later would not be seen.
    static const std::vector<CJString> types = [] {
        std::vector<CJString> frameTypes;
        GetFrameList().GetFileTypes(frameTypes);
        return frameTypes;
    }();
    // The extension keeps its dot, so a type matches only if it is written with one.
    const std::string extension = file.extension().string();
    return std::any_of(types.begin(), types.end(),
        [&](const CJString& type) { return EqualNoCase(type.GetCString(), extension); });
}

std::vector<fs::path> FindFrameImages(const fs::path& optionFile)
{
    // Only the last extension is dropped on either side: "a.b.txt" finds "a.b.png", not "a.png".
    return ListImages(optionFile.parent_path(), optionFile.stem().string());
}

std::vector<fs::path> FindSequenceImages(const fs::path& folder)
{
    return ListImages(folder, "");
}

SDecodedImage DecodeSourceImage(const fs::path& file)
{
    SDecodedImage image;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // The limit also keeps the size within the 32 bits the reader calls below cast it to.
    if (error || size == 0 || size > kMaxImageBytes) {
        image.m_Failure = error ? "the file cannot be read"
            : size == 0         ? "the file is empty"
                                : "the file is too large";
        return image;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that does not open yields no bytes, which differs from the nonzero size found above.
    if (bytes.size() != size) {
        image.m_Failure = "the file cannot be read";
        return image;
    }
    // Decoded even when the header check refuses it: the decoder says why.
    CPNGFileIO reader;
    image.m_PngKind = reader.CheckHeader(bytes.data(), uint32_t(bytes.size()));
    auto frame = std::make_unique<CFrame>();
    const std::string name = file.string();
    const bool decoded
        = reader.Decode(*frame, bytes.data(), uint32_t(bytes.size()), name.c_str(), image.m_PngKind) != 0
        && frame->GetPixels();
    // Pixels alone are not enough: an image of kind 0 is refused even if it decodes. The kind
    // stays set after a failed decode, so the frame pointer tells success.
    if (decoded && image.m_PngKind != 0)
        image.m_pFrame = std::move(frame);
    else
        image.m_Failure = reader.GetDecodeFailure().IsEmpty() ? "the image does not decode"
                                                              : reader.GetDecodeFailure().GetCString();
    return image;
}

bool IsDecodedImageOpaque(const CFrame& frame)
{
    return frame.GetBitDepth() != 32 || IsFrameOpaque(frame);
}
