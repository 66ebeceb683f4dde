// The behaviours' world with sound: the sound list holds the mines' and the
// seed layer's sounds, each at its own sample rate so that a playing sound
// tells which it is, and the audio list has their automatic events. The
// game's effect sequences are filled with small drawn ones, and the ship
// (the listener) sits at (1000, 1000).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "game/audio/AudioList.h"
#include "game/enemies/BehaviourScene.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

namespace game_test {

class SoundedScene : public BehaviourScene {
protected:
    static constexpr uint32_t kDropMineRate = 22050;
    static constexpr uint32_t kShockRate = 16000;
    static constexpr uint32_t kExplodeRate = 11025;
    static constexpr uint32_t kLaySeedRate = 8000;

    void SetUp() override
    {
        BehaviourScene::SetUp();
        SetDataFolder("Data");
        const struct {
            const char* name;
            uint32_t rate;
        } sounds[] = { { "DropMine", kDropMineRate }, { "ElectroMineShock", kShockRate },
            { "MineExplode", kExplodeRate }, { "LaySeed", kLaySeedRate } };
        for (const auto& s : sounds)
            m_Work.Write(std::string("Data/Sounds/") + s.name + ".wav",
                soundtest::PcmWave(1, s.rate, soundtest::Sine(440, s.rate, s.rate / 2, 0.5)));
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
        const CColor grey(160, 160, 160, 255);
        Game().SetGameSequence(GameSequence::HugeMine, MakeDiscSequence(30, CColor(255, 200, 0, 255)));
        Game().SetGameSequence(GameSequence::LargeFire, MakeDiscSequence(20, CColor(255, 80, 0, 255)));
        Game().SetGameSequence(GameSequence::SmallFire, MakeDiscSequence(6, CColor(255, 120, 0, 255)));
        Game().SetGameSequence(GameSequence::LargeGore, MakeDiscSequence(20, CColor(120, 0, 0, 255)));
        Game().SetGameSequence(GameSequence::SeedShot, MakeDiscSequence(4, grey));
        MakeShip(1000, 1000);
        GetSoundDevice().NextFrame();
    }
    void TearDown() override
    {
        // Mines still lying about give their sound instances back first.
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            Game().GetSpriteList(SpriteListId(i)).DeleteAll();
        GetSoundDevice().StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        BehaviourScene::TearDown();
    }

    // The sample rates of the sounds playing now.
    std::vector<uint32_t> PlayingRates()
    {
        std::vector<uint32_t> rates;
        CSoundDevice& device = GetSoundDevice();
        for (CSound* s = device.GetFirstPlaying(); s; s = s->GetNextPlaying())
            if (s->IsPlaying())
                rates.push_back(s->GetBaseFrequency());
        return rates;
    }
    uint32_t CountPlaying(uint32_t rate)
    {
        uint32_t count = 0;
        for (uint32_t r : PlayingRates())
            count += r == rate ? 1 : 0;
        return count;
    }

    zipfixture::ScopedWorkFolder m_Work;
};

} // namespace game_test
