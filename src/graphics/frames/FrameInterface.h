// CFrameInterface: the abstract drawing surface. Everything that can be drawn
// into implements it (the in-memory frame, the proxy frames, the screen), and
// all drawing code talks only to it.
//
// Coordinates are frame coordinates: the origin is the frame's hot spot and
// GetOffsetX/GetOffsetY place the top-left pixel relative to it (negative for
// a hot spot inside the image). Pixel coordinates are frame coordinates minus
// the offsets; in a plain frame pixel (x, y) is element GetRowOffsets()[y] + x
// of the pixel block, counted in pixels, not bytes.
//
// The road every picture takes: BlitAt -> Blit (clipping) -> the frame's
// unclipped blit -> the routine the blit mode picks for the two formats.
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"
#include "objects/reflection/ReflectionMacros.h"

class CBlitType;
class CColor;
class CColorTable;
class CRenderableObject;

class CFrameInterface : public CObject {
    DECLARE_CLASS_INFO(CFrameInterface)

public:
    // --- format flags (GetFormatFlags) -----------------------------------------------------
    static constexpr uint32_t kFormat8 = 0x20;   // index into the current palette
    static constexpr uint32_t kFormat16 = 0x40;  // RGB565
    static constexpr uint32_t kFormat24 = 0x80;  // bytes blue, green, red
    static constexpr uint32_t kFormat32 = 0x100; // bytes blue, green, red, alpha (one ARGB word)
    // A frame with pixels has exactly one of the four; operations switch on
    // this mask and do nothing for any other value.
    static constexpr uint32_t kFormatMask = 0x1E0;
    // 0 plain; the two run-length forms.
    static constexpr uint32_t kCompressionMask = 0x6;
    static constexpr uint32_t kCompressionRuns2 = 0x2;
    static constexpr uint32_t kCompressionRuns4 = 0x4;
    // What the blit routines are chosen by.
    static constexpr uint32_t kBlitKeyMask = 0x1EE;

    // 8, 16, 24, 32 for the four format bits, 0 otherwise.
    static uint32_t BitDepthOfFlags(uint32_t flags);
    // The format bits of a depth; 0 for any other depth.
    static uint32_t FlagsOfBitDepth(uint32_t depth);

    CFrameInterface() = default;
    ~CFrameInterface() override;

    // Every concrete frame reports its own memory.
    uint32_t GetMemoryUsage() const override = 0;

    // --- virtual slots, in their fixed order -------------------------------------------------
    // Both rectangles have the same size: source in the source's frame
    // coordinates, destination in this frame's. An implementation may change
    // them in place. Returns whether anything was drawn.
    virtual bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) = 0;
    // Asks the object to draw itself into this frame; its result.
    virtual bool Render(CRenderableObject* object) = 0;
    virtual void* ReservedObjectQuery(uintptr_t word);
    // Pixels of the rectangle, clipped to the frame, set to zero bytes.
    virtual void ClearRect(const CRect& rect) = 0;
    // Every byte of the pixel block set to zero.
    virtual void Clear() = 0;
    virtual void FillWithColor(const CColor& color) = 0;
    virtual void FillWithByte(uint8_t value) = 0;
    // Alpha below 255 blends.
    virtual void FillRect(const CRect& rect, const CColor& color) = 0;
    // 8, 16, 24 or 32; 0 for an unknown format.
    virtual uint32_t GetBitDepth() const = 0;
    // 1 to 4; 0 for an unknown format.
    virtual uint32_t GetBytesPerPixel() const = 0;
    virtual uint8_t* GetPixels() const = 0;
    // Frames without levels ignore the level.
    virtual uint8_t* GetLevelPixels(uint32_t level) const = 0;
    // Data blocks of the run-length layers; null when absent.
    virtual uint8_t* GetLayer1Data() const = 0;
    virtual uint8_t* GetLayer2Data() const = 0;
    virtual uint8_t* GetLayer3Data() const = 0;
    virtual uint8_t* GetLayer4Data() const = 0;
    // {offsetX, offsetY, offsetX + width, offsetY + height}.
    virtual void GetRect(CRect& out) const = 0;
    // The frame that finally receives the drawing: proxies answer their target's.
    virtual CFrameInterface* GetTargetFrame();
    virtual uint32_t GetFormatFlags() const = 0;
    virtual uint16_t GetHeight() const = 0;
    // Pixels per row.
    virtual uint32_t GetRowPitch() const = 0;
    // floor(log2(size)), 0 for sizes below 2.
    virtual uint8_t GetWidthLog2() const = 0;
    virtual uint8_t GetHeightLog2() const = 0;
    virtual int16_t GetOffsetX() const = 0;
    virtual int16_t GetOffsetY() const = 0;
    virtual uint16_t GetWidth() const = 0;
    // One entry per row, at least two: a plain frame's pixel index of the
    // row's first pixel, a compressed frame's byte offset of the row's runs.
    virtual uint32_t* GetRowOffsets() const = 0;
    virtual uint32_t* GetLayer1Rows() const = 0;
    virtual uint32_t* GetLayer2Rows() const = 0;
    virtual uint32_t* GetLayer3Rows() const = 0;
    virtual uint32_t* GetLayer4Rows() const = 0;
    // One-pixel line, both end points included.
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) = 0;
    // Anti-aliased line.
    virtual void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) = 0;
    // False and transparent black outside the frame.
    virtual bool GetPixelColor(int32_t x, int32_t y, CColor& out) const = 0;
    // The raw pixel value; 0 outside the frame.
    virtual uint32_t GetPixel(int32_t x, int32_t y) const = 0;
    // Nothing outside the frame.
    virtual void SetPixel(int32_t x, int32_t y, const CColor& color) = 0;
    virtual bool IsPixelOpaque(int32_t x, int32_t y) const = 0;
    // table: a 256-entry remap.
    virtual void RemapRect(const CRect& rect, const CColorTable& table) = 0;
    virtual bool GetMipMapForNativeVersion() const;
    virtual void SetMipMapForNativeVersion(bool on);
    virtual CColorTable* GetPalette() const;
    // Reserved slots: every frame class gives the answers below.
    virtual bool ReservedFlagQuery() const;
    virtual uint32_t ReservedWordQueryA(uintptr_t word) const;
    virtual uint32_t ReservedWordQueryB(uintptr_t word) const;
    virtual uint32_t ReservedWordQueryC(uintptr_t word) const;
    virtual uint32_t ReservedTenWordQuery(const uintptr_t (&words)[10]) const;
    virtual uint32_t ReservedTwoWordQuery(uintptr_t first, uintptr_t second) const;

    // --- helpers over the slots --------------------------------------------------------------
    // Draws the whole source with its hot spot at (x, y). The most used
    // drawing call of the system.
    bool BlitAt(CFrameInterface* source, int32_t x, int32_t y, CBlitType* type);
    // As BlitAt, with the destination first clipped to clip; false without
    // drawing when nothing is left.
    bool BlitAtClipped(CFrameInterface* source, int32_t x, int32_t y, const CRect& clip, CBlitType* type);
    void FillRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, const CColor& color)
    {
        FillRect(CRect { left, top, right, bottom }, color);
    }
    // Nothing when left > right or top > bottom.
    void RemapRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, const CColorTable& table);
    // One-pixel outline of the normalised rectangle; corners are filled
    // twice, so a translucent colour blends twice there.
    void DrawRectangleFrame(const CRect& rect, const CColor& color);
    void DrawRectangleOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, const CColor& color);
    void DrawLineBetweenPoints(const CFPoint& a, const CFPoint& b, const CColor& color, float width);
    int32_t GetRight() const { return int32_t(GetWidth()) + GetOffsetX(); }
    int32_t GetHotSpotX() const { return -int32_t(GetOffsetX()); }
    int32_t GetHotSpotY() const { return -int32_t(GetOffsetY()); }
    uint32_t GetPixelFormat() const { return GetFormatFlags() & kFormatMask; }
    bool IsCompressed() const { return (GetFormatFlags() & kCompressionMask) != 0; }
};

// The constant colours defined with the interface.
extern const CColor OpaqueWhite;
extern const CColor OpaqueBlack;
extern const CColor TransparentBlack;
