// A level's end and the game's: the player's progress, the tally's start,
// the way back to the menus, the game's record, and the level list read at
// set-up.
#include <ctime>

#include "app/GameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/PlayerShip.h"
#include "game/stats/Stats.h"
#include "graphics/frames/FrameInterface.h"
#include "sound/SoundDevice.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

CStats& CDrovaGame::GetStats() const
{
    // The leading :: is needed: without it the name would find this method again and recurse
    // without end.
    return m_pStats ? *m_pStats : ::GetStats();
}

void CDrovaGame::RecordLevelReached(uint32_t level)
{
    // Autopilot and cheated games leave the player's progress as it was.
    if (m_bAutopilot || m_bCheated)
        return;
    CStats& stats = GetStats();
    CPlayerStats* player = stats.GetCurrentPlayer();
    if (!player)
        return;
    // The highest start level only rises, while the start level follows the level just reached:
    // with a highest of 9, reaching level 4 keeps 9 and sets the start to 4.
    if (level > player->GetMaxStartLevel())
        player->SetMaxStartLevel(level);
    player->SetStartLevel(level);
    stats.Save();
}

void CDrovaGame::BeginTally()
{
    GetSoundDevice().StopAllSounds();
    if (m_pPlayerShip)
        m_pPlayerShip->ResetMotion();
    SetFillColour(0, 0, 0);
    m_TallyTimer = kTallySeconds;
    GetMouseState()->HideCursor();
    GetKeyboardState()->ClearPressedKeys(false);
    m_TitleTimer = kTitleSeconds;
}

void CDrovaGame::ReturnToMenu()
{
    // A second call while the menu is up must not stop its sounds or restart its track.
    if (m_bMenuMode)
        return;
    KeepGameRecord(false);
    GetGameBaseServices().SetNextMusicTrack("Mystery.wav");
    m_TallyTimer = 0.0f;
    m_bMenuMode = 1;
    GetSoundDevice().StopAllSounds();
    SetFillColour(0, 0, 0);
}

void CDrovaGame::OnCompletedGameCreditsClosed()
{
    // This must come before ReturnToMenu, which keeps the record as not completed; the record
    // closes on the first call, so the later one changes nothing.
    KeepGameRecord(true);
    ReturnToMenu();
}

void CDrovaGame::StartRespawnPause()
{
    m_RespawnPause = kRespawnPauseSeconds;
    // The open flag also guards the pointer: the record is touched only while a game is being
    // recorded.
    if (m_bGameRecordOpen)
        ++m_pGameRecord->m_ShipsLost;
}

void CDrovaGame::KeepGameRecord(bool completed)
{
    if (!m_bGameRecordOpen)
        return;
    // Closing the record first makes each game count once, however many ways out call this.
    m_bGameRecordOpen = 0;
    CGameStats& record = *m_pGameRecord;
    if (m_pPlayerShip) {
        // A negative score is kept as 0, since the cast to unsigned would turn it into a huge one.
        record.m_PointsScored = m_pPlayerShip->GetPoints() > 0 ? uint32_t(m_pPlayerShip->GetPoints()) : 0;
        record.m_TotalEZTRecovered = m_pPlayerShip->GetEztDelivered();
    }
    record.m_EndTime = int64_t(std::time(nullptr));
    record.m_bUsedCheat = m_bCheated != 0;
    record.m_GamesFinished = completed ? 1 : 0;
    // A cheated game is still handed over, marked as such; an autopilot game is closed but not
    // recorded.
    if (!m_bAutopilot)
        GetStats().RecordFinishedGame(record);
}

void CDrovaGame::SetFillColour(uint32_t red, uint32_t green, uint32_t blue)
{
    m_FillColour = CColor(red, green, blue, 255);
    if (m_pTargetFrame)
        m_pTargetFrame->FillWithColor(m_FillColour);
}

CLevelInfo* CDrovaGame::GetListedLevel(uint32_t level) const
{
    // Levels count from 1 and slots from 0, so level 1 is slot 0. Level 0, a number above
    // kLastLevel and a slot whose file did not open all give null.
    return level >= 1 && level <= kLastLevel ? m_LevelList[level - 1].get() : nullptr;
}

void CDrovaGame::ReadLevelList()
{
    // By number, so a missing file leaves its own slot empty and moves no
    // other level.
    for (uint32_t level = 1; level <= kLastLevel; ++level) {
        auto info = std::make_unique<CLevelInfo>();
        if (info->Read(GetLevelFileName(level).GetCString()))
            m_LevelList[level - 1] = std::move(info);
        else
            m_LevelList[level - 1].reset();
    }
}
