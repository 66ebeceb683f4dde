// Planets for the level backdrops and the game's backgrounds: a vector
// disc over a surface of noise (banded gas or continents and cloud), lit
// from the upper left like every sprite, with an atmosphere's rim and an
// optional ring whose far half passes behind the disc. Nebula puffs and
// star clusters for the backdrops sit beside them.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"

class CFrame;

namespace sprite_art {

struct SPlanetStyle {
    uint32_t m_Seed = 1;
    // The surface: dark and light tones, banded (a gas giant) or patchy
    // (continents under cloud).
    CColor m_Dark { 40, 60, 110, 255 };
    CColor m_Light { 150, 190, 230, 255 };
    bool m_bBanded = true;
    // The atmosphere's glow along the lit limb (alpha 0: none).
    CColor m_Atmosphere { 120, 180, 255, 160 };
    // The night side: opaque and dark for a full picture, or fading to
    // nothing for a sprite that lies over a playfield.
    bool m_bNightClear = false;
    // How far the light comes from in front: the sprites' 0.9 lights most
    // of the disc; below 0 the sun is behind the planet's side and only a
    // crescent is lit. The light's direction on the screen is always the
    // sprites' upper left.
    float m_LightDepth = 0.9f;
    // A ring: its colour (alpha 0: none), tilt (radians) and its outer
    // radius over the planet's.
    CColor m_Ring { 0, 0, 0, 0 };
    float m_RingTilt = -0.35f;
    float m_RingReach = 1.9f;
};

void DrawPlanet(CFrame& frame, float x, float y, float radius, const SPlanetStyle& style);

// A soft cloud of gas: noise thresholded inside a round falloff, in two
// tones, its faintest edge cut away so the sprite stays light.
void DrawNebulaPuff(CFrame& frame, uint32_t seed, const CColor& inner, const CColor& outer, float opacity);

// A loose cluster of count stars round the frame's centre, tinted.
void DrawStarCluster(CFrame& frame, uint32_t seed, uint32_t count, const CColor& tint);

// A far spiral galaxy: a bright core and two arms, seen at a slant.
void DrawGalaxy(CFrame& frame, uint32_t seed, const CColor& tint, float tilt);

// One bright star with a halo and four spikes.
void DrawBrightStar(CFrame& frame, float x, float y, float size, const CColor& tint);

} // namespace sprite_art
