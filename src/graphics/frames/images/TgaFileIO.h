// CTGAFileIO: the reader and writer of TGA files, the main source-image
// format and the format of saved images. Reads uncompressed and run-length
// true-colour images of 24 and 32 bits into frames of 8, 16, 24 or 32 bits;
// writes run-length images of 8 (colour-mapped), 24 or 32 bits, bottom row
// first unless asked for the top row first.
#pragma once

#include <cstdint>

#include "graphics/frames/images/FrameImageIO.h"

class CColorTable;

// The fields of the 18-byte header the reader uses.
struct STgaHeader {
    uint8_t m_IdLength = 0;
    uint8_t m_ColorMapType = 0;
    uint8_t m_ImageType = 0;
    uint16_t m_Width = 0;
    uint16_t m_Height = 0;
    uint8_t m_BitsPerPixel = 0;
    uint8_t m_Descriptor = 0;

    static constexpr uint32_t kSize = 18;
    static constexpr uint8_t kTopRowFirst = 0x20;

    // False when fewer than 18 bytes are given or the header is not one the
    // reader accepts (colour-map type 0, image type 2, 9 or 10, 24 or 32 bits).
    bool Parse(const uint8_t* data, uint32_t size);
};

class CTGAFileIO : public CFrameImageIO {
    DECLARE_CLASS_INFO(CTGAFileIO)

public:
    CTGAFileIO() = default;
    ~CTGAFileIO() override;

    // --- CFrameImageIO ---------------------------------------------------------------------
    // 16-bit frames are saved as 24 bits, run-length frames through a plain
    // copy; depths other than 8, 24 and 32 are refused before the file is
    // opened.
    bool Save(CFrame& frame, const char* fileName, uint32_t modeFlags) override;
    bool NeedsRebuild() override { return false; }
    const char* GetExtension() const override { return ".TGA"; }
    // True unless the file holds a valid header of image type 10 (so a
    // missing or foreign file answers true).
    bool IsUncompressedFile(const char* fileName) override { return IsUncompressed(fileName); }
    bool IsUncompressedData(const uint8_t* data, uint32_t size, const char*) override
    {
        return IsUncompressedHeader(data, size);
    }
    // Read with DefaultColorLookup.
    int32_t Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName, uint32_t info) override;
    // The header's bits per pixel; 0 for an invalid header.
    uint32_t CheckHeader(const uint8_t* data, uint32_t size) override;

    static bool IsUncompressed(const char* fileName);
    // The same test on a file's first bytes.
    static bool IsUncompressedHeader(const uint8_t* data, uint32_t size);

    // Saves with the top row first (and says so in the header). ImageMagick 6
    // keeps a TGA's rows in the order they are stored, whatever the header
    // says, so the image handed to the converter is written this way.
    void SetTopRowFirst(bool topRowFirst) { m_bTopRowFirst = topRowFirst; }

    // Decodes the image into the frame, recreating it at depth when its size
    // differs or it has no plain pixels. 8-bit frames map colours through
    // lookup (DefaultColorLookup when null). False for an invalid header, a
    // frame depth other than 8, 16, 24 or 32, or data that ends early; a
    // run-length packet crossing a row end is fatal.
    static bool Read(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName,
                     const CColorTable* lookup, uint32_t depth);

    // Run-length packets of one row of n pixels of 3 or 4 bytes into out
    // (room for 2 x n x bytesPerPixel bytes); returns the bytes written.
    static uint32_t EncodeRow(const uint8_t* row, uint32_t n, uint32_t bytesPerPixel, uint8_t* out);
    // The same for a row of 8-bit indices (out: room for 2 x n bytes).
    static uint32_t EncodeIndexRow(const uint8_t* row, uint32_t n, uint8_t* out);

private:
    bool m_bTopRowFirst = false;
};
