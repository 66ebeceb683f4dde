/*
 * Reads and writes single values of a window's section, looking up the settings file's name anew
 * on each call. The chosen library is stored by name and turned back into a registry index on
 * reading, so it survives a change in the order of registration.
 */
#include "editors/browsers/BrowserWindowSettings.h"

#include <string>

#include "foundation/lists/FileListList.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "ui/windows/ToolkitState.h"

namespace browser_settings {
namespace {

constexpr const char* kSelectedListKey = "Selected List";
// The longest list name read back, and a terminator.
constexpr uint32_t kSelectedListBufferSize = 100;

// Null stands for "no settings file"; each reader and writer tests for it before touching the ini
// functions.
const char* SettingsFile()
{
    const std::string& file = GetToolkitSettingsFile();
    return file.empty() ? nullptr : file.c_str();
}

} // namespace

int32_t ReadInt(const char* section, const char* key, int32_t fallback)
{
    const char* file = SettingsFile();
    return file ? ReadIniInt(file, section, key, fallback) : fallback;
}

bool ReadBool(const char* section, const char* key, bool fallback)
{
    const char* file = SettingsFile();
    return file ? ReadIniBool(file, section, key, fallback) : fallback;
}

void WriteInt(const char* section, const char* key, int32_t value)
{
    if (const char* file = SettingsFile())
        WriteIniInt(file, section, key, value);
}

void WriteBool(const char* section, const char* key, bool value)
{
    if (const char* file = SettingsFile())
        WriteIniBool(file, section, key, value);
}

int32_t FindSelectedList(const char* section)
{
    const CFileListList& lists = CFileListList::GetGlobal();
    if (lists.GetCount() == 0)
        return -1;
    char name[kSelectedListBufferSize] = {};
    // The first entry's name is put in the buffer beforehand, so it remains the answer when there
    // is no file or no key. copy writes no terminator; at most 99 characters go into the zeroed
    // 100, which leaves one.
    const std::string first = lists.GetItemName(0) ? lists.GetItemName(0) : "";
    first.copy(name, sizeof name - 1);
    if (const char* file = SettingsFile())
        ReadIniString(file, section, kSelectedListKey, name, sizeof name);
    return lists.Find(name, -1);
}

void WriteSelectedList(const char* section, const CJString& name)
{
    if (const char* file = SettingsFile()) {
        // Converted in a copy, because the caller's name is const and must keep its own encoding.
        CJString narrow(name);
        narrow.ConvertToNarrow();
        WriteIniString(file, section, kSelectedListKey, narrow.GetCString());
    }
}

} // namespace browser_settings
