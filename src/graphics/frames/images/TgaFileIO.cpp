/*
 * Turns TGA bytes into frame pixels and frames back into run-length TGA files, one row at a time.
 * Reading runs from Parse, which vets the header, through a check of the claimed size against the
 * bytes present, to a loop that unpacks a stored row, converts it to the frame's depth and puts it
 * in its place. Decode wraps that read and then has the frame rebuild its derived data. Saving
 * sends 16-bit and run-length frames through a plain copy and a second call of itself, then writes
 * the header, a palette for 8-bit frames, and the packets.
 */
#include "graphics/frames/images/TgaFileIO.h"

#include <cstring>
#include <vector>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/math/Rect.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/system/CallAtStartup.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/PngFileIO.h"

DEFINE_CLASS_INFO(CTGAFileIO, CFrameImageIO, 1.0)

BEGIN_CLASS_PROPERTIES(CTGAFileIO)
END_CLASS_PROPERTIES()

namespace {

constexpr uint8_t kTypeRawTrueColor = 2;
constexpr uint8_t kTypeRunsColorMapped = 9;
constexpr uint8_t kTypeRunsTrueColor = 10;
// A packet header keeps its pixel count minus one in seven bits, so a packet holds 1 to 128
// pixels.
constexpr uint32_t kMaxPacket = 128;

// Registered first: the search order of source images starts with TGA.
// The registry is searched in order, so the formats register here in one
// place, TGA before PNG, whatever order the objects are linked in.
void RegisterTgaPrototype()
{
    // Static because the registry is given its address, which must stay valid after this function
    // returns.
    static CTGAFileIO s_Prototype;
    RegisterFrameImageIO(&s_Prototype);
    RegisterPngFileIO();
}
const CCallAtStartup g_registerTgaPrototype(&RegisterTgaPrototype);

[[noreturn]] void ReportCorrupt(const char* fileName, uint32_t frameRow)
{
    CJString path;
    GetReportedDataPath(path, fileName ? fileName : "", 0);
    CJString text;
    text.Format("The TGA you loaded '%s' is corrupt (line %d).", path.GetCString(), int(frameRow));
    ReportFatalDataError("FATAL ERROR", text.GetCString());
    EndProcessAfterFatalError();
}

// Decodes the packets of one row into out (width pixels); packets never run
// on into the next row. False when the data ends first.
bool DecodeRunRow(const uint8_t* data, uint32_t size, uint32_t& pos, uint32_t width, uint32_t bytesPerPixel,
                  uint8_t* out, const char* fileName, uint32_t frameRow)
{
    uint32_t filled = 0;
    while (filled < width) {
        if (pos >= size)
            return false;
        // The top bit marks a run and the low seven bits give the count minus one: 0x83 is one
        // pixel repeated four times, 0x03 is four separate pixels.
        const uint8_t header = data[pos++];
        const uint32_t count = (header & 0x7Fu) + 1;
        // Checked before any copying, since out has room for exactly width pixels. Unlike data
        // that ends early, which returns false, this ends the process.
        if (count > width - filled)
            ReportCorrupt(fileName, frameRow);
        const uint32_t bytes = (header & 0x80) ? bytesPerPixel : count * bytesPerPixel;
        // Compared with the bytes left rather than as pos + bytes, which could wrap; pos never
        // exceeds size here, so the subtraction cannot.
        if (bytes > size - pos)
            return false;
        uint8_t* target = out + filled * bytesPerPixel;
        if (header & 0x80) {
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(target + i * bytesPerPixel, data + pos, bytesPerPixel);
        } else {
            std::memcpy(target, data + pos, bytes);
        }
        pos += bytes;
        filled += count;
    }
    return true;
}

// One row of b, g, r (, a) pixels into a frame row of the given depth.
void ConvertRow(const uint8_t* source, uint32_t width, uint32_t sourceBytes, uint8_t* target, uint32_t depth,
                const CColorTable& lookup)
{
    for (uint32_t x = 0; x < width; ++x, source += sourceBytes) {
        const uint8_t b = source[0], g = source[1], r = source[2];
        // Exact black counts as transparent where the source has no alpha of its own, and in 8-bit
        // frames even where it has.
        const bool black = (b | g | r) == 0;
        switch (depth) {
        case 8:
            // Black takes index 0 without a search; other colours go through the lookup.
            target[x] = black ? 0 : lookup.FindNearestColor(r, g, b, 1, 256);
            break;
        case 16: {
            const uint16_t value = uint16_t(RGBTo565(r, g, b));
            std::memcpy(target + x * 2, &value, 2);
            break;
        }
        case 24:
            // The source already has the frame's byte order, so three bytes are copied as they are
            // and a fourth, alpha, is dropped.
            std::memcpy(target + x * 3, source, 3);
            break;
        default:
            std::memcpy(target + x * 4, source, 3);
            // Source alpha is kept when present. From 24 bits, (0, 0, 0) gets alpha 0 and (1, 0,
            // 0) gets 255.
            target[x * 4 + 3] = sourceBytes == 4 ? source[3] : (black ? 0 : 255);
            break;
        }
    }
}

// Pixels from i on (at most m) that each differ from the pixel after them.
uint32_t CountDiffering(const uint8_t* row, uint32_t i, uint32_t m, uint32_t bytesPerPixel)
{
    uint32_t length = 0;
    // Reads one pixel beyond those it counts, so i + m must be at most the row's last index;
    // MaxPacketTail gives such an m.
    while (length < m &&
           std::memcmp(row + (i + length) * bytesPerPixel, row + (i + length + 1) * bytesPerPixel, bytesPerPixel) != 0)
        ++length;
    return length;
}

// Pixels after pixel i (at most m) equal to it.
uint32_t CountEqual(const uint8_t* row, uint32_t i, uint32_t m, uint32_t bytesPerPixel)
{
    uint32_t k = 0;
    while (k < m && std::memcmp(row + i * bytesPerPixel, row + (i + k + 1) * bytesPerPixel, bytesPerPixel) == 0)
        ++k;
    return k;
}

// How many pixels after i a packet starting at i may take in: the rest of the row, capped at 127
// so that with pixel i the packet holds at most 128. Needs i < n, or the subtraction wraps; at the
// last pixel it gives 0.
uint32_t MaxPacketTail(uint32_t n, uint32_t i)
{
    const uint32_t rest = n - i - 1;
    return rest < kMaxPacket - 1 ? rest : kMaxPacket - 1;
}

}  // namespace

// The fields are filled before the header is judged, so they may hold values even when this
// returns false. Colour-map type 1, which Save writes for 8-bit frames, is refused.
bool STgaHeader::Parse(const uint8_t* data, uint32_t size)
{
    if (!data || size < kSize)
        return false;
    m_IdLength = data[0];
    m_ColorMapType = data[1];
    m_ImageType = data[2];
    m_Width = LoadLittleU16(data + 12);
    m_Height = LoadLittleU16(data + 14);
    m_BitsPerPixel = data[16];
    m_Descriptor = data[17];
    const bool knownType = m_ImageType == kTypeRawTrueColor || m_ImageType == kTypeRunsColorMapped ||
                           m_ImageType == kTypeRunsTrueColor;
    return m_ColorMapType == 0 && knownType && (m_BitsPerPixel == 24 || m_BitsPerPixel == 32);
}

CTGAFileIO::~CTGAFileIO() = default;

uint32_t CTGAFileIO::CheckHeader(const uint8_t* data, uint32_t size)
{
    STgaHeader header;
    return header.Parse(data, size) ? header.m_BitsPerPixel : 0;
}

// Here info is the depth for a newly made frame; a frame that already fits keeps its own depth.
int32_t CTGAFileIO::Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName, uint32_t info)
{
    if (!Read(frame, data, size, fileName, nullptr, info))
        return 0;
    // Keeps the pitch the rows were written with; the hot spot goes to (0, 0).
    frame.RebuildDerived(frame.GetRowPitch(), true);
    return 1;
}

bool CTGAFileIO::IsUncompressed(const char* fileName)
{
    CFile file;
    if (!fileName || !file.Open(fileName, kFileRead))
        return true;
    // A little more than the 18 header bytes. A shorter file fails in Parse and so counts as
    // uncompressed.
    uint8_t bytes[20] = {};
    const uint32_t got = file.Read(bytes, sizeof(bytes));
    file.Close();
    return IsUncompressedHeader(bytes, got);
}

bool CTGAFileIO::IsUncompressedHeader(const uint8_t* data, uint32_t size)
{
    STgaHeader header;
    return !(data && header.Parse(data, size) && header.m_ImageType == kTypeRunsTrueColor);
}

bool CTGAFileIO::Read(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName,
                      const CColorTable* lookup, uint32_t depth)
{
    STgaHeader header;
    if (!header.Parse(data, size) || header.m_Width == 0 || header.m_Height == 0)
        return false;
    // With no colour map accepted, the pixels follow the header and the id field directly. The sum
    // is at most 18 + 255.
    uint32_t pos = STgaHeader::kSize + header.m_IdLength;
    if (pos > size)
        return false;
    const uint32_t width = header.m_Width;
    const uint32_t height = header.m_Height;
    // The header's size is believed only as far as the bytes that follow can
    // describe it: a raw image needs every pixel, and a run packet of a
    // header byte and one pixel gives at most 128 pixels. A few bytes can
    // then never ask for gigabytes.
    const uint64_t pixels = uint64_t(width) * height;
    const uint64_t available = size - pos;
    const uint32_t pixelBytes = header.m_BitsPerPixel / 8;
    // Example: 40 bytes of 24-bit data describe at most 40 / 4 x 128 = 1280 pixels as runs, but 40
    // / 3 = 13 as raw pixels.
    const uint64_t describable = header.m_ImageType == kTypeRunsTrueColor
        ? available / (1 + pixelBytes) * kMaxPacket
        : available / pixelBytes;
    if (pixels > describable)
        return false;
    // A frame of another size, or one whose block is run-length data rather
    // than rows, is made anew.
    if (frame.GetWidth() != width || frame.GetHeight() != height || !frame.GetPixels() || frame.IsCompressed()) {
        frame.FreePixels();
        frame.Create(width, height, depth);
    }
    // Read back from the frame, since depth was used just for a new one: a fitting 32-bit frame
    // stays 32-bit even if 16 was asked for. This also catches a Create that gave no pixels.
    const uint32_t frameDepth = frame.GetBitDepth();
    if (!frame.GetPixels() || (frameDepth != 8 && frameDepth != 16 && frameDepth != 24 && frameDepth != 32))
        return false;

    const uint32_t sourceBytes = header.m_BitsPerPixel / 8;
    const uint32_t rowSize = width * sourceBytes;
    const bool runs = header.m_ImageType == kTypeRunsTrueColor;
    std::vector<uint8_t> rowBuffer(runs ? rowSize : 0);
    const CColorTable& table = lookup ? *lookup : DefaultColorLookup;
    const uint32_t frameBytes = frameDepth / 8;
    const uint32_t* rows = frame.GetRowOffsets();

    for (uint32_t r = 0; r < height; ++r) {
        // Without the top-first flag the first stored row is the bottom one: with height 4, r = 0
        // goes to frame row 3.
        const uint32_t frameRow = (header.m_Descriptor & STgaHeader::kTopRowFirst) ? r : height - 1 - r;
        const uint8_t* source = nullptr;
        if (runs) {
            // Rows go straight into the frame, so when the data ends early those already converted
            // stay there although the result is false.
            if (!DecodeRunRow(data, size, pos, width, sourceBytes, rowBuffer.data(), fileName, frameRow))
                return false;
            source = rowBuffer.data();
        } else {
            if (rowSize > size - pos)
                return false;
            source = data + pos;
            pos += rowSize;
        }
        // Row offsets count pixels, not bytes, hence the factor; the widening keeps the product
        // from wrapping at 32 bits on 64-bit builds.
        uint8_t* target = frame.GetPixels() + uintptr_t(rows[frameRow]) * frameBytes;
        ConvertRow(source, width, sourceBytes, target, frameDepth, table);
    }
    return true;
}

// Alternates run packets with packets of separate pixels. A separate packet stops before a pixel
// that equals its successor, so that pixel can start a run. For A B B B: one separate A (header
// 0x00), then a run of B with k = 2 (header 0x82).
uint32_t CTGAFileIO::EncodeRow(const uint8_t* row, uint32_t n, uint32_t bytesPerPixel, uint8_t* out)
{
    uint8_t* const start = out;
    uint32_t i = 0;
    while (i < n) {
        const uint32_t m = MaxPacketTail(n, i);
        const uint32_t k = CountEqual(row, i, m, bytesPerPixel);
        if (k == 0) {
            // At the row's last pixel m is 0 and so is the count; it is raised to 1, or the loop
            // would never advance.
            uint32_t length = CountDiffering(row, i, m, bytesPerPixel);
            if (length == 0)
                length = 1;
            *out++ = uint8_t(length - 1);
            std::memcpy(out, row + i * bytesPerPixel, length * bytesPerPixel);
            out += length * bytesPerPixel;
            i += length;
        } else {
            *out++ = uint8_t(0x80 + k);
            std::memcpy(out, row + i * bytesPerPixel, bytesPerPixel);
            out += bytesPerPixel;
            i += k + 1;
        }
    }
    return uint32_t(out - start);
}

// Differs from EncodeRow in taking a run only from three equal indices up, since a run costs two
// bytes.
uint32_t CTGAFileIO::EncodeIndexRow(const uint8_t* row, uint32_t n, uint8_t* out)
{
    uint8_t* const start = out;
    uint32_t i = 0;
    while (i < n) {
        const uint32_t m = MaxPacketTail(n, i);
        const uint32_t k = CountEqual(row, i, m, 1);
        if (k < 2) {
            // Takes the whole tail without looking for runs inside it, and at least one index so
            // that the loop advances. For 5 5 7 the tail is 2 and k is 1: a packet of 5 5, then
            // one of 7.
            const uint32_t length = m > 1 ? m : 1;
            *out++ = uint8_t(length - 1);
            std::memcpy(out, row + i, length);
            out += length;
            i += length;
        } else {
            *out++ = uint8_t(0x80 + k);
            *out++ = row[i];
            i += k + 1;
        }
    }
    return uint32_t(out - start);
}

bool CTGAFileIO::Save(CFrame& frame, const char* fileName, uint32_t modeFlags)
{
    if (frame.GetPixels() && (frame.GetBitDepth() == 16 || frame.IsCompressed())) {
        // Written through a plain copy: 16 bits become 24, run-length data
        // becomes rows.
        const uint32_t depth = frame.GetBitDepth() == 16 ? 24 : frame.GetBitDepth();
        CFrame plain;
        plain.Create(frame.GetWidth(), frame.GetHeight(), depth);
        if (!plain.GetPixels())
            return false;
        CRect rect;
        frame.GetRect(rect);
        // The frame's rectangle need not start at (0, 0), so the position is its negated corner: a
        // left edge of -10 gives x = 10.
        plain.BlitAt(&frame, -rect.left, -rect.top, &CBlitNormal::GetInstance());
        if (frame.GetBitDepth() == 16)
            plain.SetOffset(frame.GetOffsetX(), frame.GetOffsetY());
        // The copy has 24 bits in place of 16 and plain rows, so the second call goes past this
        // branch.
        return Save(plain, fileName, modeFlags);
    }
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    const uint32_t depth = frame.GetBitDepth();
    if (!frame.GetPixels() || width == 0 || height == 0 || !fileName)
        return false;
    // Refused before the file is opened, so an existing file stays intact.
    if (depth != 8 && depth != 24 && depth != 32)
        return false;
    CFile file;
    if (!file.Open(fileName, modeFlags | kFileCreate | kFileWrite))
        return false;

    const bool indexed = depth == 8;
    uint8_t header[STgaHeader::kSize] = {};
    header[1] = indexed ? 1 : 0;
    header[2] = indexed ? kTypeRunsColorMapped : kTypeRunsTrueColor;
    // An 8-bit file announces a map of 256 entries of 24 bits; the other depths leave these fields
    // 0.
    StoreLittleU16(header + 5, indexed ? 256 : 0);
    header[7] = indexed ? 24 : 0;
    StoreLittleU16(header + 12, uint16_t(width));
    StoreLittleU16(header + 14, uint16_t(height));
    header[16] = uint8_t(depth);
    header[17] = m_bTopRowFirst ? STgaHeader::kTopRowFirst : 0;
    bool written = file.Write(header, sizeof(header)) == sizeof(header);

    if (indexed) {
        uint8_t map[256 * 3];
        const CColorTable* palette = frame.GetPalette();
        for (uint32_t i = 0; i < 256; ++i) {
            // Without a palette the map is a grey ramp, index i giving (i, i, i).
            uint32_t r = i, g = i, b = i;
            if (palette)
                palette->GetRGB(i, r, g, b);
            map[i * 3] = uint8_t(b);
            map[i * 3 + 1] = uint8_t(g);
            map[i * 3 + 2] = uint8_t(r);
        }
        written = written && file.Write(map, sizeof(map)) == sizeof(map);
    }

    const uint32_t bytesPerPixel = depth / 8;
    // A packet adds one byte and covers at least one pixel, so a row needs at most width x
    // (bytesPerPixel + 1) bytes, which this always covers.
    std::vector<uint8_t> packets(size_t(2) * width * bytesPerPixel + 2);
    const uint32_t* rows = frame.GetRowOffsets();
    for (uint32_t r = 0; written && r < height; ++r) {
        const uint32_t y = m_bTopRowFirst ? r : height - 1 - r;
        const uint8_t* row = frame.GetPixels() + uintptr_t(rows[y]) * bytesPerPixel;
        const uint32_t length = indexed ? EncodeIndexRow(row, width, packets.data())
                                        : EncodeRow(row, width, bytesPerPixel, packets.data());
        // A short write clears the flag and ends the loop, but the file is still closed below.
        written = file.Write(packets.data(), length) == length;
    }
    file.Close();
    // Asked after Close, so a failure that appears at closing also fails the save. A partly
    // written file is not removed here.
    return written && !file.LastCloseFailed();
}
