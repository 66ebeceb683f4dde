// The in-game menus open while the player may still hold the thrust key
// (Space by default, which also presses a focused button). Their Resume
// stays dead until the thrust control has been seen up once, so the key
// that was flying the ship cannot close the menu it just met.
#pragma once

#include <cstdint>

class CResumeReadiness {
public:
    // While not ready: ready for good as soon as the ship's thrust control
    // is not pressed (at once without a game or a ship).
    void Update();
    bool IsReady() const { return m_bReady != 0; }

private:
    uint8_t m_bReady = 0;
};
