/*
 * Packs the current local time into two 16-bit DOS words, and turns such words back into a UTC
 * file time by way of mktime.
 */
#include "foundation/files/DosTime.h"

#include <ctime>

#include "platform/FileTimes.h"

void GetCurrentDosDateTime(uint16_t* date, uint16_t* time)
{
    const std::time_t now = std::time(nullptr);
    struct tm local { };
    if (!localtime_r(&now, &local))
        return;
    // A clock set before 1980 is stored as year 0. For 15 March 2024 the date is 44 << 9 | 3 << 5
    // | 15 = 0x586F.
    const int years = local.tm_year + 1900 - 1980;
    if (date)
        *date = static_cast<uint16_t>(
            ((years < 0 ? 0 : years) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Halving drops odd seconds: 31 is stored as 15 and reads back as 30.
    if (time)
        *time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

uint64_t DosDateTimeToFileTimeUtc(uint16_t date, uint16_t time)
{
    // Month and day are checked here because mktime would quietly normalise a zero into the
    // previous month or year.
    const int month = (date >> 5) & 0x0F;
    if (month < 1 || month > 12 || (date & 0x1F) == 0)
        return 0; // members appended by the engine carry date 0
    struct tm local { };
    local.tm_year = ((date >> 9) & 0x7F) + 1980 - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = date & 0x1F;
    local.tm_hour = (time >> 11) & 0x1F;
    local.tm_min = (time >> 5) & 0x3F;
    local.tm_sec = (time & 0x1F) * 2;
    local.tm_isdst = -1; // let the zone rules say whether summer time applied
    const std::time_t seconds = mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return 0;
    struct timespec utc { };
    utc.tv_sec = seconds;
    return platform::TimespecToFileTime(utc);
}
