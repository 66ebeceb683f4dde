// The PNG form of a frame, the same bytes on every run: 8 bits a sample, RGB
// (colour type 2) when every pixel is opaque and RGBA (6) otherwise, no
// time, text or gamma chunks, one fixed zlib level and filter choice.
#pragma once

#include <cstdint>
#include <vector>

class CFrame;

// Empty when the frame is not a plain (uncompressed) 32-bit frame with
// pixels, or when libpng fails.
std::vector<uint8_t> EncodePng(const CFrame& frame);

// Whether every pixel of a plain 32-bit frame has alpha 255.
bool IsFrameOpaque(const CFrame& frame);
