/*
 * Registers a player's profile with the property system, maps difficulty values to localised
 * names, and files finished games. RecordGame appends a copy to the game list through that list's
 * registered property, then feeds the same record to the career totals and bests.
 */
#include "game/stats/PlayerStats.h"

#include "foundation/text/LocalizableString.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/ObjectProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CPlayerStats, CObject, 3)

// Files name the game list by its member, "m_AllGamesPlayed".
BEGIN_CLASS_PROPERTIES(CPlayerStats)
classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, "New Player"));
classInfo.AddProperty(
    new CUintProperty("Max Start Level", PROPERTY_FIELD(m_MaxStartLevel), 1, 1, nullptr, 0, 0));
classInfo.AddProperty(
    new CUintProperty("Level Of Difficulty", PROPERTY_FIELD(m_LevelOfDifficulty), 1, 2, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty("Start Level", PROPERTY_FIELD(m_StartLevel), 1, 1, nullptr, 0, 0));
classInfo.AddProperty(new CObjectProperty("Career Totals", PROPERTY_FIELD(m_CareerTotals), 0, 1));
classInfo.AddProperty(new CObjectProperty("Career Best", PROPERTY_FIELD(m_CareerBest), 0, 1));
// One element is an owning pointer, so the size given is the pointer's, not that of CGameStats.
classInfo.AddProperty(new CPropertyArrayProperty("All Games Played/m_AllGamesPlayed",
    PROPERTY_ARRAY_FIELD(m_AllGamesPlayed), true,
    new CPObjectProperty(
        "Game Stats", 0, sizeof(COwnedObjectPointer<CGameStats>), 0, CGameStats::SGetClassInfo(), 1),
    1));
END_CLASS_PROPERTIES()

namespace {

const CLocalizableString g_KidsMode("Kids Mode");
const CLocalizableString g_Normal("Normal");
const CLocalizableString g_Hard("Hard");
const CLocalizableString g_Insane("Insane");

} // namespace

const CJString& GetDifficultyName(uint32_t difficulty)
{
    switch (difficulty) {
    case kDifficultyKids:
        return g_KidsMode;
    case kDifficultyHard:
        return g_Hard;
    case kDifficultyInsane:
        return g_Insane;
    default:
        return g_Normal;
    }
}

CJString CPlayerStats::GetDifficultyName() const
{
    // Without the leading :: the name would find this member, which takes no argument.
    return ::GetDifficultyName(m_LevelOfDifficulty);
}

void CPlayerStats::RecordGame(const CGameStats& game)
{
    // The lookup uses the second name registered above, and the cast relies on that entry staying
    // a CPropertyArrayProperty.
    auto& games = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("m_AllGamesPlayed"));
    const uint32_t count = m_AllGamesPlayed.GetCount();
    // The old count is the new slot's index: with 3 games the list grows to 4 and the copy goes to
    // index 3. The totals and bests take the game whether or not the list could grow.
    if (games.SetCount(this, count + 1)) {
        auto* copy = new CGameStats;
        copy->CopyPropertiesFrom(game);
        m_AllGamesPlayed[count].Reset(copy);
    }
    m_CareerTotals.AddTotals(game);
    m_CareerBest.RaiseBests(game);
}
