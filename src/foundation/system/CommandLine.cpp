/*
 * Searches the stored command-line text afresh on each query, with nothing parsed or cached, so a
 * new SetCommandLineText takes effect at once. GetCommandLineInt builds on FindCommandLineValue,
 * which cuts the value out of the text.
 */
#include "foundation/system/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "platform/CommandLine.h"

namespace {

bool IsBlank(char c)
{
    return c != 0 && IsWhitespaceChar(c);
}

} // namespace

const char* GetCommandLineText()
{
    return platform::GetCommandLineText();
}

void SetCommandLineText(const char* text)
{
    platform::SetCommandLineText(text ? text : "");
}

bool HasCommandLineSwitch(const char* name)
{
    if (!name || name[0] == 0)
        return false;
    const char* text = GetCommandLineText();
    size_t length = std::strlen(name);
    // Resumes one character further on, so a rejected match cannot hide a later one. The name is
    // not empty, so found + 1 is at most the terminator.
    for (const char* found = FindNoCase(text, name); found; found = FindNoCase(found + 1, name)) {
        bool startsWord = found == text || IsBlank(found[-1]);
        char after = found[length];
        if (startsWord && (after == 0 || IsBlank(after)))
            return true;
    }
    return false;
}

bool FindCommandLineValue(const char* name, CJString& out)
{
    if (!name)
        return false;
    const char* found = FindNoCase(GetCommandLineText(), name);
    if (!found)
        return false;
    const char* start = SkipWhitespace(found + std::strlen(name));
    if (*start == 0)
        return false;
    const char* end = nullptr;
    if (*start == '"') {
        ++start;
        end = std::strchr(start, '"');
    }
    // Reached for a plain value or an unclosed quote: "my maps" in quotes gives my maps, but with
    // only the opening quote it gives my.
    if (!end)
        end = SkipToWhitespace(start);
    out.AssignCharsN(start, static_cast<uint32_t>(end - start));
    return true;
}

int GetCommandLineInt(const char* name, int defaultValue)
{
    CJString value;
    if (!FindCommandLineValue(name, value))
        return defaultValue;
    // The conversion has always saturated at the 32-bit limits.
    long number = std::strtol(value.GetCString(), nullptr, 10);
    // Where long has 64 bits, 3000000000 converts without saturating and is cut to 2147483647
    // here.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}
