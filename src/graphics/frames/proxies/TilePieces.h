// The pixels a tiling blit shows, as frames a transformed blit can draw.
// A piece that is the whole source draws the source itself; a tile's piece
// is copied once per blit and shared by every tile showing it. A piece may
// span several repeats along a repeating axis (a whole turned fill is drawn
// as one piece): it is read wrapped, as the pattern continues.
#pragma once

#include <memory>
#include <vector>

#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/WrapTiles.h"

class CFrame;
class CFrameInterface;

class CTilePieces {
public:
    CTilePieces(CFrameInterface* source, const CWrapPattern& pattern);
    ~CTilePieces();

    CTilePieces(const CTilePieces&) = delete;
    CTilePieces& operator=(const CTilePieces&) = delete;

    // The frame showing the source's pixels `pixels` (pixel coordinates),
    // with frameRect set to them in that frame's coordinates; null when the
    // source cannot be read as 32-bit pixels.
    CFrameInterface* Piece(const CRect& pixels, CRect& frameRect);
    // A piece of its own, not kept (for large, one-off pieces); null as above.
    std::unique_ptr<CFrame> MakeCopy(const CRect& pixels);

private:
    struct Copy {
        CRect pixels;
        std::unique_ptr<CFrame> frame;
    };
    // The source as plain 32-bit pixels: itself, or a converted copy.
    CFrameInterface* Plain32();

    CFrameInterface* m_pSource;
    CWrapPattern m_Pattern;
    std::unique_ptr<CFrame> m_pConverted;
    bool m_bConversionTried = false;
    std::vector<Copy> m_Copies;
};
