#include "sound/SoundStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "foundation/files/FileNames.h"
#include "foundation/system/IniSettings.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PeriodicTimer.h"
#include "platform/audio/SoundBuffer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundReader.h"

using namespace platform::audio;

// Flags shared with the timer's thread are atomic. Everything else is
// touched by a refill only while it holds m_bBusy, and by the main thread
// only with the timer stopped or the track inactive: m_bActive is set with
// release after the fields are written and read with acquire.
struct CSoundStreamState {
    int32_t m_Volume = 0;
    std::atomic<bool> m_bActive {false};
    std::atomic<bool> m_bBusy {false};
    std::atomic<uint32_t> m_Timer {0};
    CSoundReader* m_pReader = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_Remaining = 0;
    WaveFormat m_Format;
    BufferDescription m_Description;
    SoundBuffer* m_pBuffer = nullptr;
    uint32_t m_WritePosition = 0;
    uint32_t m_LastPlayPosition = 0;
    int32_t m_LeftToPlay = 0;
    std::atomic<bool> m_bStopRequest {false};
    std::atomic<bool> m_bEndReached {false};
    std::atomic<uint32_t> m_RefillCount {0};
};

namespace {

constexpr uint32_t kRing = CSoundStream::kRingBytes;

uint8_t SilenceByte(const WaveFormat& format)
{
    return format.bitsPerSample == 8 ? 0x80 : 0;
}

void CarryOutStop(CSoundStreamState& s)
{
    s.m_pBuffer->Stop();
    s.m_pBuffer->SetCurrentPosition(0);
    s.m_WritePosition = 0;
    s.m_bEndReached = false;
    s.m_bActive.store(false, std::memory_order_release);
}

// The body of a refill, run with the busy flag held.
void RefillHoldingBusy(CSoundStreamState& s)
{
    if (!s.m_bActive.load(std::memory_order_acquire) || !s.m_pBuffer)
        return;
    uint32_t play = 0;
    uint32_t write = 0;
    const bool haveCursors = s.m_pBuffer->GetCurrentPosition(&play, &write);
    // A stop is carried out even when the buffer no longer answers, or
    // Stop would wait for it forever.
    if (!haveCursors && !s.m_bStopRequest)
        return;
    if (haveCursors) {
        if (s.m_LeftToPlay > 0) {
            int64_t played = int64_t {play} - s.m_LastPlayPosition;
            if (played < 0)
                played += kRing;
            s.m_LeftToPlay = int32_t(std::max<int64_t>(int64_t {s.m_LeftToPlay} - played, INT32_MIN));
        }
        s.m_LastPlayPosition = play;
        if (s.m_bEndReached && !s.m_bStopRequest && s.m_LeftToPlay < 1)
            s.m_bStopRequest = true;
    }
    if (s.m_bStopRequest) {
        CarryOutStop(s);
        return;
    }
    if (play >= write)
        return;
    const uint32_t freeBytes = play >= s.m_WritePosition ? play - s.m_WritePosition : play + kRing - s.m_WritePosition;
    if (freeBytes < CSoundStream::kMinRefillBytes)
        return;

    uint8_t* first = nullptr;
    uint8_t* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (!s.m_pBuffer->Lock(s.m_WritePosition, freeBytes, &first, &firstBytes, &second, &secondBytes, 0))
        return;
    if (!second)
        secondBytes = 0;
    const uint8_t silence = SilenceByte(s.m_Format);
    uint32_t written;
    if (s.m_bStopRequest) {
        // Asked to stop meanwhile: the next refill stops; until then, silence.
        std::memset(first, silence, firstBytes);
        if (secondBytes)
            std::memset(second, silence, secondBytes);
        written = firstBytes + secondBytes;
    } else {
        // Never past the track's data: a reader that would deliver more
        // (trailing bytes, a longer decode) stops at the length it announced.
        const uint32_t wanted = std::min(freeBytes, s.m_Remaining);
        const uint32_t toFirst = std::min(firstBytes, wanted);
        const uint32_t toSecond = std::min(secondBytes, wanted - toFirst);
        uint32_t got = toFirst ? s.m_pReader->ReadSplit(first, toFirst, toSecond ? second : nullptr, toSecond) : 0;
        got = std::min(got, toFirst + toSecond);
        s.m_Remaining -= got;
        written = got;
        if (s.m_Remaining == 0 || got == 0) {
            if (!s.m_bEndReached) {
                s.m_bEndReached = true;
                s.m_LeftToPlay = int32_t(int64_t {got} - freeBytes + kRing);
            }
            if (got < firstBytes) {
                std::memset(first + got, silence, firstBytes - got);
                if (secondBytes)
                    std::memset(second, silence, secondBytes);
            } else if (got - firstBytes < secondBytes) {
                std::memset(second + (got - firstBytes), silence, secondBytes - (got - firstBytes));
            }
            written = firstBytes + secondBytes;
        }
    }
    const uint32_t writtenFirst = std::min(written, firstBytes);
    s.m_pBuffer->Unlock(first, writtenFirst, second, written - writtenFirst);
    s.m_WritePosition = uint32_t((uint64_t {s.m_WritePosition} + written) % kRing);
    s.m_RefillCount.fetch_add(1, std::memory_order_release);
}

} // namespace

CSoundStream::CSoundStream()
    : CSoundStream(ReadIniBool(
        GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, "Use Threaded Stream", true))
{
}

CSoundStream::CSoundStream(bool threaded)
    : m_bThreaded(threaded)
{
    if (CSoundDeviceDS::GetOutput())
        m_pState = new CSoundStreamState;
}

CSoundStream::~CSoundStream()
{
    Destroy();
}

void CSoundStream::Refill(void* state)
{
    auto* s = static_cast<CSoundStreamState*>(state);
    if (!s || !s->m_bActive.load(std::memory_order_acquire))
        return;
    if (s->m_bBusy.exchange(true, std::memory_order_acquire))
        return;
    RefillHoldingBusy(*s);
    s->m_bBusy.store(false, std::memory_order_release);
}

void CSoundStream::WaitWhileBusy() const
{
    while (m_pState->m_bBusy.load(std::memory_order_acquire))
        std::this_thread::yield();
}

void CSoundStream::KillTimer()
{
    // Once TimerKill returns no callback runs or starts.
    if (const uint32_t id = m_pState->m_Timer.exchange(0))
        TimerKill(id);
}

void CSoundStream::Pump()
{
    if (!m_pState)
        return;
    if (!m_bThreaded || m_bRefillOnMainThread)
        Refill(m_pState);
    if (m_pState->m_bStopRequest && m_pState->m_pReader) {
        WaitWhileBusy();
        // Carries out the stop, unless the timer's refill took the flag
        // first; then that one does, and the kill waits for it.
        Refill(m_pState);
        KillTimer();
        WaitWhileBusy();
        delete m_pState->m_pReader;
        m_pState->m_pReader = nullptr;
    }
}

void CSoundStream::Stop()
{
    if (!m_pState || !IsActive())
        return;
    m_pState->m_bStopRequest = true;
    while (IsActive())
        Pump();
}

bool CSoundStream::Open(const char* name)
{
    if (!m_pState || !name || !*name)
        return false;
    CSoundStreamState& s = *m_pState;
    Stop();
    s.m_bStopRequest = false;
    AudioDevice* output = CSoundDeviceDS::GetOutput();
    if (!output || !CSoundDeviceDS::GetPrimaryBuffer()) {
        s.m_bStopRequest = true;
        return false;
    }
    // A track that ended by itself may have left its timer running: it goes
    // before the reader and the buffer are replaced under it.
    KillTimer();
    WaitWhileBusy();
    delete s.m_pReader;
    s.m_pReader = nullptr;

    SuspendFileAccessHook();
    s.m_pReader = OpenSoundReader(name, kReaderOpenFlags);
    ResumeFileAccessHook();
    if (s.m_pReader && !s.m_pReader->GetFormat(s.m_Format)) {
        delete s.m_pReader;
        s.m_pReader = nullptr;
    }
    if (!s.m_pReader) {
        s.m_bStopRequest = true;
        return false;
    }

    s.m_DataSize = s.m_Remaining = s.m_pReader->GetDataSize();
    s.m_bEndReached = false;
    s.m_LeftToPlay = 0;
    s.m_LastPlayPosition = 0;
    s.m_Description = BufferDescription {};
    s.m_Description.flags = kBufferControlFrequency | kBufferControlPan | kBufferControlVolume;
    s.m_Description.bufferBytes = kRingBytes;
    s.m_Description.format = &s.m_Format;
    if (s.m_pBuffer)
        s.m_pBuffer->Release();
    s.m_pBuffer = output->CreateSoundBuffer(s.m_Description);
    if (!s.m_pBuffer) {
        s.m_bStopRequest = true;
        return false;
    }

    uint8_t* region = nullptr;
    uint32_t regionBytes = 0;
    if (!s.m_pBuffer->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, kLockEntireBuffer)) {
        delete s.m_pReader;
        s.m_pReader = nullptr;
        s.m_bStopRequest = true;
        return false;
    }
    uint32_t got = s.m_pReader->Read(region, std::min(regionBytes, s.m_Remaining));
    got = std::min(got, s.m_Remaining);
    s.m_Remaining -= got;
    uint32_t written = got;
    if (s.m_Remaining == 0 || got == 0) {
        // A track shorter than the ring: the rest is silence, and the
        // stream ends once the track's bytes have played.
        s.m_bEndReached = true;
        s.m_LeftToPlay = int32_t(got);
        std::memset(region + got, SilenceByte(s.m_Format), regionBytes - got);
        written = regionBytes;
    }
    s.m_pBuffer->Unlock(region, written, nullptr, 0);
    s.m_WritePosition = written == kRingBytes ? 0 : written;

    m_bRefillOnMainThread = false;
    if (m_bThreaded) {
        const uint32_t id = TimerStart(kRefillPeriodMs, &CSoundStream::Refill, m_pState);
        // Without a timer the music still plays: Pump refills instead.
        if (id)
            s.m_Timer = id;
        else
            m_bRefillOnMainThread = true;
    }
    SetVolume(s.m_Volume);
    s.m_pBuffer->Play(kPlayLooping);
    s.m_bActive.store(true, std::memory_order_release);
    return true;
}

void CSoundStream::SetVolume(int32_t volume)
{
    if (!m_pState)
        return;
    m_pState->m_Volume = volume;
    if (!m_pState->m_pBuffer)
        return;
    int32_t level = kVolumeMin;
    if (volume > kSilentVolume) {
        const int64_t sum = int64_t {GetSoundDevice().GetMasterLevel()} + volume;
        level = int32_t(std::clamp<int64_t>(sum, kVolumeMin, kVolumeMax));
    }
    m_pState->m_pBuffer->SetVolume(level);
}

int32_t CSoundStream::GetVolume() const
{
    return m_pState ? m_pState->m_Volume : 0;
}

bool CSoundStream::IsActive() const
{
    return m_pState && m_pState->m_bActive.load(std::memory_order_acquire);
}

void CSoundStream::Destroy()
{
    if (!m_pState)
        return;
    if (IsActive()) {
        m_pState->m_bStopRequest = true;
        while (IsActive())
            Pump();
    }
    KillTimer();
    WaitWhileBusy();
    if (m_pState->m_pBuffer)
        m_pState->m_pBuffer->Release();
    delete m_pState->m_pReader;
    delete m_pState;
    m_pState = nullptr;
}

bool CSoundStream::HasTimer() const
{
    return m_pState && m_pState->m_Timer.load() != 0;
}

uint32_t CSoundStream::GetRefillCount() const
{
    return m_pState ? m_pState->m_RefillCount.load(std::memory_order_acquire) : 0;
}

int32_t CSoundStream::GetBufferLevel() const
{
    int32_t level = kVolumeMin;
    if (m_pState && m_pState->m_pBuffer)
        m_pState->m_pBuffer->GetVolume(&level);
    return level;
}
