#include "graphics/frames/images/JpegFileIO.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/JpegConverter.h"
#include "graphics/frames/images/JpegFileCodec.h"

CJPEGFileIO::~CJPEGFileIO() = default;

bool CJPEGFileIO::Save(CFrame& frame, const char* fileName, uint32_t modeFlags)
{
    CFile file;
    if (!fileName || !file.Open(fileName, modeFlags | kFileCreate | kFileWrite))
        return false;
    const bool saved = SaveFrameAsJpeg(frame, file, kSaveQuality, true);
    file.Close();
    return saved && !file.LastCloseFailed();
}

int32_t CJPEGFileIO::Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName, uint32_t)
{
    {
        CFile named;
        if (!fileName || !named.Open(fileName, kFileRead))
            return 0;
    }
    CFile memory;
    memory.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), size, false), kFileRead);
    frame.FreePixels();
    return ReadJpegIntoFrame(frame, memory) ? int32_t(frame.GetWidth()) : 0;
}

bool ReadJpegIntoFrame(CFrame& frame, CFile& file)
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t* pixels = DecodeJpeg(file, width, height);
    if (!pixels)
        return false;
    // The decoded block is laid out as a 24-bit frame holds its pixels
    // (blue, green, red, rows back to back, top first): the frame takes it
    // as it is, rather than clearing a block of its own to copy it into.
    if (width != 0 && height != 0 && width <= 0xFFFF && height <= 0xFFFF) {
        frame.AdoptPixels(uint16_t(width), uint16_t(height), CFrameInterface::FlagsOfBitDepth(24), pixels, nullptr);
        frame.SetOffset(0, 0);
        return true;
    }
    frame.Create(width, height, 24);
    const bool made = frame.GetPixels() && frame.GetWidth() == width && frame.GetHeight() == height;
    if (made) {
        const uint32_t* rows = frame.GetRowOffsets();
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(frame.GetPixels() + uintptr_t(rows[y]) * 3, pixels + size_t(y) * width * 3,
                        size_t(width) * 3);
        frame.SetOffset(0, 0);
    } else {
        frame.FreePixels();
    }
    std::free(pixels);
    return made;
}

bool SaveFrameAsJpeg(CFrame& frame, CFile& file, int32_t quality, bool allowBuiltInEncoder)
{
    if (!frame.GetPixels() || frame.GetWidth() == 0 || frame.GetHeight() == 0)
        return false;
    // The converter writes straight to the file, so a failed attempt must
    // leave the file where it was for the built-in encoder.
    const uint32_t start = file.Tell();
    if (ConvertFrameToJpeg(frame, file, quality))
        return true;
    file.Seek(start);
    if (!allowBuiltInEncoder)
        return false;
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    CFrame* source = &frame;
    CFrame plain;
    if (frame.GetBitDepth() != 24 || frame.IsCompressed() || frame.GetRowPitch() != width) {
        plain.Create(width, height, 24);
        if (!plain.GetPixels())
            return false;
        CRect rect;
        frame.GetRect(rect);
        plain.BlitAt(&frame, -rect.left, -rect.top, &CBlitNormal::GetInstance());
        source = &plain;
    }
    // The encoder takes red, green, blue; frames hold blue, green, red.
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    const uint32_t* rows = source->GetRowOffsets();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = source->GetPixels() + uintptr_t(rows[y]) * 3;
        uint8_t* out = rgb.data() + size_t(y) * width * 3;
        for (uint32_t x = 0; x < width; ++x) {
            out[x * 3] = in[x * 3 + 2];
            out[x * 3 + 1] = in[x * 3 + 1];
            out[x * 3 + 2] = in[x * 3];
        }
    }
    return EncodeJpeg(file, rgb.data(), width, height, quality);
}
