#include "graphics/frames/images/PngFileIO.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/StandAloneFrame.h"

DEFINE_CLASS_INFO(CPNGFileIO, CFrameImageIO, 1.0)

BEGIN_CLASS_PROPERTIES(CPNGFileIO)
END_CLASS_PROPERTIES()

namespace {

constexpr uint32_t kSignatureSize = 8;
// Frames are at most 65535 pixels a side.
constexpr uint32_t kMaxSide = 65535;
// Deflate expands at most about 1032 to 1, so image data larger than this
// many times the file cannot be in it and is refused before allocation.
constexpr uint64_t kMaxInflateRatio = 1032;

// The memory the read function walks; every request is clipped to what is
// left, and asking past the end is an error rather than a short read.
struct SMemoryRead {
    const uint8_t* m_pData;
    uint32_t m_Size;
    uint32_t m_Position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<SMemoryRead*>(png_get_io_ptr(png));
    const size_t left = source->m_Size - source->m_Position;
    if (length > left)
        png_error(png, "read past end");
    std::memcpy(out, source->m_pData + source->m_Position, length);
    source->m_Position += uint32_t(length);
}

png_voidp AllocateForPng(png_structp, png_alloc_size_t size)
{
    return std::malloc(size);
}

void FreeForPng(png_structp, png_voidp block)
{
    std::free(block);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool HasSignature(const uint8_t* data, uint32_t size)
{
    return data && size >= kSignatureSize && png_sig_cmp(data, 0, kSignatureSize) == 0;
}

// The whole state of one read. Only this plain struct lives across setjmp, so
// a jump from libpng skips no destructor; DestroyStructs frees everything on
// both paths.
struct SPngDecode {
    SMemoryRead m_Source;
    png_structp m_pPng = nullptr;
    png_infop m_pInfo = nullptr;
    png_infop m_pEnd = nullptr;
    int m_ColorType = -1;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    size_t m_RowBytes = 0;
    uint8_t* m_pPixels = nullptr;
    png_bytepp m_pRows = nullptr;
    // libpng's last error message, for the report that names the file.
    char m_Error[160] = {};
    bool m_bTooLarge = false;
};

// Errors jump back to the setjmp of the caller, keeping libpng's message.
void OnPngError(png_structp png, png_const_charp message)
{
    if (auto* state = static_cast<SPngDecode*>(png_get_error_ptr(png)))
        std::snprintf(state->m_Error, sizeof state->m_Error, "%s", message ? message : "");
    png_longjmp(png, 1);
}

const char* ColorTypeName(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return "grey";
    case PNG_COLOR_TYPE_PALETTE:
        return "palette";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return "grey with alpha";
    default:
        return "unknown";
    }
}

// Why ReadImage failed, in words for the player's report.
CJString DescribeFailure(const SPngDecode& state)
{
    CJString reason;
    if (state.m_ColorType >= 0 && state.m_ColorType != PNG_COLOR_TYPE_RGB
        && state.m_ColorType != PNG_COLOR_TYPE_RGB_ALPHA)
        reason.Format("it is a PNG of colour type %d (%s); the game reads colour types 2 (RGB) and 6 (RGBA)",
            state.m_ColorType, ColorTypeName(state.m_ColorType));
    else if (state.m_Error[0])
        reason.Format("the PNG data are damaged (%s)", state.m_Error);
    else if (state.m_bTooLarge)
        reason.Format("its image size (%ux%u) is more than the file can hold", unsigned(state.m_Width),
            unsigned(state.m_Height));
    else
        reason = "the PNG does not decode";
    return reason;
}

bool CreateStructs(SPngDecode& state)
{
    state.m_pPng = png_create_read_struct_2(
        PNG_LIBPNG_VER_STRING, &state, &OnPngError, &OnPngWarning, nullptr, &AllocateForPng, &FreeForPng);
    if (!state.m_pPng)
        return false;
    state.m_pInfo = png_create_info_struct(state.m_pPng);
    state.m_pEnd = png_create_info_struct(state.m_pPng);
    if (!state.m_pInfo || !state.m_pEnd)
        return false;
    png_set_read_fn(state.m_pPng, &state.m_Source, &ReadFromMemory);
    png_set_user_limits(state.m_pPng, kMaxSide, kMaxSide);
    return true;
}

void DestroyStructs(SPngDecode& state)
{
    if (state.m_pPng)
        png_destroy_read_struct(&state.m_pPng, state.m_pInfo ? &state.m_pInfo : nullptr,
                                state.m_pEnd ? &state.m_pEnd : nullptr);
    std::free(state.m_pRows);
    std::free(state.m_pPixels);
    state.m_pRows = nullptr;
    state.m_pPixels = nullptr;
}

// The header's colour type, or -1 when the header cannot be read.
int ReadColorType(SPngDecode& state)
{
    if (setjmp(png_jmpbuf(state.m_pPng)))
        return -1;
    png_read_info(state.m_pPng, state.m_pInfo);
    return png_get_color_type(state.m_pPng, state.m_pInfo);
}

// Reads the whole image as blue, green, red (, alpha) bytes of 8 bits into a
// malloc'd block in m_pPixels. False on any libpng error, for a colour type
// other than 2 and 6, or when the header promises more pixel data than the
// file could inflate to.
bool ReadImage(SPngDecode& state)
{
    if (setjmp(png_jmpbuf(state.m_pPng)))
        return false;
    png_structp png = state.m_pPng;
    png_infop info = state.m_pInfo;
    png_read_info(png, info);
    state.m_ColorType = png_get_color_type(png, info);
    if (state.m_ColorType != PNG_COLOR_TYPE_RGB && state.m_ColorType != PNG_COLOR_TYPE_RGB_ALPHA)
        return false;
    state.m_Width = png_get_image_width(png, info);
    state.m_Height = png_get_image_height(png, info);
    const uint64_t channels = png_get_channels(png, info);
    const uint64_t bits = png_get_bit_depth(png, info);
    const uint64_t rawBytes = uint64_t(state.m_Height) * ((state.m_Width * channels * bits + 7) / 8 + 1);
    if (state.m_Width == 0 || state.m_Height == 0
        || rawBytes > uint64_t(state.m_Source.m_Size) * kMaxInflateRatio) {
        state.m_bTooLarge = true;
        return false;
    }
    png_set_strip_16(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    state.m_RowBytes = png_get_rowbytes(png, info);
    if (state.m_RowBytes != size_t(state.m_Width) * (state.m_ColorType == PNG_COLOR_TYPE_RGB ? 3 : 4))
        return false;
    state.m_pPixels = static_cast<uint8_t*>(std::malloc(state.m_RowBytes * state.m_Height));
    state.m_pRows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * state.m_Height));
    if (!state.m_pPixels || !state.m_pRows)
        return false;
    for (uint32_t y = 0; y < state.m_Height; ++y)
        state.m_pRows[y] = state.m_pPixels + state.m_RowBytes * y;
    png_read_image(png, state.m_pRows);
    png_read_end(png, state.m_pEnd);
    return true;
}

}  // namespace

CPNGFileIO::~CPNGFileIO() = default;

void RegisterPngFileIO()
{
    static CPNGFileIO s_Prototype;
    RegisterFrameImageIO(&s_Prototype);
}

bool CPNGFileIO::Load(CFrame& frame, CFrameFilter* filters, uint32_t modeFlags)
{
    if (filters)
        filters->RemoveFilterById(kRemoveBlackBlendingFilterId);
    return CFrameImageIO::Load(frame, filters, modeFlags);
}

uint32_t CPNGFileIO::CheckHeader(const uint8_t* data, uint32_t size)
{
    if (!HasSignature(data, size))
        return 0;
    SPngDecode state;
    // The real size, not the largest 32-bit value: a short file must not be
    // read past its end.
    state.m_Source = {data, size, 0};
    int colorType = -1;
    if (CreateStructs(state))
        colorType = ReadColorType(state);
    DestroyStructs(state);
    return colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 32 : colorType == PNG_COLOR_TYPE_RGB ? 24 : 0;
}

int32_t CPNGFileIO::Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char*, uint32_t)
{
    if (!HasSignature(data, size)) {
        SetDecodeFailure("it is not a PNG file (the PNG signature is missing)");
        return 0;
    }
    SPngDecode state;
    state.m_Source = {data, size, 0};
    int32_t result = 0;
    const bool read = CreateStructs(state) && ReadImage(state);
    if (!read)
        SetDecodeFailure(DescribeFailure(state).GetCString());
    if (read) {
        // The depth the header check answers, whatever info the caller passed.
        const uint32_t depth = state.m_ColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 32 : 24;
        frame.FreePixels();
        frame.Create(state.m_Width, state.m_Height, depth);
        if (frame.GetPixels() && frame.GetBitDepth() == depth) {
            const uint32_t* rows = frame.GetRowOffsets();
            const uint32_t bytesPerPixel = depth / 8;
            for (uint32_t y = 0; y < state.m_Height; ++y)
                std::memcpy(frame.GetPixels() + uintptr_t(rows[y]) * bytesPerPixel, state.m_pRows[y],
                            state.m_RowBytes);
            result = int32_t(state.m_Width);
        } else {
            frame.FreePixels();
            SetDecodeFailure("its image does not fit in memory");
        }
        // A PNG holds true alpha: there is no blending with black to undo.
        if (auto* standAlone = dynamic_cast<CStandAloneFrame*>(&frame))
            standAlone->SetBlendedWithBlack(false);
    }
    DestroyStructs(state);
    return result;
}
