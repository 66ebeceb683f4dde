// Writes a 24-bit frame as an uncompressed bottom-up bitmap (".BMP"), the
// image kind films are made from. Writing only: bitmaps are no source images
// of the image reader registry.
#pragma once

#include <cstdint>

class CFrame;

// False for a frame that is not plain 24-bit or a file that cannot be
// written.
bool SaveFrameAsBitmap(CFrame& frame, const char* name, uint32_t modeFlags);
