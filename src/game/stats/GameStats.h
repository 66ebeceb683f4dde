// CGameStats: the statistics of one game, or the sum or the best of many.
// A player's profile keeps one per finished game, their totals and their
// bests; the statistics file keeps the same over all players.
#pragma once

#include <cstdint>

#include "objects/reflection/ReflectionMacros.h"

class CGameStats : public CObject {
    DECLARE_CLASS_INFO(CGameStats)
public:
    // Field by field: each sum saturates instead of wrapping; "Used Cheat"
    // is set when either is.
    void AddTotals(const CGameStats& game);
    // Field by field, the larger value wins.
    void RaiseBests(const CGameStats& game);

    uint32_t m_StartingRoundNumber = 0; // level at which the game began
    uint32_t m_EndingRoundNumber = 0; // level at which it ended
    uint32_t m_TotalEZTRecovered = 0;
    uint32_t m_ShipsLost = 0;
    uint32_t m_PointsScored = 0;
    float m_SecondsPlayed = 0.0f;
    int64_t m_StartTime = 0; // seconds since 1970, UTC
    int64_t m_EndTime = 0;
    bool m_bUsedCheat = false; // a typed code was used
    uint32_t m_GamesFinished = 0;
};
