#include "game/stats/Stats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "foundation/files/FileBuf.h"
#include "foundation/files/PathQueries.h"
#include "foundation/system/FatalDataError.h"
#include "game/stats/StatsRecovery.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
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

// The player hears of a lost save once for each reason, on stderr every
// time.
void TellFailedSave(const char* fileName, int error)
{
    std::string text = "The player statistics could not be saved to \"";
    text += fileName;
    text += "\" (";
    text += error ? std::strerror(error) : "the file or its folder cannot be written";
    text += "): the last changes are not kept.";
    static std::set<std::string> told;
    if (told.insert(text).second) {
        ShowMessageBox("Error", text.c_str());
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
}

// A statistics file is kilobytes; one past this is not ours to read whole.
constexpr std::uintmax_t kMaxStatsFileBytes = 64u << 20;

// The file's bytes; nothing when it is missing. Why not, in reason, when it
// cannot be read.
std::optional<std::string> ReadStatsBytes(const char* fileName, std::string& reason)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fileName, error);
    if (!fs::exists(status))
        return std::nullopt;
    if (fs::is_directory(status)) {
        reason = "it is a folder";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(fileName, error);
    if (error || size > kMaxStatsFileBytes) {
        reason = error ? error.message() : "it is larger than a statistics file can be";
        return std::nullopt;
    }
    // One read of the size found; a file that changed size meanwhile gives
    // what it still holds.
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!ReadStatsFileInto(fileName, bytes)) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

bool IsBlankText(const std::string& bytes)
{
    return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

bool CStats::ReadWhole(const char* fileName, CJString& error)
{
    CObjectStream stream;
    if (!stream.Open(fileName, kStatsFileFlags | kFileLoadIntoMemory | kFileRead, true)) {
        ResetToDefaults();
        return false;
    }
    CSourceFileNameScope source(fileName);
    const bool read = ReadTextBody(stream);
    error = stream.GetErrorText();
    stream.Close();
    return read;
}

void CStats::Load(const char* fileName)
{
    m_FileName = fileName;
    std::string reason;
    const std::optional<std::string> bytes = ReadStatsBytes(fileName, reason);
    CJString error;
    if (!bytes) {
        ResetToDefaults();
        if (!reason.empty())
            std::fprintf(stderr, "The player statistics \"%s\" cannot be read (%s): the game starts without them\n",
                fileName, reason.c_str());
    } else if (!ReadWhole(fileName, error)) {
        Recover(fileName, *bytes, error);
    } else {
        // The object reader reads past some damage without a complaint (a
        // record without its opening brace swallows what follows it): the
        // file is read record by record as well, and any record that does
        // not read on its own is damage. What that reading kept is what a
        // recovery keeps.
        CGameStats totals;
        CGameStats best;
        SStatsRecovery recovery = RecoverStatsRecords(*bytes, totals, best);
        if (recovery.IsDamaged())
            Recover(fileName, *bytes, error, recovery, totals, best);
    }
    // An empty "Player=" line of a damaged file reads as no player at all.
    for (uint32_t i = GetPlayerCount(); i-- > 0;) {
        if (!m_Players[i])
            PlayersProperty().SetCount(this, GetPlayerCount() - 1, i);
    }
    const uint32_t count = GetPlayerCount();
    if (count && m_CurrentPlayer >= count)
        m_CurrentPlayer = count - 1;
}

void CStats::Recover(const char* fileName, const std::string& bytes, const CJString& error)
{
    ResetToDefaults();
    if (IsBlankText(bytes))
        return; // nothing in it to keep
    SStatsRecovery recovery = RecoverStatsRecords(bytes, m_AllPlayersTotals, m_AllPlayersBest);
    KeepRecovered(fileName, bytes, error, recovery);
}

void CStats::Recover(const char* fileName, const std::string& bytes, const CJString& error, SStatsRecovery& recovery,
    const CGameStats& totals, const CGameStats& best)
{
    ResetToDefaults();
    m_AllPlayersTotals.CopyPropertiesFrom(totals);
    m_AllPlayersBest.CopyPropertiesFrom(best);
    KeepRecovered(fileName, bytes, error, recovery);
}

void CStats::KeepRecovered(const char* fileName, const std::string& bytes, const CJString& error, SStatsRecovery& recovery)
{
    for (std::unique_ptr<CPlayerStats>& player : recovery.m_Players) {
        const uint32_t count = GetPlayerCount();
        if (!PlayersProperty().SetCount(this, count + 1, count))
            break;
        m_Players[count].Reset(player.release());
    }
    // The current player where the file had it, when that record was read.
    m_CurrentPlayer = 0;
    for (uint32_t i = 0; i < recovery.m_RecordIndices.size(); ++i) {
        if (recovery.m_CurrentPlayer == recovery.m_RecordIndices[i])
            m_CurrentPlayer = i;
    }
    // Kept before anything writes over it: what could not be read may still
    // be mended by hand.
    const std::string copy = KeepDamagedCopy(fileName, bytes);
    CJString narrow;
    const char* why = error.IsEmpty() ? "it does not read as statistics"
                                      : (error.IsWide() ? error.ToEightBitText(narrow) : error).GetCString();
    std::string kept = copy.empty() ? std::string("no copy of it could be written beside it")
                                    : "the file as it was is kept as \"" + copy + "\"";
    std::fprintf(stderr, "The player statistics \"%s\" do not read whole (%s): %u players%s were read from it; %s\n",
        fileName, why, GetPlayerCount(), recovery.m_bTotalsRead ? " and the totals" : "", kept.c_str());
    std::fflush(stderr);
}

bool CStats::Save()
{
    MakeWritable(m_FileName.GetCString());
    errno = 0;
    if (SaveToFile(m_FileName.GetCString(), kStatsFileFlags | kFileClearReadOnly))
        return true;
    const int error = errno;
    TellFailedSave(m_FileName.GetCString(), error);
    return false;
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
