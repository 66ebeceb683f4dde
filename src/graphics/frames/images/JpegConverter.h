// The optional external image converter that writes the JPEG form of frame
// caches: "Utilities/ImageMagick/convert.exe" under the program's folder, or
// the system's own converter in its place (platform/OutsideTools.h), never
// one from the search path. It is started with an argument vector in the
// program's folder and given the frame as a TGA file there.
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
