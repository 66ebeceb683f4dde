/*
 * Converts a TGA file to a JPEG file in memory-sized steps: RunImageConverter parses the
 * arguments, reads the whole input, decodes it, encodes it and writes the result, stopping at the
 * first step that fails. Encoding runs libjpeg with its own error handler and output destination,
 * both kept in one SEncoding block. Library errors jump back into Encode, and EncodePictureAsJpeg
 * then releases everything on both the good and the failed path.
 */
#include "platform/tools/ImageConverter.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csetjmp>
#include <cstdlib>
#include <optional>

#include "platform/tools/TgaPicture.h"

namespace platform {

namespace {

constexpr int32_t kDefaultQuality = 75;
// Run-length packets of one pixel take five bytes each; a file longer than
// that for the largest picture holds nothing more to read.
constexpr uint64_t kMaximumInputBytes = kMaximumTgaPixels * 5 + (1u << 20);

// The library's error manager with the jump back into the encoder. Only
// plain C state lives between setjmp and longjmp.
struct SJumpingError {
    // Must stay the first member: JumpOnError casts the manager's address to the whole struct.
    jpeg_error_mgr m_Manager;
    jmp_buf m_Jump;
};

// Stands in for libjpeg's default handler, which ends the process. The jump lands at the setjmp in
// Encode and skips every frame between, so the callbacks must not hold objects that need a
// destructor.
void JumpOnError(j_common_ptr info)
{
    longjmp(reinterpret_cast<SJumpingError*>(info->err)->m_Jump, 1);
}

// Keeps the library's messages off standard error.
void IgnoreMessage(j_common_ptr) {}

// The encoder's state on the heap, apart from the frame that calls setjmp.
// The stream grows in a malloc'd block this state owns, so a jump out of
// the library never leaves its block with the library.
struct SEncoding {
    jpeg_compress_struct m_Info;
    SJumpingError m_Error;
    jpeg_destination_mgr m_Destination;
    // Null until StartStream has run, so freeing it is harmless after an early failure.
    JOCTET* m_pStream;
    size_t m_Capacity;
    size_t m_StreamSize;
};

constexpr size_t kFirstStreamBlock = 16 * 1024;

// The callbacks get only the jpeg_compress_struct, so the enclosing state is found by stepping
// back by the member's offset. This holds only for an m_Info that lives inside an SEncoding.
SEncoding& EncodingOf(j_compress_ptr info)
{
    return *reinterpret_cast<SEncoding*>(reinterpret_cast<char*>(info) - offsetof(SEncoding, m_Info));
}

void StartStream(j_compress_ptr info)
{
    SEncoding& state = EncodingOf(info);
    state.m_pStream = static_cast<JOCTET*>(std::malloc(kFirstStreamBlock));
    if (!state.m_pStream)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    state.m_Capacity = kFirstStreamBlock;
    state.m_Destination.next_output_byte = state.m_pStream;
    state.m_Destination.free_in_buffer = state.m_Capacity;
}

// The library calls this with the whole block full.
boolean GrowStream(j_compress_ptr info)
{
    SEncoding& state = EncodingOf(info);
    // Doubles the block: at 16384 bytes it grows to 32768, and writing goes on at offset 16384
    // with 16384 bytes free.
    const size_t capacity = state.m_Capacity * 2;
    auto* grown = static_cast<JOCTET*>(std::realloc(state.m_pStream, capacity));
    // A failed realloc leaves the old block valid and still in m_pStream, where
    // EncodePictureAsJpeg frees it.
    if (!grown)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
    state.m_pStream = grown;
    state.m_Destination.next_output_byte = grown + state.m_Capacity;
    state.m_Destination.free_in_buffer = capacity - state.m_Capacity;
    state.m_Capacity = capacity;
    // TRUE tells the library there is room again; FALSE would suspend the compression.
    return TRUE;
}

void EndStream(j_compress_ptr info)
{
    SEncoding& state = EncodingOf(info);
    // The last block is seldom full: 32768 bytes of capacity with 12000 free make a stream of
    // 20768.
    state.m_StreamSize = state.m_Capacity - state.m_Destination.free_in_buffer;
}

bool Encode(SEncoding& state, const RgbPicture& picture, int32_t quality)
{
    jpeg_compress_struct& info = state.m_Info;
    // Has to come before the first library call, since any of them may jump here.
    if (setjmp(state.m_Error.m_Jump))
        return false;
    // This clears the struct except for its error manager, so the destination can be set only
    // afterwards.
    jpeg_create_compress(&info);
    state.m_Destination.init_destination = &StartStream;
    state.m_Destination.empty_output_buffer = &GrowStream;
    state.m_Destination.term_destination = &EndStream;
    info.dest = &state.m_Destination;
    info.image_width = picture.m_Width;
    info.image_height = picture.m_Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite the
    // quality and Huffman choices if called after them.
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation values to 255, as baseline JPEG requires.
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const size_t pitch = size_t(picture.m_Width) * 3;
    while (info.next_scanline < info.image_height) {
        // The library only reads the row, but its interface takes a non-const pointer. It advances
        // next_scanline itself; at width 100, row 2 starts at byte 600.
        JSAMPROW row = const_cast<JSAMPROW>(picture.m_Pixels.data() + pitch * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// "a.tga" in "/work" becomes "/work/a.tga"; an absolute name, or any name with an empty folder, is
// returned as it is.
std::string PathIn(const std::string& workingFolder, const std::string& name)
{
    if (name.empty() || name.front() == '/' || workingFolder.empty())
        return name;
    return workingFolder.back() == '/' ? workingFolder + name : workingFolder + '/' + name;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // Only a regular file has a size that can be trusted for the allocation below. An empty one
    // counts as read and is turned down later by the decoder.
    bool read = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && uint64_t(status.st_size) <= kMaximumInputBytes;
    if (read) {
        bytes.resize(size_t(status.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            // A read interrupted by a signal is tried again; an error or the end of the file stops
            // the loop.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += size_t(got);
        }
        // A file cut while it was read keeps what arrived.
        bytes.resize(done);
    }
    ::close(descriptor);
    return read;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    size_t done = 0;
    // A write may take only part of the bytes, so the rest is offered again from where it stopped.
    while (done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += size_t(put);
    }
    // The close comes first in the test so that the descriptor is released even after a short
    // write; it can also report a late write error.
    const bool written = ::close(descriptor) == 0 && done == bytes.size();
    if (!written)
        ::unlink(path.c_str());
    return written;
}

struct SConversion {
    int32_t m_Quality = kDefaultQuality;
    std::string m_Input;
    std::string m_Output;
};

std::optional<SConversion> ParseArguments(const std::vector<std::string>& arguments)
{
    SConversion conversion;
    size_t next = 0;
    // The option may be repeated, and the last value counts.
    while (next < arguments.size() && arguments[next] == "-quality") {
        if (next + 1 >= arguments.size())
            return std::nullopt;
        const std::string& text = arguments[next + 1];
        int32_t quality = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), quality);
        // The number must fill the whole argument: "80x" leaves end at the x and is refused, and
        // "-5" parses but falls outside the range.
        if (error != std::errc() || end != text.data() + text.size() || quality < 0 || quality > 100)
            return std::nullopt;
        conversion.m_Quality = quality;
        next += 2;
    }
    // Exactly the two names must be left. The loop never moves next beyond the size, so the
    // subtraction cannot wrap.
    if (arguments.size() - next != 2)
        return std::nullopt;
    conversion.m_Input = arguments[next];
    conversion.m_Output = arguments[next + 1];
    if (conversion.m_Input.empty() || conversion.m_Output.empty())
        return std::nullopt;
    return conversion;
}

} // namespace

bool EncodePictureAsJpeg(const RgbPicture& picture, int32_t quality, std::vector<uint8_t>& out)
{
    out.clear();
    // Encode computes row addresses from width and height alone, so the pixel buffer must match
    // them exactly.
    if (picture.m_Width == 0 || picture.m_Height == 0
        || picture.m_Pixels.size() != size_t(picture.m_Width) * picture.m_Height * 3)
        return false;
    // Zeroed memory matters: the stream pointer starts null, and jpeg_destroy_compress finds no
    // memory manager to release if creation failed.
    auto* state = static_cast<SEncoding*>(std::calloc(1, sizeof(SEncoding)));
    if (!state)
        return false;
    state->m_Info.err = jpeg_std_error(&state->m_Error.m_Manager);
    state->m_Error.m_Manager.error_exit = &JumpOnError;
    state->m_Error.m_Manager.output_message = &IgnoreMessage;
    const bool encoded = Encode(*state, picture, quality);
    // Releases the library's own memory after success and failure alike; the stream block is not
    // part of it.
    jpeg_destroy_compress(&state->m_Info);
    // m_StreamSize is set only by EndStream, so it is used only after a complete encoding.
    if (encoded && state->m_pStream)
        out.assign(state->m_pStream, state->m_pStream + state->m_StreamSize);
    std::free(state->m_pStream);
    std::free(state);
    return encoded && !out.empty();
}

int RunImageConverter(const std::vector<std::string>& arguments, const std::string& workingFolder)
{
    const std::optional<SConversion> conversion = ParseArguments(arguments);
    if (!conversion)
        return kImageConverterFailed;
    std::vector<uint8_t> bytes;
    RgbPicture picture;
    if (!ReadWholeFile(PathIn(workingFolder, conversion->m_Input), bytes)
        || !DecodeTgaPicture(bytes.data(), bytes.size(), picture))
        return kImageConverterFailed;
    std::vector<uint8_t> stream;
    if (!EncodePictureAsJpeg(picture, conversion->m_Quality, stream))
        return kImageConverterFailed;
    return WriteWholeFile(PathIn(workingFolder, conversion->m_Output), stream) ? kImageConverterDone
                                                                             : kImageConverterFailed;
}

} // namespace platform
