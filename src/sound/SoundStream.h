// CSoundStream: one track streamed through a looping ring of 200,000 bytes.
// The open decodes a full ring on the caller's thread; after that a refill
// tops up the part of the ring already played, every 50 ms on a periodic
// timer's thread, or from Pump on the main thread when the setting
// "Use Threaded Stream" is 0 (or the timer could not be started).
//
// The two threads meet only in the stream's state. A refill runs while it
// holds the busy flag, taken by an atomic exchange; the main thread changes
// what a refill reads (reader, buffer, positions) only with the timer
// stopped and the flag clear. Stop asks, and the stop itself is carried out
// by a refill, so the ring is never written after the buffer stopped.
#pragma once

#include <cstdint>

struct CSoundStreamState;

class CSoundStream {
public:
    static constexpr uint32_t kRingBytes = 200000;
    // A refill writes only once this much of the ring has been played.
    static constexpr uint32_t kMinRefillBytes = 40000;
    static constexpr uint32_t kRefillPeriodMs = 50;
    // Archive entries read through a stream of their own: the refill reads
    // on the timer's thread.
    static constexpr uint32_t kReaderOpenFlags = 0x410;
    // At or below this the stream is silent.
    static constexpr int32_t kSilentVolume = -3333;

    // Reads "Use Threaded Stream" (section "Options", default 1). Without an
    // open sound device the stream has no state and does nothing.
    CSoundStream();
    explicit CSoundStream(bool threaded);
    ~CSoundStream();
    CSoundStream(const CSoundStream&) = delete;
    CSoundStream& operator=(const CSoundStream&) = delete;

    // Stops the current track and starts name from its beginning; false
    // (and the stream stopped) when the file, the reader or the buffer fails.
    bool Open(const char* name);
    // The refill; the timer's callback, with the state as user value.
    static void Refill(void* state);
    // Main thread, every player update: the refill itself in main-thread
    // mode, and the end of a requested stop (timer gone, reader deleted).
    void Pump();
    // Returns once the track is no longer active.
    void Stop();
    // Hundredths of a dB added to the device's master level; at
    // kSilentVolume or below the buffer is silenced.
    void SetVolume(int32_t volume);
    int32_t GetVolume() const;
    bool IsActive() const;
    // Stops, and frees the timer, buffer, reader and state.
    void Destroy();

    bool IsThreaded() const { return m_bThreaded; }
    // True while refills run from Pump because the timer could not start.
    bool IsRefillingOnMainThread() const { return m_bRefillOnMainThread; }
    bool HasTimer() const;
    // Refills that wrote to the ring since construction; readable from any
    // thread (tests pace the output by it).
    uint32_t GetRefillCount() const;
    // The level the buffer plays at; kVolumeMin without a buffer.
    int32_t GetBufferLevel() const;

private:
    void KillTimer();
    void WaitWhileBusy() const;

    bool m_bThreaded;
    bool m_bRefillOnMainThread = false;
    CSoundStreamState* m_pState = nullptr;
};
