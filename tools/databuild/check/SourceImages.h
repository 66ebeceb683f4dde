// The source images behind the frame and sequence libraries' items, found
// and decoded without building a frame, so no cache is written and every
// pixel of the file is seen (no crop, no depth change).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CFrame;

// Whether the file's type is one the frame library enumerates (TGA, RLA,
// PNG), ignoring case.
bool IsSourceImageName(const std::filesystem::path& file);

// The images named like the frame whose option file is optionFile
// ("Title/Splash.txt" finds "Title/Splash.PNG"), in name order. More than
// one is a fault the engine stops on.
std::vector<std::filesystem::path> FindFrameImages(const std::filesystem::path& optionFile);

// The images of a sequence folder, in the engine's order (case-insensitive
// name order).
std::vector<std::filesystem::path> FindSequenceImages(const std::filesystem::path& folder);

struct SDecodedImage {
    // 32 (PNG colour type 6), 24 (colour type 2), 0 for anything the PNG
    // reader refuses (another format or colour type, a damaged file).
    uint32_t m_PngKind = 0;
    // The decoded pixels when m_PngKind is not 0 and the decode worked.
    std::unique_ptr<CFrame> m_pFrame;
    // Why there are no pixels, as the engine's reader says it.
    std::string m_Failure;
};

// Reads the file through the engine's PNG reader.
SDecodedImage DecodeSourceImage(const std::filesystem::path& file);

// Whether every pixel is opaque: true for 24-bit frames.
bool IsDecodedImageOpaque(const CFrame& frame);
