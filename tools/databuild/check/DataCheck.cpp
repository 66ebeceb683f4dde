#include "DataCheck.h"

#include <ostream>
#include <system_error>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "ContactSheet.h"
#include "DataLibraries.h"
#include "graphics/frames/FrameBitDepth.h"
#include "platform/FatalExit.h"
#include "ui/fonts/Font.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSheetName = "contact_sheet.png";
// Every effect and line of the folder in one file, beside the sheet.
constexpr const char* kListenName = "listen.wav";

// The placeholder font is plain white at 12 points: small enough for a
// label under a thumbnail.
CFont* LabelFont(const SObjectFileFindings& findings)
{
    for (const char* name : { "!Default", "Big White" }) {
        if (auto font = findings.m_Fonts.find(name); font != findings.m_Fonts.end())
            return font->second.get();
    }
    return nullptr;
}

// Frames made while the check runs (the label font's glyphs) take the
// process's frame depth: 32 bits, as in a normal run.
class CFrameDepthScope {
public:
    explicit CFrameDepthScope(uint32_t depth)
        : m_Saved(GetFrameBitDepth())
    {
        SetFrameBitDepth(depth);
    }
    ~CFrameDepthScope() { SetFrameBitDepth(m_Saved); }
    CFrameDepthScope(const CFrameDepthScope&) = delete;
    CFrameDepthScope& operator=(const CFrameDepthScope&) = delete;

private:
    uint32_t m_Saved;
};

bool WriteSheet(const CContactSheet& sheet, const fs::path& file, CFont* labelFont)
{
    // A font that cannot render ends the process in the engine; here the
    // sheet is only written without its labels.
    try {
        platform::RecoverableFatalScope recoverable;
        return sheet.Write(file, labelFont);
    } catch (const platform::RecoverableFatal&) {
    }
    return sheet.Write(file, nullptr);
}

} // namespace

int CheckDataFolder(const fs::path& dataRoot, std::ostream& out, std::ostream* listing)
{
    return CheckDataFolder(dataRoot, out, kSheetName, listing);
}

int CheckDataFolder(const fs::path& dataRoot, std::ostream& out, const fs::path& sheetPath)
{
    return CheckDataFolder(dataRoot, out, sheetPath, nullptr);
}

int CheckDataFolder(
    const fs::path& dataRoot, std::ostream& out, const fs::path& sheetPath, std::ostream* listing)
{
    CCheckReport report(out);
    CFrameDepthScope depth(32);
    std::error_code error;
    const fs::path root = fs::absolute(dataRoot, error).lexically_normal();
    if (error || !fs::is_directory(root, error)) {
        report.List("folder: " + dataRoot.string() + " is not a folder");
        return 1;
    }
    OpenDataLibraries(root.string().c_str());

    CheckRequiredNames(report);
    CheckPlaceholders(report);
    CheckBareNames(report);
    SObjectFileFindings findings;
    CheckObjectFiles(report, findings);
    CContactSheet sheet;
    CheckFrameImages(root, findings.m_WindowTextures, report, sheet);
    CheckSequenceImages(root, report, sheet);
    CheckImageRules(root, findings, sheetPath, LabelFont(findings), report);
    CheckSounds(root, report, sheetPath.empty() ? fs::path() : sheetPath.parent_path() / kListenName);
    CheckCaches(root, report);
    // The files the game opens by path, and its settings.
    CheckLevels(root, report, listing);
    CheckCreditsTexts(root, report);
    CheckSettingsKeys(root, report, listing);

    if (!sheetPath.empty() && !WriteSheet(sheet, sheetPath, LabelFont(findings)))
        report.List("sheet: " + sheetPath.string() + " cannot be written");
    return report.GetCount() == 0 ? 0 : 1;
}
