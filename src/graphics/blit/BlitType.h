// CBlitType: a drawing mode for copying a rectangle of one frame onto another
// (plain copy, colour-keyed and translucent copy, shadow, light blends). Each
// mode owns one routine per pair of pixel formats and an opacity; a frame's
// unclipped blit asks the mode for the routine of its two frames and calls it.
#pragma once

#include <cstdint>

#include "foundation/math/ColorTable.h"
#include "foundation/memory/List.h"

class CFileBuf;
class CFrameInterface;
class CBlitType;
struct CRect;

// A mode's routine. Both rectangles are in pixel coordinates of their frame
// (hot-spot offsets already taken off), equal in size, not empty and inside
// their frames; the formats are exactly those of the row the routine was
// found through. Routines take the width and height from the destination
// rectangle and read the mode's opacity and palette without changing them.
using BlitFunction = void (*)(CFrameInterface* source, CRect* sourceRect,
                              CFrameInterface* destination, CRect* destRect, CBlitType* type);

// One row of a mode's routine table. Compression flags are a frame's format
// flags masked with 14 (0 plain, 2 layered 8-bit runs, 4 run-length pixels
// with a translucent pass).
struct CBlitFuncInfo {
    uint32_t m_SourceBits = 0;
    uint32_t m_SourceFlags = 0;
    uint32_t m_DestBits = 0;
    uint32_t m_DestFlags = 0;
    BlitFunction m_Function = nullptr;
};

class CBlitType {
public:
    // Frame format bits that choose a routine: the depth bits 0x20, 0x40,
    // 0x80, 0x100 and the compression bits 2, 4, 8.
    static constexpr uint32_t kFormatKeyMask = 0x1EE;
    // The compression part of a row's keys.
    static constexpr uint32_t kCompressionKeyMask = 14;

    // Opacity 1.0 (index 255, level 0), no rows, an empty palette.
    CBlitType();
    virtual ~CBlitType() = 0;

    CBlitType(const CBlitType&) = delete;
    CBlitType& operator=(const CBlitType&) = delete;

    // A row with the same four keys gets the new routine; otherwise a row is
    // appended. Modes add their rows in their constructors, before any
    // choice, so the cached choice is left alone.
    void AddBlitFunction(uint32_t sourceBits, uint32_t sourceFlags, uint32_t destBits,
                         uint32_t destFlags, BlitFunction function);
    // The routine of the first row whose keys all match, or null.
    BlitFunction FindBlitFunction(uint32_t sourceBits, uint32_t sourceFlags, uint32_t destBits,
                                  uint32_t destFlags) const;
    uint32_t GetBlitFunctionCount() const { return m_Functions.GetCount(); }

    // Reserved slot: answers 0; no mode uses it.
    virtual uint32_t ReservedQuery(uintptr_t first, uintptr_t second);
    // The routine for drawing source onto destination, or null when the mode
    // has none for that pair (the caller then draws nothing). Remembers the
    // last pair by its format key, so drawing many frames of one format onto
    // one target searches the rows once; a null answer is remembered too.
    virtual BlitFunction ChooseBlitFunction(CFrameInterface* source, CFrameInterface* destination);
    // The mode's palette for 8-bit sources drawn onto 24 or 32 bits; callers
    // read or fill it. Empty after construction.
    virtual CColorTable* GetPalette();
    // The opacity as one 4-byte float.
    virtual void WriteOpacity(CFileBuf* file);
    // Reads 4 bytes and applies them as SetOpacity does; a short read
    // changes nothing.
    virtual void ReadOpacity(CFileBuf* file);
    // Reserved slot: answers true; no mode uses it.
    virtual bool ReservedFlagQuery();
    // Whether the mode tiles its source: its routines read source
    // coordinates modulo the source's size, so a source rectangle may lie
    // partly or wholly outside the source and is not clipped to it.
    virtual bool WrapsSource() const { return false; }

    // Stores the opacity as given (0.0 invisible to 1.0 opaque) and derives
    // the index round(opacity x 255), ties to even and clamped to 0..255 (NaN
    // gives 0), and its level from OpacityLevelTable. Routines compare the
    // stored float with exactly 1.0 to choose their opaque path.
    void SetOpacity(float opacity);
    float GetOpacity() const { return m_Opacity; }
    uint32_t GetOpacityIndex() const { return m_OpacityIndex; }
    // 0 opaque .. 5 invisible; chooses the layers of layered 8-bit sources.
    uint32_t GetOpacityLevel() const { return m_OpacityLevel; }
    bool IsOpaque() const { return m_Opacity == 1.0f; }

    // The key ChooseBlitFunction caches by:
    // ((source flags & 0x1EE) << 16) + (destination flags & 0x1EE).
    static uint32_t MakeFormatKey(uint32_t sourceFlags, uint32_t destFlags)
    {
        return ((sourceFlags & kFormatKeyMask) << 16) + (destFlags & kFormatKeyMask);
    }

private:
    CColorTable m_Palette;
    CList<CBlitFuncInfo> m_Functions;
    float m_Opacity = 1.0f;
    uint32_t m_OpacityLevel = 0;
    uint32_t m_OpacityIndex = 255;
    uint32_t m_CachedKey = 0;
    BlitFunction m_CachedFunction = nullptr;
};

// The opacity index of an opacity: round(opacity x 255) in single precision,
// ties to even, clamped to 0..255, NaN giving 0.
uint32_t OpacityToIndex(float opacity);
