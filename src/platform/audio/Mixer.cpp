/*
 * Sums the playing buffers into 32-bit accumulators and clamps the result to 16 bits for the
 * backend. The buffer list and the accumulators are guarded by one mutex, the output format and
 * the backend pointer by another. Format changes go to the backend first and are recorded only
 * when it accepts them, so a refusal leaves the recorded format as it was.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBuffer.h"

namespace platform::audio {

namespace {

WaveFormat MakeOutputFormat(uint32_t rate, uint16_t channels)
{
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    // Stereo at 44100 Hz gives frames of 4 bytes and 176400 bytes a second.
    format.avgBytesPerSec = format.blockAlign * rate;
    return format;
}

}  // namespace

Mixer::Mixer()
    : m_Output(MakeOutputFormat(44100, 2))
{
}

void Mixer::Mix(int16_t* out, uint32_t frames, uint16_t channels, uint32_t rate)
{
    std::lock_guard lock(m_Mutex);
    const size_t samples = size_t{frames} * channels;
    // Grows and never shrinks, so pulls of a steady size stop allocating after the first.
    if (m_Accumulator.size() < samples)
        m_Accumulator.resize(samples);
    int32_t* const sums = m_Accumulator.data();
    std::memset(sums, 0, samples * sizeof(int32_t));
    bool mixed = false;
    // The operator does not short-circuit: each buffer must be called, even after one has mixed,
    // or it would neither sound nor advance.
    for (SoundBuffer* buffer : m_Buffers)
        mixed |= buffer->MixInto(sums, frames, channels, rate);
    // Nothing playing (the usual case between sounds): silence, with
    // nothing to clamp.
    if (!mixed) {
        std::memset(out, 0, samples * sizeof(int16_t));
        return;
    }
    // Clamped in place: this runs for every sample the device plays.
    for (size_t i = 0; i < samples; ++i) {
        const int32_t sum = sums[i];
        out[i] = static_cast<int16_t>(sum < -32768 ? -32768 : sum > 32767 ? 32767 : sum);
    }
}

WaveFormat Mixer::GetOutputFormat()
{
    std::lock_guard lock(m_OutputMutex);
    return m_Output;
}

bool Mixer::SetOutputFormat(const WaveFormat& format)
{
    if (format.formatTag != kWaveFormatPcm || format.bitsPerSample != 16)
        return false;
    if (format.channels != 1 && format.channels != 2)
        return false;
    if (format.samplesPerSec < kMinFrequency || format.samplesPerSec > kMaxFrequency)
        return false;
    std::lock_guard lock(m_OutputMutex);
    if (format.samplesPerSec == m_RefusedRate)
        return false;
    // The caller must not hold m_Mutex. Closing an SDL device waits for its callback, which may
    // itself be waiting for m_Mutex in Mix, and neither would go on.
    if (m_pBackend && !m_pBackend->Configure(format.samplesPerSec, format.channels))
        return false;
    m_Output = MakeOutputFormat(format.samplesPerSec, format.channels);
    return true;
}

void Mixer::StartOutput()
{
    std::lock_guard lock(m_OutputMutex);
    if (m_pBackend)
        m_pBackend->SetRunning(true);
}

uint32_t Mixer::GetPeriodFrames()
{
    std::lock_guard lock(m_OutputMutex);
    return m_pBackend ? m_pBackend->GetPeriodFrames() : 0;
}

void Mixer::AttachBackend(AudioBackend* backend)
{
    std::lock_guard lock(m_OutputMutex);
    m_pBackend = backend;
}

void Mixer::SetRefusedRate(uint32_t rate)
{
    std::lock_guard lock(m_OutputMutex);
    m_RefusedRate = rate;
}

// The list does not own the buffer; SoundBuffer::Release takes it out before deleting it.
void Mixer::Add(SoundBuffer* buffer) { m_Buffers.push_back(buffer); }

void Mixer::Remove(SoundBuffer* buffer) { std::erase(m_Buffers, buffer); }

}  // namespace platform::audio
