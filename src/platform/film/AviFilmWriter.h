// A RIFF AVI film of uncompressed 24-bit frames, written one frame at a time
// so that a film of any length needs the memory of one frame and its index.
// The film is written to a temporary file beside its name and renamed over
// it only when Finish succeeds; an unfinished film leaves no file behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class AviFilmWriter {
public:
    // A RIFF file counts its size in 32 bits; films stay well below that.
    static constexpr uint64_t kMaximumFileSize = 0xFFFF0000u;

    AviFilmWriter() = default;
    AviFilmWriter(const AviFilmWriter&) = delete;
    AviFilmWriter& operator=(const AviFilmWriter&) = delete;
    ~AviFilmWriter();

    // Bytes of one row of a frame: blue, green, red per pixel, padded to 4.
    static uint32_t GetRowBytes(uint32_t width) { return (width * 3 + 3) & ~3u; }

    // False when the size is empty or too large or the file cannot be made.
    [[nodiscard]] bool Open(const std::string& path, uint32_t width, uint32_t height, uint32_t framesPerSecond);
    // One frame of GetRowBytes(width) x height bytes, bottom row first (the
    // layout of a bottom-up bitmap). False once anything failed.
    [[nodiscard]] bool AddFrame(const uint8_t* rows);
    // Writes the index, completes the headers and puts the film in place.
    [[nodiscard]] bool Finish();

private:
    bool WriteHeaders();
    bool Put(const void* bytes, size_t size);
    bool PutU32(uint32_t value);
    bool PutFourCc(const char* code) { return Put(code, 4); }
    bool PatchU32(long position, uint32_t value);
    void Discard();

    std::FILE* m_File = nullptr;
    std::string m_Path;
    std::string m_TemporaryPath;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_FramesPerSecond = 1;
    uint32_t m_FrameBytes = 0;
    uint64_t m_Written = 0;
    bool m_Failed = false;
    // Offset of each frame's chunk from the "movi" code, as the index gives it.
    std::vector<uint32_t> m_FrameOffsets;
};

} // namespace platform
