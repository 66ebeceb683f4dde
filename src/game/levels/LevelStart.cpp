// A level's start: the playfield emptied, the level file read, the crystals,
// the backdrop, the start enemies, the debris and the goodies scattered, the
// ship back at a free spot, the title and the voice-overs. The counts of a
// level file are taken as written, within limits that keep a mistaken file
// playable.
#include <ctime>

#include "foundation/math/Random.h"
#include "app/GameBaseServices.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/EndGameCreditsWindow.h"
#include "game/frontend/HudNotice.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EZTSprite.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/stats/GameStats.h"
#include "graphics/frames/FrameInterface.h"
#include "platform/IniFile.h"
#include "ui/fonts/Font.h"

namespace {

// What a stream of "Level Complete" frames takes to slide into place.
constexpr float kTitleSlideSeconds = 0.8333333f;
constexpr uint32_t kLevelTypeEzt = 0;
constexpr uint32_t kLevelTypeKillThemAll = 1;
constexpr uint32_t kLevelTypeTimeOut = 2;

uint32_t Capped(uint32_t count, uint32_t most)
{
    return count < most ? count : most;
}

// A minimum above its maximum is taken the other way round; both capped.
void SanitiseRange(uint32_t& low, uint32_t& high, uint32_t most)
{
    if (low > high)
        std::swap(low, high);
    low = Capped(low, most);
    high = Capped(high, most);
}

uint32_t DrawCount(uint32_t low, uint32_t high)
{
    return low + GameRandom.GetInt(high - low + 1);
}

// The lay-out lasts to the end of the scope, also when a fatal report ends
// it early.
class CLayOutScope {
public:
    explicit CLayOutScope(CDrovaGame& game)
        : m_Game(game)
    {
        m_Game.BeginLayOut();
    }
    ~CLayOutScope() { m_Game.EndLayOut(); }
    CLayOutScope(const CLayOutScope&) = delete;
    CLayOutScope& operator=(const CLayOutScope&) = delete;

private:
    CDrovaGame& m_Game;
};

} // namespace

void CDrovaGame::StartNewGame(uint32_t level)
{
    m_MinesUnusedTime = 0.0f;
    m_bCheated = 0;
    m_bResourceVoiceOverPlayed = 0;
    m_bLevel3VoiceOverPlayed = 0;
    m_bNewLevelShield = 0;
    if (m_pPlayerShip)
        m_pPlayerShip->NewGame(int32_t(level));
    // The credits run keeps no record.
    m_pGameRecord = std::make_unique<CGameStats>();
    m_pGameRecord->m_StartingRoundNumber = level;
    m_pGameRecord->m_EndingRoundNumber = level;
    m_pGameRecord->m_StartTime = int64_t(std::time(nullptr));
    m_bGameRecordOpen = m_bAutopilot ? 0 : 1;
    StartLevel(level);
}

void CDrovaGame::StartLevel(uint32_t level)
{
    m_GameOverTimer = 0.0f;
    m_bMaceGiven = 0;
    m_bThrustHintDismissed = 0;
    m_bThrustHintShown = 0;
    GetGameBaseServices().SetNextMusicTrack(nullptr);
    if (level > kLastLevel) {
        // The game is completed: the credits window ends it when it closes.
        OpenEndGameCredits();
        return;
    }
    m_bDebrisCleared = 0;
    RecordLevelReached(level);
    m_LevelClock = kMinimumStep;
    // The trail list alone runs on across levels.
    for (uint32_t i = 0; i < kSpriteListCount; ++i) {
        if (SpriteListId(i) != SpriteListId::Trails)
            m_SpriteLists[i].DeleteAll();
    }
    if (m_pExitJumpGate)
        m_pExitJumpGate->Stop();
    if (m_pEntryGate)
        m_pEntryGate->Stop();
    // Whatever the exit gate is, a new level starts with it closed.
    m_bExitGateOpen = 0;
    m_pPickupNotice->Stop();
    m_LevelNumber = level;
    m_bGoalMet = 0;
    m_bFreeSpotGaveUp = 0;
    if (m_bGameRecordOpen)
        m_pGameRecord->m_EndingRoundNumber = level;

    CLevelInfo& info = *m_pLevelInfo;
    if (!info.Read(GetLevelFileName(level).GetCString()))
        info.Read(kReferenceLevelFileName);
    SanitiseRange(info.m_MinDebris, info.m_MaxDebris, kMaxPlacedCount);
    SanitiseRange(info.m_MinGoodies, info.m_MaxGoodies, kMaxPlacedCount);
    if (info.m_MaceLength != 0)
        info.m_MaceLength = Capped(info.m_MaceLength, kMaxMaceLength);

    {
        // From the crystals to the ship every sprite is placed before it
        // joins its list, and stays where it was put.
        CLayOutScope layOut(*this);
        for (uint32_t i = 0, n = Capped(info.m_EztCount, kMaxPlacedCount); i < n; ++i) {
            auto* ezt = new CEZTSprite();
            ezt->SetSequence(GetWorldSequence(WorldSequence::Ezt));
            ezt->SetRingSequence(GetWorldSequence(WorldSequence::EztRing));
            PlaceAtFreeSpot(ezt, false);
            ezt->SetDrag(0.0f);
            ezt->m_Velocity = CFPoint {};
            ezt->AddFlags(CGameSprite::kFrozen);
            ezt->AddBehaviour(new CLoopAnimationAI(1.0f));
            ezt->SetEndEffect(GetWorldSequence(WorldSequence::EztObtained));
            GetSpriteList(SpriteListId::Ezt).Add(ezt);
        }

        const uint32_t levelType = info.m_KillThemAll ? kLevelTypeKillThemAll
                                                      : (info.m_TimeLeft > 0.0f ? kLevelTypeTimeOut : kLevelTypeEzt);
        BuildLevelBackdrop(levelType);

        // Without a wave the level has no enemy to start with.
        if (const CWaveInfo* wave = info.m_pCurrentWave) {
            for (uint32_t i = 0, n = Capped(info.m_StartBadGuys, kMaxPlacedCount); i < n; ++i)
                CreateEnemy(
                    PickWeighted(wave->m_EnemyFactors, wave->m_FactorTotal, kEnemyKindCount), false, true);
        }
        for (uint32_t i = 0, n = DrawCount(info.m_MinDebris, info.m_MaxDebris); i < n; ++i)
            CreateDebris(PickWeighted(info.m_DebrisFactors, info.m_DebrisTotal, kDebrisKindCount));
        for (uint32_t i = 0, n = DrawCount(info.m_MinGoodies, info.m_MaxGoodies); i < n; ++i)
            CreateGoody(PickWeighted(info.m_GoodyFactors, info.m_GoodyTotal, kGoodyKindCount));

        if (m_pPlayerShip)
            m_pPlayerShip->Respawn(true);
    }

    m_TitleTimer = kTitleSeconds;
    const float height = m_pTargetFrame ? float(m_pTargetFrame->GetHeight()) : 0.0f;
    const CFont* ocr = GetGameFont(GameFont::Ocr);
    const float points = ocr ? ocr->GetPointSize() : 0.0f;
    m_TitleLines[0] = { height / 2.0f, (points - height / 2.0f) / kTitleSlideSeconds, 0.0f };
    m_TitleLines[1] = { height / 2.0f, (2.0f * points - height / 2.0f) / kTitleSlideSeconds, 0.0f };

    CVoiceOverQueue& voices = *m_pVoiceOverQueue;
    // Each line asks the settings whether voice-overs play.
    const platform::ProfileReadScope readTogether;
    voices.Clear();
    if (level == 1)
        voices.Queue("Endron Zymethium");
    else if (level == 3)
        voices.Queue("The Locals");
    voices.Queue(info.m_LastEztVoiceOver);
    voices.Queue(info.m_StartVoiceOver);
    voices.Play(info.m_StartVoiceOver);
    GetGameBaseServices().SetNextMusicTrack(nullptr);
}
