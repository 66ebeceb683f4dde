// The optional external image converter that writes the JPEG form of frame
// caches. It is looked for only at "Utilities/ImageMagick/convert.exe" under
// the program's folder (never on the search path), started with an argument
// vector, and given the frame as a TGA file beside it.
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
// the disk again; for tests.
void SetJpegConverterFolder(const char* folder);
