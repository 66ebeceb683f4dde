// CFrame: the in-memory image. A pixel block of 8, 16, 24 or 32 bits per
// pixel addressed through a row-offset table, or the run-length layers the
// frame filters produce. Every loaded image, glyph, cached transformed copy
// and scratch surface is a CFrame or a subclass.
//
// Invariants: the row table always has max(height, 2) entries, so entry 1 is
// the pitch even for a one-row frame; a frame owns every block and table it
// points to (all from malloc); a compressed block starts with its own size in
// bytes as a little-endian u32.
#pragma once

#include <cstdint>

#include "graphics/frames/FrameInterface.h"

class CFile;
class CFrameFilter;
class CFrameImageIO;
class CObjectEditor;

class CFrame : public CFrameInterface {
    DECLARE_CLASS_INFO(CFrame)

public:
    // Empty: no pixels, no size, a two-entry row table of zeros.
    CFrame();
    ~CFrame() override;
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

    // --- CObject ---------------------------------------------------------------------------
    // Instance size plus the pixel data (compressed: the stored block sizes
    // plus 4 x height).
    uint32_t GetMemoryUsage() const override;

    // --- CFrameInterface --------------------------------------------------------------------
    // Moves the source rectangle into the source's pixels, clips it to the
    // source (unless the mode wraps) and the destination to this frame, and
    // draws through BlitUnclipped. Changes the caller's rectangles in place.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    bool Render(CRenderableObject* object) override;
    void ClearRect(const CRect& rect) override;
    void Clear() override;
    void FillWithColor(const CColor& color) override;
    void FillWithByte(uint8_t value) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    uint32_t GetBitDepth() const override;
    uint32_t GetBytesPerPixel() const override;
    uint8_t* GetPixels() const override { return m_pPixels; }
    uint8_t* GetLevelPixels(uint32_t level) const override;
    uint8_t* GetLayer1Data() const override { return m_pLayerData[0]; }
    uint8_t* GetLayer2Data() const override { return m_pLayerData[1]; }
    uint8_t* GetLayer3Data() const override { return m_pLayerData[2]; }
    uint8_t* GetLayer4Data() const override { return m_pLayerData[3]; }
    void GetRect(CRect& out) const override;
    uint32_t GetFormatFlags() const override { return m_Flags; }
    uint16_t GetHeight() const override { return m_Height; }
    uint32_t GetRowPitch() const override { return m_pRowOffsets[1]; }
    uint8_t GetWidthLog2() const override { return m_WidthLog2; }
    uint8_t GetHeightLog2() const override { return m_HeightLog2; }
    int16_t GetOffsetX() const override { return m_OffsetX; }
    int16_t GetOffsetY() const override { return m_OffsetY; }
    uint16_t GetWidth() const override { return m_Width; }
    uint32_t* GetRowOffsets() const override { return m_pRowOffsets; }
    uint32_t* GetLayer1Rows() const override { return m_pLayerRows[0]; }
    uint32_t* GetLayer2Rows() const override { return m_pLayerRows[1]; }
    uint32_t* GetLayer3Rows() const override { return m_pLayerRows[2]; }
    uint32_t* GetLayer4Rows() const override { return m_pLayerRows[3]; }
    // Bresenham, both end points set, after clipping to the frame.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    // 32 bits through the outline renderer; other depths as a one-pixel
    // anti-aliased line (the width is not used).
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override;
    // Plain: the raw value (24 bits as b + g x 256 + r x 65536). Compressed:
    // 0xFFFFFFFF inside a run, else 0.
    uint32_t GetPixel(int32_t x, int32_t y) const override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    // Plain frames: alpha above 5, so only 32-bit frames can be opaque.
    // Compressed: inside a run of the opaque sets.
    bool IsPixelOpaque(int32_t x, int32_t y) const override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;
    bool GetMipMapForNativeVersion() const override { return m_bMipMapForNativeVersion; }
    void SetMipMapForNativeVersion(bool on) override { m_bMipMapForNativeVersion = on; }
    // The table of the frame's "Palette" value, or null.
    CColorTable* GetPalette() const override;

    // --- CFrame's own slot ---------------------------------------------------------------------
    // Both rectangles in pixel coordinates of their frames, already clipped.
    // Runs the routine the mode holds for the two formats; without one,
    // drawing into a compressed frame is fatal and anything else draws
    // nothing. Returns whether a routine ran.
    virtual bool BlitUnclipped(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type);

    // Loads the frame from "Cache/<folder>/<name>.Frame", first rebuilding
    // that cache from the source image ("<folder>/-<name>" or
    // "<folder>/<name>", TGA or PNG) when the image or the property file
    // "<folder>/<name>.txt" is newer, when MarkCacheStale asked for it, or
    // when the cache does not read (it is derived: deleted and built again,
    // with a line on standard error). A
    // cache inside a mounted archive is always used. filters is the chain
    // the frame is built with (the default chain when null); its depth
    // change and run-length steps run after the cache. The unused word is
    // kept for the subclasses' signature. A false answer leaves the reason
    // noted as a data-file fault (DataFileFault.h).
    virtual bool LoadOrBuild(const char* folder, const char* name, CFrameFilter* filters, uint32_t unused,
                             uint32_t modeFlags);
    // The next LoadOrBuild builds from the source image whatever the file
    // times say: a property file saved within one tick of the file system's
    // clock after its cache was written is no newer than the cache.
    void MarkCacheStale() { m_bCacheStale = true; }

    // --- files (FrameCache.cpp, FrameRecord.cpp) ----------------------------------------------------
    // The hot spot, then WriteImageBlob of a 32-bit copy. False when the
    // cache cannot be created or written.
    bool SaveFrameCache(const char* folder, const char* name, int32_t jpegQuality, bool noJpeg);
    // SaveFrameCache, then the frame becomes what the cache holds, as
    // LoadFrameCache would read it (from the bytes just written, not from the
    // disk again). False, with the frame untouched, when nothing was written.
    bool SaveAndReloadFrameCache(const char* folder, const char* name, int32_t jpegQuality, bool noJpeg);
    // False when the cache is missing or damaged, with the reason noted as
    // a data-file fault (DataFileFault.h).
    bool LoadFrameCache(const char* folder, const char* name);
    // The same for the cache at a data name ("Cache/Resources/X.Frame").
    bool LoadFrameCacheFile(const char* path);
    // The kind byte and body of a cache: lossless delta-coded planes, or a
    // JPEG stream with an alpha plane when that is clearly smaller. The
    // frame must be a plain 32-bit frame.
    bool WriteImageBlob(CFile& file, int32_t jpegQuality, bool noJpeg);
    // Makes the frame a plain 32-bit frame with offsets (0, 0) from a blob;
    // false for a blob that is damaged or whose sizes do not match.
    bool ReadImageBlob(CFile& file);
    // The same; failure says what is wrong with a blob that does not read.
    bool ReadImageBlob(CFile& file, const char*& failure);
    // The frame record of sequence files: a 36-byte header, then each
    // present block with its row table.
    bool WriteRecord(CFile& file);
    // False for another record version; a record whose blocks do not fit
    // the frame it describes is damaged data (the fatal report).
    bool ReadRecord(CFile& file);

    // --- pixels ---------------------------------------------------------------------------------
    // CreatePixels, then RebuildDerived with a new row table.
    void Create(uint32_t width, uint32_t height, uint32_t bitDepth);
    // Keeps a plain block of the same size and depth (returning the current
    // pitch); otherwise frees everything, allocates a zeroed block and
    // returns the width. Another depth clears the format and returns 0.
    // Sizes above 65535 count as 0.
    uint32_t CreatePixels(uint32_t width, uint32_t height, uint32_t bitDepth);
    // Offsets to (0, 0), the log2 sizes, and with makeRows a new row table
    // of max(height, 2) entries y x pitch.
    void RebuildDerived(uint32_t pitch, bool makeRows);
    // Size 0; every block and table freed; format and compression cleared.
    void FreePixels();
    // Re-allocates each block to its exact size (after a filter chain ran).
    void CompactBlocks();

    // Hands a malloc'd block and row table (max(height, 2) entries) to the
    // frame with the format flags that describe them; the frame owns them.
    // For readers and encoders that build compressed or foreign blocks.
    void AdoptPixels(uint16_t width, uint16_t height, uint32_t formatFlags, uint8_t* pixels, uint32_t* rowOffsets);
    // Layer 1 to 4; either pointer may be null. Frees what was there.
    void AdoptLayer(uint32_t layer, uint8_t* data, uint32_t* rows);
    // Swaps in a new layer 0 block and row table (both malloc'd, owned from
    // now on), keeping the size, hot spot and layers 1 to 4; for encoders.
    void ReplacePixelBlock(uint8_t* pixels, uint32_t* rowOffsets);
    // Replaces the format and compression bits only; for converters that
    // rewrite the blocks in place.
    void SetFormatFlags(uint32_t formatFlags)
    {
        m_Flags = (m_Flags & ~(kFormatMask | kCompressionMask)) | (formatFlags & (kFormatMask | kCompressionMask));
    }

    // --- hot spot --------------------------------------------------------------------------------
    void SetOffset(int16_t x, int16_t y)
    {
        m_OffsetX = x;
        m_OffsetY = y;
    }
    // Also drops the derived caches.
    void MoveOffset(int32_t dx, int32_t dy);
    // Drops what was made from the pixels and the hot spot (texture,
    // transformed copies, mips), to be made again at the next use; the
    // palette stays. Call it after writing the pixels in place.
    void DropDerivedCaches();

    // --- copies and queries ---------------------------------------------------------------------
    // rect in the source's frame coordinates; the copy has offsets (0, 0).
    void CopyRegionFrom(CFrameInterface* source, const CRect& rect);
    // The whole source with its offsets.
    void CopyFrom(CFrameInterface* source);
    // The smallest pixel rectangle holding every visible pixel (alpha 8 or
    // more at 32 bits, a non-zero value otherwise); {0,0,0,0} and false when
    // there is none.
    bool FindContentBounds(CRect& out) const;
    // The bottom of that rectangle alone (0 when nothing shows): read from
    // the last row up, so it stops at the first row with ink.
    int32_t FindContentBottom() const;
    // Up to 30 random tries for an opaque point; out holds the last one.
    bool PickRandomOpaquePoint(CPoint& out) const;
    // Plain frames: a non-zero byte (8 and 24 bits) or a non-zero alpha (32
    // bits) in the block. Compressed frames: a pixel inside a run of the sets
    // they draw.
    bool HasVisiblePixels() const;

    // --- palette ---------------------------------------------------------------------------------
    // A new empty palette holder as the "Palette" value unless there is one.
    void EnsurePaletteHolder();
    void RemovePalette();

private:
    // The two ways of LoadOrBuild: the cache read with the post-cache
    // filters, and the build from the source image that writes the cache.
    bool LoadFromCache(const char* cachePath, CFrameFilter* filters);
    bool BuildFromSource(CFrameImageIO& reader, const char* folder, const char* name, CFrameFilter* filters,
        uint32_t modeFlags);
    uint8_t* PixelAt(int32_t px, int32_t py) const
    {
        return m_pPixels + (uintptr_t(m_pRowOffsets[py]) + uint32_t(px)) * GetBytesPerPixel();
    }
    // Pixel coordinates of frame point (x, y); false outside or without pixels.
    bool ToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py) const;
    // The run sets a compressed frame draws, in the order they are
    // searched: the pixel block, then layers 4 to 1 (compression 2) or layer
    // 4 (compression 4; its layer 3 holds alphas, not runs); the pixel block
    // alone for another compression value. Answers how many were written.
    uint32_t GetDrawnRunSets(const uint8_t* blocks[5], const uint32_t* rows[5]) const;
    // Whether pixel (px, py) lies inside a run of one of the opaque sets of
    // a compressed frame.
    bool IsInsideRun(int32_t px, int32_t py) const;
    void FreeBlocks();

    int16_t m_OffsetX = 0;
    int16_t m_OffsetY = 0;
    uint8_t* m_pPixels = nullptr;
    uint8_t m_WidthLog2 = 0;
    uint8_t m_HeightLog2 = 0;
    uint16_t m_Width = 0;
    uint16_t m_Height = 0;
    uint32_t* m_pRowOffsets = nullptr;
    uint8_t* m_pLayerData[4] = {nullptr, nullptr, nullptr, nullptr};
    uint32_t* m_pLayerRows[4] = {nullptr, nullptr, nullptr, nullptr};
    uint32_t m_Flags = 0;
    bool m_bMipMapForNativeVersion = true;
    bool m_bCacheStale = false;
};

// The global default filter chain, emptied and refilled on every call with
// the dead-alpha, crop, black-blending, dithered depth and run-length filters.
CFrameFilter* GetDefaultFrameFilters();
