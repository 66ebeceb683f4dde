// CVoiceOverQueue: the spoken lines of a level, sound files under "VO/". A
// level start queues the lines it may need (loaded at once) and plays the
// first; later events play the others by name. A playing line stops the
// queued ones and lowers the sound effects by 4 dB; Update brings them back
// once no line plays. Everything follows "Play Voiceovers" (options section,
// default on), read at every call.
//
// Names come from level files: one with a ".." component, or one that starts
// with a separator (or a drive), is refused, so no line is read from outside
// "VO/".
#pragma once

#include <cstdint>
#include <string>

class CSound;

class CVoiceOverQueue {
public:
    static constexpr uint32_t kMaxQueued = 5;

    CVoiceOverQueue() = default;
    ~CVoiceOverQueue();
    CVoiceOverQueue(const CVoiceOverQueue&) = delete;
    CVoiceOverQueue& operator=(const CVoiceOverQueue&) = delete;

    // Loads "VO/<name>" now, or failing that "VO/<name>" with its extension
    // replaced by ".ogg"; the place is taken even when both fail. Nothing
    // when voice-overs are off, the queue is full or the name is refused.
    void Queue(const char* name);
    // Stops every queued line, then plays "VO/<name>": the queued line whose
    // path matches byte for byte, else the file loaded into the one-off
    // sound. Lines play at full volume, unaffected by the effects' volume.
    void Play(const char* name);
    // Releases the queued lines' data; the sound objects stay for reuse.
    void Clear();
    // Deletes every sound object.
    void FreeSounds();
    // Each game update: ends the effects' attenuation once no line plays.
    void Update();

    uint32_t GetCount() const { return m_Count; }
    const std::string& GetPath(uint32_t index) const { return m_Paths[index]; }
    // Null until first needed.
    CSound* GetSound(uint32_t index) const { return m_pSounds[index]; }
    CSound* GetOneOffSound() const { return m_pOneOff; }

private:
    bool IsAnyLinePlaying() const;

    std::string m_Paths[kMaxQueued];
    CSound* m_pSounds[kMaxQueued] = {};
    uint32_t m_Count = 0;
    CSound* m_pOneOff = nullptr;
};

// Whether a voice-over name may be used to build a path under "VO/".
bool IsAcceptableVoiceOverName(const char* name);
