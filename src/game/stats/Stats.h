// CStats: every player profile and the statistics over all players, kept in
// the object file "Stats.dat" in the program's folder. GetStats loads it on
// first use and saves it once more when the process ends; the front end and
// the level flow save it after each change they make.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text/String.h"
#include "game/stats/GameStats.h"
#include "game/stats/PlayerStats.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"

struct SStatsRecovery;

class CStats : public CObject {
    DECLARE_CLASS_INFO(CStats)
public:
    static constexpr const char* kFileName = "Stats.dat";

    // Reads the file (a missing one leaves no players; one naming a class it
    // cannot hold is the object files' fatal report), drops players the file
    // left empty and makes a current player past the end the last one. A
    // file that does not read whole gives every record that does, is copied
    // beside itself before any save writes over it, and is reported on
    // stderr.
    void Load(const char* fileName = kFileName);
    // Writes the file (through a temporary file renamed over it, so a failed
    // write keeps the old one); a read-only file is made writable first.
    // Whether the file holds this object afterwards; callers may ignore it:
    // a failed save is told to the player, naming the file and the reason.
    bool Save();

    // --- players -------------------------------------------------------------------------
    uint32_t GetPlayerCount() const { return m_Players.GetCount(); }
    // Null past the end.
    CPlayerStats* GetPlayer(uint32_t index) const;
    // Null when there are no players.
    CPlayerStats* GetCurrentPlayer() const;
    uint32_t GetCurrentPlayerIndex() const { return m_CurrentPlayer; }
    void SetCurrentPlayerIndex(uint32_t index) { m_CurrentPlayer = index; }
    // Takes ownership. The first player is appended; later ones go before
    // the last player. The new player becomes current.
    void AddPlayer(CPlayerStats* player);
    // Deletes the player; an index at or past the count is ignored. Removing
    // the current player makes player 0 current.
    void RemovePlayer(uint32_t index);
    // Whether a player other than ignore has the name, ignoring case.
    bool IsNameTaken(const CJString& name, const CPlayerStats* ignore) const;

    // --- game records ---------------------------------------------------------------------
    // A finished game of the current player: kept in the player's games,
    // added into the player's and all players' totals, raising their bests,
    // and saved. A game with a typed code, or one without a current player,
    // changes nothing. Whether it was recorded.
    bool RecordFinishedGame(const CGameStats& game);
    const CGameStats& GetAllPlayersTotals() const { return m_AllPlayersTotals; }
    const CGameStats& GetAllPlayersBest() const { return m_AllPlayersBest; }

private:
    // The whole file through the object reader; error gets its complaint.
    bool ReadWhole(const char* fileName, CJString& error);
    void Recover(const char* fileName, const std::string& bytes, const CJString& error);
    // The same with the blocks already read from bytes, the totals and best
    // into spare objects, by the check that found the damage.
    void Recover(const char* fileName, const std::string& bytes, const CJString& error, SStatsRecovery& recovery,
        const CGameStats& totals, const CGameStats& best);
    // Takes the players read and reports what was lost.
    void KeepRecovered(const char* fileName, const std::string& bytes, const CJString& error, SStatsRecovery& recovery);

    CGameStats m_AllPlayersTotals;
    CGameStats m_AllPlayersBest;
    CGameStats m_CurrentGame;
    CPropertyArray<COwnedObjectPointer<CPlayerStats>> m_Players;
    uint32_t m_CurrentPlayer = 0;
    CJString m_FileName { kFileName }; // where Load read and Save writes
};

// The statistics of the process, loaded from "Stats.dat" on first use and
// saved to it at exit.
CStats& GetStats();
