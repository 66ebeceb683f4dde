// Wave spawning over simulated time with the seeded generator: the rate of
// a wave, its ceiling of bad guys, the title during which nothing comes,
// waves taking over one per update in their order, waves that cannot
// spawn, a start time the file wrote negative, and the "Spawn" sound at
// each new enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/levels/EnemyKindTable.h"
#include "game/levels/FactoryScene.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"

using namespace game_test;

namespace {

class WaveSpawningTest : public FactoryScene {
protected:
    static constexpr float kLevelStart = 1.0f / 90.0f;

    void SetUp() override
    {
        FactoryScene::SetUp();
        Game().SetLevelClock(kLevelStart);
    }
    // A wave of Clag Bots only.
    static Wave Bots(uint32_t startTime, uint32_t guysPerMinute, uint32_t maxBadGuys)
    {
        Wave wave;
        wave.startTime = startTime;
        wave.guysPerMinute = guysPerMinute;
        wave.maxBadGuys = maxBadGuys;
        wave.factors[EnemyType::kClagBot] = 1;
        return wave;
    }
    // What the game step does for spawning: the level clock runs on, the
    // waves spawn, and the title counts down after them.
    void Step(float seconds = kTick)
    {
        Game().SetLevelClock(Game().GetLevelTime() + seconds);
        Game().SpawnWaveEnemies(seconds);
        Game().SetTitleTimer(std::max(Game().GetTitleTimer() - seconds, 0.0f));
    }
    // Which wave of the level is current: 0 for the first.
    int32_t CurrentWave()
    {
        const CLevelInfo& level = Game().GetLevelInfo();
        int32_t index = 0;
        for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext, ++index)
            if (wave == level.m_pCurrentWave)
                return index;
        return -1;
    }
    uint32_t Enemies() { return List(SpriteListId::Enemies).GetCount(); }
};

TEST_F(WaveSpawningTest, SixtyAMinuteBringsAboutSixHundredInTenMinutes)
{
    SetWaves({ Bots(0, 60, 100000) });
    constexpr uint32_t kUpdates = 10 * 60 * 30;
    for (uint32_t i = 0; i < kUpdates; ++i)
        Step();
    EXPECT_TRUE(WithinBinomial99(Enemies(), kUpdates, 1.0 / 30.0)) << Enemies();
    // Every one of them materialises where the level put it.
    auto* last = static_cast<CWorldSprite*>(List(SpriteListId::Enemies).GetTail());
    EXPECT_TRUE(last->IsMaterialising());
    EXPECT_TRUE(StandsOnDrawnSpot(*last));
}

TEST_F(WaveSpawningTest, ThreeThousandSixHundredAMinuteSpawnEveryUpdateUpToTheCeiling)
{
    // 1800 a minute makes n 1; 3600 and 5400 round it to 0 (0.5 to even).
    for (uint32_t rate : { 1800u, 3600u, 5400u, 100000u }) {
        SCOPED_TRACE(rate);
        List(SpriteListId::Enemies).DeleteAll();
        SetWaves({ Bots(0, rate, 1000) });
        for (uint32_t i = 1; i <= 40; ++i) {
            Step();
            ASSERT_EQ(Enemies(), i);
        }
    }
    // The ceiling: a full wave loses its chance.
    List(SpriteListId::Enemies).DeleteAll();
    SetWaves({ Bots(0, 3600, 5) });
    for (uint32_t i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(Enemies(), 5u);
    List(SpriteListId::Enemies).GetHead()->Finish();
    List(SpriteListId::Enemies).UpdateAll(kTick);
    Step();
    EXPECT_EQ(Enemies(), 5u) << "one more as soon as there is room";
    EXPECT_EQ(Game().CountBadGuys(), 5u);
}

TEST_F(WaveSpawningTest, NothingComesDuringTheTitleAndAnOverdueWaveTakesOverRightAfterIt)
{
    // The first wave brings nothing; the second is due after a second.
    Wave quiet = Bots(0, 3600, 100);
    quiet.factors.assign(kEnemyKindCount, 0);
    SetWaves({ quiet, Bots(1, 3600, 100) });
    Game().SetTitleTimer(3.0f);
    uint32_t updates = 0;
    while (Game().GetTitleTimer() > 0.0f) {
        Step();
        ++updates;
        ASSERT_EQ(Enemies(), 0u) << updates;
        ASSERT_EQ(CurrentWave(), 0) << updates;
    }
    // 3 s of steps of 1/30 s in single precision.
    EXPECT_GE(updates, 90u);
    EXPECT_LE(updates, 91u);
    Step();
    EXPECT_EQ(CurrentWave(), 1);
    EXPECT_EQ(Enemies(), 1u);

    // On a kill-them-all level whose exit gate is open nothing comes either.
    Game().GetLevelInfo().m_KillThemAll = 1;
    Game().SetExitGateOpen(true);
    Step();
    EXPECT_EQ(Enemies(), 1u);
    Game().SetExitGateOpen(false);
    Step();
    EXPECT_EQ(Enemies(), 2u);
}

TEST_F(WaveSpawningTest, WavesTakeOverInTheirOrderOnePerUpdate)
{
    // The third wave is long overdue when the second takes over.
    SetWaves({ Bots(0, 0, 100), Bots(10, 0, 100), Bots(5, 0, 100) });
    uint32_t updates = 0;
    while (CurrentWave() == 0 && updates < 400) {
        Step();
        ++updates;
        if (CurrentWave() == 0) {
            ASSERT_LT(Game().GetLevelTime(), 10.0f) << updates;
        }
    }
    EXPECT_EQ(CurrentWave(), 1);
    EXPECT_GE(Game().GetLevelTime(), 10.0f);
    EXPECT_LT(Game().GetLevelTime() - kTick, 10.0f) << "on the first update at 10 s";
    Step();
    EXPECT_EQ(CurrentWave(), 2);
    for (uint32_t i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(CurrentWave(), 2) << "the last wave stays";
    EXPECT_EQ(Enemies(), 0u) << "none of them brings anyone";
}

TEST_F(WaveSpawningTest, AWaveWithoutKindsOrRateOrAnyWaveSpawnsNothing)
{
    Wave noKinds = Bots(0, 100000, 100);
    noKinds.factors.assign(kEnemyKindCount, 0);
    const Wave noRate = Bots(0, 0, 100);
    for (const Wave& wave : { noKinds, noRate }) {
        SetWaves({ wave });
        for (uint32_t i = 0; i < 300; ++i)
            Step();
        EXPECT_EQ(Enemies(), 0u);
    }
    SetWaves({});
    Step();
    EXPECT_EQ(Enemies(), 0u);
    // An update of no time has the longest odds of all.
    SetWaves({ Bots(0, 60, 100) });
    for (uint32_t i = 0; i < 300; ++i)
        Game().SpawnWaveEnemies(0.0f);
    EXPECT_EQ(Enemies(), 0u);
}

TEST_F(WaveSpawningTest, AStartTimeTheFileWroteNegativeNeverComes)
{
    m_Work.Write("Data/Levels/Level 99.ini",
        "[Wave 1]\nSTART TIME = 0\nGUYS PER MINUTE = 0\nMAX BAD GUYS = 10\nCLAG BOT FACTOR = 1\n"
        "[Wave 2]\nSTART TIME = -1\nGUYS PER MINUTE = 3600\n"
        "[Wave 3]\nSTART TIME = 20\nGUYS PER MINUTE = 3600\n");
    ASSERT_TRUE(Game().GetLevelInfo().Read("Levels/Level 99.ini"));
    ASSERT_EQ(Game().GetLevelInfo().m_pFirstWave->m_pNext->m_StartTime, 0xFFFFFFFFu);
    for (float clock : { 30.0f, 1.0e6f, 4.0e9f }) {
        Game().SetLevelClock(clock);
        Game().SpawnWaveEnemies(kTick);
        Game().SpawnWaveEnemies(kTick);
        EXPECT_EQ(CurrentWave(), 0) << clock;
    }
    EXPECT_EQ(Enemies(), 0u);
}

TEST_F(WaveSpawningTest, EachNewEnemyPlaysSpawnWhereItAppears)
{
    // Where the free-spot search puts the next enemy: a first run finds
    // it, a second from the same seed brings it there again with the
    // listener left of it and then right of it.
    SetWaves({ Bots(0, 3600, 100) });
    MakeShip(0, 0);
    const CRandom seed = GameRandom;
    Step();
    ASSERT_EQ(Enemies(), 1u);
    const CFPoint spot = List(SpriteListId::Enemies).GetHead()->GetPositionValue();
    for (const float side : { -200.0f, 200.0f }) {
        List(SpriteListId::Enemies).DeleteAll();
        GetSoundDevice().StopAllSounds();
        GetSoundDevice().NextFrame();
        Game().GetShip()->SetPosition(spot.x + side, spot.y);
        GameRandom = seed;
        Step();
        ASSERT_EQ(Enemies(), 1u);
        ASSERT_EQ(List(SpriteListId::Enemies).GetHead()->GetPositionValue().x, spot.x);
        ASSERT_EQ(CountPlaying(SpawnAudio::Spawn), 1u);
        for (CSound* s = GetSoundDevice().GetFirstPlaying(); s; s = s->GetNextPlaying()) {
            if (s->IsPlaying() && s->GetBaseFrequency() == RateOf(SpawnAudio::Spawn)) {
                EXPECT_EQ(s->GetPan() > 0, side < 0) << side;
            }
        }
    }
    // Each new one plays it; a full wave makes nothing and plays nothing.
    SetWaves({ Bots(0, 3600, 3) });
    Game().GetShip()->SetPosition(spot.x, spot.y);
    GetSoundDevice().NextFrame();
    for (uint32_t i = 2; i <= 3; ++i) {
        Step();
        ASSERT_EQ(Enemies(), i);
        GetSoundDevice().NextFrame();
    }
    const uint32_t playing = CountPlaying(SpawnAudio::Spawn);
    Step();
    EXPECT_EQ(Enemies(), 3u);
    EXPECT_EQ(CountPlaying(SpawnAudio::Spawn), playing);
}

} // namespace
