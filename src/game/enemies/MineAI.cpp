/*
 * Runs two kinds of mine from drop to explosion. CMineAI counts its fuse in Update and explodes
 * there, or in its destructor when it goes early; CElectroMineAI leaves the zapping to CZapAI,
 * draws idle arcs while it is not zapping, and explodes in its destructor. A destructor gets no
 * sprite, so both keep m_Position up to date for it. Both own an instance of their sound and ask
 * MayMinesExplode before exploding.
 */
#include "game/enemies/MineAI.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/MineExplosion.h"
#include "game/enemies/NamedAudio.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/ZapList.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "sound/Sound.h"
#include "sound/SoundList.h"

namespace {

constexpr const char* kDropSound = "DropMine.wav";
constexpr const char* kShockSound = "ElectroMineShock.wav";

// An instance of the sound list's sound of that name, owned by the caller;
// null when there is none.
CSound* MakeSoundInstance(const char* name)
{
    CSoundList& sounds = GetSoundList();
    // -1 stands for not found, so the index is tested while it is still signed.
    const int32_t index = sounds.FindIndexByName(name, -1);
    return index >= 0 ? sounds.CreateInstance(uint32_t(index)) : nullptr;
}

// Released by name: the list may have been filled again meanwhile.
void ReleaseSoundInstance(CSound*& sound, const char* name)
{
    if (!sound)
        return;
    DeleteSound(sound);
    sound = nullptr;
    CSoundList& sounds = GetSoundList();
    const int32_t index = sounds.FindIndexByName(name, -1);
    if (index >= 0)
        sounds.ReleaseInstance(uint32_t(index));
}

} // namespace

// --- the plain mine ---------------------------------------------------------------------------------

CMineAI::CMineAI(CSequence* sequence)
    : m_pSound(MakeSoundInstance(kDropSound))
    , m_Fuse(float(sequence ? sequence->GetFrameCount() : 0) / 30.0f)
{
}

// Once the fuse has run out, Update has already exploded the mine, and the test keeps the
// destructor from doing it again. Explode still stops the drop sound, so the sound is released
// last.
CMineAI::~CMineAI()
{
    if (m_Elapsed < m_Fuse)
        Explode();
    ReleaseSoundInstance(m_pSound, kDropSound);
}

void CMineAI::Remember(const CGameSprite* sprite)
{
    m_Position = sprite->GetRoundedPosition();
}

void CMineAI::OnAttach(CGameSprite* sprite)
{
    sprite->PlaySound(m_pSound);
    // A mine destroyed before its first update still explodes where it was
    // dropped, not at the world's corner.
    Remember(sprite);
    CTargetingAI::OnAttach(sprite);
}

void CMineAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    m_Elapsed += seconds;
    const uint32_t frames = sprite->GetFrameCount();
    sprite->SetFramePosition(sprite->GetFramePosition() + seconds * 30.0f);
    // Subtracting the count instead of going back to 0 keeps the fraction: position 45.4 of 45
    // frames becomes 0.4.
    if (frames > 0 && sprite->GetFrameIndex() >= int32_t(frames))
        sprite->SetFramePosition(sprite->GetFramePosition() - float(frames));
    // The rest of the chain may move the sprite, so its position is remembered afterwards.
    PassOn(seconds, sprite, extra);
    Remember(sprite);
    if (m_Elapsed >= m_Fuse) {
        Explode();
        sprite->Finish();
    }
}

void CMineAI::Explode()
{
    if (!MayMinesExplode())
        return;
    if (m_pSound)
        m_pSound->Stop();
    CWorldSprite* explosion = SpawnMineExplosion(float(m_Position.x), float(m_Position.y));
    if (!explosion)
        return;
    PlayAudioEventAt(explosion, "MineExplode");
    // Only the nearest goody counts: one of another kind lying nearer keeps a mine pickup from
    // going off. The distance is tested again because the search limits just the nearer axis, so a
    // goody 30 pixels across and 200 down would pass it with a reach of 45.
    auto* goody = dynamic_cast<CGoodySprite*>(
        CTargetingAI::GetTargetSprite(explosion, TargetSelector::kGoodies, kChainReach));
    if (!goody || goody->m_GoodyKind != uint32_t(GoodyKind::Mines)
        || GetTargetCache().m_Distance > float(kChainReach))
        return;
    const CFPoint centre = explosion->GetPositionValue();
    CFPoint offset { kChainRadius, 0.0f };
    // Seven steps of 0.8975979 radians make one full turn, so kChainCount and the angle must
    // change together. The ring is spawned directly and not through Explode, so its explosions set
    // off no further pickups.
    for (uint32_t i = 0; i < kChainCount; ++i) {
        SpawnMineExplosion(centre.x + offset.x, centre.y + offset.y);
        RotateVector(offset, 0.8975979f);
    }
    goody->Finish();
}

// --- the electro mine -------------------------------------------------------------------------------

CElectroMineAI::Arc CElectroMineAI::RandomArc()
{
    Arc arc;
    arc.m_Angle = float(EffectRandom.GetInt(360)) * kTwoPi / 360.0f;
    arc.m_Spin = EffectRandom.GetInt(2) == 0 ? 0.05f : -0.05f;
    return arc;
}

CElectroMineAI::CElectroMineAI(CGameSprite* mine, uint32_t selector, float range, float damage)
    : CZapAI(selector, range, damage)
{
    m_Color = CColor(255, 159, 6, 255);
    for (Arc& arc : m_Arcs)
        arc = RandomArc();
    m_pSound = MakeSoundInstance(kShockSound);
    if (m_pSound) {
        m_pSound->SetLooping(true);
        if (mine)
            mine->PlaySound(m_pSound);
    }
}

// Update does not explode this mine, so there is no fuse to compare here. Unlike CMineAI it does
// not look for a mine pickup to set off.
CElectroMineAI::~CElectroMineAI()
{
    ReleaseSoundInstance(m_pSound, kShockSound);
    if (!MayMinesExplode())
        return;
    if (CWorldSprite* explosion = SpawnMineExplosion(m_Position.x, m_Position.y))
        PlayAudioEventAt(explosion, "MineExplode");
}

void CElectroMineAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    m_Position = sprite->GetPositionValue();
    sprite->UpdateSoundPosition(m_pSound);
    CZapAI::Update(seconds, sprite, extra);
    if (IsZapping())
        return;
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    CZapList& zaps = GetZapList();
    for (Arc& arc : m_Arcs) {
        if (!zaps.HasRoom())
            break;
        const CFPoint start = sprite->GetPositionValue();
        // A chance of 1 in 30 per arc and update: at 30 updates a second each arc jumps to a new
        // angle about once a second and drifts in between.
        if (EffectRandom.GetInt(30) == 0) {
            arc = RandomArc();
        } else {
            arc.m_Angle += arc.m_Spin;
            // A step is only 0.05, so one correction is enough. A tiny negative angle plus 2 pi
            // can round to 2 pi itself, which the second test brings back to 0.
            if (arc.m_Angle < 0.0f)
                arc.m_Angle += kTwoPi;
            if (arc.m_Angle >= kTwoPi)
                arc.m_Angle -= kTwoPi;
        }
        // A range of 100 gives arcs of 40 to 59 pixels.
        const float length = GetRange() * 0.4f + float(EffectRandom.GetInt(20));
        const CFPoint end { start.x + FastCos(arc.m_Angle) * length, start.y + FastSin(arc.m_Angle) * length };
        // Arcs with both ends out of view take no room in the shared zap list, but their angles go
        // on turning.
        if (playfield && (playfield->IsPointVisible(start) || playfield->IsPointVisible(end)))
            zaps.Add(start, end, m_Color, 1);
    }
}
