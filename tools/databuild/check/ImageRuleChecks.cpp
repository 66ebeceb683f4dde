// The game's needs of its pictures, row by row of the requirements table:
// frame counts, canvas sizes, hot spots, rates and blit types, read from
// the files the engine reads (the images' own headers, the option files);
// and the family sheets, each showing the pictures of one family.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "ContactSheet.h"
#include "DataRequirements.h"
#include "PngEncoder.h"
#include "QuietObjectLoad.h"
#include "SourceImages.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "platform/FatalExit.h"

namespace fs = std::filesystem;

namespace {

// A family sheet shows at most this many frames of one sequence, spread
// evenly over it.
constexpr size_t kSheetFramesPerSequence = 16;
// The size of the screen that the menu lights are laid on. The "MenuLights" row asks for the same
// 800 x 600, so change both together.
constexpr uint32_t kScreenWidth = 800;
constexpr uint32_t kScreenHeight = 600;

// An image's size in pixels. 0x0 stands for a picture whose header could not be read.
struct SCanvas {
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    bool operator==(const SCanvas&) const = default;
};

std::string SizeText(const SCanvas& canvas)
{
    return std::to_string(canvas.m_Width) + "x" + std::to_string(canvas.m_Height);
}

// The size a PNG's header states; zero for anything else.
SCanvas ReadPngCanvas(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // 24 bytes reach just far enough: an 8-byte signature, the first chunk's length and type, then
    // the width at byte 16 and the height at byte 20. A shorter file fails the count below and
    // gives 0x0.
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    if (in.gcount() != sizeof(header) || header[1] != 'P' || header[12] != 'I')
        return {};
    // PNG stores its numbers with the highest byte first, so the word is put together byte by byte
    // and does not depend on the machine's byte order. Bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
    auto word = [&header](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8)
            | uint32_t(header[at + 3]);
    };
    return { word(16), word(20) };
}

std::string ItemFile(CObjectArrayBase& library, uint32_t index)
{
    CJString file;
    library.GetItemFilePath(index, file);
    return file.GetCString();
}

// What the option file says about the hot spot, rate and blit type.
struct SDrawOptions {
    // False both when the file does not load and when it holds an object of another class. The
    // other fields then keep their defaults and must not be compared with a rule.
    bool m_bRead = false;
    bool m_bCentred = false;
    float m_FramesPerSecond = 0.0f;
    int32_t m_BlitType = -1;
};

SDrawOptions ReadFrameOptions(const std::string& path)
{
    SQuietLoadResult result = LoadObjectQuietly(path);
    // The class test has to come before the static_cast below, which checks nothing itself.
    if (!result.m_pObject || !result.m_pObject->IsKindOf(CStandAloneFrame::SGetClassInfo()))
        return {};
    const auto* frame = static_cast<const CStandAloneFrame*>(result.m_pObject.get());
    // A frame has no playing rate, so 0 is filled in. A Fps() rule on a Frames row would therefore
    // be reported every time; the table sets one on sequences alone.
    return { true, frame->HasOption(CStandAloneFrame::kCenterHotSpot), 0.0f, int32_t(frame->GetBlitTypeIndex()) };
}

SDrawOptions ReadSequenceOptions(const std::string& path)
{
    // Reading sets properties through setters that would otherwise save the
    // file and rebuild the sequence.
    CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
    // The load must stay inside the scope opened above, since it is the load that calls the
    // setters.
    SQuietLoadResult result = LoadObjectQuietly(path);
    if (!result.m_pObject || !result.m_pObject->IsKindOf(CSequence::SGetClassInfo()))
        return {};
    const auto* sequence = static_cast<const CSequence*>(result.m_pObject.get());
    return { true, (sequence->GetFlags() & CSequence::kCenterHotSpot) != 0, sequence->GetFramesPerSecond(),
        sequence->GetBlitTypeIndex() };
}

// Reports at most one line for a canvas, naming every bound of the rule even if just one is
// broken. An unreadable image arrives as 0x0 and so falls short of any minimum.
void CheckCanvas(const std::string& owner, const SCanvas& canvas, const SImageRule& rule, const char* asker,
    CCheckReport& report)
{
    // A minimum of 0 needs no test of its own, as no unsigned size is below it. A maximum of 0
    // means no bound and has to be skipped, or every picture would be too large.
    const bool small = canvas.m_Width < rule.m_MinWidth || canvas.m_Height < rule.m_MinHeight;
    const bool large = (rule.m_MaxWidth != 0 && canvas.m_Width > rule.m_MaxWidth)
        || (rule.m_MaxHeight != 0 && canvas.m_Height > rule.m_MaxHeight);
    if (!small && !large)
        return;
    // Words one pair of bounds, leaving out a side that is 0. It is called with at least one side
    // set, so the last return can take the height for granted.
    auto bound = [](const char* how, uint32_t width, uint32_t height) {
        if (width != 0 && height != 0)
            return std::string(how) + " " + std::to_string(width) + "x" + std::to_string(height);
        if (width != 0)
            return std::string("a width of ") + how + " " + std::to_string(width);
        return std::string("a height of ") + how + " " + std::to_string(height);
    };
    std::string needs;
    if (rule.m_MinWidth != 0 || rule.m_MinHeight != 0)
        needs = bound("at least", rule.m_MinWidth, rule.m_MinHeight);
    // For "Shield Bar Light", with MinSize(790, 0) and MaxSize(0, 11), the text becomes "a width
    // of at least 790 and a height of at most 11".
    if (rule.m_MaxWidth != 0 || rule.m_MaxHeight != 0)
        needs += (needs.empty() ? "" : " and ") + bound("at most", rule.m_MaxWidth, rule.m_MaxHeight);
    report.List("size: " + owner + " is " + SizeText(canvas) + ", " + asker + " needs " + needs);
}

void CheckDrawOptions(const std::string& owner, const std::string& optionFile, const SDrawOptions& options,
    const SImageRule& rule, const char* asker, CCheckReport& report)
{
    // An option file that does not read is listed only if the rule asks for something from it.
    // Returning here keeps the default values from being reported as a wrong hot spot, rate or
    // blit type.
    if (!options.m_bRead) {
        if (rule.m_HotSpot != EHotSpot::Any || rule.m_FramesPerSecond != 0.0f || rule.m_pBlitType)
            report.List("options: " + owner + "'s option file " + optionFile + " does not read");
        return;
    }
    if (rule.m_HotSpot == EHotSpot::Centre && !options.m_bCentred)
        report.List("hot spot: " + owner + " has its hot spot at the top left; " + asker + " needs it at the centre");
    if (rule.m_HotSpot == EHotSpot::TopLeft && options.m_bCentred)
        report.List("hot spot: " + owner + " has its hot spot at the centre; " + asker + " needs it at the top left");
    // An exact comparison of floats works for the table's rates, 30 and 12, which a float holds
    // without rounding.
    if (rule.m_FramesPerSecond != 0.0f && options.m_FramesPerSecond != rule.m_FramesPerSecond) {
        char line[64];
        std::snprintf(line, sizeof(line), "%g frames a second, %g wanted", double(options.m_FramesPerSecond),
            double(rule.m_FramesPerSecond));
        report.List("rate: " + owner + " plays at " + line + " by " + asker);
    }
    if (rule.m_pBlitType) {
        CBlitTypeList& blits = CBlitTypeList::GetInstance();
        // The option file gives the blit type as an index and the rule gives it as a name, so the
        // name is looked up first and the two indices are compared.
        if (options.m_BlitType != blits.Find(rule.m_pBlitType, -1)) {
            // The index comes from a data file and may lie outside the list. It is checked against
            // both ends before it is used to fetch a name for the report.
            const bool known = options.m_BlitType >= 0 && uint32_t(options.m_BlitType) < blits.GetCount();
            report.List("blit: " + owner + " is drawn with "
                + (known ? Quoted(blits.GetItemName(uint32_t(options.m_BlitType))) : std::string("an unknown blit type"))
                + "; " + asker + " draws it with " + Quoted(rule.m_pBlitType));
        }
    }
}

// The family sheets: each a contact sheet, but the menu lights, which are
// laid together on one screen as the menu draws them.
class CFamilySheets {
public:
    // A check that writes no sheets decodes nothing for them.
    explicit CFamilySheets(bool wanted)
        : m_bWanted(wanted)
    {
    }

    // Takes one picture for its family's sheet. An image that does not decode is dropped without a
    // report, and before the map is touched, so it cannot leave an empty sheet behind.
    void Add(const std::string& family, const std::string& label, const fs::path& image)
    {
        if (!m_bWanted)
            return;
        SDecodedImage decoded = DecodeSourceImage(image);
        if (!decoded.m_pFrame)
            return;
        // The lights share one canvas, so their labels are not used.
        if (family == kMenuLightsFamily) {
            AddToScreen(*decoded.m_pFrame);
            return;
        }
        m_Sheets[family].Add(label, *decoded.m_pFrame);
    }

    // Called once after all rows are added. Each sheet is written on its own, so one that fails is
    // reported and the rest still follow.
    void Write(const fs::path& contactSheet, CFont* labelFont, CCheckReport& report) const
    {
        for (const auto& [family, sheet] : m_Sheets) {
            const fs::path file = SheetFile(contactSheet, family);
            if (!WriteLabelled(sheet, file, labelFont))
                report.List("sheet: " + file.string() + " cannot be written");
        }
        // The screen exists only if at least one menu light was decoded; otherwise no file is
        // written for that family.
        if (m_pScreen) {
            const fs::path file = SheetFile(contactSheet, kMenuLightsFamily);
            const std::vector<uint8_t> png = EncodePng(*m_pScreen);
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            // A file that did not open is caught here too, because the stream stays in its failed
            // state through the write.
            if (!out)
                report.List("sheet: " + file.string() + " cannot be written");
        }
    }

private:
    // A font that cannot render ends the process in the engine; here the
    // sheet is written without its labels instead.
    static bool WriteLabelled(const CContactSheet& sheet, const fs::path& file, CFont* labelFont)
    {
        // The recoverable scope ends with the try block, so it covers the labelled attempt alone.
        // The second attempt passes no font and starts the file again.
        try {
            platform::RecoverableFatalScope recoverable;
            return sheet.Write(file, labelFont);
        } catch (const platform::RecoverableFatal&) {
        }
        return sheet.Write(file, nullptr);
    }

    // Puts the family's name between the stem and ".png": "out/contact_sheet.png" and "hud" give
    // "out/contact_sheet_hud.png".
    static fs::path SheetFile(const fs::path& contactSheet, const std::string& family)
    {
        return contactSheet.parent_path() / (contactSheet.stem().string() + "_" + family + ".png");
    }

    void AddToScreen(CFrame& light)
    {
        // The screen is made on the first light, and later lights are laid over what is already
        // there, in the order they were added.
        if (!m_pScreen) {
            m_pScreen = std::make_unique<CFrame>();
            m_pScreen->Create(kScreenWidth, kScreenHeight, 32);
            m_pScreen->FillWithColor(CColor(12, 14, 24, 255));
        }
        // A light of another size is left off the screen. Its size is reported separately, by the
        // canvas check of its row.
        if (light.GetWidth() == kScreenWidth && light.GetHeight() == kScreenHeight)
            title::LayOver(*m_pScreen, light, title::ELayerBlend::Over);
    }

    // Set when the command asks for a contact sheet; while false, Add does nothing and Write would
    // find nothing to write.
    bool m_bWanted;
    std::map<std::string, CContactSheet> m_Sheets;
    std::unique_ptr<CFrame> m_pScreen;
};

// Up to kSheetFramesPerSequence indices spread over count.
std::vector<size_t> SheetFrames(size_t count)
{
    std::vector<size_t> picked;
    const size_t shown = std::min(count, kSheetFramesPerSequence);
    // Whole-number division spreads the picks: 384 frames give 0, 24, 48 and so on up to 360,
    // while 10 frames give each index once. With no frames the loop does not run, so nothing is
    // divided by zero.
    for (size_t k = 0; k < shown; ++k)
        picked.push_back(k * count / shown);
    return picked;
}

// Used once a count has already failed. A rule without frame bounds cannot fail, so it never comes
// out here as "exactly 0".
std::string FrameCountNeeds(const SImageRule& rule)
{
    if (rule.m_MaxFrames == rule.m_MinFrames)
        return "exactly " + std::to_string(rule.m_MinFrames);
    if (rule.m_MaxFrames == 0)
        return "at least " + std::to_string(rule.m_MinFrames);
    return std::to_string(rule.m_MinFrames) + " to " + std::to_string(rule.m_MaxFrames);
}

// Checks one Sequences row in turn for frame count, canvases and draw options, then hands a sample
// of its frames to the sheets. A failed check does not stop the later ones, so one run lists all
// the kinds of trouble.
void CheckSequenceRule(const fs::path& dataRoot, const SDataRequirement& row, CFamilySheets& sheets,
    CCheckReport& report)
{
    CSequenceList& sequences = GetSequenceList();
    const int32_t index = sequences.Find(row.m_pName, -1);
    if (index < 0)
        return; // listed as missing already
    const SImageRule& rule = row.m_Image;
    const std::string owner = "sequence " + Quoted(row.m_pName);
    const std::string propertiesFile = ItemFile(sequences, uint32_t(index));
    // The frames are looked for in the folder that holds the sequence's properties file.
    const std::vector<fs::path> images = FindSequenceImages((dataRoot / propertiesFile).parent_path());
    const size_t count = images.size();
    if (count < rule.m_MinFrames || (rule.m_MaxFrames != 0 && count > rule.m_MaxFrames))
        report.List("frames: " + owner + " has " + std::to_string(count) + " frames; " + row.m_pAsker + " needs "
            + FrameCountNeeds(rule));
    SCanvas first;
    bool mixed = false;
    for (size_t k = 0; k < count; ++k) {
        const SCanvas canvas = ReadPngCanvas(images[k]);
        if (k == 0) {
            first = canvas;
            CheckCanvas(owner, canvas, rule, row.m_pAsker, report);
        } else if (!(canvas == first) && !mixed) {
            // Set at the first image that differs from image 0, so a sequence gets at most one
            // line about mixed sizes however many frames differ.
            mixed = true;
            if (rule.m_bOneCanvas)
                report.List("canvas: " + owner + " mixes image sizes (" + SizeText(first) + " and " + SizeText(canvas)
                    + "); " + row.m_pAsker + " needs its frames on one canvas");
            else
                CheckCanvas(owner, canvas, rule, row.m_pAsker, report);
        }
    }
    CheckDrawOptions(owner, propertiesFile, ReadSequenceOptions(propertiesFile), rule, row.m_pAsker, report);
    if (rule.m_pFamily) {
        // The label carries the frame's real index, not its place among the samples, so a picture
        // on the sheet can be traced to its file.
        for (const size_t k : SheetFrames(count))
            sheets.Add(rule.m_pFamily, std::string(row.m_pName) + " " + std::to_string(k), images[k]);
    }
}

// The point size of the named font as it read, or 0 when it did not.
float FontPointSize(const SObjectFileFindings& findings, const char* name)
{
    // The font is found in two steps: the list turns the name into an index, and the list's own
    // spelling of that name is the key into the findings.
    CFontList& fonts = GetFontList();
    const int32_t index = fonts.Find(name, -1);
    if (index < 0)
        return 0.0f;
    const auto font = findings.m_Fonts.find(fonts.GetItemName(uint32_t(index)));
    return font == findings.m_Fonts.end() ? 0.0f : font->second->GetPointSize();
}

// The counterpart of CheckSequenceRule for a single picture: only the first image found is
// measured, and there is no count or shared canvas to check.
void CheckFrameRule(const fs::path& dataRoot, const SObjectFileFindings& findings, const SDataRequirement& row,
    CFamilySheets& sheets, CCheckReport& report)
{
    CFrameList& frames = GetFrameList();
    const int32_t index = frames.Find(row.m_pName, -1);
    if (index < 0)
        return;
    const SImageRule& rule = row.m_Image;
    const std::string owner = "frame " + Quoted(row.m_pName);
    const std::string optionFile = ItemFile(frames, uint32_t(index));
    const std::vector<fs::path> images = FindFrameImages(dataRoot / optionFile);
    if (images.empty())
        return; // the image rules list it
    const SCanvas canvas = ReadPngCanvas(images.front());
    CheckCanvas(owner, canvas, rule, row.m_pAsker, report);
    if (rule.m_pNoTallerThanFont) {
        const float points = FontPointSize(findings, rule.m_pNoTallerThanFont);
        // A size of 0 means the font did not read, and the comparison is skipped. A height equal
        // to the point size passes: with "Ocr" at 14, a picture 14 high is accepted and one 15
        // high is listed.
        if (points > 0.0f && float(canvas.m_Height) > points)
            report.List("size: " + owner + " is " + std::to_string(canvas.m_Height) + " pixels high, taller than "
                + Quoted(rule.m_pNoTallerThanFont) + "'s " + std::to_string(int(points)) + " points; " + row.m_pAsker
                + " draws text that far down");
    }
    CheckDrawOptions(owner, optionFile, ReadFrameOptions(optionFile), rule, row.m_pAsker, report);
    if (rule.m_pFamily)
        sheets.Add(rule.m_pFamily, row.m_pName, images.front());
}

} // namespace

// Runs every row of the table that has a rule or a family. An empty contactSheet path turns the
// sheets off but leaves the checks as they are.
void CheckImageRules(const fs::path& dataRoot, const SObjectFileFindings& findings, const fs::path& contactSheet,
    CFont* labelFont, CCheckReport& report)
{
    CFamilySheets sheets(!contactSheet.empty());
    for (const SDataRequirement& row : GetDataRequirements()) {
        // A row with a family but no demands still goes on, because its picture belongs on a
        // sheet. "BadguyCounter" is one: its rule names the HUD family and nothing else.
        if (!row.m_Image.AsksAnything() && !row.m_Image.m_pFamily)
            continue;
        if (row.m_Library == EDataLibrary::Sequences)
            CheckSequenceRule(dataRoot, row, sheets, report);
        else if (row.m_Library == EDataLibrary::Frames)
            CheckFrameRule(dataRoot, findings, row, sheets, report);
    }
    // Written after the loop, since a family's pictures come from rows spread over the whole
    // table.
    if (!contactSheet.empty())
        sheets.Write(contactSheet, labelFont, report);
}
