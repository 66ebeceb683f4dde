// The names under which class choosers and descriptions show a class.
#include "objects/reflection/ClassInfo.h"

namespace {

bool IsUpper(char16_t c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace

CJString& CClassInfo::GetShortName(CJString& out) const
{
    const char* name = m_pName;
    // The C goes only before another capital: "CWeapon" gives "Weapon", while "Camera" stays
    // whole.
    if (name[0] == 'C' && IsUpper(static_cast<unsigned char>(name[1])))
        ++name;
    out = name;
    return out;
}

CJString& CClassInfo::GetFriendlyName(CJString& out, const char* removeText) const
{
    GetShortName(out);
    // A name equal to removeText is kept, since stripping it would leave nothing to show.
    if (removeText && out.CompareChars(removeText) != 0) {
        if (!out.StripSuffixNoCase(removeText))
            out.ReplaceFirstCharsWithChars(removeText, nullptr);
    }
    for (uint32_t i = 1; i < out.GetLength(); ++i) {
        if (IsUpper(out.CharAt(i))) {
            out.InsertChar(i, ' ');
            // Steps onto the shifted capital, so the loop's own increment passes it: "SoundEvent"
            // becomes "Sound Event".
            ++i;
        }
    }
    return out;
}
