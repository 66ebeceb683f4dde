#include "graphics/frames/images/JpegFileCodec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "foundation/files/File.h"

namespace {

constexpr uint32_t kChunkSize = 4096;
// Progressive streams can repeat scans without end; real images use a few.
constexpr int kMaxScans = 500;
// An encoder spends at least one bit on every 8 x 8 block of the first
// component (its DC code), so no real stream codes more than 512 pixels per
// byte. A header naming more than twice that is refused before the image is
// allocated: a cut stream or one of bare end-of-band runs would otherwise
// make a few bytes ask for the largest image allowed.
constexpr uint64_t kMaxPixelsPerStreamByte = 1024;

// The library's error manager with the jump back into the operation. Only
// plain C state lives between setjmp and longjmp, so a jump skips no
// destructor.
struct SJpegError {
    jpeg_error_mgr m_Manager;
    jmp_buf m_Jump;
};

void OnJpegError(j_common_ptr info)
{
    // The message is formatted as the library expects, but shown nowhere.
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    longjmp(reinterpret_cast<SJpegError*>(info->err)->m_Jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

void OnJpegProgress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        ERREXIT(info, JERR_BAD_PROGRESSION);
}

void InitError(SJpegError& error)
{
    jpeg_std_error(&error.m_Manager);
    error.m_Manager.error_exit = &OnJpegError;
    error.m_Manager.output_message = &OnJpegMessage;
}

// --- memory source -----------------------------------------------------------------------------

struct SMemorySource {
    jpeg_source_mgr m_Manager;
    const uint8_t* m_pData;
    uint32_t m_Size;
    uint32_t m_Position;
    bool m_bStarted;
    JOCTET m_Buffer[kChunkSize];
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<SMemorySource*>(info->src);
    const uint32_t left = source->m_Size - source->m_Position;
    if (left == 0) {
        if (!source->m_bStarted)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // A cut stream ends as if its end-of-image marker had come.
        WARNMS(info, JWRN_JPEG_EOF);
        source->m_Buffer[0] = 0xFF;
        source->m_Buffer[1] = JPEG_EOI;
        source->m_Manager.next_input_byte = source->m_Buffer;
        source->m_Manager.bytes_in_buffer = 2;
        return TRUE;
    }
    const uint32_t count = left < kChunkSize ? left : kChunkSize;
    std::memcpy(source->m_Buffer, source->m_pData + source->m_Position, count);
    source->m_Position += count;
    source->m_bStarted = true;
    source->m_Manager.next_input_byte = source->m_Buffer;
    source->m_Manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    const auto* memory = reinterpret_cast<const SMemorySource*>(source);
    while (count > 0) {
        if (long(source->bytes_in_buffer) >= count) {
            source->next_input_byte += count;
            source->bytes_in_buffer -= size_t(count);
            return;
        }
        count -= long(source->bytes_in_buffer);
        source->bytes_in_buffer = 0;
        // Past the end every refill is the same two-byte end marker, so a
        // long skip there (a cut marker segment may ask for 64 KB) ends
        // where the last refill would leave it: one or two bytes into it.
        if (memory->m_bStarted && memory->m_Position == memory->m_Size && count > 2)
            count = (count - 1) % 2 + 1;
        FillInput(info);
    }
}

void TermSource(j_decompress_ptr) {}

// --- CFile destination -------------------------------------------------------------------------

struct SFileDestination {
    jpeg_destination_mgr m_Manager;
    CFile* m_pFile;
    JOCTET m_Buffer[kChunkSize];
};

void InitDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<SFileDestination*>(info->dest);
    destination->m_Manager.next_output_byte = destination->m_Buffer;
    destination->m_Manager.free_in_buffer = kChunkSize;
}

boolean EmptyOutput(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<SFileDestination*>(info->dest);
    if (destination->m_pFile->Write(destination->m_Buffer, kChunkSize) != kChunkSize)
        ERREXIT(info, JERR_FILE_WRITE);
    destination->m_Manager.next_output_byte = destination->m_Buffer;
    destination->m_Manager.free_in_buffer = kChunkSize;
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<SFileDestination*>(info->dest);
    const uint32_t count = kChunkSize - uint32_t(destination->m_Manager.free_in_buffer);
    if (count && destination->m_pFile->Write(destination->m_Buffer, count) != count)
        ERREXIT(info, JERR_FILE_WRITE);
}

// --- the operations ----------------------------------------------------------------------------

struct SDecode {
    jpeg_decompress_struct m_Info;
    SJpegError m_Error;
    jpeg_progress_mgr m_Progress;
    SMemorySource m_Source;
    uint8_t* m_pOutput;
    uint32_t m_Width;
    uint32_t m_Height;
    uint64_t m_MaxPixels;
};

// False on any library error, with the decompressor still to be destroyed
// and m_pOutput still to be freed by the caller.
bool RunDecode(SDecode& state)
{
    jpeg_decompress_struct& info = state.m_Info;
    if (setjmp(state.m_Error.m_Jump))
        return false;
    jpeg_create_decompress(&info);
    state.m_Progress.progress_monitor = &OnJpegProgress;
    info.progress = &state.m_Progress;
    state.m_Source.m_Manager.init_source = &InitSource;
    state.m_Source.m_Manager.fill_input_buffer = &FillInput;
    state.m_Source.m_Manager.skip_input_data = &SkipInput;
    state.m_Source.m_Manager.resync_to_restart = &jpeg_resync_to_restart;
    state.m_Source.m_Manager.term_source = &TermSource;
    state.m_Source.m_Manager.bytes_in_buffer = 0;
    state.m_Source.m_Manager.next_input_byte = nullptr;
    info.src = &state.m_Source.m_Manager;
    jpeg_read_header(&info, TRUE);
    const uint64_t pixels = uint64_t(info.image_width) * info.image_height;
    if (pixels > state.m_MaxPixels || pixels > uint64_t(state.m_Source.m_Size) * kMaxPixelsPerStreamByte)
        return false;
    // The library converts any colour space it knows to RGB or keeps grey;
    // where it can lay the channels out as the frames hold them (blue
    // first, grey in all three), rows are decoded straight into the output.
#ifdef JCS_EXTENSIONS
    const bool direct = true;
    info.out_color_space = JCS_EXT_BGR;
#else
    const bool direct = false;
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
#endif
    jpeg_start_decompress(&info);
    const uint32_t width = info.output_width;
    const uint32_t height = info.output_height;
    const uint32_t components = uint32_t(info.output_components);
    if (width == 0 || height == 0 || (components != 1 && components != 3) ||
        uint64_t(width) * height > state.m_MaxPixels)
        return false;
    state.m_pOutput = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 3));
    if (!state.m_pOutput)
        return false;
    if (direct) {
        while (info.output_scanline < height) {
            JSAMPROW out = state.m_pOutput + size_t(info.output_scanline) * width * 3;
            if (jpeg_read_scanlines(&info, &out, 1) != 1)
                return false;
        }
    } else {
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   width * components, 1);
        while (info.output_scanline < height) {
            uint8_t* out = state.m_pOutput + size_t(info.output_scanline) * width * 3;
            if (jpeg_read_scanlines(&info, row, 1) != 1)
                return false;
            const JSAMPLE* in = row[0];
            if (components == 1) {
                for (uint32_t x = 0; x < width; ++x, out += 3)
                    out[0] = out[1] = out[2] = in[x];
            } else {
                for (uint32_t x = 0; x < width; ++x, out += 3, in += 3) {
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                }
            }
        }
    }
    jpeg_finish_decompress(&info);
    state.m_Width = width;
    state.m_Height = height;
    return true;
}

struct SEncode {
    jpeg_compress_struct m_Info;
    SJpegError m_Error;
    SFileDestination m_Destination;
    const uint8_t* m_pPixels;
    uint32_t m_Width;
    uint32_t m_Height;
    int32_t m_Quality;
};

bool RunEncode(SEncode& state)
{
    jpeg_compress_struct& info = state.m_Info;
    if (setjmp(state.m_Error.m_Jump))
        return false;
    jpeg_create_compress(&info);
    state.m_Destination.m_Manager.init_destination = &InitDestination;
    state.m_Destination.m_Manager.empty_output_buffer = &EmptyOutput;
    state.m_Destination.m_Manager.term_destination = &TermDestination;
    info.dest = &state.m_Destination.m_Manager;
    info.image_width = state.m_Width;
    info.image_height = state.m_Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, state.m_Quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t pitch = size_t(state.m_Width) * 3;
    while (info.next_scanline < state.m_Height) {
        JSAMPROW row = const_cast<JSAMPROW>(state.m_pPixels + pitch * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

uint8_t* DecodeJpeg(CFile& file, uint32_t& width, uint32_t& height, uint64_t maxPixels)
{
    width = 0;
    height = 0;
    const uint32_t position = file.Tell();
    const uint32_t size = file.GetSize();
    if (position > size)
        return nullptr;
    const uint32_t count = size - position;
    uint8_t* input = static_cast<uint8_t*>(std::malloc(size_t(count) + 1));
    if (!input)
        return nullptr;
    if (file.Read(input, count) != count) {
        std::free(input);
        return nullptr;
    }
    // Heap-allocated: the source keeps its 4096-byte buffer inside.
    auto* state = static_cast<SDecode*>(std::calloc(1, sizeof(SDecode)));
    if (!state) {
        std::free(input);
        return nullptr;
    }
    InitError(state->m_Error);
    state->m_Info.err = &state->m_Error.m_Manager;
    state->m_Source.m_pData = input;
    state->m_Source.m_Size = count;
    state->m_MaxPixels = maxPixels;
    uint8_t* result = nullptr;
    if (RunDecode(*state)) {
        result = state->m_pOutput;
        width = state->m_Width;
        height = state->m_Height;
    } else {
        std::free(state->m_pOutput);
    }
    jpeg_destroy_decompress(&state->m_Info);
    std::free(state);
    std::free(input);
    return result;
}

bool EncodeJpeg(CFile& file, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t quality)
{
    if (!pixels || width == 0 || height == 0)
        return false;
    auto* state = static_cast<SEncode*>(std::calloc(1, sizeof(SEncode)));
    if (!state)
        return false;
    InitError(state->m_Error);
    state->m_Info.err = &state->m_Error.m_Manager;
    state->m_Destination.m_pFile = &file;
    state->m_pPixels = pixels;
    state->m_Width = width;
    state->m_Height = height;
    state->m_Quality = quality < 0 ? 0 : quality > 100 ? 100 : quality;
    const bool encoded = RunEncode(*state);
    jpeg_destroy_compress(&state->m_Info);
    std::free(state);
    return encoded;
}
