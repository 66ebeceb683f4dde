// The image converter that writes the JPEG form of frame caches:
// "Utilities/ImageMagick/convert.exe" under the program's folder, started
// with an argument vector in that folder, or, when none is installed there,
// our own converter run in this process (platform/OutsideTools.h), never one
// from the search path. Either way it is given the frame as a TGA file in
// the program's folder and leaves its JPEG file there; both are removed
// afterwards. Conversions take turns, within this process and with other
// processes working in the same folder.
#pragma once

#include <cstdint>

class CFile;
class CFrame;

// Whether the converter is installed; asked of the disk once per process.
bool IsJpegConverterPresent();

// Writes the frame as a JPEG of quality 0 to 100 to out through the
// converter. False, with nothing written and no temporary file left, when it
// is absent, cannot start or leaves no result.
bool ConvertFrameToJpeg(CFrame& frame, CFile& out, int32_t quality);

// Points the converter at another folder (with its trailing '/') and asks
// the disk again; for tests. The folder is then also the working folder.
void SetJpegConverterFolder(const char* folder);
