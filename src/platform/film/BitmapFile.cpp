/*
 * Reads one bitmap into memory in the row order the film writer takes. ReadBitmap24 checks the
 * header first, then the file's length against the sizes it claims, and only then allocates and
 * reads the rows. The output is assigned last, so every earlier return leaves it untouched.
 */
#include "platform/film/BitmapFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/film/AviFilmWriter.h"

namespace platform {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

uint32_t LoadU32(const uint8_t* at)
{
    // Each byte is widened to unsigned first; shifting a promoted int by 24 could reach its sign
    // bit.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t LoadU16(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool ReadBitmap24(const std::string& path, Bitmap24& out)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    uint8_t header[kFileHeaderSize + kInfoHeaderSize];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header || header[0] != 'B' || header[1] != 'M')
        return false;
    const uint8_t* info = header + kFileHeaderSize;
    const uint32_t pixelsAt = LoadU32(header + 10);
    const uint32_t width = LoadU32(info + 4);
    const int32_t signedHeight = int32_t(LoadU32(info + 8));
    // A longer info header is accepted, as the pixels are found through their own offset. A
    // negative width reads as a huge unsigned number and fails the limit, and the height's range
    // makes the negation below safe.
    if (LoadU32(info) < kInfoHeaderSize || LoadU16(info + 12) != 1 || LoadU16(info + 14) != 24
        || LoadU32(info + 16) != 0 || width == 0 || width > kMaximumBitmapSide || signedHeight == 0
        || signedHeight < -int32_t(kMaximumBitmapSide) || signedHeight > int32_t(kMaximumBitmapSide)
        || pixelsAt < sizeof header)
        return false;
    const uint32_t height = uint32_t(signedHeight < 0 ? -signedHeight : signedHeight);
    const uint32_t rowBytes = AviFilmWriter::GetRowBytes(width);
    // The file must hold every row before any memory is taken for them.
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long fileSize = std::ftell(file.get());
    // Summed in 64 bits so that large claims cannot wrap. A 2 x 2 image has rows of 8 bytes and
    // needs 54 + 16 = 70 when its pixels follow the header directly.
    if (fileSize < 0 || uint64_t(pixelsAt) + uint64_t(rowBytes) * height > uint64_t(fileSize)
        || std::fseek(file.get(), long(pixelsAt), SEEK_SET) != 0)
        return false;
    std::vector<uint8_t> rows(size_t(rowBytes) * height);
    if (std::fread(rows.data(), 1, rows.size(), file.get()) != rows.size())
        return false;
    if (signedHeight < 0) {
        // Stored top row first: turned to bottom-up.
        std::vector<uint8_t> flipped(rows.size());
        // Row 0 of the file goes to the last place, height - 1.
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(rows.data() + size_t(y) * rowBytes, rowBytes,
                        flipped.data() + size_t(height - 1 - y) * rowBytes);
        rows.swap(flipped);
    }
    out.m_Width = width;
    out.m_Height = height;
    out.m_Rows = std::move(rows);
    return true;
}

} // namespace platform
