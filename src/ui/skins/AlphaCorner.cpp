#include "ui/skins/AlphaCorner.h"

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"

namespace {

// The texture blit recolours a compressed 16-bit corner within its runs but
// gives a 32-bit one the texture's alpha; putting the corner's alpha back
// makes both show the texture in the corner's shape.
void KeepCornerAlpha(CFrame& scratch, const CFrame& cornerImage)
{
    if (scratch.GetPixelFormat() != CFrameInterface::kFormat32 || scratch.IsCompressed() ||
        cornerImage.GetPixelFormat() != CFrameInterface::kFormat32 || cornerImage.IsCompressed())
        return;
    const uint32_t width = scratch.GetWidth();
    const uint32_t height = scratch.GetHeight();
    if (width != cornerImage.GetWidth() || height != cornerImage.GetHeight())
        return;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* to = scratch.GetPixels() + size_t(y) * scratch.GetRowPitch();
        const uint8_t* from = cornerImage.GetPixels() + size_t(y) * cornerImage.GetRowPitch();
        for (uint32_t x = 0; x < width; ++x)
            to[4 * x + 3] = from[4 * x + 3];
    }
}

} // namespace

AlphaCornerScratch::AlphaCornerScratch() = default;
AlphaCornerScratch::~AlphaCornerScratch() = default;

void DrawAlphaCorner(CJWindow*, CFrameInterface* frame, int32_t x, int32_t y, CFrame* cornerImage, CFrame* texture,
    AlphaCornerScratch& scratch)
{
    if (!scratch.m_pFrame)
        scratch.m_pFrame = std::make_unique<CFrame>();
    CFrame& corner = *scratch.m_pFrame;
    corner.CopyFrom(cornerImage);
    CRect dest;
    corner.GetRect(dest);
    CRect source { dest.left + x, dest.top + y, dest.right + x, dest.bottom + y };
    corner.Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
    KeepCornerAlpha(corner, *cornerImage);
    frame->BlitAt(&corner, x, y, &CBlitTrans::GetInstance());
}
