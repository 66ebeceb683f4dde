// What is left of a "Stats.dat" that does not read whole. The file is read
// line by line for the blocks the game writes: each player's record, the
// totals and the current player's index, so damage to one record costs
// that record only. Each block is read on its own by the object reader, in
// the file's own encoding (8-bit, UTF-8 after a byte-order mark, or UTF-16).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGameStats;
class CObject;
class CPlayerStats;

struct SStatsRecovery {
    std::vector<std::unique_ptr<CPlayerStats>> m_Players;
    // Each read player's place among the file's records, damaged ones
    // counted: what the current player's index refers to.
    std::vector<uint32_t> m_RecordIndices;
    // Every player record line, whether its record reads or not.
    uint32_t m_RecordCount = 0;
    // Whether each block was found, and read into the given object.
    bool m_bTotalsFound = false;
    bool m_bTotalsRead = false;
    bool m_bBestFound = false;
    bool m_bBestRead = false;

    // Whether some block of the file does not read.
    bool IsDamaged() const
    {
        return m_Players.size() != m_RecordCount || m_bTotalsFound != m_bTotalsRead || m_bBestFound != m_bBestRead;
    }
    std::optional<uint32_t> m_CurrentPlayer;
};

// Reads the intact blocks of bytes; totals and best are read in place.
SStatsRecovery RecoverStatsRecords(const std::string& bytes, CGameStats& totals, CGameStats& best);

// Reads the file's first out.size() bytes into out by one unbuffered call and
// cuts out to what it held; false, with errno saying why, when the file
// cannot be opened.
bool ReadStatsFileInto(const std::string& name, std::string& out);

// Copies bytes beside path as "<path>.damaged-<n>" (the first free n, or the
// copy already there with the same bytes). The copy's name, or "" when it
// cannot be written.
std::string KeepDamagedCopy(const std::string& path, const std::string& bytes);
