// Sound placed at a world sprite: as loud and as far left or right as the
// sprite is near and beside the ship. r is half the larger side of the
// playfield's view. Within r a sound plays at full volume; beyond it the
// volume falls in a straight line to the engine's silence at 4r, and from
// half of that range on (about 2.5r) the sound is not played at all.
#include "game/sprites/WorldSprite.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/audio/Audio.h"
#include "game/core/DrovaGame.h"
#include "game/world/VirtualFrame.h"
#include "sound/Sound.h"

namespace {

// Hundredths of a decibel, as the sound device takes them.
constexpr float kSilence = -3333.0f;
constexpr int32_t kQuietest = -1666;

struct CPlacement {
    int32_t volume = 0;
    int32_t pan = 0;
};

// False when the sprite cannot be heard: no game, playfield or ship, or too
// far away.
bool PlaceAt(const CFPoint& position, CPlacement& out)
{
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    CGameSprite* ship = game ? game->GetShip() : nullptr;
    if (!playfield || !ship)
        return false;
    float squared = 0.0f;
    const float angle = playfield->GetDirectionAndDistance(ship->GetPositionValue(), position, &squared);
    const float distance = FastSqrt(squared);
    const CRect& view = playfield->GetViewport();
    const int32_t larger = view.GetWidth() > view.GetHeight() ? view.GetWidth() : view.GetHeight();
    const float r = float(larger) * 0.5f;
    const float limit = 4.0f * r;
    if (!(distance < limit))
        return false;
    int32_t volume = 0;
    if (distance > r)
        volume = int32_t(std::nearbyint((distance - r) / (limit - r) * kSilence));
    if (volume <= kQuietest)
        return false;
    const float across = FastCos(angle) * distance;
    out.volume = volume;
    out.pan = int32_t((across < limit ? across : limit) / (2.0f * limit) * 3333.0f);
    return true;
}

} // namespace

CAudioPlayParams CWorldSprite::PlayAudio(CAudio* audio)
{
    CPlacement placement;
    if (audio && PlaceAt(GetPositionValue(), placement)) {
        CAudioPlayParams params;
        params.m_Volume = 1.0f + float(placement.volume) / 3333.0f;
        params.m_Pan = float(placement.pan) / 10000.0f;
        CAudioPlayParams result;
        audio->Play(result, params);
    }
    return CAudioPlayParams {};
}

void CWorldSprite::PlaySound(CSound* sound)
{
    CPlacement placement;
    if (!sound || !PlaceAt(GetPositionValue(), placement))
        return;
    CSound* instance = sound->GetPlayableInstance();
    if (!instance)
        return;
    instance->SetVolume(placement.volume);
    instance->SetPan(placement.pan);
    instance->Play(0);
}

void CWorldSprite::UpdateSoundPosition(CSound* sound)
{
    CPlacement placement;
    if (!sound || !PlaceAt(GetPositionValue(), placement))
        return;
    sound->SetVolume(placement.volume);
    sound->SetPan(placement.pan);
}
