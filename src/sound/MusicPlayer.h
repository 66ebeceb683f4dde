// CMusicPlayer: music from the play list, one track after another, through
// one CSoundStream. The game names the track it wants next; the player
// starts it at its next update, fades the music out on request and keeps
// the stream at the music volume. The framework ticks it every game update.
#pragma once

#include <cstdint>

#include "sound/SoundStream.h"

class CSoundFileList;

class CMusicPlayer {
public:
    static constexpr uint32_t kMaxTrackNameLength = 254;

    // Reads "Use Threaded Stream" for its stream.
    explicit CMusicPlayer(CSoundFileList& playList);
    CMusicPlayer(CSoundFileList& playList, bool threaded);
    CMusicPlayer(const CMusicPlayer&) = delete;
    CMusicPlayer& operator=(const CMusicPlayer&) = delete;

    // The track to start at the next update (null: the next of the play
    // list); names longer than kMaxTrackNameLength are cut. Ends a fade and
    // enables the music.
    void SetNextTrack(const char* name);
    // Fades the music out over duration (in the unit of Tick's frame time);
    // 0 stops and disables it at once.
    void StartFade(float duration);
    void Tick(float frameTime);
    void Update();
    // Starts name (or the next track); true when a track plays afterwards.
    // The track picked last, asked for again in any case, is not restarted.
    bool PlayTrack(const char* name);

    // Hundredths of a dB; at CSoundStream::kSilentVolume or below the music
    // stops.
    void SetTargetVolume(int32_t volume) { m_TargetVolume = volume; }
    int32_t GetTargetVolume() const { return m_TargetVolume; }
    const char* GetPendingTrack() const { return m_PendingTrack; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsFading() const { return m_bFading; }
    CSoundStream& GetStream() { return m_Stream; }

private:
    CSoundFileList& m_PlayList;
    CSoundStream m_Stream;
    int32_t m_TargetVolume = 0;
    char m_PendingTrack[kMaxTrackNameLength + 1] = {};
    bool m_bFading = false;
    bool m_bEnabled = false;
    float m_FadeDuration = 0.0f;
    float m_FadeElapsed = 0.0f;
};

// The process-wide player, built on first use: the play list is filled from
// "Music/" (".wav" and ".ogg", shuffled) and the player lives until the
// sound device closes.
CMusicPlayer* GetMusicPlayer();
