// Frame cache files: "Cache/<folder>/<name>.Frame" holds a built frame as
// 32-bit pixels so later starts skip decoding and filtering. After the hot
// spot comes an image blob: a kind byte, then either four delta-coded planes
// packed losslessly (kind 1), or a JPEG stream of the colours with a packed
// alpha plane (kind 0) when that is clearly smaller. Blobs also carry the
// frame strips of compiled sequences.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "foundation/files/ChunkedDeflate.h"
#include "foundation/files/CompressedBlock.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/ReplaceFile.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/memory/MallocPtr.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/images/JpegFileIO.h"
#include "platform/CoreCount.h"

#include <zlib.h>

namespace {

constexpr uint8_t kBlobJpeg = 0;
constexpr uint8_t kBlobLossless = 1;
constexpr int kCacheCompressionLevel = 9;
// The JPEG form must beat the lossless one by this much to be chosen.
constexpr double kJpegOverhead = 200.0;
constexpr double kJpegShare = 95.0;
// A lossless body is its kind byte, the block header and the width and
// height around the packed planes.
constexpr uint32_t kLosslessFraming = 1 + 9 + 8;
// Planes of fewer pixels pack on the calling thread: starting a thread (and
// setting up its deflate state) costs more than packing them takes.
constexpr uint32_t kFewestPixelsPackedElsewhere = 64 * 64;

using BlockPtr = MallocPtr<uint8_t>;

// Each plane byte becomes its difference to the byte before it, so smooth
// images turn into long runs of small values that pack well.
void DeltaEncode(uint8_t* plane, uint32_t count)
{
    uint8_t previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t value = plane[i];
        if (i > 0)
            plane[i] = uint8_t(value - previous);
        previous = value;
    }
}

void DeltaDecode(uint8_t* plane, uint32_t count)
{
    for (uint32_t i = 1; i < count; ++i)
        plane[i] = uint8_t(plane[i] + plane[i - 1]);
}

CFile& WriteU32(CFile& file, uint32_t value)
{
    uint8_t bytes[4];
    StoreLittleU32(bytes, value);
    file.Write(bytes, 4);
    return file;
}

bool ReadU32(CFile& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (file.Read(bytes, 4) != 4)
        return false;
    value = LoadLittleU32(bytes);
    return true;
}

void OpenMemoryFile(CFile& file)
{
    file.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
}

const uint8_t* MemoryFileData(CFile& file)
{
    return static_cast<CMemFileBuf*>(file.GetBuffer())->GetData();
}

// Pixel (x, y) of a plain 32-bit frame.
uint8_t* PixelOf(CFrame& frame, uint32_t x, uint32_t y)
{
    return frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * 4;
}

bool IsPlain32(const CFrame& frame)
{
    return frame.GetPixels() && frame.GetPixelFormat() == CFrame::kFormat32 && !frame.IsCompressed();
}

// The packed planes must fit in a lossless body no longer than this many
// bytes for it to be wanted.
uint32_t PackedLimitFor(double bodySize)
{
    return bodySize < 4.0e9 ? uint32_t(std::floor(bodySize)) - kLosslessFraming : 0xFFFFFFFFu;
}

// Kind 1: red, green, blue and alpha planes in one packed block, then the
// size. Where another core can take it, the planes pack on a thread of
// their own (it touches nothing but its own buffers) while the calling
// thread makes the JPEG form, whose size then bounds the packing worth
// finishing; on one core, or for a small frame, a thread would only add its
// start.
class CLosslessBody {
public:
    explicit CLosslessBody(CFrame& frame)
        : m_Width(frame.GetWidth())
        , m_Height(frame.GetHeight())
    {
        const uint32_t count = m_Width * m_Height;
        m_Planes.reset(static_cast<uint8_t*>(std::malloc(size_t(count) * 4)));
        if (!m_Planes)
            return;
        // Frames hold blue, green, red, alpha; the planes go red, green, blue, alpha.
        static constexpr uint32_t kChannelOfPlane[4] = {2, 1, 0, 3};
        for (uint32_t plane = 0; plane < 4; ++plane) {
            uint8_t* target = m_Planes.get() + size_t(plane) * count;
            for (uint32_t y = 0; y < m_Height; ++y) {
                const uint8_t* pixel = PixelOf(frame, 0, y) + kChannelOfPlane[plane];
                for (uint32_t x = 0; x < m_Width; ++x, pixel += 4)
                    *target++ = *pixel;
            }
            DeltaEncode(m_Planes.get() + size_t(plane) * count, count);
        }
    }
    ~CLosslessBody() { Finish(); }
    CLosslessBody(const CLosslessBody&) = delete;
    CLosslessBody& operator=(const CLosslessBody&) = delete;

    void StartPacking()
    {
        if (!m_Planes)
            return;
        m_PackLater = true;
        if (m_Width * m_Height < kFewestPixelsPackedElsewhere || platform::GetUsableCoreCount() < 2)
            return;
        try {
            m_Packer = std::thread([this] { Pack(); });
            m_PackLater = false;
        } catch (const std::system_error&) {
        }
    }
    bool IsPackingElsewhere() const { return m_Packer.joinable(); }
    // From now on a lossless body longer than this many bytes is not wanted.
    void LimitBodySize(double bodySize)
    {
        m_LimitBody = bodySize;
        m_Limit = PackedLimitFor(bodySize);
    }
    void Finish()
    {
        if (m_Packer.joinable())
            m_Packer.join();
        if (m_PackLater) {
            m_PackLater = false;
            Pack();
        }
        // Packing may end before the limit arrives; the answer must not
        // depend on which came first.
        if (m_PackedSize > m_Limit)
            m_bTooLong = true;
    }
    // Packs again with no limit, for when the reason to give up went away.
    void PackWhole()
    {
        Finish();
        m_Limit = 0xFFFFFFFFu;
        m_LimitBody = 1.0e300;
        m_bTooLong = false;
        if (m_Planes)
            Pack();
    }
    // Once finished: the body was given up for being longer than the
    // limit, so it is longer than GetLimit() bytes.
    bool IsTooLong() const { return m_bTooLong; }
    double GetLimit() const { return m_LimitBody; }
    // The whole body's size once finished; 0 when it could not be packed.
    uint32_t GetBodySize() const { return m_PackedSize && !m_bTooLong ? m_PackedSize + kLosslessFraming : 0; }
    bool Write(CFile& out)
    {
        if (!m_PackedSize || m_bTooLong)
            return false;
        out.WriteByte(kBlobLossless);
        if (!WritePackedBlock(out, m_Packed.get(), m_PackedSize, m_Width * m_Height * 4))
            return false;
        WriteU32(out, m_Width);
        WriteU32(out, m_Height);
        return true;
    }

private:
    void Pack()
    {
        uint8_t* packed = nullptr;
        m_PackedSize = CompressMemoryBlockWithin(&packed, m_Planes.get(), m_Width * m_Height * 4,
                                                 kCacheCompressionLevel, m_Limit, &m_bTooLong);
        m_Packed.reset(packed);
    }

    uint32_t m_Width;
    uint32_t m_Height;
    BlockPtr m_Planes;
    BlockPtr m_Packed;
    uint32_t m_PackedSize = 0;
    std::atomic<uint32_t> m_Limit { 0xFFFFFFFFu };
    double m_LimitBody = 1.0e300;
    bool m_bTooLong = false;
    bool m_PackLater = false;
    std::thread m_Packer;
};

// Kind 0: the colours as a JPEG stream behind its length, then the packed
// alpha plane. The stream comes first: it fails while no converter can
// write it, and its size bounds the body before the alpha plane is packed.
bool StartJpegBody(CFrame& frame, CFile& out, int32_t quality)
{
    out.WriteByte(kBlobJpeg);
    const uint32_t sizeField = out.Tell();
    WriteU32(out, 0);
    if (!SaveFrameAsJpeg(frame, out, quality, false))
        return false;
    const uint32_t end = out.Tell();
    out.Seek(sizeField);
    WriteU32(out, end - sizeField);
    out.Seek(end);
    return true;
}

// What the alpha plane's block can add to the body: its header and a zlib
// stream of at least its two header bytes and checksum, at most zlib's
// bound (with room for a stream packed in slices).
constexpr uint32_t kBlockHeaderSize = 9;
constexpr uint32_t kLeastAlphaBlock = kBlockHeaderSize + 2 + 4;

uint64_t MostAlphaBlock(uint32_t count)
{
    return kBlockHeaderSize + uint64_t(compressBound(count)) + uint64_t(count) / kDeflateSliceSize * 16 + 64;
}

bool FinishJpegBody(CFrame& frame, CFile& out)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    BlockPtr alpha(static_cast<uint8_t*>(std::malloc(size_t(width) * height)));
    if (!alpha)
        return false;
    uint8_t* target = alpha.get();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* pixel = PixelOf(frame, 0, y) + 3;
        for (uint32_t x = 0; x < width; ++x, pixel += 4)
            *target++ = *pixel;
    }
    DeltaEncode(alpha.get(), width * height);
    return WriteCompressedBlock(out, alpha.get(), width * height, kCacheCompressionLevel);
}

// The size below which the lossless body wins against a JPEG body of this
// many bytes.
double JpegWinsBelow(double jpegSize)
{
    return (jpegSize + kJpegOverhead) * 100.0 / kJpegShare;
}

// Each body reader answers null when it read, else why it did not.
const char* ReadLosslessBody(CFrame& frame, CFile& file)
{
    uint32_t packedSize = 0;
    BlockPtr planes(ReadCompressedBlock(file, &packedSize));
    if (!planes)
        return "its packed image does not unpack";
    uint32_t width = 0;
    uint32_t height = 0;
    if (!ReadU32(file, width) || !ReadU32(file, height))
        return "it ends before the image size";
    // The stored size must describe exactly the planes that were packed.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF
        || uint64_t(width) * height * 4 != packedSize)
        return "its image size does not match its packed image";
    frame.Create(width, height, 32);
    if (!IsPlain32(frame))
        return "its image does not fit in memory";
    const uint32_t count = width * height;
    for (uint32_t plane = 0; plane < 4; ++plane)
        DeltaDecode(planes.get() + size_t(plane) * count, count);
    const uint8_t* red = planes.get();
    const uint8_t* green = red + count;
    const uint8_t* blue = green + count;
    const uint8_t* alpha = blue + count;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* pixel = PixelOf(frame, 0, y);
        const size_t row = size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            const size_t i = row + x;
            pixel[0] = blue[i];
            pixel[1] = green[i];
            pixel[2] = red[i];
            pixel[3] = alpha[i];
        }
    }
    return nullptr;
}

const char* ReadJpegBody(CFrame& frame, CFile& file)
{
    const uint32_t sizeField = file.Tell();
    uint32_t streamSize = 0;
    if (!ReadU32(file, streamSize) || streamSize < 4 || streamSize > file.GetSize() - sizeField)
        return "its JPEG stream is longer than the file";
    CFrame colours;
    if (!ReadJpegIntoFrame(colours, file) || !file.Seek(sizeField + streamSize))
        return "its JPEG stream does not decode";
    uint32_t alphaSize = 0;
    BlockPtr alpha(ReadCompressedBlock(file, &alphaSize));
    if (!alpha)
        return "its packed alpha plane does not unpack";
    const uint32_t width = colours.GetWidth();
    const uint32_t height = colours.GetHeight();
    if (uint64_t(width) * height != alphaSize)
        return "its alpha plane does not match its JPEG image";
    DeltaDecode(alpha.get(), alphaSize);
    frame.Create(width, height, 32);
    if (!IsPlain32(frame))
        return "its image does not fit in memory";
    frame.BlitAt(&colours, 0, 0, &CBlitNormal::GetInstance());
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* pixel = PixelOf(frame, 0, y) + 3;
        const uint8_t* plane = alpha.get() + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x, pixel += 4)
            *pixel = plane[x];
    }
    return nullptr;
}

}  // namespace

namespace {

// The cache file's bytes for the frame: its hot spot, then the blob of a
// 32-bit copy in which every pixel lands at its own position, whatever the
// frame's depth or encoding. False when no blob could be made.
bool BuildCacheFile(CFrame& frame, CFrame& copy, CFile& body, int32_t jpegQuality, bool noJpeg)
{
    copy.Create(frame.GetWidth(), frame.GetHeight(), 32);
    copy.BlitAt(&frame, -frame.GetOffsetX(), -frame.GetOffsetY(), &CBlitNormal::GetInstance());
    OpenMemoryFile(body);
    WriteU32(body, uint32_t(int32_t(frame.GetOffsetX())));
    WriteU32(body, uint32_t(int32_t(frame.GetOffsetY())));
    return copy.WriteImageBlob(body, jpegQuality, noJpeg);
}

bool WriteCacheFile(const char* folder, const char* name, CFile& body)
{
    CJString path;
    MakeFrameCachePath(path, folder, name);
    return ReplaceFileContents(path.GetCString(), kFileCreateFolders, MemoryFileData(body), body.GetSize());
}

}  // namespace

bool CFrame::SaveFrameCache(const char* folder, const char* name, int32_t jpegQuality, bool noJpeg)
{
    CFrame copy;
    CFile body;
    return BuildCacheFile(*this, copy, body, jpegQuality, noJpeg) && WriteCacheFile(folder, name, body);
}

bool CFrame::SaveAndReloadFrameCache(const char* folder, const char* name, int32_t jpegQuality, bool noJpeg)
{
    CFrame copy;
    CFile body;
    if (!BuildCacheFile(*this, copy, body, jpegQuality, noJpeg) || !WriteCacheFile(folder, name, body))
        return false;
    // What was just written, read from memory rather than from the disk.
    const int16_t offsetX = int16_t(m_OffsetX);
    const int16_t offsetY = int16_t(m_OffsetY);
    const uint8_t kind = MemoryFileData(body)[8];
    bool read = false;
    if (kind == kBlobLossless) {
        // The lossless form holds the copy's pixels exactly.
        FreePixels();
        RemovePalette();
        Create(copy.GetWidth(), copy.GetHeight(), 32);
        read = IsPlain32(*this);
        if (read) {
            const size_t rowBytes = size_t(m_Width) * 4;
            for (uint32_t y = 0; y < m_Height; ++y)
                std::memcpy(PixelOf(*this, 0, y), PixelOf(copy, 0, y), rowBytes);
        } else {
            FreePixels();
        }
    } else {
        CFile written;
        written.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(MemoryFileData(body)) + 8, body.GetSize() - 8, false),
                             kFileRead);
        read = ReadImageBlob(written);
    }
    SetOffset(offsetX, offsetY);
    return read;
}

bool CFrame::LoadFrameCache(const char* folder, const char* name)
{
    CJString path;
    MakeFrameCachePath(path, folder, name);
    return LoadFrameCacheFile(path.GetCString());
}

bool CFrame::LoadFrameCacheFile(const char* path)
{
    CFile file;
    if (!file.Open(path, kFileRead)) {
        NoteDataFileFault(path, 0, "the file is missing or cannot be read");
        return false;
    }
    uint32_t offsetX = 0;
    uint32_t offsetY = 0;
    const char* failure = nullptr;
    if (!ReadU32(file, offsetX) || !ReadU32(file, offsetY))
        failure = "it ends before its hot spot";
    else
        ReadImageBlob(file, failure);
    SetOffset(int16_t(int32_t(offsetX)), int16_t(int32_t(offsetY)));
    if (!failure)
        return true;
    CJString reason("the frame cache is damaged: ");
    reason += failure;
    NoteDataFileFault(path, 0, reason.GetCString());
    return false;
}

bool CFrame::WriteImageBlob(CFile& file, int32_t jpegQuality, bool noJpeg)
{
    if (!IsPlain32(*this))
        return false;
    CLosslessBody losslessBody(*this);
    losslessBody.StartPacking();
    CFile jpeg;
    bool jpegStarted = false;
    if (!GetNoJpegFrames() && !noJpeg) {
        OpenMemoryFile(jpeg);
        jpegStarted = StartJpegBody(*this, jpeg, jpegQuality);
    }
    // The JPEG body wins when JpegWinsBelow(its size) is below the lossless
    // body's size. Before its alpha plane is packed its size lies between
    // two bounds: a lossless body at or under the lower one wins whatever
    // the plane packs to, and one over the upper one loses.
    bool jpegBuilt = false;
    bool alphaTried = false;
    double jpegWins = 2147483647.0;
    if (jpegStarted) {
        const uint32_t alphaCount = m_Width * m_Height;
        const double fewest = JpegWinsBelow(double(jpeg.GetSize()) + kLeastAlphaBlock);
        losslessBody.LimitBodySize(JpegWinsBelow(double(jpeg.GetSize() + MostAlphaBlock(alphaCount))));
        if (losslessBody.IsPackingElsewhere()) {
            alphaTried = true;
            jpegBuilt = FinishJpegBody(*this, jpeg);
            if (jpegBuilt) {
                jpegWins = JpegWinsBelow(double(jpeg.GetSize()));
                losslessBody.LimitBodySize(jpegWins);
            }
        }
        losslessBody.Finish();
        if (!alphaTried && (losslessBody.IsTooLong() || losslessBody.GetBodySize() > fewest)) {
            jpegBuilt = FinishJpegBody(*this, jpeg);
            if (jpegBuilt)
                jpegWins = JpegWinsBelow(double(jpeg.GetSize()));
        }
    }
    losslessBody.Finish();
    // Given up for a JPEG body that then did not come, or came longer than
    // its bound: the lossless body is needed whole after all.
    if (losslessBody.IsTooLong() && !(jpegBuilt && jpegWins <= losslessBody.GetLimit()))
        losslessBody.PackWhole();

    CFile lossless;
    OpenMemoryFile(lossless);
    const bool losslessBuilt = losslessBody.Write(lossless);

    CFile* chosen = &lossless;
    bool chosenBuilt = losslessBuilt;
    if (jpegBuilt && (losslessBody.IsTooLong() || jpegWins < double(lossless.GetSize()))) {
        chosen = &jpeg;
        chosenBuilt = true;
    }
    const uint32_t size = chosen->GetSize();
    return chosenBuilt && size > 0 && file.Write(MemoryFileData(*chosen), size) == size;
}

bool CFrame::ReadImageBlob(CFile& file)
{
    const char* failure = nullptr;
    return ReadImageBlob(file, failure);
}

bool CFrame::ReadImageBlob(CFile& file, const char*& failure)
{
    FreePixels();
    RemovePalette();
    uint8_t kind = 0;
    failure = file.Read(&kind, 1) != 1 ? "it ends before its image"
        : kind != kBlobJpeg            ? ReadLosslessBody(*this, file)
                                       : ReadJpegBody(*this, file);
    if (failure)
        FreePixels();
    SetOffset(0, 0);
    return !failure;
}
