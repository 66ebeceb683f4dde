// CCreditsRun: the state of the credits run, in which the autopilot flies
// the ship through level 0 from one credit group to the next. For each group
// it picks a point at least 1000 pixels on, brings one enemy (two for a group
// of several lines) a quarter of a screen from it, flies there and shoots
// them; where each dies part of the group shows in the playfield. After the
// last group the exit gate fades in and the autopilot flies into it. The
// game owns one; its operations are the game's (CreditsRun*.cpp).
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "game/frontend/CreditsPilot.h"
#include "game/frontend/GroupedTextFile.h"

class CCreditsRun {
public:
    static constexpr const char* kCreditsFileName = "Credits/Credits.txt";
    // Input does not end the run in its first second.
    static constexpr float kIgnoreInputSeconds = 1.0f;
    // The shield is held at its cap: the autopilot never dies.
    static constexpr float kShield = 500.0f;
    // The approach radii: to the enemies' credit point (then aim and fire),
    // to a goody, to the exit gate, to the next credit point.
    static constexpr float kEnemyRadius = 670.0f;
    static constexpr float kGoodyRadius = 100.0f;
    static constexpr float kGateRadius = 700.0f;
    static constexpr float kCreditPointRadius = 50.0f;
    // A new credit point lies at least 1000 pixels (wrap-aware) on.
    static constexpr float kMinimumHopSquared = 1000000.0f;
    // The camera moves at 1.3 times the ship's speed, at least 3 pixels a tick.
    static constexpr float kCameraSpeedFactor = 1.3f;
    static constexpr float kCameraMinimumSpeed = 3.0f;
    static constexpr int32_t kNoGroup = -1;

    // The groups the run shows, read anew at every start.
    CGroupedTextFile m_Groups;
    int32_t m_NextGroup = kNoGroup;
    int32_t m_CurrentGroup = kNoGroup;
    int32_t m_PreviousGroup = kNoGroup;
    // Where the autopilot is heading, and the view's centre.
    CFPoint m_CreditPoint;
    CFPoint m_CameraPoint;
    // Heading, thrust and fire timer, kept from run to run.
    CCreditsPilot m_Pilot;
    // Set while the autopilot travels to a credit point or a goody: the
    // camera then leads to the credit point instead of following the ship.
    uint8_t m_bLock = 0;
    // Counted down by the autopilot; the run ignores input until it is
    // below 0.
    float m_Timer = kIgnoreInputSeconds;
};
