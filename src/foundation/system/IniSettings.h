// Typed reading and writing of settings files, and the one process-wide
// settings section ("Options" of the configuration file) that every module
// keeping options passes to these functions.
//
// Section names are passed on with their leading whitespace skipped. The
// character 0x01 marks text that a caller wants spread one marker per
// character (ReadIniString); it is never stored in a file. A write first
// clears the file's read-only mark, so settings stay writable even when the
// file was shipped read-only. Refused writes answer false; the settings
// engine leaves a line on the debug output for each.
#pragma once

#include <cstdint>

class CJString;

struct CIniSection {
    CIniSection();

    // Copies the name into the path (at most 255 characters are kept).
    void SetFileName(const char* name);
    // Writes 1 or 0 under the key in this section of this file.
    bool WriteConfigBool(const char* key, bool value) const;

    char m_Path[256];
    char m_Section[256];
    // Passed along to the read functions by some callers; never used.
    uint32_t m_Extra;
};

// The process-wide section: ".\Config.INI", "Options" until the framework
// names the game's own file with SetFileName.
CIniSection& GetOptionsIniSection();

// ".\Config.INI".
CJString& GetDefaultIniFileName(CJString& out);
// ".\\<app>.CFG" (two backslashes, as it has always been written) when the
// program folder is writable, else "<app>CD.INI".
CJString& MakeGameIniFileName(CJString& out, const char* appName, bool writable);

// Removes every 0x01; true when one was removed.
bool StripIniMarkers(CJString& text);

int ReadIniInt(
    const char* iniFile, const char* section, const char* key, int defaultValue, uint32_t extra = 0);
// True for any stored number other than 0.
bool ReadIniBool(
    const char* iniFile, const char* section, const char* key, bool defaultValue, uint32_t extra = 0);
// The default goes through "%g" in a 20-character buffer, so it keeps six
// significant digits when the key is missing.
float ReadIniFloat(
    const char* iniFile, const char* section, const char* key, float defaultValue, uint32_t extra = 0);
// inOut holds the default on entry and the value on return: at most size - 1
// characters and a terminator. When the default holds 0x01 markers, each
// character of the value is preceded by one (the markers count toward size).
void ReadIniString(const char* iniFile, const char* section, const char* key, char* inOut, uint32_t size,
    uint32_t extra = 0);

bool WriteIniInt(const char* iniFile, const char* section, const char* key, int value);
// Several numbers of one section, each as WriteIniInt writes it, with one
// save of the file instead of one for each.
struct SIniIntValue {
    const char* m_Key;
    int m_Value;
};
bool WriteIniInts(const char* iniFile, const char* section, const SIniIntValue* values, uint32_t count);
bool WriteIniBool(const char* iniFile, const char* section, const char* key, bool value);
bool WriteIniFloat(const char* iniFile, const char* section, const char* key, float value);
// Section, key and value are stored without their 0x01 markers.
bool WriteIniString(const char* iniFile, const char* section, const char* key, const char* value);
