// CWarpEffect: a whirlpool over a square area of a picture. Every pixel
// inside the area's inscribed circle takes its colour from another pixel of
// the same picture, turned about the centre and pushed outward, the more the
// nearer the centre; the pixels outside the circle stay as they are. The
// jump gates warp the playfield around the exit gate while the ship goes in.
//
// The mapping works in coordinates with the area's centre at (0, 0) and its
// edges at -1 and +1. It is worked out once per size into a table that holds,
// for each pixel of the area, the step (dx, dy) to the pixel it copies; so
// the effect is right on any frame whatever its row length, and applying it
// is a table-driven copy. The whirl's own table depends on nothing but the
// size: effects of one size share it, and the few last sizes' tables stay
// made for the next effect (every new game makes its exit gate's).
#pragma once

#include <cstdint>
#include <memory>

#include "game/world/WarpTable.h"

class CFrame;
class CFrameInterface;

class CWarpEffect {
public:
    // Sizes outside [kMinimumSize, kMaximumSize] make no table: such an
    // effect warps nothing.
    static constexpr uint32_t kMinimumSize = CWarpTable::kMinimumSize;
    static constexpr uint32_t kMaximumSize = CWarpTable::kMaximumSize;
    // How far a source may lie from the centre, in area coordinates.
    static constexpr float kMaximumReach = CWarpTable::kMaximumReach;

    CWarpEffect(uint32_t width, uint32_t height);
    virtual ~CWarpEffect();
    CWarpEffect(const CWarpEffect&) = delete;
    CWarpEffect& operator=(const CWarpEffect&) = delete;

    // The size of the area, then the table for it.
    void Init(uint32_t width, uint32_t height);
    // The table made again for the current size, with this object's Map.
    void Rebuild();

    // Where the area point (u, v) takes its colour from: itself outside the
    // unit circle; inside it turned by -(1 - d) / 2d radians at distance d
    // from the centre (no turn at the rim, half a radian at 0.5, more and
    // more toward the centre) and moved out to 1 / (2 - d). The centre
    // itself, where the turn has no meaning, maps onto itself. The
    // constructor builds the table with this class's mapping; a class with
    // another one calls Rebuild once it is made.
    virtual void Map(float u, float v, float& outU, float& outV) const;
    // This class's mapping, as above.
    static void MapWhirl(float u, float v, float& outU, float& outV);

    // Warps target around the pixel (centreX, centreY): the area of the
    // effect's size centred there (halves rounded down), clipped to the
    // target. Sources outside the target's rectangle give zero (black)
    // pixels. Every pixel is taken from the picture as it was before. False
    // when the area lies wholly outside the target, when the effect has no
    // table, and for a target without plain pixels.
    bool Apply(CFrameInterface& target, int32_t centreX, int32_t centreY);

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    bool HasTable() const { return m_pTable != nullptr; }

private:
    using COffset = CWarpTable::COffset;

    // The picture the sources are read from.
    struct CWarpRows {
        const uint8_t* pixels;
        const uint32_t* rows;
        int32_t width;
        int32_t height;
    };

    // The scratch frame in the target's pixel format, made on first use.
    CFrame* ScratchFor(const CFrameInterface& target);
    // The sources of the clipped area (source in the table, destination in
    // the picture) into the scratch frame, Bytes per pixel; with Checked,
    // each source is first tested against the picture's bounds.
    template <uint32_t Bytes>
    void CopySources(
        const CWarpRows& picture, CFrame& scratch, const CRect& source, const CRect& destination) const;
    template <uint32_t Bytes, bool Checked>
    void CopySources(
        const CWarpRows& picture, CFrame& scratch, const CRect& source, const CRect& destination) const;

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    // Null when the size makes no table.
    std::shared_ptr<const CWarpTable> m_pTable;
    std::unique_ptr<CFrame> m_pScratch;
};
