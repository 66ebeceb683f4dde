/*
 * Loads the item files of the font, overlay option and theme libraries and lists those that fail
 * to read, name something absent or hold the wrong class. What loads goes to a visitor for closer
 * checks: line heights for fonts, border images and the general font for themes. The findings
 * carry state between the passes, since themes look up the fonts that the font pass stored. They
 * also collect the background textures of the theme borders.
 */
#include <array>
#include <string>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "QuietObjectLoad.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameList.h"
#include "objects/libraries/ObjectArrayBase.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/FatalExit.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaSkinData.h"
#include "ui/skins/AlphaTheme.h"

namespace {

// The toolkit's default font: a dialog unit is its line height / 5, and the
// largest dialogs fit 800 x 600 only with units of 2 pixels.
constexpr const char* kToolkitFontName = "Big White";
// With whole-number division by 5, heights 10 to 14 all give a unit of 2, while 9 gives 1 and 15
// gives 3. The message in CheckMenuLineHeight spells this range out as text, so change both
// together.
constexpr int32_t kMinimumMenuLineHeight = 10;
constexpr int32_t kMaximumMenuLineHeight = 14;

std::string ItemLabel(const char* kind, const std::string& name, const std::string& path)
{
    return std::string(kind) + " " + Quoted(name) + " (" + path + ")";
}

// Reads every item file of the library and hands each object that reads to
// visit; one that does not is listed.
template <class Visit>
void ReadEach(CObjectArrayBase& library, const char* kind, CCheckReport& report, Visit&& visit)
{
    for (uint32_t i = 0; i < library.GetCount(); ++i) {
        const std::string name = library.GetItemName(i);
        CJString file;
        library.GetItemFilePath(i, file);
        const std::string path = file.GetCString();
        // A fatal report during the load comes back as a failed result, so one bad file does not
        // end the run and the loop goes on to the next item.
        SQuietLoadResult result = LoadObjectQuietly(path);
        // Tested before the null object: a load that failed on a missing name has no object
        // either, and would otherwise be listed as merely unreadable.
        if (!result.m_MissingName.empty()) {
            const std::string list
                = result.m_MissingList.empty() ? "its list" : "the " + Quoted(result.m_MissingList) + " list";
            report.List("names: " + ItemLabel(kind, name, path) + " names " + Quoted(result.m_MissingName)
                + ", which " + list + " does not hold");
            continue;
        }
        if (!result.m_pObject) {
            report.List("unreadable: " + ItemLabel(kind, name, path) + ": " + result.m_Error);
            continue;
        }
        // The visitors static_cast the object to the type of their library, so an object of
        // another class must not get past this point.
        if (!result.m_pObject->IsKindOf(library.GetObjectClassInfo())) {
            report.List(std::string("unreadable: ") + ItemLabel(kind, name, path) + " holds a "
                + result.m_pObject->GetClassInfo()->GetName() + ", which its library does not take");
            continue;
        }
        // Ownership moves to the visitor; an object it does not keep is destroyed before the next
        // file is read.
        visit(name, path, std::move(result.m_pObject));
    }
}

// Gives an empty name for index 0, a negative index or one past the end. The sign is tested first
// because a negative value cast to unsigned would become a huge index. With 5 frames, 1 to 4 yield
// names.
std::string FrameName(int32_t index)
{
    CFrameList& frames = GetFrameList();
    if (index <= 0 || uint32_t(index) >= frames.GetCount())
        return {};
    return frames.GetItemName(uint32_t(index));
}

void CheckMenuLineHeight(CFont& font, const std::string& name, CCheckReport& report)
{
    int32_t height = 0;
    try {
        // The scope has to be alive while the line height is asked for, as it turns a fatal report
        // into the exception caught below.
        platform::RecoverableFatalScope recoverable;
        height = font.GetLineHeight();
    } catch (const platform::RecoverableFatal&) {
        report.List("font: " + Quoted(name) + " cannot open its TrueType face");
        // Leaves here so that the height, still 0, is not listed a second time as out of range.
        return;
    }
    if (height < kMinimumMenuLineHeight || height > kMaximumMenuLineHeight)
        report.List("font: " + Quoted(name) + " has a line height of " + std::to_string(height)
            + " pixels; the toolkit's font needs 10 to 14 (a dialog unit of 2 pixels)");
}

void CheckAlphaBorder(const CAlphaSkinBorder& border, const std::string& where, CCheckReport& report)
{
    // The top-left highlight switches the frame on and the other seven are
    // then drawn as they stand; the alpha corners are drawn over with the
    // texture, which ruins a 32-bit corner's shape.
    const std::array<int32_t, 7> others = { border.m_TopCenterHighlight, border.m_TopRightHighlight,
        border.m_CenterLeftHighlight, border.m_CenterRightHighlight, border.m_BottomLeftHighlight,
        border.m_BottomCenterHighlight, border.m_BottomRightHighlight };
    // When the top-left highlight is 0 the other seven are not looked at, whatever they hold.
    if (border.m_TopLeftHighlight != 0) {
        for (const int32_t highlight : others) {
            if (highlight == 0) {
                report.List(
                    "theme: " + where + " sets \"Frame/Top Left Highlight\" but not all eight highlights");
                // One line per border is enough, however many highlights are missing.
                break;
            }
        }
    }
    if (border.m_TopLeftAlpha || border.m_TopRightAlpha || border.m_BottomLeftAlpha
        || border.m_BottomRightAlpha)
        report.List("theme: " + where + " uses \"Texture/* Alpha\" corner images");
}

void CheckTheme(
    CSkinTheme& theme, const std::string& label, SObjectFileFindings& findings, CCheckReport& report)
{
    // A theme of another class, or one without options, has nothing to check here and is passed
    // over.
    auto* alpha = dynamic_cast<CJWindowAlphaTheme*>(&theme);
    CAlphaSkinData* options = alpha ? alpha->GetOptions() : nullptr;
    if (!options)
        return;
    // The pointers are borrowed from the theme's options and last only as long as the theme, which
    // the caller destroys after this visit. The property texts serve only to name the border in a
    // report.
    const std::pair<const char*, CSkinBorder*> borders[] = {
        { "Window/Window Border", options->m_pWindowBorder.Get() },
        { "ListBox/ListBox Border", options->m_pListBoxBorder.Get() },
        { "Button/Button Border", options->m_pButtonBorder.Get() },
        { "Button/Pressed Button Border", options->m_pPressedButtonBorder.Get() },
        { "Button/Hover Button Border", options->m_pHoverButtonBorder.Get() },
    };
    // A theme's own general font takes the toolkit font's place in its windows.
    if (options->m_GeneralFont > 0 && uint32_t(options->m_GeneralFont) < GetFontList().GetCount()) {
        const std::string fontName = GetFontList().GetItemName(uint32_t(options->m_GeneralFont));
        // A font that failed to load is not in the map. ReadEach has already listed it, so nothing
        // is added here.
        if (auto font = findings.m_Fonts.find(fontName); font != findings.m_Fonts.end())
            CheckMenuLineHeight(*font->second, fontName, report);
    }
    for (const auto& [property, border] : borders) {
        if (!border)
            continue;
        // The texture is recorded for every kind of border, while the highlight and corner rules
        // apply to alpha borders only.
        const std::string texture = FrameName(border->m_BackgroundTexture);
        if (!texture.empty())
            findings.m_WindowTextures.insert(texture);
        if (const auto* alphaBorder = dynamic_cast<const CAlphaSkinBorder*>(border))
            CheckAlphaBorder(*alphaBorder, label + " \"" + property + "\"", report);
    }
}

} // namespace

void CheckObjectFiles(CCheckReport& report, SObjectFileFindings& findings)
{
    // Fonts must come first: CheckTheme looks up a theme's general font in the map filled here,
    // and would skip the height check if it were still empty.
    ReadEach(GetFontList(), "font", report,
        [&](const std::string& name, const std::string&, std::unique_ptr<CObject> object) {
            // The fonts are kept in the findings, so they outlive this pass. The cast relies on
            // the class test in ReadEach.
            findings.m_Fonts[name].reset(static_cast<CFont*>(object.release()));
        });
    if (auto toolkitFont = findings.m_Fonts.find(kToolkitFontName); toolkitFont != findings.m_Fonts.end())
        CheckMenuLineHeight(*toolkitFont->second, kToolkitFontName, report);

    // The visitor is empty because reading the file is the whole check.
    ReadEach(GetFrameOverlayOptionsList(), "overlay option file", report,
        [](const std::string&, const std::string&, std::unique_ptr<CObject>) {});

    ReadEach(CSkinThemeList::GetInstance(), "theme", report,
        [&](const std::string& name, const std::string& path, std::unique_ptr<CObject> object) {
            CheckTheme(static_cast<CSkinTheme&>(*object), ItemLabel("theme", name, path), findings, report);
        });
}
