// The font objects: the placeholder "!Default" at the root of the library,
// so that no real font is item 0 ("General Font" 0 means the toolkit's
// default), and every font of data/fonts.txt under "Fonts/".
#include <string>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "ui/fonts/Font.h"

namespace {

constexpr const char* kTable = "fonts.txt";

void WriteFontObjects(CDataWriter& writer)
{
    // Every property at its default: "!default.ttf", 12 points, white.
    CFont placeholder;
    placeholder.ResetToDefaults();
    writer.SaveObject("Resources/!Default.FONT.TXT", placeholder);

    for (const DataTableRow& row : ReadDataTable(kTable, 4)) {
        const double points = ParseTableNumber(kTable, row[2]);
        if (points < 3.0 || points > 144.0)
            FailBuild("%s: %s has %s points (3 to 144)", kTable, row[0].c_str(), row[2].c_str());
        CFont font;
        font.ResetToDefaults();
        SetObjectProperties(font, {
            { "Font Family", row[1] },
            { "Point Size", row[2] },
            { "Generated Color", row[3] },
        });
        writer.SaveObject("Resources/Fonts/" + row[0] + ".FONT.TXT", font);
    }
}

const bool g_registered = RegisterBuildStep(EBuildPhase::Fonts, 10, "fonts", &WriteFontObjects);

} // namespace
