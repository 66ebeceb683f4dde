// The browser windows' own keys ("Selected List", "Split Bar Pos", ...) in
// the toolkit's settings file, under a section the window names (its
// title). Without a settings file the defaults answer and nothing is
// written, as for the windows' layouts.
#pragma once

#include <cstdint>

class CJString;

namespace browser_settings {

int32_t ReadInt(const char* section, const char* key, int32_t fallback);
bool ReadBool(const char* section, const char* key, bool fallback);
void WriteInt(const char* section, const char* key, int32_t value);
void WriteBool(const char* section, const char* key, bool value);

// The entry of the registered lists that "Selected List" names (at most 99
// characters are read); without the key, the name of the first entry. -1
// when the name is not registered (or nothing is).
int32_t FindSelectedList(const char* section);
void WriteSelectedList(const char* section, const CJString& name);

} // namespace browser_settings
