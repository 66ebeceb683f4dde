// The output layer on the null backend: exact mixing, gains, pan,
// resampling, cursors, locks and the formats it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/audio/AudioDevice.h"

using namespace platform::audio;

namespace {

// The derived fields follow from the other three: 2 channels of 16 bits give 4 bytes a frame, and
// at 44100 frames a second 176400 bytes a second.
WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = uint16_t(channels * bits / 8);
    f.avgBytesPerSec = f.blockAlign * rate;
    return f;
}

// Gives each test a device that moves on when RenderFrames asks for output, so results don't
// depend on timing. Buffers a test creates go into m_Buffers, which TearDown releases while
// m_Device still exists. A test that releases a buffer itself must first take it out of that list,
// or it would be released twice.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Device = AudioDevice::Create(BackendKind::NullManual);
        ASSERT_TRUE(m_Device);
    }
    void TearDown() override
    {
        for (SoundBuffer* b : m_Buffers)
            b->Release();
    }

    // Creates a buffer just large enough for the samples, two bytes each, and fills it through a
    // lock. With kLockEntireBuffer the offset and size of 0 don't matter, and n1 comes back as the
    // full length. A failed creation is recorded and gives null.
    SoundBuffer* Make(const WaveFormat& format, const std::vector<int16_t>& samples)
    {
        BufferDescription d;
        d.flags = kBufferLocSoftware | kBufferControlVolume | kBufferControlPan | kBufferControlFrequency;
        d.bufferBytes = uint32_t(samples.size() * 2);
        d.format = &format;
        SoundBuffer* b = m_Device->CreateSoundBuffer(d);
        EXPECT_TRUE(b);
        if (!b)
            return nullptr;
        m_Buffers.push_back(b);
        uint8_t* p1;
        uint32_t n1;
        EXPECT_TRUE(b->Lock(0, 0, &p1, &n1, nullptr, nullptr, kLockEntireBuffer));
        std::memcpy(p1, samples.data(), n1);
        EXPECT_TRUE(b->Unlock(p1, n1, nullptr, 0));
        return b;
    }

    std::unique_ptr<AudioDevice> m_Device;
    std::vector<SoundBuffer*> m_Buffers;
};

TEST_F(AudioDeviceTest, SameRateMonoPlaysBitExactOnBothSidesThenStopsAtItsEnd)
{
    std::vector<int16_t> samples = {1000, -2000, 32767, -32768, 5};
    SoundBuffer* b = Make(Pcm(1, 44100, 16), samples);
    ASSERT_TRUE(b->Play(0));
    // Eight stereo frames are 16 values: five frames of sound, then three of silence.
    std::vector<int16_t> out = m_Device->RenderFrames(8);
    ASSERT_EQ(out.size(), 16u);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(out[2 * i], samples[i]) << i;
        EXPECT_EQ(out[2 * i + 1], samples[i]) << i;
    }
    for (size_t i = samples.size() * 2; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0);
    // Starts at a value that isn't expected, so the 0 below must have been written by GetStatus.
    uint32_t status = 99;
    ASSERT_TRUE(b->GetStatus(&status));
    EXPECT_EQ(status, 0u);
}

TEST_F(AudioDeviceTest, VolumeAndPanFollowTheDecibelScale)
{
    // Volume and pan are hundredths of a decibel, so the gain is 10^(value/2000): -600 gives about
    // 0.501, and 20000 comes out near 10024. A positive pan lowers the left side, a negative one
    // the right, on top of the volume. In the last case both sides get 0.1 from the volume, and
    // the right drops further to about 632.
    struct Case {
        int32_t volume, pan;
        double left, right;
    } cases[] = {
        {0, 0, 1.0, 1.0},
        {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
        {-10000, 0, 0.0, 0.0},
        {0, 10000, 0.0, 1.0},
        {0, -10000, 1.0, 0.0},
        {0, 2000, 0.1, 1.0},
        {-2000, -1000, 0.1, 0.1 * std::pow(10.0, -0.5)},
    };
    // Equal samples make the output depend on the gains alone, wherever playback stands.
    std::vector<int16_t> samples(64, 20000);
    SoundBuffer* b = Make(Pcm(1, 44100, 16), samples);
    for (const Case& c : cases) {
        ASSERT_TRUE(b->SetVolume(c.volume));
        ASSERT_TRUE(b->SetPan(c.pan));
        ASSERT_TRUE(b->SetCurrentPosition(0));
        ASSERT_TRUE(b->Play(kPlayLooping));
        std::vector<int16_t> out = m_Device->RenderFrames(4);
        EXPECT_NEAR(out[0], 20000 * c.left, 1.0) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], 20000 * c.right, 1.0) << c.volume << " " << c.pan;
    }
    // Volume can lower a sound but not raise it above its own level.
    EXPECT_FALSE(b->SetVolume(1));
    EXPECT_FALSE(b->SetVolume(-10001));
    EXPECT_FALSE(b->SetPan(10001));
}

TEST_F(AudioDeviceTest, FrequencyResamplesWithInterpolation)
{
    // A ramp at half the output rate comes out with midpoints between samples.
    SoundBuffer* b = Make(Pcm(1, 22050, 16), {0, 1000, 2000, 3000, 4000});
    ASSERT_TRUE(b->Play(0));
    // Each output frame moves half a source sample, so six frames give 0, 500, 1000 and so on to
    // 2500, well before the ramp ends.
    std::vector<int16_t> out = m_Device->RenderFrames(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[2 * i], 500 * i) << i;
    EXPECT_FALSE(b->SetFrequency(99));
    EXPECT_FALSE(b->SetFrequency(100001));
    EXPECT_TRUE(b->SetFrequency(100000));
}

TEST_F(AudioDeviceTest, LoudVoicesClampInsteadOfWrapping)
{
    SoundBuffer* a = Make(Pcm(1, 44100, 16), std::vector<int16_t>(16, 30000));
    SoundBuffer* b = Make(Pcm(1, 44100, 16), std::vector<int16_t>(16, 30000));
    a->Play(0);
    b->Play(0);
    std::vector<int16_t> out = m_Device->RenderFrames(2);
    // The sum is 60000; cut down to 16 bits it would wrap to -5536.
    EXPECT_EQ(out[0], 32767);
}

TEST_F(AudioDeviceTest, EightBitStereoToMonoOutput)
{
    WaveFormat primaryFormat = Pcm(1, 44100, 16);
    BufferDescription primary;
    primary.flags = kBufferPrimary | kBufferControlVolume;
    SoundBuffer* p = m_Device->CreateSoundBuffer(primary);
    ASSERT_TRUE(p);
    m_Buffers.push_back(p);
    // The primary buffer's format sets the device's output, so from here a rendered frame is one
    // value instead of two.
    ASSERT_TRUE(p->SetFormat(primaryFormat));
    WaveFormat f = Pcm(2, 44100, 8);
    BufferDescription d;
    d.bufferBytes = 4;
    d.format = &f;
    SoundBuffer* b = m_Device->CreateSoundBuffer(d);
    ASSERT_TRUE(b);
    m_Buffers.push_back(b);
    uint8_t* p1;
    uint32_t n1;
    ASSERT_TRUE(b->Lock(0, 4, &p1, &n1, nullptr, nullptr, 0));
    // 8-bit samples are unsigned with silence at 128. The first frame is 192 and 128, that is 64
    // and 0 after centring; times 256 and averaged it gives 8192. The second holds both extremes,
    // -32768 and 32512, whose average is -128.
    const uint8_t bytes[4] = {128 + 64, 128, 0, 255};
    std::memcpy(p1, bytes, 4);
    b->Play(0);
    std::vector<int16_t> out = m_Device->RenderFrames(2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (64 * 256 + 0) / 2);
    EXPECT_EQ(out[1], (-128 * 256 + 127 * 256) / 2);
}

TEST_F(AudioDeviceTest, LockGivesTwoRegionsWhenTheRangeWraps)
{
    SoundBuffer* b = Make(Pcm(1, 44100, 16), std::vector<int16_t>(8));
    uint8_t *p1, *p2;
    uint32_t n1, n2;
    // The buffer holds 16 bytes, so 8 bytes from offset 12 are 4 at its end and 4 more from its
    // start.
    ASSERT_TRUE(b->Lock(12, 8, &p1, &n1, &p2, &n2, 0));
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    uint8_t* base;
    uint32_t all;
    ASSERT_TRUE(b->Lock(0, 0, &base, &all, nullptr, nullptr, kLockEntireBuffer));
    EXPECT_EQ(p1, base + 12);
    EXPECT_EQ(p2, base);
    EXPECT_EQ(all, 16u);
    EXPECT_FALSE(b->Lock(12, 8, &p1, &n1, nullptr, nullptr, 0));  // nowhere for the second part
    // An offset equal to the buffer's size is already outside it.
    EXPECT_FALSE(b->Lock(16, 2, &p1, &n1, &p2, &n2, 0));
    EXPECT_FALSE(b->Unlock(base + 20, 4, nullptr, 0));
}

TEST_F(AudioDeviceTest, CursorsKeepTheMixersReadAheadOutOfReach)
{
    SoundBuffer* b = Make(Pcm(1, 22050, 16), std::vector<int16_t>(22050));
    ASSERT_TRUE(b->Play(kPlayLooping));
    m_Device->RenderFrames(1000);  // 500 source frames at half the output rate
    uint32_t play, write;
    ASSERT_TRUE(b->GetCurrentPosition(&play, &write));
    // Positions are in bytes: 500 frames of 2 bytes each.
    EXPECT_EQ(play, 1000u);
    // The next pull reads a period's worth at the buffer's rate past play.
    const uint32_t ahead = (write + 44100 - play) % 44100;
    EXPECT_GE(ahead, 512u / 2 * 2);
    // The write cursor must stay on a whole 16-bit sample.
    EXPECT_EQ(ahead % 2, 0u);
    uint32_t status;
    b->GetStatus(&status);
    EXPECT_EQ(status, kStatusPlaying | kStatusLooping);
}

TEST_F(AudioDeviceTest, RefusesWhatTheMixerCannotPlay)
{
    // Sizes are whole frames except in the "part frame" case, where 6 bytes are one and a half
    // frames of 4. Even the oversized buffer is a whole number of samples, so its length alone is
    // the reason to refuse it.
    struct Case {
        const char* what;
        WaveFormat format;
        uint32_t bytes;
    } cases[] = {
        {"24 bits", Pcm(1, 44100, 24), 300},
        {"3 channels", Pcm(3, 44100, 16), 600},
        {"0 channels", Pcm(0, 44100, 16), 600},
        {"rate 99", Pcm(1, 99, 16), 600},
        {"rate 100001", Pcm(1, 100001, 16), 600},
        {"too small", Pcm(2, 44100, 16), 0},
        {"part frame", Pcm(2, 44100, 16), 6},
        {"too large", Pcm(1, 44100, 16), kMaxBufferBytes + 2},
    };
    cases[0].format.blockAlign = 3;
    // A stereo 16-bit frame takes 4 bytes, so an alignment of 2 contradicts the other fields.
    WaveFormat badAlign = Pcm(2, 44100, 16);
    badAlign.blockAlign = 2;
    WaveFormat adpcm = Pcm(1, 44100, 16);
    adpcm.formatTag = kWaveFormatImaAdpcm;
    for (const Case& c : cases) {
        BufferDescription d;
        d.bufferBytes = c.bytes;
        d.format = &c.format;
        EXPECT_EQ(m_Device->CreateSoundBuffer(d), nullptr) << c.what;
    }
    for (const WaveFormat* f : {&badAlign, &adpcm}) {
        BufferDescription d;
        d.bufferBytes = 64;
        d.format = f;
        EXPECT_EQ(m_Device->CreateSoundBuffer(d), nullptr);
    }
    BufferDescription noFormat;
    noFormat.bufferBytes = 64;
    EXPECT_EQ(m_Device->CreateSoundBuffer(noFormat), nullptr);
}

TEST_F(AudioDeviceTest, DuplicatesShareSamplesButNotPosition)
{
    SoundBuffer* a = Make(Pcm(1, 44100, 16), {100, 200, 300, 400});
    // Set before duplicating, to show that the copy starts with the original's volume.
    a->SetVolume(-600);
    SoundBuffer* b = m_Device->DuplicateSoundBuffer(a);
    ASSERT_TRUE(b);
    m_Buffers.push_back(b);
    EXPECT_EQ(a->GetSampleDataIdentity(), b->GetSampleDataIdentity());
    int32_t volume;
    b->GetVolume(&volume);
    EXPECT_EQ(volume, -600);
    uint32_t status;
    b->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    // Writing through one is heard through the other.
    uint8_t* p;
    uint32_t n;
    ASSERT_TRUE(a->Lock(0, 2, &p, &n, nullptr, nullptr, 0));
    p[0] = 0x10;
    p[1] = 0x27;  // 10000
    // Back to full volume, so the sample written through the original comes out unscaled.
    b->SetVolume(0);
    b->Play(0);
    std::vector<int16_t> out = m_Device->RenderFrames(1);
    EXPECT_EQ(out[0], 10000);
    // The samples outlive the original.
    std::erase(m_Buffers, a);
    a->Release();
    // Position 2 is a byte offset, the second sample.
    b->SetCurrentPosition(2);
    b->Play(0);
    out = m_Device->RenderFrames(1);
    EXPECT_EQ(out[0], 200);
}

TEST(AudioDeviceFailures, InjectedFailuresAndRefusedRates)
{
    // This switch is static and outlives any device, so it must be turned off again or later
    // creations would fail too.
    AudioDevice::SetCreateFailureForTesting(true);
    EXPECT_EQ(AudioDevice::Create(BackendKind::NullManual), nullptr);
    AudioDevice::SetCreateFailureForTesting(false);
    auto device = AudioDevice::Create(BackendKind::NullManual);
    ASSERT_TRUE(device);
    AudioDevice::SetCooperativeLevelFailureForTesting(true);
    EXPECT_FALSE(device->SetCooperativeLevel());
    AudioDevice::SetCooperativeLevelFailureForTesting(false);
    EXPECT_TRUE(device->SetCooperativeLevel());

    BufferDescription primary;
    primary.flags = kBufferPrimary;
    // The count is used up by failures: the first creation fails and the second works.
    AudioDevice::SetBufferCreationFailuresForTesting(1);
    EXPECT_EQ(device->CreateSoundBuffer(primary), nullptr);
    SoundBuffer* p = device->CreateSoundBuffer(primary);
    ASSERT_TRUE(p);
    device->SetRefusedOutputRateForTesting(44100);
    EXPECT_FALSE(p->SetFormat(Pcm(2, 44100, 16)));
    EXPECT_TRUE(p->SetFormat(Pcm(1, 22100, 16)));
    // The refused format must leave no trace; the device reports the one accepted after it.
    WaveFormat now;
    p->GetFormat(now);
    EXPECT_EQ(now.samplesPerSec, 22100u);
    EXPECT_EQ(now.channels, 1);
    p->Release();
}

TEST(AudioDeviceBackends, SdlDummyAndRealtimeNullAdvanceBuffersOnTheirOwn)
{
    for (BackendKind kind : {BackendKind::Sdl, BackendKind::NullRealtime}) {
        auto device = AudioDevice::Create(kind);
        ASSERT_TRUE(device) << int(kind);
        BufferDescription primary;
        primary.flags = kBufferPrimary;
        SoundBuffer* p = device->CreateSoundBuffer(primary);
        ASSERT_TRUE(p->SetFormat(Pcm(2, 44100, 16)));
        WaveFormat f = Pcm(1, 44100, 16);
        BufferDescription d;
        // One second of sound, looped, so the buffer can't run out while the loop below waits.
        d.bufferBytes = 44100 * 2;
        d.format = &f;
        SoundBuffer* b = device->CreateSoundBuffer(d);
        ASSERT_TRUE(b);
        p->Play(kPlayLooping);
        b->Play(kPlayLooping);
        uint32_t play = 0, write = 0;
        // Waits up to 2 seconds, 400 times 5 ms, but stops at the first movement, so a slow
        // machine passes and a fast one loses little time.
        for (int i = 0; i < 400 && play == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            b->GetCurrentPosition(&play, &write);
        }
        EXPECT_GT(play, 0u) << int(kind);
        // Both buffers go before the device, which ends with this pass of the loop.
        b->Release();
        p->Release();
    }
}

}  // namespace
