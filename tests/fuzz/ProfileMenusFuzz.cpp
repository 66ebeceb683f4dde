// The players' "Stats.dat" as the front end shows it: the file is loaded
// into the process's statistics and the player list, the level select and
// the player dialog are opened over them and drawn, as a player who starts
// the game sees them. Names, difficulties and level numbers come straight
// from the file. The libraries hold what the menus look up, made in code: a
// bitmap font covering every 8-bit code (so no TrueType face is asked for),
// the level select's style sheet, background and icons. A prescribed fatal
// report ends the input cleanly; a crash, hang or sanitizer report does not.
#include <cstddef>
#include <cstdint>

#include "FuzzWorkFolder.h"
#include "ToolkitFuzzSupport.h"
#include "foundation/math/Color.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "game/stats/Stats.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "platform/FatalExit.h"
#include "ui/fonts/FontBitmap.h"
#include "ui/fonts/FontList.h"

namespace {

CStandAloneFrame* SolidFrame(uint32_t width, uint32_t height, const CColor& color)
{
    auto* frame = new CStandAloneFrame();
    frame->Create(width, height, 32);
    frame->FillRectangle(0, 0, int32_t(width) - 1, int32_t(height) - 1, color);
    return frame;
}

// Cells of 2 x 8 pixels for codes 0 to 255.
CFontBitmap* MakeFont()
{
    auto* font = new CFontBitmap();
    font->SetCodeRange(0, 255);
    font->SetFixedWidth(true);
    CStandAloneFrame image;
    image.Create(512, 8, 32);
    for (int32_t x = 0; x < 512; ++x)
        for (int32_t y = 0; y < 8; ++y)
            image.SetPixel(x, y, CColor(255, 255, 255, (x + y) % 3 ? 255 : 0));
    if (!font->CutGlyphs(image))
        __builtin_trap();
    return font;
}

void FillLibrariesOnce()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    fuzz::WorkFolder::Get();
    CFontList& fonts = GetFontList();
    for (const char* name : { "Win", "OCR" })
        fonts.AddEntry(MakeFont(), name);
    GetFrameList().AddEntry(SolidFrame(16, 16, CColor(20, 30, 90, 255)), "LevelSelectBackground");
    CSequenceList& sequences = GetSequenceList();
    for (const char* name : { "LevelDot", "LevelTypeEZT", "LevelTypePowerUp", "LevelTypeKillThemAll", "NextLevel" }) {
        auto* sequence = new CSequence();
        sequence->AddFrame(SolidFrame(4, 4, CColor(200, 200, 40, 255)));
        sequences.AddEntry(sequence, name);
    }
    auto* style = new CLevelSelectStyleSheet();
    style->ResetToDefaults();
    GetGeneralObjectList().AddEntry(style, "LevelSelectButtonPositions");
}

void ShowMenus()
{
    COffsetClippedProxyFrame proxy(&fuzz::BlankScreen(320, 240));
    fuzz::RootWindow root;

    auto* list = new CPlayerListMenu(&root, nullptr);
    root.AddChild(list, kPlaceTopLeft);
    root.Draw(&proxy);
    list->FillList();
    list->Close();

    auto* levels = new CLevelSelectMenu(&root);
    root.AddChild(levels, kPlaceTopLeft);
    root.Draw(&proxy);
    levels->Close();

    // The dialog edits the current player, as the list's Edit opens it.
    CStats& stats = GetStats();
    auto* dialog = new CPlayerEditDialog(&root, CJString("Edit Player"), stats.GetCurrentPlayer(), nullptr);
    root.AddChild(dialog, kPlaceTopLeft);
    root.Draw(&proxy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    fuzz::ResetToolkitForFuzzing();
    FillLibrariesOnce();
    // Nothing holds the file open between inputs, so the last input's file
    // is written over: making it anew costs an input more than its reading.
    fuzz::WorkFolder::Get().WriteOver(CStats::kFileName, data, size);
    try {
        platform::RecoverableFatalScope scope;
        GetStats().Load(CStats::kFileName);
        const uint32_t count = GetStats().GetPlayerCount();
        if (count && GetStats().GetCurrentPlayerIndex() >= count)
            __builtin_trap();
        ShowMenus();
    } catch (const platform::RecoverableFatal&) {
    }
    // Each input meets a folder without copies of earlier damage.
    fuzz::WorkFolder::Get().Remove("Stats.dat.damaged-1");
    return 0;
}
