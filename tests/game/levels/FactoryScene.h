// The world of the factories' tests: the behaviours' world with every
// sequence the factories give their sprites drawn small (each a picture of
// its own, so a sprite's sequence tells what it was given), every sound they
// play at a sample rate of its own (so a playing sound tells which it is)
// with its automatic audio event, and the level's waves set by the test. The
// free-spot search is the game's own, over the seeded generator: the scene
// tells whether a sprite stands on a spot it drew.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Random.h"
#include "game/audio/AudioList.h"
#include "game/enemies/BehaviourScene.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

namespace game_test {

class FactoryScene : public BehaviourScene {
protected:
    void SetUp() override
    {
        BehaviourScene::SetUp();
        SetDataFolder("Data");
        uint32_t rate = 8000;
        for (uint32_t i = 0; i < kSpawnAudioCount; ++i) {
            const std::string name = GetSpawnAudioName(SpawnAudio(i));
            m_Rates[name] = rate;
            m_Work.Write("Data/Sounds/" + name + ".wav",
                soundtest::PcmWave(1, rate, soundtest::Sine(440, rate, rate / 2, 0.5)));
            rate += 250;
        }
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
        DrawArt();
        NoteGenerator();
        GetSoundDevice().NextFrame();
    }
    void TearDown() override
    {
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            Game().GetSpriteList(SpriteListId(i)).DeleteAll();
        Game().SetShip(nullptr);
        GetSoundDevice().StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        BehaviourScene::TearDown();
    }

    // --- the level ------------------------------------------------------------------------------
    struct Wave {
        uint32_t startTime = 0;
        uint32_t guysPerMinute = 0;
        uint32_t maxBadGuys = 0;
        std::vector<uint32_t> factors = std::vector<uint32_t>(kEnemyKindCount, 0);
    };
    // The level's waves become these, the first one current.
    void SetWaves(const std::vector<Wave>& waves)
    {
        CLevelInfo& level = Game().GetLevelInfo();
        level.FreeWaves();
        CWaveInfo** link = &level.m_pFirstWave;
        for (const Wave& w : waves) {
            auto* wave = new CWaveInfo();
            wave->m_StartTime = w.startTime;
            wave->m_GuysPerMinute = w.guysPerMinute;
            wave->m_MaxBadGuys = w.maxBadGuys;
            for (uint32_t i = 0; i < kEnemyKindCount && i < w.factors.size(); ++i)
                wave->m_EnemyFactors[i] = w.factors[i];
            wave->ComputeFactorTotal();
            *link = wave;
            link = &wave->m_pNext;
        }
        level.m_pCurrentWave = level.m_pFirstWave;
    }
    // One wave that makes room for max bad guys.
    void AllowBadGuys(uint32_t max)
    {
        Wave wave;
        wave.maxBadGuys = max;
        SetWaves({ wave });
    }

    // --- free spots -----------------------------------------------------------------------------
    // The free-spot search draws a spot from the game's generator, x below
    // the playfield's width and then y below its height. The scene notes
    // the generator (at set-up, and again here); then it tells whether a
    // sprite stands on a spot drawn since, and whether anything was drawn.
    void NoteGenerator() { m_Before = GameRandom; }
    bool StandsOnDrawnSpot(const CGameSprite& sprite) const
    {
        CRandom replay = m_Before;
        const uint32_t draws = GameRandom.GetDrawCount() - m_Before.GetDrawCount();
        std::vector<uint32_t> words;
        for (uint32_t i = 0; i < draws; ++i)
            words.push_back(replay.NextWord());
        auto below = [](uint32_t n, uint32_t word) { return float((uint64_t(n) * word) >> 32); };
        const CFPoint& at = sprite.GetPositionValue();
        for (uint32_t i = 0; i + 1 < draws; ++i) {
            if (below(CDrovaGame::kWorldWidth, words[i]) == at.x
                && below(CDrovaGame::kWorldHeight, words[i + 1]) == at.y)
                return true;
        }
        return false;
    }
    bool DrewNothing() const { return GameRandom.GetDrawCount() == m_Before.GetDrawCount(); }

    // --- sounds ---------------------------------------------------------------------------------
    uint32_t RateOf(SpawnAudio id) { return m_Rates.at(GetSpawnAudioName(id)); }
    // How many sounds of the audio event play now.
    uint32_t CountPlaying(SpawnAudio id)
    {
        const uint32_t rate = RateOf(id);
        uint32_t count = 0;
        for (CSound* s = GetSoundDevice().GetFirstPlaying(); s; s = s->GetNextPlaying())
            count += s->IsPlaying() && s->GetBaseFrequency() == rate ? 1 : 0;
        return count;
    }

    // A blip's colour as "red,green,blue".
    static std::string Rgb(const CColor& color)
    {
        return std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + ","
            + std::to_string(color.GetBlue());
    }

    // --- pictures -------------------------------------------------------------------------------
    CSequence* Art(SpawnSequence id) const { return m_Assets.Get(id); }
    // The name the sequence was drawn for: a spawn or a game sequence; ""
    // for null, "?" for one the scene did not draw.
    std::string NameOf(const CSequence* sequence) const
    {
        if (!sequence)
            return "";
        auto found = m_Names.find(sequence);
        return found == m_Names.end() ? "?" : found->second;
    }

    // A disc sequence that NameOf knows by the name.
    CSequence* NamedDisc(const char* name, float radius)
    {
        CSequence* sequence = MakeDiscSequence(radius, CColor(255, 255, 255, 255));
        m_Names[sequence] = name;
        return sequence;
    }

    CSpawnAssets m_Assets;
    CRandom m_Before;
    // The data folder "Data" lies in it.
    zipfixture::ScopedWorkFolder m_Work;

private:
    void DrawArt()
    {
        // Every sequence a disc of its own size; the Seed Layer needs 40
        // frames to open, the Electro Drone is an animation, the others
        // headings or loops of a few frames.
        for (uint32_t i = 0; i < kSpawnSequenceCount; ++i) {
            const SpawnSequence id = SpawnSequence(i);
            const uint32_t frames = id == SpawnSequence::SeedLayer ? 40 : 4;
            const float radius = 4.0f + float(i % 12);
            CSequence* sequence = MakeShapeSequence(frames, uint32_t(radius) * 2 + 4,
                CColor(uint8_t(60 + 5 * i), 200, 120, 255),
                [radius](Marolvent::CShape2D& shape, uint32_t) { AddCircle(shape, 0, 0, radius); });
            m_Assets.Set(id, sequence);
            m_Names[sequence] = GetSpawnSequenceName(id);
        }
        m_Assets.m_Audio.fill(nullptr);
        LookUpSpawnAudio(m_Assets);
        Game().SetSpawnAssets(m_Assets);
        const struct {
            GameSequence id;
            const char* name;
            float radius;
        } effects[] = { { GameSequence::LargeGore, "Large Gore", 20 },
            { GameSequence::SmallGore, "Small Gore", 8 }, { GameSequence::LargeFire, "Large Fire", 18 },
            { GameSequence::SmallFire, "SmallFire", 6 }, { GameSequence::WormShot, "Worm Shot", 5 },
            { GameSequence::GoodiePickUpPuff, "Goodie PickUp Puff", 10 },
            { GameSequence::DeathWormSegment, "Death Worm Segment", 6 },
            { GameSequence::DeathWormTail, "Death Worm Tail", 4 } };
        for (const auto& e : effects) {
            CSequence* sequence = MakeDiscSequence(e.radius, CColor(255, 120, 0, 255));
            Game().SetGameSequence(e.id, sequence);
            m_Names[sequence] = e.name;
        }
    }

    std::map<std::string, uint32_t> m_Rates;
    std::map<const CSequence*, std::string> m_Names;
};

} // namespace game_test
