/*
 * Keeps one stream playing tracks from a shuffled or given list. SetNextTrack, StartFade and Tick
 * record what is wanted: a name, a fade, an enabled flag. Update then compares that with the
 * stream and opens, switches, re-levels or stops it, so a new request takes effect at the
 * following update. PlayTrack makes the choice between keeping the running track and picking
 * another from the list.
 */
#include "sound/MusicPlayer.h"

#include <cmath>
#include <cstring>

#include "foundation/files/EnumerateFiles.h"
#include "platform/AsciiCrt.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFileList.h"

namespace {

CMusicPlayer* g_pPlayer = nullptr;

// Runs as a shutdown callback of the sound device. Clearing the pointer makes a second call do
// nothing and lets GetMusicPlayer build and register a new player later.
void DestroyMusicPlayer()
{
    if (!g_pPlayer)
        return;
    g_pPlayer->GetStream().Destroy();
    delete g_pPlayer;
    g_pPlayer = nullptr;
}

} // namespace

CMusicPlayer* GetMusicPlayer()
{
    if (g_pPlayer)
        return g_pPlayer;
    CSoundFileList& list = GetMusicFileList();
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("Music/", "wav");
    options.AddExtension("ogg");
    list.Fill(options, CFileList::kOrderShuffled, nullptr, 0);
    g_pPlayer = new CMusicPlayer(list);
    GetSoundDevice().AddShutdownCallback(&DestroyMusicPlayer);
    return g_pPlayer;
}

CMusicPlayer::CMusicPlayer(CSoundFileList& playList)
    : m_PlayList(playList)
{
}

CMusicPlayer::CMusicPlayer(CSoundFileList& playList, bool threaded)
    : m_PlayList(playList)
    , m_Stream(threaded)
{
}

// An empty m_PendingTrack stands for "no name". After a null name a running track therefore plays
// on, and the list's next one starts when the stream is no longer active.
void CMusicPlayer::SetNextTrack(const char* name)
{
    m_PendingTrack[0] = 0;
    if (name) {
        // At most 254 characters are copied, which leaves the last of the 255 bytes for the
        // terminator.
        const size_t length = strnlen(name, kMaxTrackNameLength);
        std::memcpy(m_PendingTrack, name, length);
        m_PendingTrack[length] = 0;
    }
    m_bFading = false;
    m_FadeDuration = 0.0f;
    m_FadeElapsed = 0.0f;
    m_bEnabled = true;
}

void CMusicPlayer::StartFade(float duration)
{
    m_FadeDuration = duration;
    m_FadeElapsed = 0.0f;
    if (duration == 0.0f) {
        m_bFading = false;
        m_bEnabled = false;
    } else {
        m_bFading = true;
    }
    Update();
}

void CMusicPlayer::Tick(float frameTime)
{
    if (m_bFading) {
        m_FadeElapsed += frameTime;
        // With a duration of 2.0 and ticks of 0.5, the fourth tick gets here and disables the
        // music.
        if (m_FadeElapsed >= m_FadeDuration) {
            m_FadeElapsed = 0.0f;
            StartFade(0.0f);
        }
    }
    Update();
}

void CMusicPlayer::Update()
{
    m_Stream.Pump();
    // Halfway through a fade, half of kSilentVolume is added. If the music volume is itself half
    // of kSilentVolume, the sum is already silent at that point and the stream stops before the
    // fade has run out.
    int32_t volume = m_TargetVolume;
    // Linear from the music volume down by a third of the range.
    if (m_FadeDuration != 0.0f)
        volume += int32_t(std::nearbyint(m_FadeElapsed / m_FadeDuration * float(CSoundStream::kSilentVolume)));
    if (m_bEnabled && volume > CSoundStream::kSilentVolume) {
        if (!m_Stream.IsActive()) {
            m_Stream.SetVolume(volume);
            const bool started = PlayTrack(m_PendingTrack[0] ? m_PendingTrack : nullptr);
            // The name is used up whether or not the track started, so a name that fails is not
            // tried again.
            m_PendingTrack[0] = 0;
            // Nothing to play: silent until the volume is set again, rather
            // than trying every update.
            if (!started)
                m_TargetVolume = CSoundStream::kSilentVolume;
        } else if (m_PendingTrack[0]) {
            PlayTrack(m_PendingTrack);
            m_PendingTrack[0] = 0;
        }
        if (m_Stream.GetVolume() != volume)
            m_Stream.SetVolume(volume);
    } else if (m_Stream.IsActive()) {
        m_Stream.Stop();
    }
}

bool CMusicPlayer::PlayTrack(const char* name)
{
    if (name && m_Stream.IsActive()) {
        const int32_t index = m_PlayList.FindIndexByName(name);
        const char* last = m_PlayList.GetLastPickedName();
        // Both names compared come from the list, not from the caller. A name the list does not
        // know gives no match, so the running track is stopped and PickNextPath decides.
        const char* found = index >= 0 ? m_PlayList.GetItemName(uint32_t(index)) : nullptr;
        if (found && last && platform::AsciiStrICmp(found, last) == 0)
            return true;
        m_Stream.Stop();
    }
    if (m_Stream.IsActive())
        return true;
    if (m_PlayList.GetCount() == 0)
        return false;
    const CJString path = m_PlayList.PickNextPath(name);
    return m_Stream.Open(path.GetCString());
}
