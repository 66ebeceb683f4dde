/*
 * Holds the credit role names as localisable texts and matches credit lines against their English
 * form. FindCreditRole narrows a copy of the line and walks the same table that GetCreditRoleTexts
 * hands out. A match returns the text object itself, not a string, so the caller can take the
 * translation from it.
 */
#include "game/frontend/CreditRoles.h"

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"

namespace {

CLocalizableString g_CreatedBy("Created By");
CLocalizableString g_VoiceOfRawl("Voice of Rawl");
CLocalizableString g_TheWallet("The Wallet");
CLocalizableString g_VoiceOf("Voice Of");
CLocalizableString g_MissionDirector("Mission Director");
CLocalizableString g_LevelDesign("Level Design");
CLocalizableString g_SoundEffects("Sound Effects");
CLocalizableString g_BusinessDrone("Business Drone");
CLocalizableString g_Art("Art");
CLocalizableString g_CgAnimation("CG Animation");
CLocalizableString g_Music("Music");
CLocalizableString g_Finance("Finance");
CLocalizableString g_Programming("Programming");
CLocalizableString g_SpecialEdition("(Special Edition)");
CLocalizableString g_SpecialEditionManager("Special Edition Project Manager");

// The closing null is the only end mark, so a new role must go before it or the search will not
// reach it.
const CLocalizableString* const g_Roles[] = {
    &g_CreatedBy,
    &g_VoiceOfRawl,
    &g_TheWallet,
    &g_VoiceOf,
    &g_MissionDirector,
    &g_LevelDesign,
    &g_SoundEffects,
    &g_BusinessDrone,
    &g_Art,
    &g_CgAnimation,
    &g_Music,
    &g_Finance,
    &g_Programming,
    &g_SpecialEdition,
    &g_SpecialEditionManager,
    nullptr,
};

} // namespace

const CLocalizableString* const* GetCreditRoleTexts()
{
    return g_Roles;
}

const CLocalizableString* FindCreditRole(const CJString& line)
{
    // Role names are English; a line with characters beyond 8 bits names
    // none of them.
    if (!line.IsNarrowable())
        return nullptr;
    // The conversion changes the string in place and the line is const, so it works on a copy.
    CJString narrow(line);
    narrow.ConvertToNarrow();
    for (const CLocalizableString* const* role = g_Roles; *role; ++role) {
        // Whole texts are compared, so a longer line that merely begins with "Voice Of" does not
        // match that role.
        if (CompareNoCaseIgnoringWhitespace(narrow.GetCString(), (*role)->GetEnglishText()) == 0)
            return *role;
    }
    return nullptr;
}
