#include "foundation/files/Crc32.h"

#include <zlib.h>

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, uint32_t size)
{
    // zlib computes the same table CRC but complements on entry and exit;
    // undo both so the running value has the zip table form.
    if (size == 0)
        return crc;
    return ~uint32_t(crc32(~crc & 0xFFFFFFFFu, data, uInt(size)));
}
