// CJPEGFileIO: the JPEG member of the image readers. It is not registered as
// a source-image format; frame caches use it and the functions below to keep
// colour planes as JPEG streams.
#pragma once

#include <cstdint>

#include "graphics/frames/images/FrameImageIO.h"

class CFile;

class CJPEGFileIO : public CFrameImageIO {
public:
    CJPEGFileIO() = default;
    ~CJPEGFileIO() override;

    // --- CFrameImageIO ---------------------------------------------------------------------
    // Writes the frame at quality 90 (alpha dropped); false when the file
    // cannot be opened or encoding fails.
    bool Save(CFrame& frame, const char* fileName, uint32_t modeFlags) override;
    bool NeedsRebuild() override { return false; }
    const char* GetExtension() const override { return ".JPG"; }
    bool IsUncompressedFile(const char*) override { return false; }
    // The frame's width, 0 when the named file cannot be opened or the data
    // do not decode.
    int32_t Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName, uint32_t info) override;
    // Any data may be a JPEG; the decoder decides.
    uint32_t CheckHeader(const uint8_t*, uint32_t) override { return 24; }

    static constexpr int32_t kSaveQuality = 90;
};

// Decodes the file's remaining bytes into the frame as a plain 24-bit frame
// with offsets (0, 0). False when the data do not decode.
bool ReadJpegIntoFrame(CFrame& frame, CFile& file);

// Encodes the frame's colours (any depth; alpha dropped) at quality: through
// the external converter when it is installed, otherwise (or when it fails)
// with the built-in encoder if that is allowed.
bool SaveFrameAsJpeg(CFrame& frame, CFile& file, int32_t quality, bool allowBuiltInEncoder);
