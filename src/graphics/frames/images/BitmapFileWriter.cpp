/*
 * Saves a plain 24-bit frame as a BMP file: 54 bytes of headers, then the rows from the last to
 * the first. Frame, name and sizes are checked before the file is opened, so a refused frame
 * creates no file, and the first short write ends the output.
 */
#include "graphics/frames/images/BitmapFileWriter.h"

#include <algorithm>
#include <vector>

#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/frames/Frame.h"

namespace {

constexpr uint32_t kHeadersSize = 14 + 40;

} // namespace

bool SaveFrameAsBitmap(CFrame& frame, const char* name, uint32_t modeFlags)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    if (!frame.GetPixels() || frame.GetBitDepth() != 24 || frame.IsCompressed() || width == 0 || height == 0
        || width > 0xFFFF || height > 0xFFFF || !name)
        return false;
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const uint32_t rowBytes = (width * 3 + 3) & ~3u;
    // 64 bits are needed because the largest accepted width and height give about 12 GB.
    const uint64_t pixelBytes = uint64_t(rowBytes) * height;
    if (pixelBytes + kHeadersSize > 0x7FFFFFFF)
        return false;

    uint8_t headers[kHeadersSize] = {};
    headers[0] = 'B';
    headers[1] = 'M';
    StoreLittleU32(headers + 2, uint32_t(pixelBytes) + kHeadersSize);
    StoreLittleU32(headers + 10, kHeadersSize);
    uint8_t* info = headers + 14;
    StoreLittleU32(info, 40);
    StoreLittleU32(info + 4, width);
    // A positive height marks the rows as stored bottom-up, which the descending loop below must
    // match.
    StoreLittleU32(info + 8, height);
    StoreLittleU16(info + 12, 1);
    StoreLittleU16(info + 14, 24);
    StoreLittleU32(info + 20, uint32_t(pixelBytes));

    CFile file;
    if (!file.Open(name, modeFlags | kFileCreate | kFileWrite))
        return false;
    bool written = file.Write(headers, sizeof headers) == sizeof headers;
    // The copy overwrites only the pixel bytes, so the padding stays zero in every row.
    std::vector<uint8_t> row(rowBytes, 0);
    const uint32_t* rows = frame.GetRowOffsets();
    for (uint32_t y = height; written && y-- > 0;) {
        const uint8_t* pixels = frame.GetPixels() + uintptr_t(rows[y]) * 3;
        std::copy(pixels, pixels + size_t(width) * 3, row.begin());
        written = file.Write(row.data(), rowBytes) == rowBytes;
    }
    file.Close();
    // Closing can fail after every write succeeded, so both results count.
    return written && !file.LastCloseFailed();
}
