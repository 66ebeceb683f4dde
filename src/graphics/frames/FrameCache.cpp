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

// Kind 1: red, green, blue and alpha planes in one packed block, then the
// size. The planes pack on other threads (they touch nothing but their own
// buffers) while the calling thread makes the JPEG form, whose size then
// bounds the packing worth finishing.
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
            for (uint32_t y = 0; y < m_Height; ++y)
                for (uint32_t x = 0; x < m_Width; ++x)
                    *target++ = PixelOf(frame, x, y)[kChannelOfPlane[plane]];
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
        try {
            m_Packer = std::thread([this] { Pack(); });
        } catch (const std::system_error&) {
            m_PackLater = true;
        }
    }
    // From now on a packed size above this is not wanted.
    void LimitPackedSize(uint32_t size) { m_Limit = size; }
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
    bool IsTooLong() const { return m_bTooLong; }
    bool Write(CFile& out)
    {
        if (!m_PackedSize)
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
    bool m_bTooLong = false;
    bool m_PackLater = false;
    std::thread m_Packer;
};

// Kind 0: the colours as a JPEG stream behind its length, then the packed
// alpha plane. Fails while no external converter can write the stream.
bool BuildJpegBody(CFrame& frame, CFile& out, int32_t quality)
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

    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    BlockPtr alpha(static_cast<uint8_t*>(std::malloc(size_t(width) * height)));
    if (!alpha)
        return false;
    uint8_t* target = alpha.get();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            *target++ = PixelOf(frame, x, y)[3];
    DeltaEncode(alpha.get(), width * height);
    return WriteCompressedBlock(out, alpha.get(), width * height, kCacheCompressionLevel);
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
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = PixelOf(frame, x, y);
            const size_t i = size_t(y) * width + x;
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
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            PixelOf(frame, x, y)[3] = alpha.get()[size_t(y) * width + x];
    return nullptr;
}

}  // namespace

bool CFrame::SaveFrameCache(const char* folder, const char* name, int32_t jpegQuality, bool noJpeg)
{
    // Every pixel lands at its own position in a 32-bit copy, whatever the
    // frame's depth or encoding.
    CFrame copy;
    copy.Create(m_Width, m_Height, 32);
    copy.BlitAt(this, -m_OffsetX, -m_OffsetY, &CBlitNormal::GetInstance());

    CFile body;
    OpenMemoryFile(body);
    WriteU32(body, uint32_t(int32_t(m_OffsetX)));
    WriteU32(body, uint32_t(int32_t(m_OffsetY)));
    if (!copy.WriteImageBlob(body, jpegQuality, noJpeg))
        return false;

    CJString path;
    MakeFrameCachePath(path, folder, name);
    return ReplaceFileContents(path.GetCString(), kFileCreateFolders, MemoryFileData(body), body.GetSize());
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
    bool jpegBuilt = false;
    if (!GetNoJpegFrames() && !noJpeg) {
        OpenMemoryFile(jpeg);
        jpegBuilt = BuildJpegBody(*this, jpeg, jpegQuality);
    }
    const double jpegSize = jpegBuilt ? double(jpeg.GetSize()) : 2147483647.0;
    const double jpegWins = (jpegSize + kJpegOverhead) * 100.0 / kJpegShare;
    // A lossless body longer than jpegWins loses, and one whose planes pack
    // to more than this is longer.
    if (jpegBuilt && jpegWins < 4.0e9)
        losslessBody.LimitPackedSize(uint32_t(std::floor(jpegWins)) - kLosslessFraming);
    losslessBody.Finish();

    CFile lossless;
    OpenMemoryFile(lossless);
    const bool losslessBuilt = !losslessBody.IsTooLong() && losslessBody.Write(lossless);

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
