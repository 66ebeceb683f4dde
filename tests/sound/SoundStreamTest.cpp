// The music stream on the null output: what comes out equals the whole
// track decoded at once, with the refill on the main thread, on a timer
// driven by hand, on the timer's own thread and on the main thread after
// the timer was refused; short tracks, failures, volume and the setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/system/IniSettings.h"
#include "platform/audio/SoundBuffer.h"
#include "sound/MusicTestSupport.h"
#include "sound/Sound.h"
#include "sound/SoundReader.h"

using namespace musictest;
using namespace soundtest;

namespace {

class SoundStreamTest : public MusicFixture {
protected:
    // The track played whole from one buffer: the reference output.
    std::vector<int16_t> RenderWholeFile(const char* name, uint32_t frames)
    {
        CSound* sound = m_Device.CreateSound();
        EXPECT_TRUE(sound->Load(name, false, 0, 0));
        sound->Play(0);
        std::vector<int16_t> out = Render(frames);
        DeleteSound(sound);
        return out;
    }

    // Streams until the stream stops by itself; the output, step by step.
    std::vector<int16_t> StreamToEnd(CSoundStream& stream, RefillMode mode, uint32_t rateRatio, uint32_t maxSteps)
    {
        std::vector<int16_t> out;
        for (uint32_t step = 0; step < maxSteps && stream.IsActive(); ++step) {
            const uint32_t before = stream.GetRefillCount();
            std::vector<int16_t> piece = Render(StepFrames(rateRatio));
            out.insert(out.end(), piece.begin(), piece.end());
            Refill(stream, mode, before);
        }
        return out;
    }
};

TEST_F(SoundStreamTest, TenSecondOggStreamsSampleIdenticalToAWholeDecodeInEveryRefillMode)
{
    const std::string ogg = ReadFixture("sweep10s_mono.ogg");
    ASSERT_FALSE(ogg.empty());
    WriteMusic("Sweep.ogg", ogg);
    std::unique_ptr<CSoundReader> reader(OpenSoundReader("Music/Sweep.ogg", 0));
    ASSERT_TRUE(reader);
    const uint32_t dataBytes = reader->GetDataSize();
    ASSERT_EQ(dataBytes, 22050u * 2 * 10);  // longer than two rings
    reader.reset();
    // Two output frames per source frame; the last one interpolates towards
    // the next byte of the ring (silence) instead of repeating the last.
    const uint32_t compared = (dataBytes / 2 - 1) * 2;
    const std::vector<int16_t> whole = RenderWholeFile("Music/Sweep.ogg", compared);

    for (RefillMode mode :
        { RefillMode::MainThread, RefillMode::ManualTimer, RefillMode::TimerThread, RefillMode::TimerRefused }) {
        SCOPED_TRACE(ModeName(mode));
        PrepareMode(mode);
        CSoundStream stream(Threaded(mode));
        ASSERT_TRUE(stream.Open("Music/Sweep.ogg"));
        EXPECT_TRUE(stream.IsActive());
        EXPECT_EQ(stream.HasTimer(), mode == RefillMode::ManualTimer || mode == RefillMode::TimerThread);
        EXPECT_EQ(stream.IsRefillingOnMainThread(), mode == RefillMode::TimerRefused);

        const std::vector<int16_t> out = StreamToEnd(stream, mode, 2, 60);
        EXPECT_FALSE(stream.IsActive()) << "the stream ends by itself";
        ASSERT_GE(out.size(), whole.size());
        const auto mismatch = std::mismatch(whole.begin(), whole.end(), out.begin());
        EXPECT_EQ(mismatch.first - whole.begin(), whole.end() - whole.begin()) << "first differing sample";
        // After the track: the silence the ring was padded with.
        EXPECT_TRUE(std::all_of(out.begin() + (dataBytes / 2) * 4, out.end(), [](int16_t v) { return v == 0; }));
        // The stop is completed by the pump: no timer is left behind.
        stream.Pump();
        EXPECT_FALSE(stream.HasTimer());
    }
}

TEST_F(SoundStreamTest, ShortTrackIsPaddedWithSilenceAndStopsOnceItsBytesHavePlayed)
{
    // 44.1 kHz mono: one output frame per source frame, samples come out as stored.
    std::vector<int16_t> samples(30000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(1 + i % 1000);
    WriteMusic("Short.wav", PcmWave(1, 44100, samples));
    CSoundStream stream(false);
    ASSERT_TRUE(stream.Open("Music/Short.wav"));

    std::vector<int16_t> out = Render(30000);
    stream.Pump();
    EXPECT_FALSE(stream.IsActive()) << "all 60,000 bytes played";
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(out[2 * i], samples[i]) << i;
    std::vector<int16_t> after = Render(1000);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t v) { return v == 0; }));

    // Part way through its bytes the track still plays.
    CSoundStream again(false);
    ASSERT_TRUE(again.Open("Music/Short.wav"));
    Render(10000);
    again.Pump();
    EXPECT_TRUE(again.IsActive());
}

TEST_F(SoundStreamTest, EightBitTracksArePaddedWithTheirOwnSilence)
{
    std::string bytes(1000, char(0xC0));
    WriteMusic("Byte.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 8)) + Chunk("data", bytes)));
    CSoundStream stream(false);
    ASSERT_TRUE(stream.Open("Music/Byte.wav"));
    const std::vector<int16_t> out = Render(3000);
    EXPECT_EQ(out[2 * 10], (0xC0 - 128) * 256);
    // 0x80 is silence for 8-bit samples; 0 would come out as a loud click.
    EXPECT_TRUE(std::all_of(out.begin() + 2 * 1001, out.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(SoundStreamTest, FailuresAnswerFalseAndLeaveTheStreamStopped)
{
    WriteMusic("Good.wav", PcmWave(1, 22050, Sine(440, 22050, 22050, 0.5)));
    WriteMusic("Bad.wav", Riff(Chunk("fmt ", FmtBody(1, 3, 22050, 16)) + Chunk("data", std::string(600, '\0'))));
    CSoundStream stream(false);
    EXPECT_FALSE(stream.Open(nullptr));
    EXPECT_FALSE(stream.Open(""));
    EXPECT_FALSE(stream.Open("Music/Missing.wav"));
    EXPECT_FALSE(stream.Open("Music/Bad.wav"));  // three channels: no reader
    EXPECT_FALSE(stream.IsActive());

    ASSERT_TRUE(stream.Open("Music/Good.wav"));
    platform::audio::AudioDevice::SetBufferCreationFailuresForTesting(1);
    EXPECT_FALSE(stream.Open("Music/Good.wav"));
    EXPECT_FALSE(stream.IsActive()) << "the old track stopped first";
    EXPECT_TRUE(stream.Open("Music/Good.wav"));

    // Without an open device the stream has no state and does nothing.
    m_Device.Close();
    CSoundStream closed(false);
    EXPECT_FALSE(closed.Open("Music/Good.wav"));
    EXPECT_EQ(closed.GetVolume(), 0);
    closed.Pump();
    closed.Stop();
}

TEST_F(SoundStreamTest, VolumeIsMasterPlusOwnClampedAndSilentAtAThirdOfTheRange)
{
    WriteMusic("Good.wav", PcmWave(1, 22050, Sine(440, 22050, 22050, 0.5)));
    CSoundStream stream(false);
    ASSERT_TRUE(stream.Open("Music/Good.wav"));
    m_Device.SetMasterLevel(-1000);
    // Effects factor and voice-over attenuation do not touch the music.
    m_Device.SetEffectsFactor(0.5f);
    const struct {
        int32_t volume;
        int32_t level;
    } cases[] = { { 0, -1000 }, { -500, -1500 }, { -3332, -4332 }, { -3333, -10000 }, { -9000, -10000 },
        { 2000, 0 } };
    for (const auto& c : cases) {
        stream.SetVolume(c.volume);
        EXPECT_EQ(stream.GetVolume(), c.volume);
        EXPECT_EQ(stream.GetBufferLevel(), c.level) << c.volume;
    }
    m_Device.SetMasterLevel(-9000);
    stream.SetVolume(-2000);
    EXPECT_EQ(stream.GetBufferLevel(), -10000);
}

TEST_F(SoundStreamTest, TheThreadedSettingIsReadAtConstruction)
{
    CIniSection& ini = GetOptionsIniSection();
    const CIniSection saved = ini;
    ini.SetFileName((m_Work.Path() + "/Config.INI").c_str());
    const struct {
        const char* text;
        bool threaded;
    } cases[] = { { nullptr, true }, { "0", false }, { "1", true }, { "7", true } };
    for (const auto& c : cases) {
        if (c.text)
            WriteIniString(ini.m_Path, ini.m_Section, "Use Threaded Stream", c.text);
        CSoundStream stream;
        EXPECT_EQ(stream.IsThreaded(), c.threaded) << (c.text ? c.text : "missing");
    }
    ini = saved;
}

TEST_F(SoundStreamTest, StopFromTheMainThreadWhileTheTimerRefills)
{
    WriteMusic("Sweep.ogg", ReadFixture("sweep10s_mono.ogg"));
    CSoundStream stream(true);
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(stream.Open("Music/Sweep.ogg"));
        for (int i = 0; i < 4; ++i) {
            Render(StepFrames(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + 10 * round));
        }
        stream.Stop();
        EXPECT_FALSE(stream.IsActive());
        EXPECT_FALSE(stream.HasTimer());
    }
    stream.Destroy();
    EXPECT_FALSE(stream.IsActive());
}

} // namespace
