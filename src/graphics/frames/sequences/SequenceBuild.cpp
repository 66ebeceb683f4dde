// Building a sequence from its source images: the filter chain its flags
// ask for, its "Properties.txt", and the build itself, which ends by writing
// the compiled file and reading the frames back from it.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/system/StartupLog.h"
#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/filters/PixelFilters.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFiles.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "platform/AsciiCrt.h"
#include "platform/DiskNames.h"

namespace {

// The dead-alpha threshold with 8-bit alpha kept: floor(fraction x 255) = 3
// (5 otherwise).
constexpr float kEightBitAlphaDeadFraction = 3.5f / 255.0f;

// Names of the source images, without their folder, at most
// kMaxSequenceSourceImages of them. A name on disk and in an archive is
// taken once.
class CSourceImageNames : public CEnumerateFilesCallback {
public:
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }
    void Add(const char* name, const FileInfo*) override
    {
        if (!name)
            return;
        if (m_Names.size() < kMaxSequenceSourceImages)
            m_Names.emplace_back(name);
        else
            m_Capped = true;
    }
    bool Contains(const char* name) const override
    {
        return std::any_of(m_Names.begin(), m_Names.end(),
            [name](const std::string& held) { return CompareNoCaseChars(held.c_str(), name) == 0; });
    }

    std::vector<std::string> m_Names;
    // Names past the cap were left out.
    bool m_Capped = false;
};

// The image files the source folder was just listed with: a kind the
// listing lacks for a name is not there, unless something the listing does
// not see could hold it (a mounted archive, the folder's copy below the
// current folder, files past the cap).
class CListedSourceImages : public CSourceImagePresence {
public:
    bool MayExist(const char* name, const char* extension) const override
    {
        if (m_Unsure)
            return true;
        std::string file = platform::AsciiLowerCopy(name);
        file += platform::AsciiLowerCopy(extension);
        return m_Files.count(file) != 0;
    }

    std::unordered_set<std::string> m_Files; // folded
    bool m_Unsure = true;
};

struct SSourceImages {
    // The base names (extension dropped), sorted ignoring case.
    std::vector<std::string> m_Names;
    CListedSourceImages m_Listed;
};

SSourceImages FindSourceImages(const char* folder, const char* name)
{
    CEnumerateFilesOptions options;
    CJString sourceFolder;
    GetSequenceSourceFolder(sourceFolder, folder, name);
    // A name not found below the data folder is also looked for below the
    // current one; without that copy of the folder, the listing says all.
    bool besideCurrent = true;
    if (GetDefaultModeFlags(sourceFolder.GetCString(), 0) == 0 && !AreArchivesMounted())
        platform::ResolveDiskPath(sourceFolder.GetCString(), &besideCurrent);
    sourceFolder += "/";
    options.SetFolder(sourceFolder.GetCString());
    for (uint32_t i = 0; i < GetFrameImageIOCount() && i < CEnumerateFilesOptions::kMaxExtensions; ++i)
        options.AddExtension(GetFrameImageIOExtension(i));
    options.SetBareNames(true);

    CSourceImageNames found;
    EnumerateFiles(found, options, 0);
    SSourceImages images;
    images.m_Listed.m_Unsure = found.m_Capped || besideCurrent
                               || GetFrameImageIOCount() > CEnumerateFilesOptions::kMaxExtensions;
    for (std::string& file : found.m_Names) {
        if (!images.m_Listed.m_Unsure)
            images.m_Listed.m_Files.insert(platform::AsciiLowerCopy(file));
        const size_t dot = file.rfind('.');
        if (dot != std::string::npos)
            file.resize(dot);
    }
    std::stable_sort(found.m_Names.begin(), found.m_Names.end(),
        [](const std::string& a, const std::string& b) { return CompareNoCaseChars(a.c_str(), b.c_str()) < 0; });
    images.m_Names = std::move(found.m_Names);
    return images;
}

std::vector<std::string> FindSourceImageNames(const char* folder, const char* name)
{
    return FindSourceImages(folder, name).m_Names;
}

// The frame counter of the start-up log writes each number over the last.
class CFrameCounterLog {
public:
    // The number in at least four digits, zeros in front ("0007"), written
    // out by hand: one is shown for every frame built.
    void Show(uint32_t number)
    {
        char digits[16];
        char* start = digits + sizeof digits - 1;
        *start = '\0';
        do {
            *--start = char('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (start > digits + sizeof digits - 5)
            *--start = '0';
        m_LastWidth = CStartupLog::Get().WriteText(start, false, uint32_t(0) - m_LastWidth);
    }

private:
    uint32_t m_LastWidth = 0;
};

} // namespace

bool HasSequenceSourceImages(const char* folder, const char* name)
{
    return !FindSourceImageNames(folder, name).empty();
}

CFrameFilter* CSequence::BuildFilterChain(CFrameFilter* chain)
{
    if (!chain)
        chain = GetDefaultSequenceFilterChain();
    if (HasFlag(kDoDither)) {
        chain->RemoveFilterById(CFrameFilter::kChangeBitDepth);
        chain->AddFilterById(CFrameFilter::kChangeBitDepthDithered);
    }
    if (HasFlag(kUse8BitAlpha)) {
        chain->RemoveFilterById(CFrameFilter::kRunLength);
        chain->AddFilterById(CFrameFilter::kRunLengthAlphaLayer);
        if (chain->RemoveFilterById(CFrameFilter::kRemoveDeadAlpha)) {
            auto* deadAlpha = new CFilterRemoveDeadAlpha(kEightBitAlphaDeadFraction);
            if (!chain->Insert(deadAlpha))
                delete deadAlpha;
        }
    }
    if (!HasFlag(kRunLengthEncode)) {
        chain->RemoveFilterById(CFrameFilter::kRunLength);
        chain->RemoveFilterById(CFrameFilter::kRunLengthAlphaLayer);
    }
    if (HasFlag(kCenterHotSpot))
        chain->AddFilterById(CFrameFilter::kCenterHotSpot);
    if (!HasFlag(kBlendedWithBlack))
        chain->RemoveFilterById(CFrameFilter::kRemoveBlackBlending);

    CBlitTypeList& blitTypes = CBlitTypeList::GetInstance();
    CBlitType* blitType = GetBlitType();
    auto isNamed = [&](const char* typeName) {
        const int32_t index = blitTypes.Find(typeName, -1);
        return blitType && index >= 0 && blitTypes.GetValueAt(uint32_t(index)) == blitType;
    };
    if (isNamed("Blend Black Bias")) {
        chain->RemoveFilterById(CFrameFilter::kRemoveBlackBlending);
        chain->AddFilterById(CFrameFilter::kBlackBias);
    }
    if (isNamed("Blend Amplify Light")) {
        chain->RemoveFilterById(CFrameFilter::kRemoveBlackBlending);
        chain->AddFilterById(CFrameFilter::kZeroAlphaOnBlack);
    }
    if (!HasFlag(kCropColor0))
        chain->RemoveFilterById(CFrameFilter::kCropColor0);
    return chain;
}

void CSequence::ReadOrCreateProperties(const char* folder, const char* name)
{
    CJString path;
    GetSequencePropertiesFileName(path, folder, name);
    {
        CObjectStream stream;
        if (stream.Open(path.GetCString(), kFileLoadIntoMemory | kFileRead)) {
            CSourceFileNameScope source(path.GetCString());
            CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
            ReadTextBody(stream);
            return;
        }
    }
    ResetToDefaults();
    // Written through a temporary file like every settings file, and never
    // outside the data folder.
    if (!IsSafeWriteName(path.GetCString()) || !CObject::SaveToFile(path.GetCString(), 0)) {
        CJString text;
        text.Format("The sequence \"%s/%s\" has no Properties.txt or it is unreadable and one cannot be created!\n"
                    "It has most likely been zipped without first being tested in the game.\n"
                    "Unzip it and test it, then zip it back up.  Or delete the properties.txt and let the game "
                    "build a new one.",
                    folder, name);
        ReportFatalDataError("Can't Read Or Save Properties", text.GetCString());
        EndProcessAfterFatalError();
    }
}

bool CSequence::BuildFromImages(const char* folder, const char* name, CFrameFilter* chain)
{
    CJString compiled;
    GetSequenceFileName(compiled, folder, name);
    if (ArchivesContainFile(compiled.GetCString(), 0)) {
        CJString text;
        text.Format("Sequence \"%s\" could not be re-built because it is storred in an achive", compiled.GetCString());
        ReportFatalDataError("Fatal Error loading a sequence", text.GetCString());
        EndProcessAfterFatalError();
    }
    const SSourceImages images = FindSourceImages(folder, name);
    const std::vector<std::string>& names = images.m_Names;
    if (names.empty())
        return false;

    ReadOrCreateProperties(folder, name);
    chain = BuildFilterChain(chain);
    if (FileExists(compiled.GetCString(), 0))
        DeleteFileByName(compiled.GetCString(), 0);

    DeleteAllFrames();
    m_Frames.reserve(names.size());
    CStartupLog::Get().WriteText(" : Seq Frm(?]: ", false, 0);
    const bool wasRLE
        = chain->HasFilter(CFrameFilter::kRunLength) || chain->HasFilter(CFrameFilter::kRunLengthAlphaLayer);
    // With frame compression the frames keep full colour here; depth and
    // run-length encoding run when the compiled file is read back.
    if (GetFrameCompression()) {
        chain->RemoveFilterById(CFrameFilter::kChangeBitDepth);
        chain->RemoveFilterById(CFrameFilter::kRunLength);
        chain->RemoveFilterById(CFrameFilter::kRunLengthAlphaLayer);
    }

    CJString sourceFolder;
    GetSequenceSourceFolder(sourceFolder, folder, name);
    CFrameCounterLog counter;
    for (uint32_t i = 0; i < names.size(); ++i) {
        auto frame = std::make_unique<CFrame>();
        counter.Show(i + 1);
        std::unique_ptr<CFrameImageIO> reader(
            FindSourceImage(sourceFolder.GetCString(), names[i].c_str(), 0, &images.m_Listed));
        if (!reader || !reader->Load(*frame, chain, 0))
            frame.reset();
        m_Frames.push_back(std::move(frame));
        m_FrameCount = uint32_t(m_Frames.size());
    }
    ApplyOffsets();

    // The frames in memory are always those read back from the compiled
    // file; when it cannot be written, the frames just built stay.
    if (m_FrameCount > 0)
        SaveAndReadBackCompiledFile(*this, folder, name, m_JpegQuality, HasFlag(kLossLess), wasRLE);
    PumpWindowsMessages();
    return true;
}
