// Where a sequence's files live and when its compiled file is current.
//
//   "<folder>/-<name>/"                 the source images
//   "<folder>/-<name>/Properties.txt"   its settings (a CSequence text file)
//   "Cache/<folder>/<name>.Sequence"    the compiled file
//
// folder is the library folder that holds the sequence, name its name.
#pragma once

#include <cstdint>

class CFrameFilter;
class CJString;
class CSequence;

// "Cache/<folder>/<name>.Sequence".
CJString& GetSequenceFileName(CJString& out, const char* folder, const char* name);
// "<folder>/-<name>" without a trailing '/'.
CJString& GetSequenceSourceFolder(CJString& out, const char* folder, const char* name);
// "<folder>/-<name>/Properties.txt".
CJString& GetSequencePropertiesFileName(CJString& out, const char* folder, const char* name);

// The kind under which the library enumerates compiled files when it has no
// source folders: "SEQUENCE" with frame compression on, else "seq", "seq16",
// "seq24" or "seq32" for the frame bit depth; null for any other depth.
const char* GetSequenceFileKind();

// True when a source image of any registered format, or "Properties.txt",
// is newer than the compiled file (a missing compiled file is the oldest);
// at 8 bits per pixel also when the game palette is.
bool IsSequenceSourceNewer(const char* folder, const char* name);

// The shared chain sequences are built with when the caller gives none,
// emptied and refilled on every call: dead alpha, crop, black blending,
// depth change and run-length encoding.
CFrameFilter* GetDefaultSequenceFilterChain();

// Writes the sequence's compiled file as CSequence::SaveToFile does, then
// reads its frames back from the bytes written (a damaged read is noted as
// one from the file would be). False when the file could not be written;
// the frames built stay then.
bool SaveAndReadBackCompiledFile(
    CSequence& sequence, const char* folder, const char* name, uint32_t quality, bool lossLess, bool wasRLE);

// Whether "<folder>/-<name>/" holds an image of a registered format.
bool HasSequenceSourceImages(const char* folder, const char* name);

// Most source images one sequence takes; further files are ignored.
constexpr uint32_t kMaxSequenceSourceImages = 500;
