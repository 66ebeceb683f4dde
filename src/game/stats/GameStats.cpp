/*
 * Describes the record's fields to the property system and folds one record into another in two
 * ways. AddTotals accumulates and RaiseBests keeps maxima, both changing the object they are
 * called on and leaving the argument alone. Both name the fields by hand, so a new field has to be
 * added to the property list and to both methods.
 */
#include "game/stats/GameStats.h"

#include <algorithm>
#include <limits>

#include "objects/properties/NumericProperties.h"

DEFINE_CLASS_INFO(CGameStats, CObject, 1)

BEGIN_CLASS_PROPERTIES(CGameStats)
classInfo.AddProperty(
    new CUintProperty("Starting Round Number", PROPERTY_FIELD(m_StartingRoundNumber), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(
    new CUintProperty("Ending Round Number", PROPERTY_FIELD(m_EndingRoundNumber), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(
    new CUintProperty("Total EZT Recovered", PROPERTY_FIELD(m_TotalEZTRecovered), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty("Ships Lost", PROPERTY_FIELD(m_ShipsLost), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(
    new CUintProperty("Points Scored", PROPERTY_FIELD(m_PointsScored), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CFloatProperty(
    "Seconds Played", PROPERTY_FIELD(m_SecondsPlayed), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
classInfo.AddProperty(new CInt64Property("Start Time", PROPERTY_FIELD(m_StartTime), 1, 0, nullptr, 0, 0, 1));
classInfo.AddProperty(new CInt64Property("End Time", PROPERTY_FIELD(m_EndTime), 1, 0, nullptr, 0, 0, 1));
classInfo.AddProperty(new CBoolProperty("Used Cheat", PROPERTY_FIELD(m_bUsedCheat), 1, 0, nullptr));
classInfo.AddProperty(
    new CUintProperty("Games Finished", PROPERTY_FIELD(m_GamesFinished), 1, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

namespace {

template <class T> void AddSaturating(T& total, T value)
{
    // The builtin stores the wrapped sum even when it reports overflow, so the limit then replaces
    // it: 4294967290 + 10 in 32 unsigned bits wraps to 4 and becomes 4294967295. Overflow needs
    // two operands of the same sign, so the sign of value alone picks the limit.
    if (__builtin_add_overflow(total, value, &total))
        total = value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace

void CGameStats::AddTotals(const CGameStats& game)
{
    AddSaturating(m_StartingRoundNumber, game.m_StartingRoundNumber);
    AddSaturating(m_EndingRoundNumber, game.m_EndingRoundNumber);
    AddSaturating(m_TotalEZTRecovered, game.m_TotalEZTRecovered);
    AddSaturating(m_ShipsLost, game.m_ShipsLost);
    AddSaturating(m_PointsScored, game.m_PointsScored);
    // A float sum cannot wrap, so it needs no saturating helper.
    m_SecondsPlayed += game.m_SecondsPlayed;
    AddSaturating(m_StartTime, game.m_StartTime);
    AddSaturating(m_EndTime, game.m_EndTime);
    m_bUsedCheat = m_bUsedCheat || game.m_bUsedCheat;
    AddSaturating(m_GamesFinished, game.m_GamesFinished);
}

void CGameStats::RaiseBests(const CGameStats& game)
{
    // Fields are compared independently, so the result can mix games: 500 points in 60 seconds and
    // 300 points in 90 give 500 points and 90 seconds.
    m_StartingRoundNumber = std::max(m_StartingRoundNumber, game.m_StartingRoundNumber);
    m_EndingRoundNumber = std::max(m_EndingRoundNumber, game.m_EndingRoundNumber);
    m_TotalEZTRecovered = std::max(m_TotalEZTRecovered, game.m_TotalEZTRecovered);
    m_ShipsLost = std::max(m_ShipsLost, game.m_ShipsLost);
    m_PointsScored = std::max(m_PointsScored, game.m_PointsScored);
    m_SecondsPlayed = std::max(m_SecondsPlayed, game.m_SecondsPlayed);
    m_StartTime = std::max(m_StartTime, game.m_StartTime);
    m_EndTime = std::max(m_EndTime, game.m_EndTime);
    m_bUsedCheat = m_bUsedCheat || game.m_bUsedCheat;
    m_GamesFinished = std::max(m_GamesFinished, game.m_GamesFinished);
}
