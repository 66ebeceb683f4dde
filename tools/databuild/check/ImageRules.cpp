/*
 * Walks the frame library and the sequence library and lists source images that break a rule of
 * format, visibility or opacity. An item's option file is read before its images are decoded,
 * because the blit type in it decides whether transparent pixels are a problem. Decoded images go
 * on to the contact sheet, and those of window textures first pass further rules on size and
 * options. An image that does not decode ends at its report line. Problems are listed and the walk
 * goes on, so one bad item does not hide the next.
 */
#include <set>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "ContactSheet.h"
#include "DataRequirements.h"
#include "QuietObjectLoad.h"
#include "SourceImages.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace fs = std::filesystem;

namespace {

bool IsPngName(const fs::path& file)
{
    // The compare ignores case, so ".png" and ".PNG" both pass.
    return CompareNoCaseChars(file.extension().string().c_str(), ".PNG") == 0;
}

bool IsPowerOfTwo(uint32_t value)
{
    // A power of two has a single bit set, so clearing the lowest set bit leaves 0: 64 & 63 is 0,
    // but 96 & 95 is 64. Zero would pass that test as well, hence the check before it.
    return value != 0 && (value & (value - 1)) == 0;
}

int32_t NormalBlitIndex()
{
    // Gives -1 when the list has no such type. Both callers test for that before they compare, so
    // a missing type matches no item.
    return CBlitTypeList::GetInstance().Find("Normal", -1);
}

std::string ItemFile(CObjectArrayBase& library, uint32_t index)
{
    CJString file;
    library.GetItemFilePath(index, file);
    return file.GetCString();
}

// The window textures as frame-library item names: the table names them
// bare, the themes by index.
std::set<std::string> WindowTextureItems(const std::set<std::string>& themeTextures)
{
    std::set<std::string> items = themeTextures;
    CFrameList& frames = GetFrameList();
    for (const SDataRequirement& requirement : GetDataRequirements()) {
        if (!requirement.m_bWindowTexture)
            continue;
        // The set gets the library's own spelling of the name, because CheckFrameImages looks
        // items up in it by GetItemName. A requirement that the library does not hold is passed
        // over here without a report line.
        const int32_t index = frames.Find(requirement.m_pName, -1);
        if (index >= 0)
            items.insert(frames.GetItemName(uint32_t(index)));
    }
    return items;
}

struct SImageUse {
    std::string m_Owner; // "frame \"Splash\"" or "sequence \"MouseCursor\""
    bool m_bDrawnNormal = false;
};

// The rules every image obeys; the decoded frame (null when there is none)
// for the caller's further checks and the sheet.
std::unique_ptr<CFrame> CheckImage(
    const fs::path& dataRoot, const fs::path& file, const SImageUse& use, CCheckReport& report)
{
    // Worked out from the path texts alone, without a look at the disk, and written with forward
    // slashes on every platform.
    const std::string where = file.lexically_relative(dataRoot).generic_string();
    SDecodedImage image = DecodeSourceImage(file);
    // The reader is chosen by the file type: PNG bytes under another type
    // are not read as PNG.
    if (image.m_PngKind == 0 || !IsPngName(file)) {
        report.List("format: " + where + " (" + use.m_Owner + ") is not a PNG of colour type 2 or 6"
            + (image.m_Failure.empty() ? std::string() : ": " + image.m_Failure));
        return nullptr;
    }
    if (!image.m_pFrame) {
        report.List("unreadable: " + where + " (" + use.m_Owner + ") does not decode: " + image.m_Failure);
        return nullptr;
    }
    // An image without a visible pixel gets just the "empty" line, not a second one about its
    // transparency. In both cases the frame is still returned, so it reaches the caller's checks
    // and the sheet.
    if (!image.m_pFrame->HasVisiblePixels())
        report.List("empty: " + where + " (" + use.m_Owner + ") has no pixel of alpha 8 or more");
    else if (use.m_bDrawnNormal && !IsDecodedImageOpaque(*image.m_pFrame))
        report.List("not opaque: " + where + " (" + use.m_Owner
            + ") is drawn with the \"Normal\" blit type but has transparent pixels");
    return std::move(image.m_pFrame);
}

void CheckWindowTexture(
    const std::string& name, const CFrame& image, const CStandAloneFrame& options, CCheckReport& report)
{
    // Tiled with the power-of-two wrap blit: the size must stay what the
    // file holds, and every pixel covers the window.
    const std::string owner = "window texture " + Quoted(name);
    if (!IsPowerOfTwo(image.GetWidth()) || !IsPowerOfTwo(image.GetHeight()))
        report.List("texture: " + owner + " is " + std::to_string(image.GetWidth()) + "x"
            + std::to_string(image.GetHeight()) + ", not a power of two on both sides");
    if (!IsDecodedImageOpaque(image))
        report.List("texture: " + owner + " has transparent pixels");
    if (options.HasOption(CStandAloneFrame::kCropColor0))
        report.List("texture: " + owner + " is cropped (\"Crop Color 0\" is not 0)");
    if (options.HasOption(CStandAloneFrame::kRunLengthEncode))
        report.List("texture: " + owner + " is run-length encoded (\"Run Length Encode\" is not 0)");
}

// The object of an option file, or the class defaults (listed) when the
// file is missing or does not read.
template <class T>
std::unique_ptr<T> ReadOptions(
    const fs::path& dataRoot, const std::string& path, const std::string& owner, CCheckReport& report)
{
    // Tested before the load, so that a missing file gets a line of its own instead of a load
    // error.
    if (!fs::exists(dataRoot / path)) {
        report.List("options: " + owner + " has no option file " + path
            + "; the engine would write one into the data folder");
    } else {
        SQuietLoadResult result = LoadObjectQuietly(path);
        // The class must be tested before the cast, because static_cast would not notice an object
        // of another class. The release hands the object to the returned pointer, so it keeps
        // exactly one owner.
        if (result.m_pObject && result.m_pObject->IsKindOf(T::SGetClassInfo()))
            return std::unique_ptr<T>(static_cast<T*>(result.m_pObject.release()));
        report.List("unreadable: " + owner + "'s option file " + path + ": "
            + (result.m_Error.empty() ? std::string("it holds another class") : result.m_Error));
    }
    // Both failures end up here, so the result is never null and the callers use it without a
    // test.
    auto defaults = std::make_unique<T>();
    defaults->ResetToDefaults();
    return defaults;
}

} // namespace

void CheckFrameImages(const fs::path& dataRoot, const std::set<std::string>& windowTextures,
    CCheckReport& report, CContactSheet& sheet)
{
    CFrameList& frames = GetFrameList();
    const std::set<std::string> textures = WindowTextureItems(windowTextures);
    const int32_t normal = NormalBlitIndex();
    for (uint32_t i = 0; i < frames.GetCount(); ++i) {
        const std::string name = frames.GetItemName(i);
        const std::string optionFile = ItemFile(frames, i);
        // Reading the options needs the owner's name, but the blit type is known only after they
        // are read. This first use therefore leaves the flag false, and "drawn" below repeats it
        // with the real answer.
        const SImageUse use { "frame " + Quoted(name), false };
        const std::vector<fs::path> images = FindFrameImages(dataRoot / optionFile);
        // Several files for one frame are a problem, yet each is still checked and shown below.
        // They then go on the sheet by file name, since the frame's name would be the same for all
        // of them.
        if (images.size() > 1) {
            std::string line
                = "two images: " + use.m_Owner + " has " + std::to_string(images.size()) + " image files:";
            for (const fs::path& image : images)
                line += " " + image.lexically_relative(dataRoot).generic_string();
            report.List(line);
        }
        std::unique_ptr<CStandAloneFrame> options
            = ReadOptions<CStandAloneFrame>(dataRoot, optionFile, use.m_Owner, report);
        // The test for normal >= 0 matters because the cast would turn -1 into 4294967295, which
        // could equal an unsigned index that stands for "none".
        const SImageUse drawn { use.m_Owner, normal >= 0 && options->GetBlitTypeIndex() == uint32_t(normal) };
        for (const fs::path& file : images) {
            std::unique_ptr<CFrame> image = CheckImage(dataRoot, file, drawn, report);
            if (!image)
                continue;
            if (textures.count(name))
                CheckWindowTexture(name, *image, *options, report);
            // Bare names fit under a thumbnail; the folders are in the report.
            sheet.Add(images.size() > 1 ? file.filename().string() : GetFileNamePart(name.c_str()), *image);
        }
    }
}

void CheckSequenceImages(const fs::path& dataRoot, CCheckReport& report, CContactSheet& sheet)
{
    CSequenceList& sequences = GetSequenceList();
    const int32_t normal = NormalBlitIndex();
    for (uint32_t i = 0; i < sequences.GetCount(); ++i) {
        const std::string name = sequences.GetItemName(i);
        const std::string propertiesFile = ItemFile(sequences, i);
        const std::string owner = "sequence " + Quoted(name);
        // A sequence's images are looked for in the folder of its properties file, not by the
        // sequence's name.
        const std::vector<fs::path> images = FindSequenceImages((dataRoot / propertiesFile).parent_path());
        if (images.empty())
            report.List("empty: " + owner + " has no images");
        // Declared outside the block so that the options outlive the switch, which must cover the
        // read and nothing after it.
        std::unique_ptr<CSequence> options;
        {
            // Reading sets properties through setters that would otherwise
            // save the file and rebuild the sequence.
            CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
            options = ReadOptions<CSequence>(dataRoot, propertiesFile, owner, report);
        }
        const SImageUse use { owner, normal >= 0 && options->GetBlitTypeIndex() == normal };
        for (size_t k = 0; k < images.size(); ++k) {
            // Every image is checked, but only the first one stands for the sequence on the sheet.
            // If that one does not decode, the sequence gets no thumbnail.
            std::unique_ptr<CFrame> image = CheckImage(dataRoot, images[k], use, report);
            if (image && k == 0)
                sheet.Add("-" + std::string(GetFileNamePart(name.c_str())), *image);
        }
    }
}
