/*
 * Converts typed values to and from the text that the platform's profile functions store. The
 * readers hand the caller's default down with the lookup, so a missing key yields that default.
 * The single-value writers format their text and end in WriteText, which makes the file writable
 * first. Null file, section and key names become empty strings on the way. The only shared state
 * is the section object of GetOptionsIniSection.
 */
#include "foundation/system/IniSettings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "platform/FileAttributes.h"
#include "platform/IniFile.h"

namespace {

const char* const kDefaultIniFileName = ".\\Config.INI";

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

const char* SectionName(const char* section)
{
    return SkipWhitespace(OrEmpty(section));
}

// destSize must be at least 1, because destSize - 1 would wrap round for 0 and nothing would be
// cut. A 300-character name copied into the 256-byte m_Path keeps 255 characters and the
// terminator.
void CopyTruncated(char* dest, size_t destSize, const char* source)
{
    size_t length = std::strlen(source);
    if (length > destSize - 1)
        length = destSize - 1;
    std::memcpy(dest, source, length);
    dest[length] = 0;
}

// A file shipped read-only must still take the player's settings.
void ClearReadOnlyMark(const char* iniFile)
{
    // The attribute calls need the resolved path, not the name as the caller gave it. Nothing is
    // reported from here: the caller's answer comes from the write that follows.
    std::string path = platform::ResolveProfilePath(OrEmpty(iniFile));
    if (!path.empty() && platform::IsReadOnly(path))
        platform::SetReadOnly(path, false);
}

bool WriteText(const char* iniFile, const char* section, const char* key, const char* value)
{
    ClearReadOnlyMark(iniFile);
    // The value goes on without a null check, so each caller in this file passes a real string.
    return platform::WriteProfileString(OrEmpty(iniFile), SectionName(section), OrEmpty(key), value);
}

} // namespace

CIniSection::CIniSection()
    : m_Extra(0)
{
    CopyTruncated(m_Path, sizeof m_Path, kDefaultIniFileName);
    CopyTruncated(m_Section, sizeof m_Section, "Options");
}

void CIniSection::SetFileName(const char* name)
{
    CopyTruncated(m_Path, sizeof m_Path, OrEmpty(name));
}

bool CIniSection::WriteConfigBool(const char* key, bool value) const
{
    return WriteIniInt(m_Path, m_Section, key, value ? 1 : 0);
}

CIniSection& GetOptionsIniSection()
{
    // Built on the first call, so start-up code of other modules can use it whatever the order of
    // initialisation.
    static CIniSection section;
    return section;
}

CJString& GetDefaultIniFileName(CJString& out)
{
    out = kDefaultIniFileName;
    return out;
}

CJString& MakeGameIniFileName(CJString& out, const char* appName, bool writable)
{
    CJString name(".\\\\");
    const char* suffix = ".CFG";
    if (!writable) {
        name.Empty();
        suffix = "CD.INI";
    }
    name += OrEmpty(appName);
    name += suffix;
    // Assigned last, so appName may point into the text that out held on entry.
    out = name;
    return out;
}

bool StripIniMarkers(CJString& text)
{
    return text.ReplaceAllChars("\x01", CJString()) != 0;
}

int ReadIniInt(const char* iniFile, const char* section, const char* key, int defaultValue, uint32_t)
{
    return platform::GetProfileInt(OrEmpty(iniFile), SectionName(section), OrEmpty(key), defaultValue);
}

bool ReadIniBool(const char* iniFile, const char* section, const char* key, bool defaultValue, uint32_t)
{
    return ReadIniInt(iniFile, section, key, defaultValue ? 1 : 0) != 0;
}

float ReadIniFloat(const char* iniFile, const char* section, const char* key, float defaultValue, uint32_t)
{
    // One buffer is both the default and the result, as the value has always
    // been read: a default with more digits than "%g" keeps is rounded.
    char buffer[20];
    // The longest "%g" text of a float, such as "-1.17549e-38", has 12 characters and fits. A
    // default of 0.1234567 becomes "0.123457".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(defaultValue));
    platform::GetProfileString(
        OrEmpty(iniFile), SectionName(section), OrEmpty(key), buffer, buffer, sizeof buffer);
    // Stored text that does not begin with a number reads as 0, not as the default.
    return static_cast<float>(std::strtod(buffer, nullptr));
}

void ReadIniString(
    const char* iniFile, const char* section, const char* key, char* inOut, uint32_t size, uint32_t)
{
    if (!inOut || size == 0)
        return;
    CJString sectionText(OrEmpty(section));
    CJString keyText(OrEmpty(key));
    // The default is copied out first, since inOut is overwritten with the result below.
    CJString defaultText(inOut);
    StripIniMarkers(sectionText);
    StripIniMarkers(keyText);
    bool marked = StripIniMarkers(defaultText);

    std::string value = platform::GetProfileString(OrEmpty(iniFile), SkipWhitespace(sectionText.GetCString()),
        keyText.GetCString(), defaultText.GetCString());
    if (value.size() > size - 1)
        value.resize(size - 1);

    uint32_t stored = 0;
    for (char c : value) {
        // Room is tested before each byte, marker or character, so the last place stays free for
        // the terminator. With size 7 and the value "abcd", three marked pairs bring stored to 6,
        // the loop ends before "d", and the terminator goes to index 6.
        if (marked) {
            if (stored == size - 1)
                break;
            inOut[stored++] = '\x01';
        }
        if (stored == size - 1)
            break;
        inOut[stored++] = c;
    }
    inOut[stored] = 0;
}

bool WriteIniInt(const char* iniFile, const char* section, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteText(iniFile, section, key, text);
}

bool WriteIniInts(const char* iniFile, const char* section, const SIniIntValue* values, uint32_t count)
{
    // Sized in full before the loop, so no reallocation moves the texts whose addresses the
    // entries take.
    std::vector<std::array<char, 16>> texts(count);
    std::vector<platform::ProfileKeyValue> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::snprintf(texts[i].data(), texts[i].size(), "%d", values[i].m_Value);
        entries[i] = { OrEmpty(values[i].m_Key), texts[i].data() };
    }
    ClearReadOnlyMark(iniFile);
    return platform::WriteProfileStrings(OrEmpty(iniFile), SectionName(section), entries.data(), entries.size());
}

bool WriteIniBool(const char* iniFile, const char* section, const char* key, bool value)
{
    return WriteIniInt(iniFile, section, key, value ? 1 : 0);
}

bool WriteIniFloat(const char* iniFile, const char* section, const char* key, float value)
{
    char text[32];
    // Six significant digits are kept: 1234567 is written as "1.23457e+06" and reads back as
    // 1234570.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return WriteText(iniFile, section, key, text);
}

bool WriteIniString(const char* iniFile, const char* section, const char* key, const char* value)
{
    CJString sectionText(OrEmpty(section));
    CJString keyText(OrEmpty(key));
    CJString valueText(OrEmpty(value));
    StripIniMarkers(sectionText);
    StripIniMarkers(keyText);
    StripIniMarkers(valueText);
    return WriteText(iniFile, sectionText.GetCString(), keyText.GetCString(), valueText.GetCString());
}
