// The voice-over queue over a fixture "VO" folder, the null audio output and
// a settings file of its own: queuing and its ".ogg" retry, the byte-exact
// match, the one-off sound, the setting, the effects' attenuation and names
// that would leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/VoiceOverQueue.h"
#include "platform/DiskNames.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDS.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundTestSupport.h"

using namespace soundtest;

namespace {

constexpr uint32_t kLineRate = 16000; // "VO/The Locals", a WAVE file without an extension
constexpr uint32_t kOggRate = 44100; // "VO/The Locals.ogg" and "VO/Last EZT.ogg"

class VoiceOverQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolder("Data");
        m_SavedOptions = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName((m_Work.Path() + "/Game.CFG").c_str());
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
        // Lines last 0.05 s; the effect 2 s.
        m_Work.Write("Data/VO/The Locals", PcmWave(1, kLineRate, Sine(400, kLineRate, 800, 0.5)));
        m_Work.Write("Data/VO/The Locals.ogg", ReadFixture("sine_stereo.ogg"));
        m_Work.Write("Data/VO/Last EZT.ogg", ReadFixture("sine_stereo.ogg"));
        m_Work.Write("Data/VO/Short.wav", PcmWave(1, 22050, Sine(440, 22050, 1102, 0.5)));
        m_Work.Write("Data/x", PcmWave(1, 22050, Sine(440, 22050, 1102, 0.5)));
        m_Work.Write("Data/x.ogg", ReadFixture("sine_stereo.ogg"));
        m_pEffect = m_Device.CreateSound();
        ASSERT_TRUE(m_pEffect->Load(
            MemoryName(PcmWave(1, 22050, Sine(440, 22050, 44100, 0.5)), "e.wav").c_str(), false, 0, 0));
    }
    void TearDown() override
    {
        m_Queue.FreeSounds();
        DeleteSound(m_pEffect);
        m_Device.StopAllSounds();
        m_Device.SetAttenuated(false);
        m_Device.Close();
        GetOptionsIniSection() = m_SavedOptions;
    }

    void SetVoiceOvers(bool on)
    {
        const CIniSection& options = GetOptionsIniSection();
        WriteIniInt(options.m_Path, options.m_Section, "Play Voiceovers", on ? 1 : 0);
    }
    // The level the effect's buffer plays at.
    int32_t EffectLevel()
    {
        int32_t level = 1;
        static_cast<CSoundDS*>(m_pEffect)->GetBuffer()->GetVolume(&level);
        return level;
    }
    static bool Plays(const CSound* sound) { return sound && const_cast<CSound*>(sound)->IsPlaying(); }
    void RenderSeconds(double seconds)
    {
        const uint32_t rate = CSoundDeviceDS::GetOutput()->GetOutputFormat().samplesPerSec;
        CSoundDeviceDS::GetOutput()->RenderFrames(uint32_t(rate * seconds));
    }

    CSoundDevice& m_Device = GetSoundDevice();
    zipfixture::ScopedWorkFolder m_Work;
    CIniSection m_SavedOptions;
    CSound* m_pEffect = nullptr;
    CVoiceOverQueue m_Queue;
};

TEST_F(VoiceOverQueueTest, QueuedLinesLoadTheNameOrItsOggAndASixthIsIgnored)
{
    m_Queue.Queue("The Locals");
    m_Queue.Queue("Last EZT.wav"); // no such file: its ".ogg"
    m_Queue.Queue("Missing"); // neither: the place is still taken
    m_Queue.Queue(""); // a level without that line
    m_Queue.Queue("Short.wav");
    m_Queue.Queue("The Locals.ogg");
    ASSERT_EQ(m_Queue.GetCount(), 5u);
    const struct {
        const char* path;
        bool loaded;
        uint32_t rate;
    } expected[] = {
        { "VO/The Locals", true, kLineRate },
        { "VO/Last EZT.wav", true, kOggRate },
        { "VO/Missing", false, 0 },
        { "VO/", false, 0 },
        { "VO/Short.wav", true, 22050 },
    };
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m_Queue.GetPath(i), expected[i].path);
        ASSERT_NE(m_Queue.GetSound(i), nullptr);
        EXPECT_EQ(m_Queue.GetSound(i)->IsLoaded(), expected[i].loaded) << expected[i].path;
        if (expected[i].loaded) {
            EXPECT_EQ(m_Queue.GetSound(i)->GetBaseFrequency(), expected[i].rate) << expected[i].path;
        }
    }

    // Without the extension-less file the name falls back to its ".ogg".
    std::filesystem::remove(m_Work.Path() + "/Data/VO/The Locals");
    platform::ClearDiskNameCache();
    m_Queue.Clear();
    EXPECT_EQ(m_Queue.GetCount(), 0u);
    m_Queue.Queue("The Locals");
    EXPECT_EQ(m_Queue.GetSound(0)->GetBaseFrequency(), kOggRate);
    m_Queue.Play("The Locals");
    EXPECT_TRUE(Plays(m_Queue.GetSound(0)));
    EXPECT_EQ(m_Queue.GetOneOffSound(), nullptr);
}

TEST_F(VoiceOverQueueTest, PlayMatchesTheQueuedPathExactlyAndStopsTheOthers)
{
    m_Queue.Queue("The Locals");
    m_Queue.Queue("Short.wav");
    m_Queue.Play("The Locals");
    CSound* locals = m_Queue.GetSound(0);
    EXPECT_TRUE(Plays(locals));
    EXPECT_TRUE(locals->IsExemptFromGroupVolume());
    EXPECT_EQ(locals->GetVolume(), 0);

    m_Queue.Play("Short.wav");
    EXPECT_FALSE(Plays(locals)) << "a new line stops the queued ones";
    EXPECT_TRUE(Plays(m_Queue.GetSound(1)));

    // Other letter case: not the queued entry, but the one-off sound (the
    // disk finds the file whatever its case).
    m_Queue.Play("the locals");
    EXPECT_FALSE(Plays(locals));
    EXPECT_FALSE(Plays(m_Queue.GetSound(1)));
    ASSERT_NE(m_Queue.GetOneOffSound(), nullptr);
    EXPECT_TRUE(Plays(m_Queue.GetOneOffSound()));
    EXPECT_TRUE(m_Queue.GetOneOffSound()->IsExemptFromGroupVolume());
}

TEST_F(VoiceOverQueueTest, WithVoiceOversOffNothingPlaysButPlayStillStopsTheQueue)
{
    m_Queue.Queue("The Locals");
    m_Queue.Play("The Locals");
    ASSERT_TRUE(Plays(m_Queue.GetSound(0)));

    SetVoiceOvers(false);
    m_Queue.Queue("Short.wav");
    EXPECT_EQ(m_Queue.GetCount(), 1u);
    m_Queue.Play("The Locals");
    EXPECT_FALSE(Plays(m_Queue.GetSound(0)));
    m_Queue.Play("Short.wav");
    EXPECT_EQ(m_Queue.GetOneOffSound(), nullptr);
    EXPECT_EQ(m_Device.CountPlaying(), 0u);

    SetVoiceOvers(true); // read at every call
    m_Queue.Play("The Locals");
    EXPECT_TRUE(Plays(m_Queue.GetSound(0)));
}

TEST_F(VoiceOverQueueTest, EffectsAreFourDecibelsLowerWhileALinePlaysAndFullAfterwards)
{
    m_pEffect->Play(0);
    ASSERT_EQ(EffectLevel(), 0);
    m_Queue.Queue("Short.wav");
    for (const char* line : { "Short.wav", "The Locals" }) { // queued, then one-off
        m_Queue.Play(line);
        EXPECT_EQ(EffectLevel(), -400) << line;
        m_Queue.Update();
        EXPECT_EQ(EffectLevel(), -400) << line << " still plays";
        RenderSeconds(0.2);
        ASSERT_TRUE(m_pEffect->IsPlaying());
        m_Queue.Update();
        EXPECT_EQ(EffectLevel(), 0) << line << " has ended";
    }
    // A line that stops early (another level starts) ends it as well.
    m_Queue.Play("Short.wav");
    m_Queue.Play("");
    m_Queue.Update();
    EXPECT_EQ(EffectLevel(), 0);
}

TEST_F(VoiceOverQueueTest, NamesThatLeaveTheFolderLoadAndPlayNothing)
{
    for (const char* name : { "../x", "/x", "\\x", "a/../../x", "..\\x" }) {
        m_Queue.Queue(name);
        EXPECT_EQ(m_Queue.GetCount(), 0u) << name << ": no place taken";
        m_Queue.Play(name);
        EXPECT_EQ(m_Queue.GetOneOffSound(), nullptr) << name;
        EXPECT_EQ(m_Device.CountPlaying(), 0u) << name;
        EXPECT_EQ(m_Device.GetAttenuation(), 0) << name;
    }
    // Dots inside a name are not a way out.
    EXPECT_TRUE(IsAcceptableVoiceOverName("Mr. Nobody..ogg"));
    EXPECT_TRUE(IsAcceptableVoiceOverName("Level 3/Intro"));
}

} // namespace
