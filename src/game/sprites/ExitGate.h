// CExitGate: the gate the ship leaves a level through. It opens when the
// level's goal is met: it fades in at a free spot, lights up while the ship
// is near, catches the ship when it comes closer than 100 pixels and pulls
// it into its centre while the vortex plays, then fades out and hands over
// to the level's tally (or ends the credits run).
//
// While the ship goes in, the picture of what is drawn over the gate
// (the ship, its shots, the mines) whirls around the gate: the gate's Draw
// redirects the playfield into a screen-sized warp frame, and DrawWarp,
// which the game calls once those are drawn, warps that frame around the
// gate and lays it over the playfield's own target.
//
// The gate counts as open while it waits for the ship: the target search
// finds it and the ship's EZT marker points at it. It keeps the game's flag
// (IsExitGateOpen) so while it is the game's exit gate.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "game/sprites/JumpGate.h"

class CFrame;
class CFrameInterface;
class CWarpEffect;

class CExitGate : public CJumpGate {
public:
    enum State : int32_t {
        kFadingIn = 0,
        kWaitingForShip,
        kShipLeaving,
        kFadingOut,
    };
    // The lights come on when the ship is this near; the gate catches it
    // nearer than kCatchDistance.
    static constexpr float kLightsDistance = 250.0f;
    static constexpr float kCatchDistance = 100.0f;
    // The whirl around the gate, in pixels.
    static constexpr uint32_t kWarpSize = 190;
    // The radar blip blinks with this bit of the game's update counter.
    static constexpr uint32_t kBlinkBit = 16;

    explicit CExitGate(const CGateSequences& sequences);
    // A redirected playfield gets its own target back.
    ~CExitGate() override;

    // From the beginning; with mode 1 at a free spot of the playfield, with
    // "GateFadeIn". Active = mode.
    void Start(int32_t mode);
    // Also closes the gate and gives the playfield its target back.
    void Stop() override;
    // The state machine and the blinking blip, while active.
    void Update(float seconds) override;
    // The three layers, while active and in view; while the ship goes in,
    // the playfield is then redirected into the warp frame.
    void Draw(CFrameInterface* target) override;
    // After what is drawn over the gate: the warp frame whirled around the
    // gate and laid over the playfield's own target, which the playfield
    // gets back. Nothing unless Draw redirected it.
    void DrawWarp();
    // The whirl and a warp frame the size of the playfield's target (the
    // screen), in its pixel format; made again when that size changed. The
    // whirl's first frame makes them, as most levels never draw one.
    void EnsureWarpBuffers();

    // Where the ship was when the gate caught it.
    const CFPoint& GetShipPoint() const { return m_ShipPoint; }
    // Whether the playfield draws into the warp frame now.
    bool IsWarping() const { return m_pSavedTarget != nullptr; }
    CFrame* GetWarpFrame() const { return m_pWarpFrame.get(); }
    CWarpEffect* GetWarpEffect() const { return m_pWarpEffect.get(); }

private:
    void ChangeExitState(int32_t state);
    // The game's open flag follows the gate while it is the game's exit gate.
    void UpdateOpenFlag();
    void WaitForShip();
    void PullShip(float seconds);
    // The level's end: the tally, or in the credits run the run's end.
    void FinishLevel();
    void UpdateLights(float seconds);
    // The playfield draws into the cleared warp frame from now on.
    void BeginWarp();
    void RestorePlayfieldTarget();

    CFPoint m_ShipPoint;
    std::unique_ptr<CWarpEffect> m_pWarpEffect;
    std::unique_ptr<CFrame> m_pWarpFrame;
    CFrameInterface* m_pSavedTarget = nullptr;
};
