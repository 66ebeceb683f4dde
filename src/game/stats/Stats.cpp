#include "game/stats/Stats.h"

#include <filesystem>

#include "foundation/files/FileBuf.h"
#include "foundation/files/PathQueries.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/ObjectProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"

DEFINE_CLASS_INFO(CStats, CObject, 1)

// Files name the players by their member, "m_Players".
BEGIN_CLASS_PROPERTIES(CStats)
classInfo.AddProperty(new CPropertyArrayProperty("Players/m_Players", PROPERTY_ARRAY_FIELD(m_Players), true,
    new CPObjectProperty(
        "Player", 0, sizeof(COwnedObjectPointer<CPlayerStats>), 0, CPlayerStats::SGetClassInfo(), 1),
    1));
classInfo.AddProperty(
    new CUintProperty("Current Player", PROPERTY_FIELD(m_CurrentPlayer), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CObjectProperty("All Players Totals", PROPERTY_FIELD(m_AllPlayersTotals), 0, 1));
classInfo.AddProperty(new CObjectProperty("All Players Best", PROPERTY_FIELD(m_AllPlayersBest), 0, 1));
classInfo.AddProperty(new CObjectProperty("Current Game", PROPERTY_FIELD(m_CurrentGame), 0, 1));
END_CLASS_PROPERTIES()

namespace {

// The file lies in the program's folder (the current folder), not among
// the data.
constexpr uint32_t kStatsFileFlags = kFileBaseFolder;

CPropertyArrayProperty& PlayersProperty()
{
    return static_cast<CPropertyArrayProperty&>(*CStats::SGetClassInfo()->FindProperty("m_Players"));
}

// The read-only mark is cleared on our own file only, never through a link
// to a file elsewhere: the save then finds that file read-only and refuses.
void MakeWritable(const char* fileName)
{
    std::error_code error;
    if (std::filesystem::is_symlink(fileName, error) || !IsFileReadOnly(fileName))
        return;
    SetFileReadOnly(fileName, false);
}

} // namespace

void CStats::Load(const char* fileName)
{
    m_FileName = fileName;
    LoadFromFile(fileName, kStatsFileFlags);
    // An empty "Player=" line of a damaged file reads as no player at all.
    for (uint32_t i = GetPlayerCount(); i-- > 0;) {
        if (!m_Players[i])
            PlayersProperty().SetCount(this, GetPlayerCount() - 1, i);
    }
    const uint32_t count = GetPlayerCount();
    if (count && m_CurrentPlayer >= count)
        m_CurrentPlayer = count - 1;
}

bool CStats::Save()
{
    MakeWritable(m_FileName.GetCString());
    return SaveToFile(m_FileName.GetCString(), kStatsFileFlags | kFileClearReadOnly);
}

CPlayerStats* CStats::GetPlayer(uint32_t index) const
{
    return index < GetPlayerCount() ? m_Players[index].Get() : nullptr;
}

CPlayerStats* CStats::GetCurrentPlayer() const
{
    return GetPlayer(m_CurrentPlayer);
}

void CStats::AddPlayer(CPlayerStats* player)
{
    if (!player)
        return;
    const uint32_t count = GetPlayerCount();
    const uint32_t position = count ? count - 1 : 0;
    if (!PlayersProperty().SetCount(this, count + 1, position)) {
        delete player;
        return;
    }
    m_Players[position].Reset(player);
    m_CurrentPlayer = position;
}

void CStats::RemovePlayer(uint32_t index)
{
    const uint32_t count = GetPlayerCount();
    if (index >= count)
        return;
    PlayersProperty().SetCount(this, count - 1, index);
    if (m_CurrentPlayer == index)
        m_CurrentPlayer = 0;
    else if (m_CurrentPlayer > index)
        --m_CurrentPlayer;
}

bool CStats::IsNameTaken(const CJString& name, const CPlayerStats* ignore) const
{
    for (const COwnedObjectPointer<CPlayerStats>& player : m_Players) {
        if (player && player.Get() != ignore && player->GetName().CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

bool CStats::RecordFinishedGame(const CGameStats& game)
{
    CPlayerStats* player = GetCurrentPlayer();
    if (!player || game.m_bUsedCheat)
        return false;
    player->RecordGame(game);
    m_AllPlayersTotals.AddTotals(game);
    m_AllPlayersBest.RaiseBests(game);
    Save();
    return true;
}

namespace {

// Saves once more when the process ends, then lets the statistics go.
class CStatsAtExit {
public:
    CStatsAtExit() { m_Stats.Load(); }
    ~CStatsAtExit() { m_Stats.Save(); }
    CStatsAtExit(const CStatsAtExit&) = delete;
    CStatsAtExit& operator=(const CStatsAtExit&) = delete;

    CStats& Get() { return m_Stats; }

private:
    CStats m_Stats;
};

} // namespace

CStats& GetStats()
{
    static CStatsAtExit stats;
    return stats.Get();
}
