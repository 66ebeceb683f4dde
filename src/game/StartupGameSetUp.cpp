// The start-up game's set-up: of the game's own set-up, the steps that the
// engine's data serves, in the game's order. Every name looked up here must
// exist; a missing one ends the program with the libraries' "not found"
// report, which names it, and one that does not read (a cursor without a
// frame among them) with the report that names its file and the fault.
#include "game/StartupGame.h"

#include "app/SplashPlayer.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/CommandLine.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/ProcessExit.h"
#include "ui/fonts/FontList.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr const char* kCursorName = "MouseCursor";

// Libraries are registered once per process, whoever asks first.
bool IsRegistered(const CVirtualArray& library)
{
    return CFileListList::GetGlobal().FindItemByList(&library) != nullptr;
}

// The named item, loaded. A missing name is FindOrFail's report; a failed
// load answers null at the first access, and asking again is the strict
// library's fatal report with the reason.
template <class T> T* FindLoadedOrFail(CObjectArrayBaseTemplate<T>& library, const char* name)
{
    const uint32_t index = uint32_t(library.FindOrFail(name, -1));
    T* item = library.GetAt(index);
    return item ? item : library.GetAt(index);
}

bool HasDrawableFrame(CSequence& sequence)
{
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i) {
        if (const CFrame* frame = sequence.GetFrame(i); frame && frame->GetWidth() && frame->GetHeight())
            return true;
    }
    return false;
}

// A sequence keeps a frame whose image does not read as an empty one; a
// cursor without a single frame would leave the player with no pointer at
// all, so that is the damaged file's report: the image that failed last, as
// its reader noted it, else the sequence's own settings file.
void RequireDrawableCursor(CSequence& cursor, const char* name)
{
    if (HasDrawableFrame(cursor))
        return;
    CJString path;
    CJString reason;
    if (!GetDataFileFault(path, reason)) {
        CSequenceList& sequences = GetSequenceList();
        CJString file;
        sequences.GetItemFilePath(uint32_t(sequences.Find(name, -1)), file);
        GetReportedDataPath(path, file.GetCString(), 0);
        reason = "the cursor sequence has no frame that reads";
    }
    CJString text;
    ReportFatalDataError(
        "Fatal Error", FormatDataFileError(text, path.GetCString(), reason.GetCString()).GetCString());
    EndProcessAfterFatalError();
}

} // namespace

void CStartupGame::Initialise(CSplashPlayer* splash)
{
    LoadLibraries();
    UseMouseCursor();
    ShowTitle(splash);
    // Everything is loaded: a start with "/exit" has shown that it works.
    if (HasCommandLineSwitch("/exit"))
        platform::ExitProcess(0);
    SetUpThemedWindows();
    m_bSetUpDone = true;
}

void CStartupGame::LoadLibraries()
{
    RegisterSequences();
    GetFontList().LoadAll();
    LoadAllFrames();
    RegisterSkinThemeList();
}

void CStartupGame::RegisterSequences()
{
    CSequenceList& sequences = GetSequenceList();
    if (!IsRegistered(sequences))
        InitialiseSequenceList();
    // Sequences are asked for by their bare names, so two folders of one
    // name would make one of them unreachable.
    sequences.CheckForDuplicateNames();
}

void CStartupGame::UseMouseCursor()
{
    CMouseState* mouse = GetMouseState();
    ClearDataFileFault();
    CSequence* cursor = FindLoadedOrFail(GetSequenceList(), kCursorName);
    RequireDrawableCursor(*cursor, kCursorName);
    mouse->SetCursorSequence(cursor, true, false, false);
    mouse->ShowCursor();
}

void CStartupGame::ShowTitle(CSplashPlayer* splash)
{
    if (!splash)
        return;
    // Ends the company logo first.
    splash->Show(FindLoadedOrFail(GetFrameList(), "Splash"), FindLoadedOrFail(GetFrameOverlayOptionsList(), "Splash"),
        nullptr);
}

void CStartupGame::SetUpThemedWindows()
{
    GetKeyboardState()->ClearAll(false);
    SetUpWindows(&GetScreenFrame(), &GetFrameList(), &GetFrameList(), FindLoadedOrFail(GetFontList(), "Big White"),
        nullptr);
    m_pTheme = FindLoadedOrFail(CSkinThemeList::GetInstance(), "Drova");
    SetDefaultSkinTheme(m_pTheme);
    if (CScreenWindow* root = GetRootWindow())
        root->SetTheme(m_pTheme);
}
