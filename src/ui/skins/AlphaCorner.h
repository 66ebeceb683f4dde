// One textured corner of an alpha border: the background texture shown in
// the shape of a corner image. The texture is tiled into a scratch copy of
// the corner image, never into the library's frame, which the editors may
// save.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;
class CFrameInterface;
class CJWindow;

// A scratch frame kept for one corner and refreshed on each draw.
struct AlphaCornerScratch {
    AlphaCornerScratch();
    ~AlphaCornerScratch();
    std::unique_ptr<CFrame> m_pFrame;
};

void DrawAlphaCorner(CJWindow* window, CFrameInterface* frame, int32_t x, int32_t y, CFrame* cornerImage,
    CFrame* texture, AlphaCornerScratch& scratch);
