/*
 * Decodes colour-mapped, true-colour and grey TGA images, plain or run-length packed, into rows of
 * 8-bit red, green and blue, top row first. DecodeTgaPicture has CTgaLayout parse and check the
 * header, compares the data size with the least the image needs, and only then allocates the rows.
 * DecodePlain or DecodeRuns walks the stored pixels, using ColorOf for the colour and Target for
 * the place. The caller's picture is changed only when all of this succeeds.
 */
#include "platform/tools/TgaPicture.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kColorMapped = 1;
constexpr uint8_t kTrueColor = 2;
constexpr uint8_t kGrey = 3;
// A flag added to the image type: 10 is true colour (2) with run-length packets.
constexpr uint8_t kRunLength = 8;
constexpr uint8_t kTopRowFirst = 0x20;
constexpr uint8_t kRightToLeft = 0x10;

uint16_t LoadU16(const uint8_t* bytes)
{
    // Low byte first: 0x80 0x02 is 640.
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// 15- and 16-bit colours are five bits each of red, green and blue.
void ExpandFiveBits(const uint8_t* bytes, uint8_t* rgb)
{
    const uint16_t value = LoadU16(bytes);
    // The top bit is not used. Copying the high bits into the low ones stretches the range to its
    // ends: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    const uint8_t parts[3] = { uint8_t(value >> 10 & 31), uint8_t(value >> 5 & 31), uint8_t(value & 31) };
    for (int i = 0; i < 3; ++i)
        rgb[i] = uint8_t(parts[i] << 3 | parts[i] >> 2);
}

// One stored colour of the given size (a map entry or a true-colour pixel)
// as red, green, blue.
bool ColorFromBytes(const uint8_t* bytes, uint32_t bytesPerColor, uint8_t* rgb)
{
    switch (bytesPerColor) {
    case 2:
        ExpandFiveBits(bytes, rgb);
        return true;
    case 3:
    case 4:
        // Colours are stored blue first. The fourth byte of a 32-bit colour is not read.
        rgb[0] = bytes[2];
        rgb[1] = bytes[1];
        rgb[2] = bytes[0];
        return true;
    default:
        return false;
    }
}

// 0 marks a depth that is not supported; Parse turns it down wherever the size is needed.
uint32_t BytesForBits(uint8_t bits)
{
    switch (bits) {
    case 8:
        return 1;
    case 15:
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return 4;
    default:
        return 0;
    }
}

// Holds the checked header and points into the caller's data without copying, so the data must
// outlive it. ColorOf and Target may be used only after Parse has returned true.
class CTgaLayout {
public:
    // False for a header this reader does not take.
    bool Parse(const uint8_t* data, size_t size)
    {
        if (size < kHeaderSize)
            return false;
        const uint8_t idLength = data[0];
        const uint8_t mapType = data[1];
        const uint8_t imageType = data[2];
        m_Kind = imageType & ~kRunLength;
        m_bRuns = (imageType & kRunLength) != 0;
        m_MapFirst = LoadU16(data + 3);
        m_MapLength = LoadU16(data + 5);
        m_BytesPerEntry = BytesForBits(data[7]);
        m_Width = LoadU16(data + 12);
        m_Height = LoadU16(data + 14);
        m_BytesPerPixel = BytesForBits(data[16]);
        m_bTopRowFirst = (data[17] & kTopRowFirst) != 0;
        m_bRightToLeft = (data[17] & kRightToLeft) != 0;
        // The upper limit is 11, grey with runs. Types 0 and 8 leave kind 0, and 4 to 7 leave a
        // kind above grey, so they fail too.
        if (mapType > 1 || imageType > (kGrey | kRunLength) || m_Kind < kColorMapped || m_Kind > kGrey)
            return false;
        // Target divides by the width and counts back from both dimensions, so neither may be 0.
        if (m_Width == 0 || m_Height == 0 || uint64_t(m_Width) * m_Height > kMaximumTgaPixels)
            return false;
        // Checked for true-colour and grey images as well, because a map they carry must still be
        // skipped by its exact size. Entries of 8 bits are refused.
        if (mapType == 1 && (m_BytesPerEntry < 2 || m_MapLength == 0))
            return false;
        switch (m_Kind) {
        case kColorMapped:
            if (mapType != 1 || (m_BytesPerPixel != 1 && m_BytesPerPixel != 2))
                return false;
            break;
        case kTrueColor:
            if (m_BytesPerPixel < 2)
                return false;
            break;
        default:
            // Grey, alone or followed by alpha: one or two bytes a pixel
            // (a depth this reader does not know gives none).
            if (m_BytesPerPixel == 0 || m_BytesPerPixel > 2 || data[16] == 15)
                return false;
            break;
        }
        m_Map = data + kHeaderSize + idLength;
        const size_t mapBytes = mapType == 1 ? size_t(m_MapLength) * m_BytesPerEntry : 0;
        // With a 10-byte identification field and 256 map entries of 3 bytes, the pixels start at
        // 18 + 10 + 768 = 796.
        const size_t pixelStart = kHeaderSize + idLength + mapBytes;
        // Passing this also proves that the whole map lies inside the data, so ColorOf need only
        // check the index.
        if (pixelStart > size)
            return false;
        m_Pixels = data + pixelStart;
        m_PixelBytes = size - pixelStart;
        return true;
    }

    // The stored pixel as red, green, blue; false for a colour index
    // outside the map.
    bool ColorOf(const uint8_t* pixel, uint8_t* rgb) const
    {
        if (m_Kind == kGrey) {
            // In two-byte grey pixels the second byte, alpha, is ignored.
            rgb[0] = rgb[1] = rgb[2] = pixel[0];
            return true;
        }
        if (m_Kind == kTrueColor)
            return ColorFromBytes(pixel, m_BytesPerPixel, rgb);
        const uint32_t index = m_BytesPerPixel == 1 ? pixel[0] : LoadU16(pixel);
        // With first entry 16 and length 16, indices 16 to 31 are valid. The first test keeps the
        // unsigned subtraction from wrapping.
        if (index < m_MapFirst || index - m_MapFirst >= m_MapLength)
            return false;
        return ColorFromBytes(m_Map + size_t(index - m_MapFirst) * m_BytesPerEntry, m_BytesPerEntry, rgb);
    }

    // Where the n-th stored pixel goes in the top-first, left-to-right rows.
    uint8_t* Target(uint8_t* rows, uint64_t n) const
    {
        // In a 4 by 3 image stored bottom row first, pixel 1 is in stored row 0, which is output
        // row 2, so its offset is (2 * 4 + 1) * 3 = 27.
        const uint64_t storedRow = n / m_Width;
        const uint64_t storedColumn = n % m_Width;
        const uint64_t row = m_bTopRowFirst ? storedRow : m_Height - 1 - storedRow;
        const uint64_t column = m_bRightToLeft ? m_Width - 1 - storedColumn : storedColumn;
        return rows + (row * m_Width + column) * 3;
    }

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_BytesPerPixel = 0;
    bool m_bRuns = false;
    const uint8_t* m_Pixels = nullptr;
    size_t m_PixelBytes = 0;

private:
    uint8_t m_Kind = 0;
    uint32_t m_MapFirst = 0;
    uint32_t m_MapLength = 0;
    uint32_t m_BytesPerEntry = 0;
    bool m_bTopRowFirst = false;
    bool m_bRightToLeft = false;
    const uint8_t* m_Map = nullptr;
};

bool DecodePlain(const CTgaLayout& layout, uint8_t* rows)
{
    const uint64_t count = uint64_t(layout.m_Width) * layout.m_Height;
    // One test for the whole image lets the loop read without checking each pixel.
    if (count * layout.m_BytesPerPixel > layout.m_PixelBytes)
        return false;
    const uint8_t* pixel = layout.m_Pixels;
    for (uint64_t n = 0; n < count; ++n, pixel += layout.m_BytesPerPixel)
        if (!layout.ColorOf(pixel, layout.Target(rows, n)))
            return false;
    return true;
}

// Packets may run on from one row into the next, but not past the image.
bool DecodeRuns(const CTgaLayout& layout, uint8_t* rows)
{
    const uint64_t count = uint64_t(layout.m_Width) * layout.m_Height;
    const uint8_t* in = layout.m_Pixels;
    const uint8_t* end = in + layout.m_PixelBytes;
    const uint32_t bytes = layout.m_BytesPerPixel;
    uint64_t n = 0;
    while (n < count) {
        if (in == end)
            return false;
        const uint8_t packet = *in++;
        // The low seven bits hold the length less one: 0x83 repeats one colour 4 times, and 0x03
        // is followed by 4 separate pixels.
        const uint32_t length = (packet & 0x7F) + 1u;
        // n is below count here, so the difference is at least 1 and cannot wrap.
        if (length > count - n)
            return false;
        if (packet & 0x80) {
            if (size_t(end - in) < bytes)
                return false;
            uint8_t rgb[3];
            if (!layout.ColorOf(in, rgb))
                return false;
            in += bytes;
            // Each copy asks Target for its place, since a run may cross rows and the output may
            // run backwards.
            for (uint32_t i = 0; i < length; ++i)
                std::memcpy(layout.Target(rows, n++), rgb, 3);
        } else {
            // Compares what is left with the full packet before reading it; 128 pixels of 4 bytes
            // need 512.
            if (size_t(end - in) < size_t(length) * bytes)
                return false;
            for (uint32_t i = 0; i < length; ++i, in += bytes)
                if (!layout.ColorOf(in, layout.Target(rows, n++)))
                    return false;
        }
    }
    return true;
}

} // namespace

bool DecodeTgaPicture(const uint8_t* data, size_t size, RgbPicture& out)
{
    CTgaLayout layout;
    if (!data || !layout.Parse(data, size))
        return false;
    // A plain image must be all there before its rows are allocated; a
    // run-length one needs at least a byte and a colour per 128 pixels.
    const uint64_t count = uint64_t(layout.m_Width) * layout.m_Height;
    // 300 pixels need at least 3 packets, so with 3 bytes a pixel at least 3 * 4 = 12 bytes. This
    // keeps a tiny file with a huge stated size from causing a large allocation.
    const uint64_t leastBytes = layout.m_bRuns ? (count + 127) / 128 * (1 + layout.m_BytesPerPixel)
                                               : count * layout.m_BytesPerPixel;
    if (leastBytes > layout.m_PixelBytes)
        return false;
    std::vector<uint8_t> rows(size_t(count) * 3);
    // Both decoders rely on rows having exactly three bytes for each pixel of the layout. A
    // failure here drops the partly filled rows.
    if (!(layout.m_bRuns ? DecodeRuns(layout, rows.data()) : DecodePlain(layout, rows.data())))
        return false;
    out.m_Width = layout.m_Width;
    out.m_Height = layout.m_Height;
    out.m_Pixels = std::move(rows);
    return true;
}

} // namespace platform
