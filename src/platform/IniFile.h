// Settings files with the behaviour of the profile functions the engine was
// written against, on top of IniDocument (see there for the line rules).
//
// File names: '\' is read as '/'. A name with no folder part at all (no '/'
// and no '\') means the per-user settings folder $XDG_CONFIG_HOME/drova/
// (~/.config/drova/ when the variable is unset or not absolute), created on
// the first write. Any other name is used as it stands, relative to the
// current folder: ".\Config.INI" is ./Config.INI.
//
// A file that starts with the UTF-16 mark (FF FE) is read as UTF-16 and
// written back in it; any other is 8-bit text (a UTF-8 mark is kept).
//
// Parsed files are cached by absolute path and re-read when their size, time
// or identity on disk changes. A write replaces the whole file atomically (a
// temporary file in the same folder, flushed, then renamed over the old one),
// so an interrupted write leaves the old file whole. A file whose owner write
// bit is off is never written: the caller clears the mark first. A write
// that would not change the text touches nothing and answers true. Refused
// writes leave a line on the debug output and answer false.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The value as a decimal number: blanks, an optional sign, then digits up to
// the first other character ("12abc" is 12, "abc" is 0); more digits than
// fit wrap around in 32 bits. The default when the key is missing or its
// value is empty.
int GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// The value, or the default with its trailing spaces removed when the key is
// missing.
std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view defaultValue);

// The same into a caller's buffer: at most size - 1 characters and a
// terminator. Returns the number of characters stored; size 0 stores nothing.
size_t GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue, char* buffer, size_t size);

// Stores "key=value", creating the file and the section when missing and
// replacing the key's line in place when it exists. False when the file is
// read-only, cannot be read or written, or the names or value hold a line
// break (see IniDocument::CanStore).
bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);

// Stores several keys of one section with one save of the file, as
// WriteProfileString would one after the other: a key whose names or value
// cannot be stored is refused on its own. False when any was refused, or
// when the save failed (the old file is then left whole).
struct ProfileKeyValue {
    std::string_view m_Key;
    std::string_view m_Value;
};
bool WriteProfileStrings(std::string_view file, std::string_view section, const ProfileKeyValue* entries,
                         size_t count);

// Removes the key (the profile functions' write with a null value).
bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key);

// Removes the section with all its keys (the write with a null key).
bool DeleteProfileSection(std::string_view file, std::string_view section);

// The path a file name refers to, as described above ("" for an empty name).
std::string ResolveProfilePath(std::string_view file);

// The per-user settings folder bare names resolve into, with its trailing
// '/'; it may not exist yet.
std::string GetUserSettingsFolder();

// Forgets every parsed file; the next read goes to the disk.
void ClearProfileCache();

// Settings read together (a window's layout, the sound settings): while one
// of these lives on a thread, a file that thread has already checked against
// the disk within it is read from the cache, without looking at the disk
// again for each key. A change made by another program meanwhile may show
// only after the scope. Writes look at the disk as ever (they need the
// file's permissions as they are now) and keep the cache current. Scopes
// nest; the outermost one ends the grouping.
class ProfileReadScope {
public:
    ProfileReadScope();
    ~ProfileReadScope();
    ProfileReadScope(const ProfileReadScope&) = delete;
    ProfileReadScope& operator=(const ProfileReadScope&) = delete;
};

// Test hook run after the temporary file is complete and before it replaces
// the old file; returning false makes the write fail at that point, the way a
// crash or a full disk would. Null removes it.
using ProfileSaveHook = bool (*)(const char* temporaryPath);
void SetProfileSaveHook(ProfileSaveHook hook);

}  // namespace platform
