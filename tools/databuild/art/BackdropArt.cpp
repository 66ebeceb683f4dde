// The level backdrops: three sets of small still pictures scattered 300 at
// a time over the playfield behind everything, one set for each kind of
// level in the colours of its ground: "Blue On Black" for the EZT levels,
// "Red On Red" for kill-them-all and "Purple On Purple" for time-out.
// Each picture is a sprite of its own (one frame a sprite, never played)
// and the level places them without overlap, so they stay small and
// mostly clear: gas puffs with their faint edges cut, star clusters,
// far planets whose night side fades out, a galaxy, a bright star.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SpaceScenery.h"
#include "art/SpritePaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Backdrops";

struct SBackdropPalette {
    const char* m_pName;
    uint32_t m_Seed;
    // Gas: the bright inner tone and the outer one; the stars' tint.
    CColor m_GasInner;
    CColor m_GasOuter;
    CColor m_GasInner2;
    CColor m_GasOuter2;
    CColor m_Stars;
    // Three planets' dark and light tones and atmospheres.
    CColor m_PlanetDark[3];
    CColor m_PlanetLight[3];
    CColor m_Atmosphere;
};

const SBackdropPalette kPalettes[] = {
    { "Blue On Black", 100, { 120, 190, 255, 255 }, { 30, 60, 150, 255 }, { 120, 255, 230, 255 }, { 20, 90, 120, 255 },
        { 170, 210, 255, 255 },
        { { 30, 50, 100, 255 }, { 40, 70, 70, 255 }, { 70, 70, 90, 255 } },
        { { 140, 190, 240, 255 }, { 150, 220, 200, 255 }, { 200, 200, 220, 255 } }, { 110, 170, 255, 170 } },
    { "Red On Red", 200, { 255, 170, 110, 255 }, { 190, 50, 30, 255 }, { 255, 210, 130, 255 }, { 170, 80, 30, 255 },
        { 255, 190, 150, 255 },
        { { 90, 30, 20, 255 }, { 100, 60, 30, 255 }, { 70, 40, 40, 255 } },
        { { 230, 140, 90, 255 }, { 240, 200, 130, 255 }, { 200, 150, 140, 255 } }, { 255, 140, 90, 170 } },
    { "Purple On Purple", 300, { 235, 160, 255, 255 }, { 120, 50, 190, 255 }, { 255, 160, 210, 255 }, { 160, 40, 120, 255 },
        { 230, 200, 255, 255 },
        { { 60, 30, 100, 255 }, { 90, 40, 80, 255 }, { 50, 50, 90, 255 } },
        { { 200, 160, 255, 255 }, { 255, 170, 220, 255 }, { 170, 190, 255, 255 } }, { 210, 150, 255, 170 } },
};

constexpr uint32_t kPictures = 12;

std::unique_ptr<CFrame> DrawBackdrop(const SBackdropPalette& palette, uint32_t index)
{
    const uint32_t seed = palette.m_Seed + index * 13;
    std::unique_ptr<CFrame> frame;
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Gas puffs of two tones and sizes.
        const uint32_t side = 64 + 8 * index;
        frame = CDataWriter::MakeFrame(side, side);
        const bool second = index % 2 == 1;
        DrawNebulaPuff(*frame, seed, second ? palette.m_GasInner2 : palette.m_GasInner,
            second ? palette.m_GasOuter2 : palette.m_GasOuter, 0.8f);
        break;
    }
    case 4:
    case 5:
    case 6: {
        const uint32_t side = 40 + 12 * (index - 4);
        frame = CDataWriter::MakeFrame(side, side);
        DrawStarCluster(*frame, seed, 10 + 8 * (index - 4), palette.m_Stars);
        break;
    }
    case 7:
    case 8:
    case 9: {
        // Far planets; the middle one ringed.
        const uint32_t which = index - 7;
        const float radius = 9.0f + 5.0f * float(which);
        const uint32_t side = which == 1 ? 64 : uint32_t(radius * 2.0f + 16.0f);
        frame = CDataWriter::MakeFrame(side, side);
        SPlanetStyle style;
        style.m_Seed = seed;
        style.m_Dark = palette.m_PlanetDark[which];
        style.m_Light = palette.m_PlanetLight[which];
        style.m_bBanded = which != 2;
        // A crescent whose night side fades out: a light sprite.
        style.m_bNightClear = true;
        style.m_LightDepth = -0.2f;
        style.m_Atmosphere = WithAlpha(palette.m_Atmosphere, 0.4f);
        if (which == 1)
            style.m_Ring = WithAlpha(palette.m_PlanetLight[0], 0.7f);
        DrawPlanet(*frame, float(side) / 2.0f, float(side) / 2.0f, radius, style);
        break;
    }
    case 10:
        frame = CDataWriter::MakeFrame(56, 56);
        DrawGalaxy(*frame, seed, palette.m_GasInner, 0.5f);
        break;
    default:
        frame = CDataWriter::MakeFrame(32, 32);
        DrawBrightStar(*frame, 16.0f, 16.0f, 13.0f, palette.m_Stars);
        break;
    }
    return frame;
}

void WriteBackdrops(CDataWriter& writer)
{
    for (const SBackdropPalette& palette : kPalettes) {
        WriteDrawnSequence(writer, kFolder, palette.m_pName, kPictures, SSequenceOptions {},
            [&palette](uint32_t index) { return DrawBackdrop(palette, index); });
    }
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 260, "backdrops", &WriteBackdrops);

} // namespace
} // namespace sprite_art
