// The roles the credits name ("Programming", "Music", "Art" ...): global
// localisable texts, so a credit line that names a role shows it in the
// player's language.
#pragma once

class CJString;
class CLocalizableString;

// The fifteen role texts in their fixed order, then null.
const CLocalizableString* const* GetCreditRoleTexts();

// The first role whose English text equals line, without regard to case,
// leading white space or the length of runs of white space; null when line
// names none.
const CLocalizableString* FindCreditRole(const CJString& line);
