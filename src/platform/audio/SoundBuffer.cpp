/*
 * Holds the state of one sound and mixes its samples, resampled and scaled, into the mixer's sums.
 * Mixer::Mix calls MixInto with the mixer's mutex held; it copies position, step and gains into a
 * Voice, runs the MixVoice instance for the sample layout and stores the new position. The
 * playback controls change the same state under the same mutex, so a change is heard from the next
 * pull on. A primary buffer has no samples: its format and Play calls go to the mixer's output
 * side, which has a mutex of its own.
 */
#include "platform/audio/SoundBuffer.h"

#include <cmath>

#include "platform/audio/Mixer.h"

namespace platform::audio {

namespace {

// 10^(hundredths of a dB / 2000) in 16.16; the bottom of the range is silence.
int32_t GainFromHundredthsDb(int32_t level)
{
    // Volume and pan are added before they get here, so the level can lie below the bottom of the
    // range.
    if (level <= kVolumeMin)
        return 0;
    if (level >= 0)
        return 65536;
    // A level of -600 gives 32846, about half of the full 65536.
    return static_cast<int32_t>(std::lround(std::pow(10.0, level / 2000.0) * 65536.0));
}

// Brings a sample to the signed 16-bit range. The 8-bit values 0, 128 and 255 become -32768, 0 and
// 32512; the 16-bit bytes FF FF, low byte first, become -1.
template <int Bits> inline int32_t SampleAt(const uint8_t* p)
{
    if constexpr (Bits == 8)
        return (int32_t{p[0]} - 128) * 256;
    else
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// What one pull needs from a buffer. MixVoice changes only frame and fraction, which MixInto
// copies back.
struct Voice {
    const uint8_t* data;
    uint32_t totalFrames;
    uint32_t frame;
    uint32_t fraction;
    uint64_t step;  // 32.32 source frames per output frame
    bool looping;
    int32_t gainLeft;
    int32_t gainRight;
};

// Mixes up to frames output frames; false when a one-shot voice ran out.
// One instance per source layout keeps the per-frame loop free of format
// tests; linear interpolation between a frame and the next (the first
// frame again when looping, else the last repeated).
template <int InChannels, int Bits, int OutChannels>
bool MixVoice(Voice& v, int32_t* acc, uint32_t frames)
{
    constexpr int kFrameBytes = InChannels * Bits / 8;
    constexpr int kSampleBytes = Bits / 8;
    // The voice's fields live in locals for the loop and go back at its end.
    const uint8_t* const data = v.data;
    const uint64_t step = v.step;
    const uint32_t totalFrames = v.totalFrames;
    const bool looping = v.looping;
    const int32_t gainLeft = v.gainLeft;
    const int32_t gainRight = v.gainRight;
    uint32_t position = v.frame;
    uint32_t fraction = v.fraction;
    for (uint32_t i = 0; i < frames; ++i) {
        uint32_t next = position + 1;
        if (next >= totalFrames)
            next = looping ? 0 : position;
        const uint8_t* p0 = data + size_t{position} * kFrameBytes;
        const uint8_t* p1 = data + size_t{next} * kFrameBytes;
        // The upper half of the fraction is the weight of the next frame. Halfway between samples
        // 0 and 1000 it is 32768, and the result is 500.
        const int32_t t = static_cast<int32_t>(fraction >> 16);
        int32_t left = SampleAt<Bits>(p0);
        // Two samples can lie 65535 apart, and that times the weight does not fit in 32 bits,
        // hence the 64-bit product.
        left += static_cast<int32_t>((int64_t{SampleAt<Bits>(p1) - left} * t) >> 16);
        int32_t right = left;
        if constexpr (InChannels == 2) {
            right = SampleAt<Bits>(p0 + kSampleBytes);
            right += static_cast<int32_t>((int64_t{SampleAt<Bits>(p1 + kSampleBytes) - right} * t) >> 16);
        }
        if constexpr (OutChannels == 2) {
            // Added, not stored, since other buffers share the sums. A gain is at most 65536, so
            // one voice adds no more than a 16-bit sample and the 32-bit sum has room for tens of
            // thousands of them.
            acc[0] += static_cast<int32_t>((int64_t{left} * gainLeft) >> 16);
            acc[1] += static_cast<int32_t>((int64_t{right} * gainRight) >> 16);
            acc += 2;
        } else {
            // Averaged, so that two loud channels still fit the 16-bit range.
            const int32_t mono = InChannels == 2 ? (left + right) / 2 : left;
            acc[0] += static_cast<int32_t>((int64_t{mono} * gainLeft) >> 16);
            acc += 1;
        }
        // Frame and fraction stepped as one 32.32 number: the carry out of
        // the fraction lands in the frame.
        const uint64_t stepped = (uint64_t{position} << 32 | fraction) + step;
        // With a step of one half, frame 10 and fraction 0x80000000 become frame 11 and fraction
        // 0.
        fraction = static_cast<uint32_t>(stepped);
        uint64_t frame = stepped >> 32;
        if (frame >= totalFrames) {
            if (!looping) {
                // Rewound, so the next Play starts from the first frame. What was mixed before the
                // end stays in the sums.
                v.frame = 0;
                v.fraction = 0;
                return false;
            }
            // The overshoot is kept so that the loop stays in time: in 100 frames, 99 plus a step
            // of 4 goes on at frame 3. The remainder also covers a step longer than the whole
            // buffer.
            frame %= totalFrames;
        }
        position = static_cast<uint32_t>(frame);
    }
    v.frame = position;
    v.fraction = fraction;
    return true;
}

// Turns the output channel count into a template argument; a count other than 2 is mixed as mono.
template <int InChannels, int Bits>
bool MixVoiceTo(Voice& v, int32_t* acc, uint32_t frames, uint16_t outChannels)
{
    return outChannels == 2 ? MixVoice<InChannels, Bits, 2>(v, acc, frames)
                            : MixVoice<InChannels, Bits, 1>(v, acc, frames);
}

}  // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, bool primary, uint32_t flags)
    : m_Mixer(std::move(mixer))
    , m_Primary(primary)
    , m_Flags(flags)
{
}

SoundBuffer::~SoundBuffer() = default;

void SoundBuffer::Release()
{
    {
        std::lock_guard lock(m_Mixer->GetMutex());
        // Under the mutex, so a pull in progress finishes with this buffer first and the next one
        // no longer finds it.
        m_Mixer->Remove(this);
    }
    // Outside the lock's scope, because this may drop the last reference to the mixer and destroy
    // the mutex with it.
    delete this;
}

uint32_t SoundBuffer::GetSize() const
{
    return m_Samples ? static_cast<uint32_t>(m_Samples->size()) : 0;
}

bool SoundBuffer::GetFormat(WaveFormat& out)
{
    if (m_Primary) {
        out = m_Mixer->GetOutputFormat();
        return true;
    }
    out = m_Format;
    return true;
}

bool SoundBuffer::SetFormat(const WaveFormat& format)
{
    return m_Primary && m_Mixer->SetOutputFormat(format);
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstBytes, uint8_t** second,
                       uint32_t* secondBytes, uint32_t flags)
{
    if (m_Primary || !first || !firstBytes)
        return false;
    const uint32_t size = GetSize();
    if (flags & kLockEntireBuffer) {
        offset = 0;
        bytes = size;
    }
    // A range longer than the buffer would make the two regions overlap. A buffer without samples
    // has size 0 and is refused here too, before m_Samples is used.
    if (offset >= size || bytes == 0 || bytes > size)
        return false;
    uint8_t* data = m_Samples->data();
    // The buffer is a ring, so a range may run past the end and go on at the start. With size
    // 1000, offset 800 and 300 bytes, the first region is 200 bytes at 800 and the second 100
    // bytes at 0.
    const uint32_t head = size - offset < bytes ? size - offset : bytes;
    *first = data + offset;
    *firstBytes = head;
    if (second)
        *second = head < bytes ? data : nullptr;
    if (secondBytes)
        *secondBytes = bytes - head;
    // A wrapping range needs somewhere to put its second region.
    return head == bytes || (second && secondBytes);
}

bool SoundBuffer::Unlock(uint8_t* first, uint32_t firstBytes, uint8_t* second, uint32_t secondBytes)
{
    if (m_Primary || !m_Samples)
        return false;
    const uint8_t* begin = m_Samples->data();
    const uint8_t* end = begin + m_Samples->size();
    auto inside = [&](const uint8_t* p, uint32_t n) {
        // An empty region passes whatever its pointer, as Lock gives null and 0 for a second
        // region that is not needed. The length is compared with the space left, which avoids
        // forming a pointer beyond the end.
        return n == 0 || (p && p >= begin && p <= end && n <= static_cast<size_t>(end - p));
    };
    if (!inside(first, firstBytes) || !inside(second, secondBytes))
        return false;
    // The commit goes through the mixer's mutex: samples written through a
    // Lock on another thread (the music refill) are published to the mixer
    // before it reaches them.
    std::lock_guard lock(m_Mixer->GetMutex());
    return true;
}

bool SoundBuffer::Play(uint32_t flags)
{
    if (m_Primary) {
        // Sets the backend running; secondary buffers do not advance under the SDL and realtime
        // backends until this has happened.
        m_Mixer->StartOutput();
        return true;
    }
    std::lock_guard lock(m_Mixer->GetMutex());
    // The position is left alone: a stopped buffer goes on where it was, and a playing one only
    // changes its looping.
    m_Looping = (flags & kPlayLooping) != 0;
    m_Playing = true;
    return true;
}

bool SoundBuffer::Stop()
{
    if (m_Primary)
        return true;
    std::lock_guard lock(m_Mixer->GetMutex());
    m_Playing = false;
    return true;
}

bool SoundBuffer::SetCurrentPosition(uint32_t position)
{
    if (m_Primary || position >= GetSize())
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    // Rounded down to a whole frame: byte 1026 with a blockAlign of 4 is frame 256.
    m_Frame = position / m_Format.blockAlign;
    m_Fraction = 0;
    return true;
}

bool SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    if (m_Primary)
        return false;
    // Both output values are fetched before the mixer's mutex is taken. They need the output
    // mutex, which SetOutputFormat holds while a closing device waits for its callback, and that
    // callback may be waiting for the mixer's mutex; holding it here could block all three.
    const uint64_t period = m_Mixer->GetPeriodFrames();
    const uint32_t outRate = m_Mixer->GetOutputFormat().samplesPerSec;
    std::lock_guard lock(m_Mixer->GetMutex());
    const uint32_t size = GetSize();
    const uint32_t playPos = m_Frame * m_Format.blockAlign;
    // One pull reads period x frequency / rate source frames past the play
    // cursor, plus the one it interpolates towards.
    uint64_t ahead = m_Playing ? (period * m_Frequency + outRate - 1) / outRate + 2 : 0;
    // A period of 1024 at half the output rate gives 512 + 2 = 514 frames, or 2056 bytes with a
    // blockAlign of 4. A stopped buffer has 0, and both cursors are equal.
    uint64_t aheadBytes = ahead * m_Format.blockAlign;
    // A full turn would put the write cursor back on the play cursor or past it, so the distance
    // ends one frame short of the buffer.
    if (aheadBytes >= size)
        aheadBytes = size - m_Format.blockAlign;
    if (play)
        *play = playPos;
    if (write)
        *write = static_cast<uint32_t>((playPos + aheadBytes) % size);
    return true;
}

bool SoundBuffer::GetStatus(uint32_t* status)
{
    if (!status)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    uint32_t bits = 0;
    // A primary buffer reports playing and looping at all times, whether or not the output was
    // started.
    if (m_Primary || m_Playing)
        bits |= kStatusPlaying;
    if (m_Primary || (m_Playing && m_Looping))
        bits |= kStatusLooping;
    *status = bits;
    return true;
}

bool SoundBuffer::SetVolume(int32_t volume)
{
    if (volume < kVolumeMin || volume > kVolumeMax)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    m_Volume = volume;
    UpdateGains();
    return true;
}

bool SoundBuffer::GetVolume(int32_t* volume)
{
    if (!volume)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    *volume = m_Volume;
    return true;
}

bool SoundBuffer::SetPan(int32_t pan)
{
    if (m_Primary || pan < kPanLeft || pan > kPanRight)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    m_Pan = pan;
    UpdateGains();
    return true;
}

bool SoundBuffer::GetPan(int32_t* pan)
{
    if (!pan)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    *pan = m_Pan;
    return true;
}

bool SoundBuffer::SetFrequency(uint32_t hz)
{
    if (m_Primary || hz < kMinFrequency || hz > kMaxFrequency)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    // The position is kept; MixInto works out the new step at the next pull.
    m_Frequency = hz;
    return true;
}

bool SoundBuffer::GetFrequency(uint32_t* hz)
{
    if (!hz || m_Primary)
        return false;
    std::lock_guard lock(m_Mixer->GetMutex());
    *hz = m_Frequency;
    return true;
}

// Must run under the mixer's mutex after each change of volume or pan, as MixInto uses the stored
// gains only. A volume of -500 with a pan of 1000 gives levels of -1500 on the left and -500 on
// the right.
void SoundBuffer::UpdateGains()
{
    // The pan attenuates the far side only, in the same decibel scale as the
    // volume: -p on the left for a pan right, p on the right for a pan left.
    const int32_t left = m_Volume + (m_Pan > 0 ? -m_Pan : 0);
    const int32_t right = m_Volume + (m_Pan < 0 ? m_Pan : 0);
    m_GainLeft = GainFromHundredthsDb(left);
    m_GainRight = GainFromHundredthsDb(right);
}

bool SoundBuffer::MixInto(int32_t* accumulator, uint32_t frames, uint16_t outChannels, uint32_t outRate)
{
    if (!m_Playing || !m_Samples || outRate == 0)
        return false;
    Voice v;
    v.data = m_Samples->data();
    v.totalFrames = static_cast<uint32_t>(m_Samples->size() / m_Format.blockAlign);
    // Stops a buffer that has no frame to read at its position, as MixVoice reads there before it
    // checks the end.
    if (v.totalFrames == 0 || m_Frame >= v.totalFrames) {
        m_Playing = false;
        return false;
    }
    v.frame = m_Frame;
    v.fraction = m_Fraction;
    // Shifted before the division to keep the fraction: 22050 Hz into 44100 Hz gives 0x80000000,
    // half a source frame per output frame.
    v.step = (uint64_t{m_Frequency} << 32) / outRate;
    v.looping = m_Looping;
    v.gainLeft = m_GainLeft;
    v.gainRight = m_GainRight;
    bool running;
    if (m_Format.channels == 2)
        running = m_Format.bitsPerSample == 16 ? MixVoiceTo<2, 16>(v, accumulator, frames, outChannels)
                                               : MixVoiceTo<2, 8>(v, accumulator, frames, outChannels);
    else
        running = m_Format.bitsPerSample == 16 ? MixVoiceTo<1, 16>(v, accumulator, frames, outChannels)
                                               : MixVoiceTo<1, 8>(v, accumulator, frames, outChannels);
    m_Frame = v.frame;
    m_Fraction = v.fraction;
    // A one-shot that ran out stops here, and GetStatus no longer reports it as playing.
    m_Playing = running;
    // True even when the voice has just run out: its last frames are in the sums, and false could
    // make Mix put silence in their place.
    return true;
}

}  // namespace platform::audio
