// The image converter the engine starts to write the JPEG form of frame
// caches, done in this process: "-quality Q IN.TGA OUT.jpg" reads the TGA
// picture (TgaPicture.h) and writes it as a baseline JPEG of quality Q (0 to
// 100, 75 when not given) to the file named last, through libjpeg with
// optimised Huffman tables. Relative names are taken from the working folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RgbPicture;

// Exit statuses, as the program's would be.
constexpr int kImageConverterDone = 0;
constexpr int kImageConverterFailed = 1;

// Runs one conversion with the arguments after the program name. On failure
// no output file is left behind. Safe to call from several threads at once
// for different files.
int RunImageConverter(const std::vector<std::string>& arguments, const std::string& workingFolder);

// The picture as a JPEG stream; false (out emptied) when libjpeg fails.
[[nodiscard]] bool EncodePictureAsJpeg(const RgbPicture& picture, int32_t quality, std::vector<uint8_t>& out);

} // namespace platform
