// CGameBase: the framework's game object. A game derives from it and passes
// its three step lengths, a splash player and a start-up track. The
// constructor is the engine start-up (settings, data, screen, libraries,
// blit tables, sound, the company splash, music, localisation); the main
// loop calls RunFixedStepFrame once per pass, which turns real time into
// fixed-length updates and one draw. Update and Draw are the tails the game
// calls at the end of its own: they tick sound, music, fades and the
// toolkit, draw the performance line and present.
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"
#include "foundation/system/FrameworkServices.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/GamePlugInObjectFunction.h"

class CCommand;
class CFont;
class CFrameInterface;
class CFrameList;
class CJString;
class CJWindow;
class CMessage;
struct CRect;
class CScreenWindow;
class CSplashPlayer;

class CGameBase : public CGamePlugIn, public IRunningGame {
public:
    // The engine start-up. movieNames is a null-terminated list or null;
    // splash and startupTrack may be null.
    CGameBase(float minimumStep, float fixedStep, float maximumStep, CSplashPlayer* splash,
        const char* startupTrack, const char* const* movieNames);
    // The shut-down, in a fixed order (GameBaseShutdown.cpp). Writes no
    // settings: each is written when it changes.
    ~CGameBase() override;

    bool HandleMessage(const CMessage& message) override;
    virtual void LoadSounds();
    virtual void Initialise(CSplashPlayer* splash);
    // The tails; the game calls them at the end of its own update and draw.
    virtual void Update(float seconds);
    // The result of presenting; false while inactive (nothing presented).
    virtual bool Draw();
    virtual void OnResize(const CRect& rect);
    virtual bool OnIdle(const CMessage& message);
    virtual void OnScreenModeChanged();
    // False when the state is already the given one.
    virtual bool OnActivate(bool active);
    virtual bool OnCharacterTyped(uint32_t character);
    // The font becomes the toolkit's default font; a null debug font means
    // the font; with a screen the root window is built over it.
    virtual void SetUpWindows(CFrameInterface* screen, CFrameList* listFrames, CFrameList* skinFrames,
        CFont* font, CFont* debugFont);
    virtual float GetLevelTime() = 0;
    virtual float GetGameTime() = 0;
    bool IsFeatureEnabled(const char* name) override;
    // The notices of developer errors and data problems; the base ignores them.
    virtual void OnProgrammingError(const CJString& text);
    virtual void OnDataProblem(const CJString& text);
    void ReportProgrammingError(const CJString& text) override { OnProgrammingError(text); }
    void ReportDataProblem(const CJString& text) override { OnDataProblem(text); }
    virtual void DrawRootWindow();
    virtual CScreenWindow* CreateRootWindow(CFrameInterface* screen, CFont* font);
    // Opens window on top of the root window's children; modal windows get
    // placement code 6.
    virtual void AddWindow(CJWindow* window, bool modal);
    virtual bool IsMenuAboutToOpen() { return false; }
    virtual bool IsMenuOpen() = 0;
    virtual void ClearAllItemMarks();
    virtual void AddHold(bool second);
    virtual void ReleaseHold(bool second);
    // Held while hold count 1 is positive, or hold count 2 is and the
    // second hold is not waived.
    virtual bool IsHeld();
    virtual bool IsSecondHoldWaived() { return false; }

    // One pass of the main loop.
    void RunFixedStepFrame();
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive != 0; }
    bool KeepsRunningWhileInactive() const { return m_bKeepsRunningWhileInactive != 0; }
    void SetKeepsRunningWhileInactive(bool on) { m_bKeepsRunningWhileInactive = on; }

    // The game calls these at the start of its update and of its draw; each
    // marks its meters at most once per frame number.
    void CountUpdateForRateMeters();
    void CountDrawForRateMeter();
    static void ResetRateMeters();
    void ReserveDebugTextLine() { ++m_DebugLine; }

    // The command runs (then is deleted) at the next update; the queue owns it.
    void QueueCommand(CCommand* command);
    // Deletes every queued command, from the last, without running it.
    void RunDeferredDeletions();
    uint32_t GetQueuedCommandCount() const { return m_Commands.GetCount(); }

    // Screen settings: sizes written back, bit depth, screen mode, brightness.
    void ApplyVideoSettings(bool keepFrameDepth);

    void SetRealTime(bool on) { m_bRealTime = on; }
    bool IsRealTime() const { return m_bRealTime != 0; }
    void SetDrawEvery(uint32_t passes) { m_DrawEvery = passes ? passes : 1; }
    uint32_t GetDrawEvery() const { return m_DrawEvery; }
    void SetDisplayFps(bool on) { m_bDisplayFps = on; }
    bool IsDisplayFps() const { return m_bDisplayFps != 0; }
    void SetDebugFont(CFont* font) { m_pDebugFont = font; }
    CFont* GetDebugFont() const { return m_pDebugFont; }
    void SetUpdateRootWindow(bool on) { m_bUpdateRootWindow = on; }
    CScreenWindow* GetRootWindow() const { return m_pRootWindow; }
    uint32_t GetDebugLine() const { return m_DebugLine; }
    uint32_t GetFrameNumber() const { return m_FrameNumber; }
    uint32_t GetDrawCount() const { return m_DrawCount; }
    // The splash player counts its own showings.
    void AddToDrawCount(uint32_t n) { m_DrawCount += n; }
    double GetTotalGameTime() const { return m_GameTime; }
    float GetCarry() const { return m_Carry; }
    bool IsSavingPossible() const { return m_bSavingWorks; }
    int32_t GetHoldCount(bool second) const { return second ? m_HoldCount2 : m_HoldCount1; }
    bool GetActivationState() const { return m_ActivationState != 0; }

protected:
    // The tails of the performance line, split out so the game can draw it.
    void DrawPerformanceLine(float u, float d, float p, float a);

private:
    using Handler = CGamePlugInObjectFunction<CGameBase>;

    bool HandleIdleMessage(const CMessage& message);
    bool HandleCharacterMessage(const CMessage& message);
    bool HandlePlaySoundMessage(const CMessage& message);
    void RunQueuedCommands();

    // Start-up steps (GameBaseStartup.cpp).
    void TestSaving();
    void NameSettingsFile();
    void ApplyImageSwitches();
    void LookForMovies(const char* const* movieNames);
    void RegisterLibraries();
    void OpenSound();
    void ShowCompanySplash(CSplashPlayer* splash);
    void StartStartupTrack(const char* startupTrack);

    uint8_t m_bDisplayFps = 0;
    uint8_t m_bRealTime = 1;
    uint32_t m_DrawEvery = 1;
    uint32_t m_DebugLine = 0;
    uint8_t m_bKeepsRunningWhileInactive = 0;
    uint8_t m_bActive = 1;
    int32_t m_HoldCount1 = 0;
    int32_t m_HoldCount2 = 0;
    CFont* m_pDebugFont = nullptr;
    CScreenWindow* m_pRootWindow = nullptr;
    uint32_t m_FrameNumber = 0;
    uint32_t m_DrawCount = 0;
    double m_GameTime = 0.0;
    double m_LastClock = 0.0;
    float m_Carry = 0.0f;
    float m_MinimumStep;
    float m_FixedStep;
    float m_MaximumStep;
    uint8_t m_ActivationState = 1;
    CArrayPOD<CCommand*> m_Commands;
    Handler* m_pIdleHandler = nullptr;
    Handler* m_pCharacterHandler = nullptr;
    Handler* m_pSoundHandler = nullptr;
    uint8_t m_bUpdateRootWindow = 1;
    bool m_bSavingWorks = false;
};

// The current game; set first thing by the constructor, cleared by the
// destructor and by the quit path.
CGameBase* GetCurrentGame();
void SetCurrentGame(CGameBase* game);

// The process-wide pass counter of RunFixedStepFrame (tests start from 0).
uint32_t& GetFixedStepPassCounter();
