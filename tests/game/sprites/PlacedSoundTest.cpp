// Sounds placed at world sprites, read back from the playing sounds of the
// sound device on the null output: silence from 4r (r = half the larger view
// side), full volume within r with a pan that grows with the sprite's
// offset to the right, the volume and pan formulas in between, across the
// world's seam too. And the item drop: its chance, and the kinds by the
// level's goody factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/WorldScene.h"
#include "game/audio/AudioList.h"
#include "game/audio/AudioSound.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/WorldSprite.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

using namespace game_test;

namespace {

constexpr uint32_t kRate = 22050;

struct Played {
    int32_t volume = 0;
    int32_t pan = 0;
};

// The placement as the rules give it, from the table square root, arctangent
// and cosine of the engine: volume and pan in the sound device's units, or
// false when the sprite is not heard.
bool Expected(float dx, float dy, Played& out)
{
    const float r = 400.0f; // half of the 800-pixel view
    const float d = FastSqrt(dx * dx + dy * dy);
    if (d >= 4.0f * r)
        return false;
    const float volume = d <= r ? 0.0f : std::nearbyint((d - r) / (3.0f * r) * -3333.0f);
    if (volume <= -1666.0f)
        return false;
    const float across = std::min(FastCos(FastAtan2(dy, dx)) * d, 4.0f * r);
    out.volume = int32_t(volume);
    out.pan = int32_t(across / (8.0f * r) * 3333.0f);
    return true;
}

class PlacedSoundTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        SetDataFolder("Data");
        m_Work.Write(
            "Data/Sounds/Beep.wav", soundtest::PcmWave(1, kRate, soundtest::Sine(440, kRate, 2205, 0.5)));
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
        m_pShip = new CWorldSprite();
        Game().SetShip(m_pShip);
    }
    void TearDown() override
    {
        GetSoundDevice().StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        WorldScene::TearDown();
    }

    std::vector<Played> Playing()
    {
        std::vector<Played> out;
        CSoundDevice& device = GetSoundDevice();
        for (CSound* s = device.GetFirstPlaying(); s; s = s->GetNextPlaying())
            if (s->IsPlaying())
                out.push_back({ s->GetVolume(), s->GetPan() });
        return out;
    }
    void Silence()
    {
        GetSoundDevice().StopAllSounds();
        GetSoundDevice().NextFrame();
    }

    zipfixture::ScopedWorkFolder m_Work;
    CWorldSprite* m_pShip = nullptr;
};

TEST_F(PlacedSoundTest, VolumeAndPanFollowTheDistanceAndDirectionFromTheShip)
{
    CSound* beep = GetSoundList().GetSoundByName("Beep.wav");
    ASSERT_NE(beep, nullptr);
    CAudio* event = GetAudioList().GetAtByName("Beep");
    ASSERT_NE(event, nullptr);
    const struct {
        CFPoint ship;
        float dx, dy;
        bool heard;
        int32_t roughVolume; // what the formulas give with exact roots
    } cases[] = {
        { { 1000, 1000 }, 0, 0, true, 0 },
        { { 1000, 1000 }, 100, 0, true, 0 },
        { { 1000, 1000 }, 250, 0, true, 0 },
        { { 1000, 1000 }, 390, 0, true, 0 },
        { { 1000, 1000 }, -390, 0, true, 0 },
        { { 1000, 1000 }, 0, 390, true, 0 },
        // Three distances past r: 500, 700 and 900.
        { { 1000, 1000 }, 300, 400, true, -278 },
        { { 1000, 1000 }, -420, 560, true, -833 },
        { { 1000, 1000 }, 540, -720, true, -1389 },
        // Past half the engine's range, and past 4r.
        { { 1000, 1000 }, 1100, 0, false, 0 },
        { { 1000, 1000 }, 1600, 0, false, 0 },
        { { 1000, 1000 }, 1200, 1200, false, 0 },
        // 172 pixels to the right, across the world's right edge.
        { { 3800, 1000 }, 172, 0, true, 0 },
    };
    int32_t lastPanWithinR = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
        m_pShip->SetPositionFrom(c.ship);
        CWorldSprite* sprite
            = AddSprite(SpriteListId::Enemies, nullptr, std::fmod(c.ship.x + c.dx, 3872.0f), c.ship.y + c.dy);
        Played expected;
        ASSERT_EQ(Expected(c.dx, c.dy, expected), c.heard);
        if (c.heard) {
            EXPECT_NEAR(expected.volume, c.roughVolume, 20);
        }

        Silence();
        sprite->PlaySound(beep);
        std::vector<Played> played = Playing();
        ASSERT_EQ(played.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(played[0].volume, expected.volume);
            EXPECT_EQ(played[0].pan, expected.pan);
        }

        // The event gets the same placement as fractions, which it turns
        // back into the device's units.
        Silence();
        const CAudioPlayParams answer = sprite->PlayAudio(event);
        EXPECT_EQ(answer.m_Volume, 1.0f);
        EXPECT_EQ(answer.m_Pan, 0.0f);
        played = Playing();
        ASSERT_EQ(played.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(played[0].volume, AudioVolumeLevel(1.0f + float(expected.volume) / 3333.0f));
            EXPECT_EQ(played[0].pan, AudioPanValue(float(expected.pan) / 10000.0f));
        }

        // A sound that follows the sprite takes the placement without
        // starting.
        Silence();
        beep->SetVolume(-1);
        beep->SetPan(-1);
        sprite->UpdateSoundPosition(beep);
        EXPECT_TRUE(Playing().empty());
        EXPECT_EQ(beep->GetVolume(), c.heard ? expected.volume : -1);
        EXPECT_EQ(beep->GetPan(), c.heard ? expected.pan : -1);

        if (c.heard && c.dy == 0 && c.dx >= 0 && c.ship.x == 1000) {
            EXPECT_EQ(expected.volume, 0);
            EXPECT_GT(expected.pan, lastPanWithinR) << "the pan grows to the right";
            lastPanWithinR = expected.pan;
        }
        Game().GetSpriteList(SpriteListId::Enemies).DeleteAll();
    }
    EXPECT_GT(lastPanWithinR, 300);
}

TEST_F(PlacedSoundTest, NothingIsHeardWithoutAShip)
{
    CWorldSprite* sprite = AddSprite(SpriteListId::Enemies, nullptr, 10, 10);
    Game().SetShip(nullptr);
    Silence();
    sprite->PlaySound(GetSoundList().GetSoundByName("Beep.wav"));
    sprite->PlayAudio(GetAudioList().GetAtByName("Beep"));
    sprite->PlayAudio(nullptr);
    sprite->PlaySound(nullptr);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(PlacedSoundTest, RollDropDropsAtItsChanceAndPicksKindsByTheGoodyFactors)
{
    const uint32_t factors[12] = { 0, 5, 0, 0, 10, 0, 0, 0, 0, 0, 85, 0 };
    CLevelInfo& level = Game().GetLevelInfo();
    std::copy(factors, factors + 12, level.m_GoodyFactors);
    level.ComputeFactorTotals();
    CWorldSprite sprite;
    sprite.m_DropChance = 0.3f;
    constexpr int kTrials = 20000;
    int kinds[13] = {};
    for (int i = 0; i < kTrials; ++i) {
        const int32_t kind = sprite.RollDrop();
        ASSERT_TRUE(kind >= 0 && kind <= CWorldSprite::kNoDrop) << kind;
        ++kinds[kind];
    }
    const int drops = kTrials - kinds[CWorldSprite::kNoDrop];
    EXPECT_NEAR(drops, 0.3 * kTrials, 250);
    for (int kind = 0; kind < 12; ++kind) {
        if (factors[kind] == 0) {
            EXPECT_EQ(kinds[kind], 0) << kind;
        } else {
            EXPECT_NEAR(kinds[kind], drops * factors[kind] / 100.0, 4.0 * std::sqrt(drops * 0.25)) << kind;
        }
    }

    // No chance: nothing drawn, nothing dropped. Certain: always a kind.
    sprite.m_DropChance = 0.0f;
    const uint32_t draws = GameRandom.GetDrawCount();
    EXPECT_EQ(sprite.RollDrop(), CWorldSprite::kNoDrop);
    EXPECT_EQ(GameRandom.GetDrawCount(), draws);
    sprite.m_DropChance = 1.0f;
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(sprite.RollDrop(), CWorldSprite::kNoDrop);
    // A level without goody weights drops nothing.
    level.Clear();
    EXPECT_EQ(sprite.RollDrop(), CWorldSprite::kNoDrop);
}

} // namespace
