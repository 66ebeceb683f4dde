// MS-DOS dates and times as zip entries store them: local time, two-second
// resolution. The archive writer stamps rewritten entries with the current
// time; the enumeration reports entry times as UTC file times.
#pragma once

#include <cstdint>

// date: bits 9-15 years since 1980, 5-8 month, 0-4 day; time: bits 11-15
// hour, 5-10 minute, 0-4 seconds / 2. Null pointers are skipped.
void GetCurrentDosDateTime(uint16_t* date, uint16_t* time);

// The date and time, taken as local time, as a file time (100 ns units since
// 1601, UTC); 0 when they name no representable time.
uint64_t DosDateTimeToFileTimeUtc(uint16_t date, uint16_t time);
