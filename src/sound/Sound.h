// A sound: one loaded sample with its own volume, pan, frequency and
// looping flag. When it is busy, a chain of duplicates that share its data
// plays instead, at most one handed out per device frame. A load may be
// deferred: the name (or the source of a duplicate) is kept and the data
// read on first use. CSoundDS puts it on a buffer of the output layer.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

enum : uint32_t {
    kSoundExempt = 0x01,   // keeps its level under voice-overs (voice-overs themselves)
    kSoundLooping = 0x08,
    kSoundLoaded = 0x10,
};

// Play flag: when the sound is busy, play a copy instead of restarting it.
enum : uint32_t { kPlayOnCopyWhenBusy = 0x1 };

// Load mode that defers reading until first use.
constexpr int32_t kLoadDeferred = 1;

class CSound : public CPooledClassBase {
public:
    CSound() = default;
    // Leaves the playing list; a sound still holding data should have been
    // Released (DeleteSound does both).
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Stops and forgets any copies, then loads now or (kLoadDeferred) on
    // first use.
    virtual bool Load(const char* name, bool looping, int32_t mode, uint32_t readerFlags);
    virtual bool LoadFromFile(const char* name, uint32_t readerFlags) = 0;
    // Completes a deferred load or a pending duplicate.
    void EnsureLoaded();

    virtual void SetVolume(int32_t volume);
    virtual bool SetBufferVolume(int32_t level) = 0;
    virtual bool SetFrequency(uint32_t hz) = 0;
    virtual bool SetPan(int32_t pan) = 0;
    uint32_t GetBaseFrequency();

    void SetLooping(bool looping) { SetFlag(kSoundLooping, looping); }
    void SetExemptFromGroupVolume(bool exempt) { SetFlag(kSoundExempt, exempt); }
    void SetListIndex(int32_t index) { m_ListIndex = index; }

    virtual bool Play(uint32_t flags);
    // False when the sound was not in the playing list; its output stops
    // either way.
    virtual bool Stop() = 0;
    virtual bool IsPlaying() = 0;
    bool UpdatePlayingState();
    // This sound or a copy that can start now; null when this object was
    // already handed out in this device frame.
    CSound* GetPlayableInstance();
    // Shares the source's data; false when that has to wait for first use.
    virtual bool Duplicate(CSound* source);
    virtual bool Release() = 0;
    virtual bool Reset();

    // --- state ---------------------------------------------------------------------
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsLooping() const { return (m_Flags & kSoundLooping) != 0; }
    bool IsExemptFromGroupVolume() const { return (m_Flags & kSoundExempt) != 0; }
    bool IsLoaded() const { return (m_Flags & kSoundLoaded) != 0; }
    uint32_t GetFrequency() const { return m_Frequency; }
    int32_t GetPan() const { return m_Pan; }
    int32_t GetVolume() const { return m_Volume; }
    int32_t GetListIndex() const { return m_ListIndex; }
    uint32_t GetLastFrame() const { return m_LastFrame; }
    CSound* GetNextCopy() const { return m_pNextCopy; }
    const char* GetPendingFileName() const { return m_pPendingFileName; }
    CSound* GetPendingSource() const { return m_pPendingSource; }

    // The device's playing list runs through these.
    CSound* GetNextPlaying() const { return m_pNextPlaying; }
    CSound** GetNextPlayingLink() { return &m_pNextPlaying; }
    void SetNextPlaying(CSound* next) { m_pNextPlaying = next; }

protected:
    void SetFlag(uint32_t flag, bool on) { m_Flags = on ? m_Flags | flag : m_Flags & ~flag; }
    void FreePendingFileName();
    // Deletes the chain of copies.
    void ReleaseCopies();

    uint32_t m_DataSize = 0;
    char* m_pPendingFileName = nullptr;
    CSound* m_pPendingSource = nullptr;
    uint32_t m_Flags = 0;
    uint32_t m_Frequency = 22050;
    uint32_t m_LastFrame = 0;
    CSound* m_pNextCopy = nullptr;
    CSound* m_pNextPlaying = nullptr;
    uint32_t m_BaseFrequency = 22050;
    int32_t m_Pan = 0;
    int32_t m_ListIndex = -1;
    int32_t m_Volume = 0;
};

// Release, then delete; answers Release's result. Null does nothing.
bool DeleteSound(CSound* sound);
