// The main window's message pump: takes every waiting input message and
// dispatches it to the keyboard and mouse records. Each call is a new pass
// for the mouse record (a button pressed and released within the last one
// has been seen as pressed and is now seen as released). The keyboard's clears and
// the toolkit's modal loops call it from inside handlers, so a call made
// while it runs returns at once. While the application is inactive or
// minimised each call first sleeps, so an idle program costs almost nothing.
#pragma once

#include <cstdint>

#include "app/input/InputDispatch.h"

namespace platform {
class InputSource;
}

class CMessagePump {
public:
    using SleepFunction = void (*)(uint32_t milliseconds);
    using Query = bool (*)();

    static constexpr uint32_t kInactiveSleepMs = 100;
    static constexpr uint32_t kKeepRunningSleepMs = 1;

    // The source is not owned; null takes nothing.
    void SetSource(platform::InputSource* source) { m_pSource = source; }
    // Tests replace the sleep; null restores the platform sleep.
    void SetSleepFunction(SleepFunction sleep);
    // Whether the game keeps running while inactive (then the sleep is 1 ms);
    // null means it does not.
    void SetKeepRunningWhileInactiveQuery(Query query) { m_KeepRunning = query; }

    void PumpWindowsMessages();

    MainWindowInputState& GetState() { return m_State; }
    bool IsBusy() const { return m_Busy; }

private:
    platform::InputSource* m_pSource = nullptr;
    SleepFunction m_Sleep = nullptr;
    Query m_KeepRunning = nullptr;
    MainWindowInputState m_State;
    bool m_Busy = false;
};

// The process's pump.
CMessagePump& GetMessagePump();
