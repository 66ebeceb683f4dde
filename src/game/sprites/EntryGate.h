// CEntryGate: the gate the ship arrives through at every level start and
// after every lost life. It fades in on the ship's place, runs its lights
// forward, plays the vortex and lets the ship out halfway through it, runs
// its lights back, waits, shows the level's first hint (to thrust) and fades
// out.
#pragma once

#include <cstdint>

#include "game/sprites/JumpGate.h"

class CEntryGate : public CJumpGate {
public:
    enum State : int32_t {
        kFadingIn = 0,
        kLightsOn,
        kShipArriving,
        kLightsOff,
        kWaiting,
        kFadingOut,
    };
    // What the gate waits after its lights went off.
    static constexpr float kWaitSeconds = 2.0f;

    explicit CEntryGate(const CGateSequences& sequences);

    // From the beginning; with mode 1 on the ship's place, with "GateFadeIn".
    // Active = mode.
    void Start(int32_t mode);
    // The state machine, while active (no movement of its own).
    void Update(float seconds) override;
    // The three layers, while active and in view.
    void Draw(CFrameInterface* target) override;

    // Whether the ship has been let out in this run of the gate.
    bool HasReleasedShip() const { return m_bShipReleased != 0; }

private:
    void UpdateArrival(float seconds);
    // The ship comes into play, once per run.
    void ReleaseShip();

    uint8_t m_bShipReleased = 0;
};
