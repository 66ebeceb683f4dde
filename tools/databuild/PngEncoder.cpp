#include "PngEncoder.h"

#include <png.h>

#include <csetjmp>

#include "graphics/frames/Frame.h"

namespace {

// Level 6: the game's sprite sets are thousands of small pictures, which
// level 9 makes only a few percent smaller at nearly three times the time of
// the whole build. The level is part of the output bytes.
constexpr int kZlibLevel = 6;

bool IsPlain32(const CFrame& frame)
{
    return frame.GetPixelFormat() == CFrameInterface::kFormat32 && !frame.IsCompressed() && frame.GetPixels()
        && frame.GetWidth() > 0 && frame.GetHeight() > 0;
}

// The row table counts pixels, not bytes.
const uint8_t* RowOf(const CFrame& frame, uint32_t y)
{
    return frame.GetPixels() + uintptr_t(frame.GetRowOffsets()[y]) * 4;
}

void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) { }

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) { }

// The rows in PNG byte order (red, green, blue [, alpha]), one block.
std::vector<uint8_t> ConvertRows(const CFrame& frame, bool opaque)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t channels = opaque ? 3 : 4;
    std::vector<uint8_t> rows(size_t(width) * channels * frame.GetHeight());
    uint8_t* out = rows.data();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        const uint8_t* in = RowOf(frame, y);
        for (uint32_t x = 0; x < width; ++x, in += 4) {
            *out++ = in[2];
            *out++ = in[1];
            *out++ = in[0];
            if (!opaque)
                *out++ = in[3];
        }
    }
    return rows;
}

// Only plain data lives across the setjmp, so a jump skips no destructor.
bool Encode(std::vector<uint8_t>& out, const uint8_t* pixels, uint32_t width, uint32_t height, bool opaque,
    png_bytep* rowPointers)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, &AppendBytes, &FlushNothing);
    png_set_compression_level(png, kZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    const size_t rowBytes = size_t(width) * (opaque ? 3 : 4);
    for (uint32_t y = 0; y < height; ++y)
        rowPointers[y] = const_cast<png_bytep>(pixels + rowBytes * y);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool IsFrameOpaque(const CFrame& frame)
{
    if (!IsPlain32(frame))
        return false;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        const uint8_t* row = RowOf(frame, y);
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const CFrame& frame)
{
    if (!IsPlain32(frame))
        return {};
    const bool opaque = IsFrameOpaque(frame);
    const std::vector<uint8_t> pixels = ConvertRows(frame, opaque);
    std::vector<png_bytep> rowPointers(frame.GetHeight());
    std::vector<uint8_t> out;
    if (!Encode(out, pixels.data(), frame.GetWidth(), frame.GetHeight(), opaque, rowPointers.data()))
        return {};
    return out;
}
