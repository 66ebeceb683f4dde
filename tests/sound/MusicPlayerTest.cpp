// The music player: tracks asked for by name start at the next update, the
// playing track is not restarted, fades step down to silence, the volume
// stops and restarts the music, empty play lists stay silent, and a minute
// of music streams through the timer thread.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/files/EnumerateFiles.h"
#include "sound/MusicPlayer.h"
#include "sound/MusicTestSupport.h"
#include "sound/SoundFileList.h"

using namespace musictest;
using namespace soundtest;

namespace {

class MusicPlayerTest : public MusicFixture {
protected:
    // Takes in the files that exist at this moment, so tracks must be written first. Ordering by
    // name makes A.wav come before B.wav, which the tests rely on when they expect the next track.
    void FillList()
    {
        CEnumerateFilesOptions options;
        options.SetFolderAndExtension("Music/", "wav");
        options.AddExtension("ogg");
        m_List.Fill(options, CFileList::kOrderByName, nullptr, 0);
    }
    // 44.1 kHz mono, so the left output channel is the track's samples.
    void WriteTracks()
    {
        // One second of a constant 1000, a value the ramp of B never takes, so a single sample
        // tells which track is playing.
        WriteMusic("A.wav", PcmWave(1, 44100, std::vector<int16_t>(44100, 1000)));
        std::vector<int16_t> ramp(3 * 44100);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = Ramp(i);
        WriteMusic("B.wav", PcmWave(1, 44100, ramp));
        FillList();
    }
    // Runs from 5000 to 24999 and repeats after 20000 samples, so within one period a sample also
    // tells the position in the track.
    static int16_t Ramp(size_t i) { return int16_t(5000 + i % 20000); }
    // Each call moves the playback on by the given number of frames, so the order of calls
    // matters. The output is interleaved stereo, hence the factor 2; the index must be below the
    // frame count.
    int16_t LeftAt(uint32_t frames, uint32_t index)
    {
        return Render(frames)[2 * index];
    }

    // Players work on this list itself, as the picked names read back from it show. They are
    // locals of the tests and so are destroyed before it.
    CSoundFileList m_List;
};

TEST_F(MusicPlayerTest, AskedTrackQueuesUntilTheUpdateAndThePlayingTrackIsNotRestarted)
{
    WriteTracks();
    CMusicPlayer player(m_List, false);
    player.SetTargetVolume(0);
    player.SetNextTrack("A.wav");
    EXPECT_STREQ(player.GetPendingTrack(), "A.wav");
    EXPECT_FALSE(player.GetStream().IsActive()) << "nothing starts before the update";
    player.Update();
    EXPECT_TRUE(player.GetStream().IsActive());
    EXPECT_STREQ(player.GetPendingTrack(), "");
    EXPECT_EQ(LeftAt(100, 50), 1000);

    player.SetNextTrack("B.wav");
    EXPECT_EQ(LeftAt(100, 50), 1000) << "A plays on until the update";
    player.Update();
    EXPECT_STREQ(m_List.GetLastPickedName(), "B.wav");
    EXPECT_EQ(LeftAt(5000, 0), Ramp(0)) << "B from its start";

    // The name matches whatever its case. 5000 frames of B have been rendered, so playing on gives
    // Ramp(5000) = 10000, while a restart would give 5000.
    player.SetNextTrack("b.WAV");
    player.Update();
    EXPECT_EQ(LeftAt(10, 0), Ramp(5000)) << "asking again does not restart it";

    // B ends by itself; the next update starts the next track of the list.
    uint32_t updates = 0;
    // About 127,000 frames of B are left, roughly seven rounds of 20000. The cap of 20 lets the
    // test fail instead of hanging if the track never changes.
    while (std::strcmp(m_List.GetLastPickedName(), "B.wav") == 0 && updates++ < 20) {
        Render(20000);
        player.Tick(0.5f);
    }
    EXPECT_STREQ(m_List.GetLastPickedName(), "A.wav");
    EXPECT_TRUE(player.GetStream().IsActive());
}

TEST_F(MusicPlayerTest, FadeStepsDownToSilenceThenStopsAndStaysDisabled)
{
    WriteTracks();
    // Each row fades in four ticks. The fade covers 3333 in all, so a tick takes off 833.25: 833,
    // 1666 and 2500 after rounding, and silence at the fourth. The last row shows that the steps
    // are counted from the target volume, so the first one there gives -1133.
    const struct {
        float duration;
        float tick;
        int32_t target;
    } cases[] = { { 2.0f, 0.5f, 0 }, { 0.5f, 0.125f, 0 }, { 0.5f, 0.125f, -300 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        CMusicPlayer player(m_List, false);
        player.SetTargetVolume(c.target);
        player.SetNextTrack("B.wav");
        player.Update();
        ASSERT_TRUE(player.GetStream().IsActive());
        player.StartFade(c.duration);
        EXPECT_TRUE(player.IsFading());
        // -1666.5 rounds to even.
        for (int32_t offset : { -833, -1666, -2500 }) {
            player.Tick(c.tick);
            EXPECT_EQ(player.GetStream().GetVolume(), c.target + offset);
            EXPECT_EQ(player.GetStream().GetBufferLevel(), c.target + offset);
            EXPECT_TRUE(player.GetStream().IsActive());
        }
        player.Tick(c.tick);
        EXPECT_FALSE(player.GetStream().IsActive()) << "silent at the fourth step";
        EXPECT_FALSE(player.IsEnabled());
        EXPECT_FALSE(player.IsFading());
        // The list still has tracks, but a finished fade has disabled the player, so a tick does
        // not move on to the next one.
        player.Tick(c.tick);
        EXPECT_FALSE(player.GetStream().IsActive()) << "stays off until a track is asked for";
        // Null names no track but enables the player again, and the update picks one from the
        // list. It must start at the target volume, not at the faded one.
        player.SetNextTrack(nullptr);
        player.Update();
        EXPECT_TRUE(player.GetStream().IsActive());
        EXPECT_EQ(player.GetStream().GetVolume(), c.target);
    }
}

TEST_F(MusicPlayerTest, SilentVolumeStopsTheMusicAndALouderOneStartsTheNextTrack)
{
    WriteTracks();
    CMusicPlayer player(m_List, false);
    player.SetTargetVolume(-1000);
    player.SetNextTrack("A.wav");
    player.Update();
    ASSERT_TRUE(player.GetStream().IsActive());
    // -3333 already counts as silence. Unlike a fade, it leaves the player enabled, so raising the
    // volume is enough to start music again, with the next track and not the one that was stopped.
    player.SetTargetVolume(-3333);
    player.Update();
    EXPECT_FALSE(player.GetStream().IsActive());
    player.SetTargetVolume(-500);
    player.Update();
    EXPECT_TRUE(player.GetStream().IsActive());
    EXPECT_STREQ(m_List.GetLastPickedName(), "B.wav");
    EXPECT_EQ(player.GetStream().GetBufferLevel(), -500);

    // A zero-length fade switches the music off at once.
    player.StartFade(0.0f);
    EXPECT_FALSE(player.GetStream().IsActive());
}

TEST_F(MusicPlayerTest, WavNameFindsTheOggTrackAndEmptyListsStaySilent)
{
    WriteMusic("Theme.ogg", ReadFixture("sine440_mono.ogg"));
    FillList();
    CMusicPlayer player(m_List, false);
    player.SetNextTrack("Theme.wav");
    player.Update();
    EXPECT_TRUE(player.GetStream().IsActive());
    EXPECT_STREQ(m_List.GetLastPickedName(), "Theme.ogg");
    EXPECT_TRUE(player.PlayTrack("THEME.OGG")) << "already playing";

    CSoundFileList empty;
    CMusicPlayer silent(empty, false);
    silent.SetNextTrack("Theme.ogg");
    silent.Update();
    EXPECT_FALSE(silent.GetStream().IsActive());
    // Nobody set this volume. The player above was audible without setting one either, so it is
    // the update that found no track which turned the target down to silence.
    EXPECT_EQ(silent.GetTargetVolume(), -3333);
    silent.Update();
    EXPECT_FALSE(silent.GetStream().IsActive());
}

TEST_F(MusicPlayerTest, PendingTrackNamesAreCutTo254Characters)
{
    CMusicPlayer player(m_List, false);
    const std::string longName(400, 'x');
    // No update follows, so the name is only stored and never looked up in the list, which is
    // empty here.
    player.SetNextTrack(longName.c_str());
    EXPECT_EQ(std::strlen(player.GetPendingTrack()), 254u);
    player.SetNextTrack(nullptr);
    EXPECT_STREQ(player.GetPendingTrack(), "");
    EXPECT_TRUE(player.IsEnabled());
}

TEST_F(MusicPlayerTest, GlobalPlayerFillsItsListAndGoesWithTheDevice)
{
    WriteTracks();
    // The first call creates the player and fills its own list from the music folder, so the
    // tracks have to be on disk before it.
    CMusicPlayer* player = GetMusicPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GetMusicPlayer(), player);
    EXPECT_EQ(GetMusicFileList().GetCount(), 2u);
    player->SetNextTrack(nullptr);
    player->Update();
    EXPECT_TRUE(player->GetStream().IsActive());
    // Closing the device destroys the player and its stream (ASan checks).
    m_Device.Close();
    ASSERT_TRUE(m_Device.Open());
    // The old pointer is dead once the device is closed and must be fetched again. The two are not
    // compared, since the new player may land at the same address.
    player = GetMusicPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->GetStream().IsActive());
}

// A minute of music through the timer thread, one track after another;
// run under ThreadSanitizer this is the check of the stream's handshake.
TEST_F(MusicPlayerTest, SoakSixtySimulatedSecondsOnTheTimerThread)
{
    const std::string ogg = ReadFixture("sweep10s_mono.ogg");
    WriteMusic("One.ogg", ogg);
    WriteMusic("Two.ogg", ogg);
    WriteMusic("Three.ogg", ogg);
    FillList();
    // True asks for refills from the timer thread; the other tests pass false.
    CMusicPlayer player(m_List, true);
    player.SetTargetVolume(0);
    player.SetNextTrack(nullptr);
    player.Update();

    const uint32_t step = StepFrames(2);
    // 2,646,000 frames in steps of 40,000 make 66 steps, each about 0.9 seconds of sound.
    const uint32_t steps = 60 * 44100 / step;
    uint32_t starts = player.GetStream().IsActive() ? 1 : 0;
    uint32_t audibleSteps = 0;
    for (uint32_t i = 0; i < steps; ++i) {
        // Read before rendering, because the timer thread may refill while Render runs. Read
        // later, that refill would be missed and Refill could wait for its full ten seconds.
        const uint32_t before = player.GetStream().GetRefillCount();
        const std::vector<int16_t> out = Render(step);
        if (Rms(out, 2, 0) > 1000)
            ++audibleSteps;
        Refill(player.GetStream(), RefillMode::TimerThread, before);
        // Taken after the refill, in which a track may end, so that a start made by the tick is
        // counted.
        const bool wasActive = player.GetStream().IsActive();
        player.Tick(float(step) / 44100.0f);
        if (!wasActive && player.GetStream().IsActive())
            ++starts;
        // The volume is set from this thread while the timer may be locking.
        player.GetStream().SetVolume(i % 2 ? 0 : -100);
    }
    EXPECT_GE(starts, 5u);
    // With 66 steps this asks for 59, which leaves up to seven quiet ones for the changes between
    // tracks.
    EXPECT_GE(audibleSteps, steps * 9 / 10);
    player.StartFade(0.0f);
    EXPECT_FALSE(player.GetStream().IsActive());
    EXPECT_FALSE(player.GetStream().HasTimer());
}

} // namespace
