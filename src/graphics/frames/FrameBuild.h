// Building frames from their files: the process-wide switches that decide
// how frames are built and cached, the frame library's loader, and the
// filters that run after a cache was read.
#pragma once

#include <cstdint>

class CClassInfo;
class CFrameFilter;
class CJString;
class CFrame;

// --- process-wide switches --------------------------------------------------------------------
// On by default. While on, the depth change and run-length steps of a build
// run after the cache, so the cache keeps full 32-bit colour.
bool GetFrameCompression();
void SetFrameCompression(bool on);
// No cache is ever written in the JPEG form ("/NoJPEG", artists' machines).
bool GetNoJpegFrames();
void SetNoJpegFrames(bool on);
// No JPEG form for the caches written while it is set.
bool GetFrameCacheNoJpeg();
void SetFrameCacheNoJpeg(bool on);
// Quality 0 to 100 of the JPEG form; 65 by default.
int32_t GetFrameCacheJpegQuality();
void SetFrameCacheJpegQuality(int32_t quality);

// The file kind the frame library enumerates for caches: "FRAME" with
// compression on, else "frm", "frm16", "frm24" or "frm32" for the frame bit
// depth (null for any other depth).
const char* GetFrameFileKind();
// The source image kinds the frame library enumerates.
const char* GetFrameImageFileMasks();

// "Cache/<folder>/<name>.Frame": where a frame's cache lives.
void MakeFrameCachePath(CJString& out, const char* folder, const char* name);

// The frame library's loader: the object from "<folder>/<name>.txt", or a
// new object of classInfo (CFrame when null) with its defaults, then
// LoadOrBuild. A subclass object that had no property file writes one with
// its defaults, dated like the cache when that was built in the same call
// (it holds the options the cache was built with, so it must not make the
// next start rebuild). Null (the object deleted) when the frame could not be
// loaded.
CFrame* LoadFrameObject(const char* folder, const char* name, CFrameFilter* filters, uint32_t flag,
                        uint32_t modeFlags, const CClassInfo* classInfo);

// Converts the frame to depth (dithered when asked) and, with runLength,
// run-length encodes it.
void ApplyPostCacheFilters(uint32_t depth, CFrame& frame, bool dither, bool runLength);
