// CMenuLights: the six lights of the menu screen. Each is one frame of the
// sequence "MenuLights", drawn on the whole screen at (0, 0); the frame's
// own rectangle is where a click toggles the light. The lights glow while
// the pointer is near the centre of the screen or while they are lit, and
// fade otherwise. Once all six are lit, the pointer leaving the centre puts
// them out and asks for the credits run.
#pragma once

#include <array>
#include <cstdint>

class CBlitType;
class CFrameInterface;
class CSequence;

class CMenuLights {
public:
    static constexpr uint32_t kLightCount = 6;
    // The centre of the 800 x 600 pointer space, and how near the pointer
    // must come to make the lights glow.
    static constexpr float kCentreX = 400.0f;
    static constexpr float kCentreY = 300.0f;
    static constexpr float kGlowRadius = 152.0f;
    // Brightness per second.
    static constexpr float kBrightening = 3.0f;
    static constexpr float kDimming = 2.0f;

    // All dark and off. A null sequence draws and toggles nothing.
    explicit CMenuLights(CSequence* sequence);

    // One update from the mouse: a fresh press of the left button toggles
    // every light whose rectangle holds the pointer (and plays its switch
    // sound), each light brightens or dims, and all six lit with the
    // pointer beyond the glow radius puts them out and sets allLit. allLit
    // is left alone otherwise.
    void Update(bool& allLit, float seconds);
    // Frame i at (0, 0), faded to light i's brightness.
    void Draw(CFrameInterface* target);

    bool IsLit(uint32_t light) const { return m_Lights[light % kLightCount].m_bLit != 0; }
    float GetBrightness(uint32_t light) const { return m_Lights[light % kLightCount].m_Brightness; }
    CSequence* GetSequence() const { return m_pSequence; }

    // The translucent mode the lights are drawn with.
    static CBlitType& GetBlitType();

private:
    struct Light {
        float m_Brightness = 0.0f; // 0..1
        uint8_t m_bLit = 0;
    };
    // Toggles the lights under the pointer, each with its sound.
    void ToggleLightsAt(int32_t x, int32_t y);

    // The left button as the previous update saw it: a press toggles once.
    uint8_t m_bButtonDown = 0;
    CSequence* m_pSequence;
    std::array<Light, kLightCount> m_Lights {};
};

// The menu screen's lights, built on first use over "MenuLights" of the
// sequence library (the fatal not-found report without one).
CMenuLights& GetMenuLights();
// GetMenuLights().Update (allLit, seconds).
void UpdateMenuLights(float seconds, bool& allLit);
// Drops the lights; the next use builds them again. Their sequence belongs
// to the library, so whoever empties the library drops them.
void ResetMenuLights();
