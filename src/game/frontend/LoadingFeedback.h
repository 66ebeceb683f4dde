// The loading screen: while the game object loads its data (thousands of
// objects), the company logo with its overlay layer and a small looping
// animation. The game's set-up calls ShowLoadingFeedback a few times and
// then makes it the object-load progress callback, so it runs after every
// object read; each call draws at most once every 50 ms of the tick clock,
// and only when the animation has a new frame to show. The animation and
// its place are data: the general object "Loading Feedback Display
// Options". The screen is drawn in the game's 800 x 600 logical
// coordinates.
#pragma once

#include <cstdint>

class CLoadingFeedbackDisplayOptions;

class CLoadingFeedback {
public:
    // Draws no oftener than this.
    static constexpr uint32_t kMinimumIntervalMs = 50;

    // One step. Nothing when no more than 50 ms passed since the last run.
    // Otherwise the run counts, and unless the animation's frame for the
    // time equals the one shown last it pumps the messages, draws the logo
    // "CompanyLogo" centred with the overlays "CompanyLogo" over it (both
    // optional), advances the animation by one frame (one per drawing step,
    // whatever the time says), draws that frame at the options' position
    // and presents. True when it presented. A call made while one runs (an
    // object it loads calls back) returns at once.
    bool Show();

    // The options object, looked up by name once: a missing name, or an
    // object of another class, is a fatal data error.
    CLoadingFeedbackDisplayOptions* GetDisplayOptions();

    uint32_t GetLastRunTick() const { return m_LastRunTick; }
    // The animation frame drawn last (0 before any).
    uint32_t GetShownFrame() const { return m_ShownFrame; }

private:
    // Steps 3 on of a run; true when it presented.
    bool DrawIfNewFrame(uint32_t tick);

    uint32_t m_LastRunTick = 0;
    uint32_t m_ShownFrame = 0;
    int32_t m_OptionsIndex = -1;
    bool m_bRunning = false;
};

// The process's loading screen.
CLoadingFeedback& GetLoadingFeedback();

// GetLoadingFeedback().Show(), in the form the object-load progress callback
// takes.
void ShowLoadingFeedback();
CLoadingFeedbackDisplayOptions* GetLoadingFeedbackDisplayOptions();
