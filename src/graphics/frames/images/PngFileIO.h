// CPNGFileIO: the reader of PNG source images. Only true-colour images
// (colour types 2 and 6, 8 or 16 bits per sample) become frames of 24 or 32
// bits; palette and grey images are refused. There is no writer.
#pragma once

#include <cstdint>

#include "graphics/frames/images/FrameImageIO.h"

class CPNGFileIO : public CFrameImageIO {
    DECLARE_CLASS_INFO(CPNGFileIO)

public:
    CPNGFileIO() = default;
    ~CPNGFileIO() override;

    // --- CFrameImageIO ---------------------------------------------------------------------
    // PNG alpha is straight, so the given chain loses its black-blending
    // removal (filter 7) before the base load runs.
    bool Load(CFrame& frame, CFrameFilter* filters, uint32_t modeFlags) override;
    bool Save(CFrame&, const char*, uint32_t) override { return false; }
    bool NeedsRebuild() override { return false; }
    const char* GetExtension() const override { return ".PNG"; }
    bool IsUncompressedFile(const char*) override { return false; }
    // The image width, 0 for a foreign, damaged or non-true-colour file.
    int32_t Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName, uint32_t info) override;
    // 32 for RGB with alpha, 24 for RGB, 0 otherwise.
    uint32_t CheckHeader(const uint8_t* data, uint32_t size) override;

    static constexpr int32_t kRemoveBlackBlendingFilterId = 7;
};

// Registers the process-wide prototype. Called by the TGA start-up holder
// right after its own, since static initialisers across files run in link
// order and PNG must be searched second.
void RegisterPngFileIO();
