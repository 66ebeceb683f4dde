// The sound device and sounds on the null output: what comes out, levels,
// the limit of playing sounds, copies of busy sounds, deferred loads and
// the device's open and close.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/files/FileBuf.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDS.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundTestSupport.h"

using namespace soundtest;
using namespace platform::audio;

namespace {

// Drives the sound device over a null output that advances by the frames a test renders, so
// levels, pitch and play positions can be checked. The fixture opens the device, and LoadSound
// records each sound in m_Sounds so that teardown can stop, delete and close in that order. Tests
// play generated waves, call Render to move time or NextFrame to start a new frame for the copy
// rules, then read samples or buffer state. Device settings outlive one test, so setup and
// teardown put them back. The last test skips the fixture: it needs the device closed.
class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSoundDeviceDS::SetBackendKind(BackendKind::NullManual);
        m_Device.SetEffectsFactor(1.0f);
        m_Device.SetMasterLevel(0);
        m_Device.SetStereo(true);
        ASSERT_TRUE(m_Device.Open());
        // The answer counts only now: a closed device answers false, so the call before Open goes
        // unchecked.
        ASSERT_TRUE(m_Device.SetStereo(true));
    }
    void TearDown() override
    {
        m_Device.StopAllSounds();
        for (CSound* s : m_Sounds)
            DeleteSound(s);
        // SetUp does not reset the attenuation, so it is cleared here for the next test.
        m_Device.SetAttenuated(false);
        m_Device.Close();
    }

    CSound* LoadSound(const std::string& bytes, bool looping = false, int32_t mode = 0)
    {
        CSound* s = m_Device.CreateSound();
        // Recorded before the load, so that a sound whose load fails is still deleted in TearDown.
        m_Sounds.push_back(s);
        EXPECT_TRUE(s->Load(MemoryName(bytes, "s.wav").c_str(), looping, mode, 0));
        return s;
    }

    // One second of a sine at 22050 Hz, whole cycles.
    std::string SineWave(double hz = 440) { return PcmWave(1, 22050, Sine(hz, 22050, 22050, 0.8)); }

    std::vector<int16_t> Render(uint32_t frames) { return CSoundDeviceDS::GetOutput()->RenderFrames(frames); }

    CSoundDevice& m_Device = GetSoundDevice();
    std::vector<CSound*> m_Sounds;
};

TEST_F(SoundDeviceTest, SineComesOutAtItsPitchLevelAndPan)
{
    // The RMS of a sine is its peak over the square root of two: about 26214 becomes about 18536.
    const double full = 0.8 * 32767 / std::sqrt(2.0);
    CSound* s = LoadSound(SineWave(), true);
    ASSERT_TRUE(s->Play(0));
    std::vector<int16_t> out = Render(44100);
    EXPECT_NEAR(ZeroCrossingHz(out, 2, 0, 44100), 440.0, 1.0);
    EXPECT_NEAR(Rms(out, 2, 0), full, full * 0.01);
    EXPECT_NEAR(Rms(out, 2, 1), full, full * 0.01);

    // Volume is in hundredths of a decibel: -600 is -6 dB, a factor of 10^(-0.3), about 0.501.
    s->SetVolume(-600);
    out = Render(44100);
    EXPECT_NEAR(Rms(out, 2, 0) / full, std::pow(10.0, -600 / 2000.0), 0.01);

    s->SetVolume(0);
    EXPECT_TRUE(s->SetPan(10000));
    out = Render(44100);
    EXPECT_EQ(Rms(out, 2, 0), 0.0);
    EXPECT_NEAR(Rms(out, 2, 1), full, full * 0.01);

    // The pan returns to the centre because the pitch is measured on the left channel, which is
    // silent at 10000.
    s->SetPan(0);
    EXPECT_TRUE(s->SetFrequency(2 * s->GetBaseFrequency()));
    out = Render(44100);
    EXPECT_NEAR(ZeroCrossingHz(out, 2, 0, 44100), 880.0, 2.0);
}

TEST_F(SoundDeviceTest, LevelsFollowMasterOwnAttenuationAndEffects)
{
    // The parts add up and the sum stops at -10000: the last case would be -18000. An effects
    // factor of 0 takes off 3333, and with the factor 0.5 the first case lands 916 below its -1500
    // of master and own level.
    struct Case {
        int32_t master, own, attenuation;
        float effects;
        int32_t level;
    } cases[] = {
        {-1000, -500, 0, 0.5f, -2416},
        {0, 0, 0, 1.0f, 0},
        {0, 0, 0, 0.0f, -3333},
        {0, 0, -400, 1.0f, -400},
        {-9000, -9000, 0, 1.0f, -10000},
    };
    for (const Case& c : cases) {
        m_Device.SetMasterLevel(c.master);
        m_Device.SetEffectsFactor(c.effects);
        EXPECT_EQ(m_Device.ComputeLevel(c.own, c.attenuation), c.level);
    }
    // What reaches the buffer: -3333 and below is silence.
    m_Device.SetMasterLevel(0);
    m_Device.SetEffectsFactor(0.0f);
    auto* s = static_cast<CSoundDS*>(LoadSound(SineWave()));
    s->SetVolume(0);
    int32_t volume;
    s->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(volume, -10000);
    m_Device.SetEffectsFactor(0.5f);
    m_Device.SetMasterLevel(-1000);
    s->SetVolume(-500);
    s->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(volume, -2416);
}

TEST_F(SoundDeviceTest, ThirtyTwoSoundsAndTheQuietestRule)
{
    const std::string wave = SineWave();
    CSound* first = LoadSound(wave);
    std::vector<CSound*> playing = {first};
    for (int i = 1; i < 32; ++i)
        playing.push_back(m_Device.CreateSound());
    // Starts at 1 because LoadSound has already recorded the first sound; a second entry would
    // delete it twice.
    for (size_t i = 1; i < playing.size(); ++i) {
        m_Sounds.push_back(playing[i]);
        ASSERT_TRUE(playing[i]->Duplicate(first));
    }
    for (CSound* s : playing) {
        s->SetVolume(-1000);
        ASSERT_TRUE(s->Play(0));
    }
    EXPECT_EQ(m_Device.CountPlaying(), 32u);

    CSound* louder = LoadSound(wave);
    louder->SetVolume(-500);
    ASSERT_TRUE(louder->Play(0));
    // The quietest listed first (the newest, at the head) made way.
    EXPECT_FALSE(playing.back()->IsPlaying());
    EXPECT_EQ(m_Device.CountPlaying(), 32u);

    // Refused because no playing sound is quieter than -1000: 31 stand at -1000 and one at -500,
    // and an equal level displaces nobody.
    CSound* asQuiet = LoadSound(wave);
    asQuiet->SetVolume(-1000);
    EXPECT_FALSE(asQuiet->Play(0));
    EXPECT_FALSE(asQuiet->IsPlaying());

    // All at 0: nobody is stopped and the new one plays anyway.
    for (CSound* s : playing)
        s->SetVolume(0);
    louder->SetVolume(0);
    EXPECT_EQ(m_Device.CountPlaying(), 32u);
    // So 32 is not a hard cap: a newcomer level with the quietest is refused at -1000, yet plays
    // as the 33rd at 0.
    CSound* extra = LoadSound(wave);
    EXPECT_TRUE(extra->Play(0));
    EXPECT_EQ(m_Device.CountPlaying(), 33u);

    // Duplicates share one copy of the samples.
    const void* data = static_cast<CSoundDS*>(first)->GetBuffer()->GetSampleDataIdentity();
    for (CSound* s : playing)
        EXPECT_EQ(static_cast<CSoundDS*>(s)->GetBuffer()->GetSampleDataIdentity(), data);
}

TEST_F(SoundDeviceTest, BusySoundsPlayOnCopiesOncePerFrameAndStayListed)
{
    CSound* s = LoadSound(SineWave(), true);
    ASSERT_TRUE(s->Play(kPlayOnCopyWhenBusy));
    m_Device.NextFrame();
    // False although a copy starts: the answer speaks for the sound itself, so the copy has to be
    // fetched through GetNextCopy.
    EXPECT_FALSE(s->Play(kPlayOnCopyWhenBusy));
    CSound* copy = s->GetNextCopy();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_TRUE(m_Device.IsListed(s));
    EXPECT_TRUE(m_Device.IsListed(copy));
    // Same frame again: nothing more is handed out.
    EXPECT_FALSE(s->Play(kPlayOnCopyWhenBusy));
    EXPECT_EQ(copy->GetNextCopy(), nullptr);
    m_Device.NextFrame();
    // The original and its first copy are both busy, so a second copy is hung behind the first.
    s->Play(kPlayOnCopyWhenBusy);
    ASSERT_TRUE(copy->GetNextCopy());
    EXPECT_TRUE(copy->GetNextCopy()->IsPlaying());
    EXPECT_EQ(m_Device.CountPlaying(), 3u);

    // Stop silences the busy original; StopAllSounds reaches everything.
    EXPECT_TRUE(s->Stop());
    EXPECT_FALSE(s->IsPlaying());
    m_Device.StopAllSounds();
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(m_Device.GetFirstPlaying(), nullptr);

    // Loading again deletes the copies with their buffers.
    ASSERT_TRUE(s->Load(MemoryName(SineWave(), "t.wav").c_str(), false, 0, 0));
    EXPECT_EQ(s->GetNextCopy(), nullptr);
}

TEST_F(SoundDeviceTest, PlayableInstanceOncePerFrame)
{
    CSound* s = LoadSound(SineWave());
    // The hand-out itself uses up the frame: the second call gets null although the sound was
    // never played.
    EXPECT_EQ(s->GetPlayableInstance(), s);
    EXPECT_EQ(s->GetPlayableInstance(), nullptr);
    m_Device.NextFrame();
    EXPECT_EQ(s->GetPlayableInstance(), s);
}

TEST_F(SoundDeviceTest, LoopingSoundIsNotRestartedAndStaysListed)
{
    auto* s = static_cast<CSoundDS*>(LoadSound(SineWave(), true));
    ASSERT_TRUE(s->Play(0));
    Render(1000);
    EXPECT_FALSE(s->Play(0));
    uint32_t play, write;
    s->GetBuffer()->GetCurrentPosition(&play, &write);
    // The position is in bytes: 1000 output frames at 44100 Hz consume 500 frames at 22050 Hz, two
    // bytes each. A restart by the second Play would have put it back to 0.
    EXPECT_EQ(play, 1000u);
    EXPECT_TRUE(m_Device.IsListed(s));
    m_Device.StopAllSounds();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundDeviceTest, FrequencyAndPanAnswers)
{
    CSound* s = LoadSound(SineWave());
    EXPECT_EQ(s->GetBaseFrequency(), 22050u);
    // Asking for the value already in force answers false. A request of 50 answers true, but the
    // frequency then reads as the base rate of 22050.
    EXPECT_FALSE(s->SetFrequency(22050));
    EXPECT_TRUE(s->SetFrequency(50));
    EXPECT_EQ(s->GetFrequency(), 22050u);
    EXPECT_TRUE(s->SetFrequency(100000));
    EXPECT_EQ(s->GetFrequency(), 100000u);
    EXPECT_FALSE(s->SetPan(0));
    EXPECT_TRUE(s->SetPan(-300));
    EXPECT_FALSE(s->SetPan(-300));
}

TEST_F(SoundDeviceTest, DeferredLoadsAndDuplicatesCompleteOnFirstUse)
{
    CSound* s = LoadSound(SineWave(), false, kLoadDeferred);
    EXPECT_FALSE(s->IsLoaded());
    ASSERT_TRUE(s->GetPendingFileName());
    CSound* d = m_Device.CreateSound();
    m_Sounds.push_back(d);
    // The source has no samples yet, so Duplicate answers false and only remembers it; Play on the
    // duplicate later loads the source and then completes the copy.
    EXPECT_FALSE(d->Duplicate(s));
    EXPECT_EQ(d->GetPendingSource(), s);
    d->SetExemptFromGroupVolume(true);
    ASSERT_TRUE(d->Play(0));
    EXPECT_TRUE(s->IsLoaded());
    EXPECT_TRUE(d->IsPlaying());
    EXPECT_TRUE(d->IsExemptFromGroupVolume());

    // A deferred memory name that is never read is freed with the sound.
    const std::string name = MemoryName(SineWave(), "x.wav");
    CSound* never = m_Device.CreateSound();
    never->Load(name.c_str(), false, kLoadDeferred, 0);
    EXPECT_NE(ParseFileBufName(name.c_str()), nullptr);
    DeleteSound(never);
    EXPECT_EQ(ParseFileBufName(name.c_str()), nullptr);
}

TEST_F(SoundDeviceTest, ExemptSoundEndsTheAttenuationWhenFoundStopped)
{
    CSound* effect = LoadSound(SineWave(), true);
    effect->Play(0);
    // 100 frames at 22050 Hz last 200 output frames, so the 1000 rendered below run past the end.
    CSound* voice = LoadSound(PcmWave(1, 22050, Sine(440, 22050, 100, 0.5)));
    voice->SetExemptFromGroupVolume(true);
    voice->Play(0);
    m_Device.SetAttenuated(true);
    int32_t volume;
    static_cast<CSoundDS*>(effect)->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(volume, -400);
    Render(1000);  // the voice-over ends
    // Rendering alone does not lift the attenuation. CountPlaying finds the voice stopped and
    // lifts it, so these three checks must stay in this order.
    EXPECT_EQ(m_Device.GetAttenuation(), -400);
    EXPECT_EQ(m_Device.CountPlaying(), 1u);
    EXPECT_EQ(m_Device.GetAttenuation(), 0);
    static_cast<CSoundDS*>(effect)->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(volume, 0);
}

TEST_F(SoundDeviceTest, DamagedFilesLoadNothingAndShortReadsAreSilence)
{
    CSound* s = m_Device.CreateSound();
    m_Sounds.push_back(s);
    EXPECT_FALSE(s->Load(MemoryName(std::string("RIFF\x04\0\0\0WAVE", 12), "bad.wav").c_str(), false, 0, 0));
    s->Play(0);
    EXPECT_FALSE(s->IsPlaying());
    // A WAVE with a "fact" promising more than its blocks: the tail is silent.
    std::string ima = ReadFixture("ima_mono.wav");
    const size_t fact = ima.find("fact");
    // The frame count starts 8 bytes after the tag, low byte first: 2205 is 0x089D, and the new
    // second byte makes it 0x109D, or 4253 frames.
    ima[fact + 9] = char(0x10);
    auto* d = static_cast<CSoundDS*>(LoadSound(ima));
    uint8_t* p;
    uint32_t n;
    ASSERT_TRUE(d->GetBuffer()->Lock(0, 0, &p, &n, nullptr, nullptr, kLockEntireBuffer));
    std::vector<int16_t> samples = ToSamples(std::vector<uint8_t>(p, p + n));
    // Five blocks of 505 frames decode to 2525, so from 2560 on there is only padding.
    for (size_t i = 2560; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0);
}

TEST(SoundDeviceOpen, FailuresLeaveTheDeviceClosedAndThePrimaryFallsBack)
{
    CSoundDevice& device = GetSoundDevice();
    CSoundDeviceDS::SetBackendKind(BackendKind::NullManual);
    AudioDevice::SetCreateFailureForTesting(true);
    EXPECT_FALSE(device.Open());
    AudioDevice::SetCreateFailureForTesting(false);
    AudioDevice::SetCooperativeLevelFailureForTesting(true);
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(CSoundDeviceDS::GetOutput(), nullptr);
    AudioDevice::SetCooperativeLevelFailureForTesting(false);

    CSound* s = device.CreateSound();
    EXPECT_FALSE(s->Load(MemoryName(PcmWave(1, 22050, {1, 2}), "a.wav").c_str(), false, 0, 0));
    EXPECT_FALSE(s->Play(0));
    DeleteSound(s);

    // One failed primary creation is retried; two are not.
    AudioDevice::SetBufferCreationFailuresForTesting(1);
    EXPECT_TRUE(device.Open());
    device.Close();
    AudioDevice::SetBufferCreationFailuresForTesting(2);
    EXPECT_FALSE(device.Open());
    AudioDevice::SetBufferCreationFailuresForTesting(0);

    int calls = 0;
    // The callback captures nothing, so it reaches the local count through a static pointer.
    static int* counter;
    counter = &calls;
    device.AddShutdownCallback([] { ++*counter; });
    ASSERT_TRUE(device.Open());
    // With 44100 Hz refused the switch to mono still succeeds, on the fallback rate of 22100
    // checked below.
    CSoundDeviceDS::GetOutput()->SetRefusedOutputRateForTesting(44100);
    EXPECT_TRUE(device.SetStereo(false));
    WaveFormat f = CSoundDeviceDS::GetOutput()->GetOutputFormat();
    EXPECT_EQ(f.samplesPerSec, 22100u);
    EXPECT_EQ(f.channels, 1);
    device.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(device.SetStereo(true));
    device.Close();
    EXPECT_EQ(calls, 1);
}

}  // namespace
