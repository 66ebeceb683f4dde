// CGameBase: the engine start-up, the message handlers, the command queue
// and the hold counts. The frame loop, the tails, the screen settings, the
// windows and the shut-down each have their own file.
#include "app/GameBase.h"

#include <cstring>

#include "app/GameBaseServices.h"
#include "app/RateMeter.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "objects/messages/Command.h"
#include "objects/messages/Message.h"
#include "objects/messages/MessageTypes.h"

namespace {
CGameBase* g_pCurrentGame = nullptr;

// The characters a settings file name keeps from the application name.
bool IsSettingsNameCharacter(char c)
{
    // Plain ASCII ranges, independent of the locale; any other byte, such as punctuation or part
    // of a UTF-8 letter, is dropped from the name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}
}

CGameBase* GetCurrentGame() { return g_pCurrentGame; }

// Null clears both registrations at once; the two must change together, or the subsystems would
// keep a game that is no longer current.
void SetCurrentGame(CGameBase* game)
{
    g_pCurrentGame = game;
    // The lower subsystems reach the game's feature query and notices here.
    SetRunningGame(game);
}

CGameBase::CGameBase(float minimumStep, float fixedStep, float maximumStep, CSplashPlayer* splash,
    const char* startupTrack, const char* const* movieNames)
    : m_MinimumStep(minimumStep)
    , m_FixedStep(fixedStep)
    , m_MaximumStep(maximumStep)
{
    // Every start-up step may reach the game, so it is current before any runs.
    m_pIdleHandler = new Handler(this, &CGameBase::HandleIdleMessage, GetDoIdleProcessingMessageTypeId());
    m_pCharacterHandler
        = new Handler(this, &CGameBase::HandleCharacterMessage, CCharacterTypedMessage::GetClassTypeId());
    m_pSoundHandler = new Handler(this, &CGameBase::HandlePlaySoundMessage, CPlaySoundMessage::GetClassTypeId());

    CGameBaseServices& services = GetGameBaseServices();
    services.SortClassRegistry();
    SetCurrentGame(this);

    // The hook stays suspended through the whole start-up until the constructor's last line; a
    // step that returned early from here would leave it off.
    services.SuspendFileAccessHook();
    services.HideCursor();
    // Comes before NameSettingsFile and StartStartupTrack, which both read the m_bSavingWorks it
    // sets; before this call the flag is still false.
    TestSaving();
    NameSettingsFile();
    services.MountStartupArchives("Data");
    ApplyImageSwitches();
    LookForMovies(movieNames);
    ApplyVideoSettings(false);
    services.HideCursor();
    services.EnableStartupLog(services.GetScreenWidth(), services.GetScreenHeight());
    RegisterLibraries();
    services.BuildBlitTables("Palettes", "GamePalette");
    OpenSound();
    ShowCompanySplash(splash);
    StartStartupTrack(startupTrack);
    // A constant seed, so each run starts from the same one.
    services.SeedRandom(34695);
    services.BuildAALineTables();
    services.LoadLocalizationText();

    // Reset after the splash, so showings a splash player counted through AddToDrawCount do not
    // remain in m_DrawCount once the game starts.
    m_bRealTime = 1;
    m_DebugLine = 0;
    m_FrameNumber = 0;
    m_DrawCount = 0;
    const CIniSection& options = GetOptionsIniSection();
    m_bDisplayFps = ReadIniInt(options.m_Path, options.m_Section, "Display FPS", 0) != 0;
    services.ResumeFileAccessHook();
}

void CGameBase::TestSaving() { m_bSavingWorks = GetGameBaseServices().TestSaveFile("TestSave.dat"); }

void CGameBase::NameSettingsFile()
{
    CGameBaseServices& services = GetGameBaseServices();
    CJString appName;
    services.GetApplicationName(appName);
    CJString kept;
    // Keeps the order of the letters: "Ore: Part 2" becomes "Ore Part 2". A name without one
    // usable character leaves kept empty, and the file name is still made from it.
    for (const char* c = appName.GetCString(); *c; ++c)
        if (IsSettingsNameCharacter(*c))
            kept.AppendChar(*c);
    CJString fileName;
    MakeGameIniFileName(fileName, kept.GetCString(), m_bSavingWorks);
    services.SetSettingsFileName(fileName.GetCString());
}

// Each switch only moves a setting one way; without the file or switches nothing is called and the
// services keep what they had.
void CGameBase::ApplyImageSwitches()
{
    CGameBaseServices& services = GetGameBaseServices();
    if (services.FileExists("Artist.txt") || services.HasCommandLineSwitch("/NoJPEG"))
        services.SetNoJpegFrames(true);
    if (services.HasCommandLineSwitch("/NoCompression"))
        services.SetFrameCompression(false);
}

void CGameBase::LookForMovies(const char* const* movieNames)
{
    CGameBaseServices& services = GetGameBaseServices();
    if (!movieNames || services.HasCommandLineSwitch("/SkipMovies"))
        return;
    // Only whether a movie can be found is asked; nothing plays them.
    for (const char* const* name = movieNames; *name; ++name) {
        // For "Intro" this asks for Movies/Intro.bik, and only if that is absent for
        // Interface/Intro.tga. A movie with neither is passed over without a report.
        CJString path;
        path.Format("Movies/%s.bik", *name);
        if (services.FileExists(path.GetCString()))
            continue;
        path.Format("Interface/%s.tga", *name);
        services.FileExists(path.GetCString());
    }
}

void CGameBase::RegisterLibraries()
{
    CGameBaseServices& services = GetGameBaseServices();
    services.InitialiseFrameList();
    services.InitialiseFrameOverlayOptionsList();
    services.LoadFontFileList();
    services.InitialiseFontList();
    services.LoadAllFileListsFromFolders();
}

// Runs inside the constructor, where the virtual LoadSounds resolves to CGameBase's own version;
// an override in a derived game is not reached from here.
void CGameBase::OpenSound()
{
    CGameBaseServices& services = GetGameBaseServices();
    services.OpenSoundDevice();
    LoadSounds();
    services.ApplySoundSettings();
}

void CGameBase::LoadSounds() { GetGameBaseServices().EnumerateSounds("Sounds", ".wav", ".ogg"); }

void CGameBase::ShowCompanySplash(CSplashPlayer* splash)
{
    CGameBaseServices& services = GetGameBaseServices();
    if (!splash || !services.HasFrame("CompanyLogo"))
        return;
    // The overlay layer is optional: without it the splash still shows, with null in place of the
    // layer's name.
    const bool hasLayer = services.HasFrameOverlayOptions("CompanyLogo");
    services.ShowSplash(splash, "CompanyLogo", hasLayer ? "CompanyLogo" : nullptr);
}

void CGameBase::StartStartupTrack(const char* startupTrack)
{
    CGameBaseServices& services = GetGameBaseServices();
    if (!startupTrack || !services.HasMusicTrack(startupTrack))
        return;
    services.SetNextMusicTrack(startupTrack);
    // Starting the track needs a writable folder for its stream; without one
    // it waits for the first update.
    if (m_bSavingWorks) {
        services.UpdateMusic();
        services.PumpWindowsMessages();
    }
}

// --- message handlers -----------------------------------------------------------------------

bool CGameBase::HandleMessage(const CMessage&) { return false; }

// The handlers are bound to this class's private methods, which forward to the virtual ones, so a
// derived game's override of OnIdle or OnCharacterTyped receives the message.
bool CGameBase::HandleIdleMessage(const CMessage& message) { return OnIdle(message); }

bool CGameBase::HandleCharacterMessage(const CMessage& message)
{
    // The cast relies on the constructor registering this handler under CCharacterTypedMessage's
    // own type id.
    return OnCharacterTyped(static_cast<const CCharacterTypedMessage&>(message).GetCharacterCode());
}

// Tries the name as sent, then with .wav, then with .ogg, and stops at the first that plays.
bool CGameBase::HandlePlaySoundMessage(const CMessage& message)
{
    CGameBaseServices& services = GetGameBaseServices();
    const CJString& name = static_cast<const CPlaySoundMessage&>(message).GetSoundName();
    if (services.PlaySound(name.GetCString()))
        return true;
    // Senders name sounds without their file type ("Blip"); the list names
    // them with it.
    const uint32_t length = name.GetLength();
    // Compares without regard to ASCII case by lowering the name's characters only, so tail must
    // be given in lower case.
    auto endsWith = [&](const char* tail) {
        const uint32_t n = uint32_t(std::strlen(tail));
        // Keeps the unsigned length - n below from wrapping round: a name of 2 characters against
        // a tail of 4 ends here.
        if (length < n)
            return false;
        for (uint32_t i = 0; i < n; ++i) {
            // For "Blip.WAV", length 8 and n 4, the indices run from 4 to 7 and ".WAV" is lowered
            // to match ".wav".
            char c = name.GetCString()[length - n + i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != tail[i])
                return false;
        }
        return true;
    };
    // A name that already carries a type has failed above, so "Blip.wav" is never tried as
    // "Blip.wav.wav".
    if (!endsWith(".wav") && !endsWith(".ogg")) {
        CJString withType;
        withType.Format("%s.wav", name.GetCString());
        if (!services.PlaySound(withType.GetCString())) {
            withType.Format("%s.ogg", name.GetCString());
            services.PlaySound(withType.GetCString());
        }
    }
    // The message counts as handled even when no form of the name could be played.
    return true;
}

bool CGameBase::OnIdle(const CMessage&)
{
    GetGameBaseServices().UpdateMusic();
    return true;
}

bool CGameBase::OnCharacterTyped(uint32_t) { return false; }

// --- slots the game may override ----------------------------------------------------------

void CGameBase::Initialise(CSplashPlayer*) { }
void CGameBase::OnResize(const CRect&) { }
void CGameBase::OnScreenModeChanged() { }
bool CGameBase::IsFeatureEnabled(const char*) { return true; }
void CGameBase::OnProgrammingError(const CJString&) { }
void CGameBase::OnDataProblem(const CJString&) { }
void CGameBase::ClearAllItemMarks() { CFileListList::GetGlobal().ClearAllItemMarks(); }

// Calls must pair by kind. The counts are not clamped: a release too many leaves -1, and the next
// AddHold only brings it back to 0, which does not hold the game.
void CGameBase::AddHold(bool second) { ++(second ? m_HoldCount2 : m_HoldCount1); }
void CGameBase::ReleaseHold(bool second) { --(second ? m_HoldCount2 : m_HoldCount1); }
bool CGameBase::IsHeld() { return m_HoldCount1 > 0 || (m_HoldCount2 >= 1 && !IsSecondHoldWaived()); }

// --- command queue --------------------------------------------------------------------------

void CGameBase::QueueCommand(CCommand* command)
{
    // Inserting at the count appends, and RunQueuedCommands takes from index 0, so commands run in
    // the order they were queued. A null command is ignored.
    if (command)
        *m_Commands.InsertAt(m_Commands.GetCount()) = command;
}

void CGameBase::RunQueuedCommands()
{
    // A command may queue further commands; they run in this pass too.
    while (m_Commands.GetCount() != 0) {
        CCommand* command = m_Commands[0];
        // Leaves the queue before it runs, so a RunDeferredDeletions called from within Execute
        // cannot delete the running command. Because it is deleted right after Execute, a command
        // must not queue itself again, only a new one.
        m_Commands.RemoveAt(0);
        command->Execute();
        delete command;
    }
}

void CGameBase::RunDeferredDeletions()
{
    while (m_Commands.GetCount() != 0) {
        // Taking the last element moves no others. It is removed before its delete, so a
        // destructor that looks at the queue no longer finds it there.
        const uint32_t last = m_Commands.GetCount() - 1;
        CCommand* command = m_Commands[last];
        m_Commands.RemoveAt(last);
        delete command;
    }
}

// The leading :: picks the free function; without it the name would resolve to this method, which
// would call itself without end.
void CGameBase::ResetRateMeters() { ::ResetRateMeters(); }
