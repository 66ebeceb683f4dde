/*
 * Reads run-length layers by stepping from record to record, starting at a row's offset. Rows have
 * no end mark, so each walk is bounded by the row width or the wanted column, and by the block
 * size. FindRunPixel and RunLayerCarriesPixels use the size stored in the block, while WalkRunRow
 * takes it from its caller and also demands that the records fit the width exactly. Nothing is
 * copied: a found pixel is a pointer into the block and lasts only as long as the block does.
 */
#include "graphics/frames/filters/RunLengthLayer.h"

#include "foundation/memory/LittleEndian.h"

uint32_t GetRunBlockSize(const uint8_t* block)
{
    return block ? LoadLittleU32(block) : 0;
}

bool FindRunPixel(const uint8_t* block, const uint32_t* rows, uint32_t y, uint32_t x, uint32_t bytesPerPixel,
                  CRunPixel& out)
{
    if (!block || !rows)
        return false;
    const uint32_t size = GetRunBlockSize(block);
    uint32_t at = rows[y];
    // Offsets below 4 would point into the size field, so such a row counts as having no records.
    if (at < 4)
        return false;
    uint32_t position = 0;
    uint32_t alphaIndex = 0;
    while (at < size) {
        const uint8_t control = block[at++];
        if (control & 0x80) {
            // A skip moves the position but not the alpha index, as skipped pixels have no alpha
            // byte.
            position += control & 0x7F;
            if (position > x)
                return false;
            continue;
        }
        const uint32_t count = control & 0x3F;
        const bool literal = (control & 0x40) != 0;
        const uint32_t payload = literal ? count * bytesPerPixel : bytesPerPixel;
        // Here at is no larger than size, so the subtraction cannot wrap, whereas a sum of at and
        // payload could.
        if (count == 0 || payload > size - at)
            return false;
        if (x < position + count) {
            const uint32_t inside = x - position;
            // For x = 12 in a literal of 5 pixels that starts at 10, with 4 bytes each, the pixel
            // lies 8 bytes into the payload and the alpha index grows by 2. All positions of a
            // repeat share one pixel and one alpha index.
            out.m_pPixel = block + at + (literal ? inside * bytesPerPixel : 0);
            out.m_AlphaIndex = alphaIndex + (literal ? inside : 0);
            return true;
        }
        position += count;
        alphaIndex += literal ? count : 1;
        at += payload;
    }
    return false;
}

bool RunLayerCarriesPixels(const uint8_t* block, const uint32_t* rows, uint32_t width, uint32_t height,
                           uint32_t bytesPerPixel)
{
    if (!block || !rows)
        return false;
    const uint32_t size = GetRunBlockSize(block);
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t at = rows[y];
        if (at < 4)
            continue;
        uint32_t covered = 0;
        // Without the width test the walk would run on into the records of the next row.
        while (covered < width && at < size) {
            const uint8_t control = block[at++];
            if (control & 0x80) {
                covered += control & 0x7F;
                continue;
            }
            const uint32_t count = control & 0x3F;
            const uint32_t payload = control & 0x40 ? count * bytesPerPixel : bytesPerPixel;
            if (count != 0 && payload <= size - at)
                return true;
            break;
        }
    }
    return false;
}

bool WalkRunRow(const uint8_t* block, uint32_t size, uint32_t at, uint32_t width, uint32_t bytesPerPixel,
                CRunRowExtent& out)
{
    if (!block || at < 4)
        return false;
    uint32_t covered = 0;
    uint32_t carried = 0;
    while (covered < width) {
        if (at >= size)
            return false;
        const uint8_t control = block[at++];
        const uint32_t count = control & (control & 0x80 ? 0x7F : 0x3F);
        if (count == 0)
            return false;
        if (!(control & 0x80)) {
            const uint32_t pixels = control & 0x40 ? count : 1;
            // The product is formed in 64 bits so that it cannot wrap before it is compared.
            if (uint64_t(pixels) * bytesPerPixel > size - at)
                return false;
            at += pixels * bytesPerPixel;
            carried += pixels;
        }
        covered += count;
    }
    // The last record may overshoot: with 8 of 10 pixels covered, a repeat of 5 reaches 13 and the
    // row is rejected. out is written only on success.
    if (covered != width)
        return false;
    out.m_End = at;
    out.m_Carried = carried;
    return true;
}
