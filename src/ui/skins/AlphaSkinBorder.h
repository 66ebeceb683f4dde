// CAlphaSkinBorder: a frame of highlight images at the corners and along
// the edges, decals at the edge midpoints, and a textured background whose
// corners take the shape of alpha corner images. The top-left highlight
// switches the frame on; a skin that sets it sets all eight.
#pragma once

#include "ui/skins/AlphaCorner.h"
#include "ui/skins/SkinBorder.h"

class CAlphaSkinBorder : public CSkinBorder {
    DECLARE_CLASS_INFO(CAlphaSkinBorder)

public:
    void DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
        CJWindowAlphaTheme* theme) override;
    void DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme* theme,
        bool specialTopRight) override;

    int32_t m_TopLeftAlpha = 0;
    int32_t m_TopRightAlpha = 0;
    int32_t m_BottomLeftAlpha = 0;
    int32_t m_BottomRightAlpha = 0;
    int32_t m_LeftSideOffset = 0;
    int32_t m_TopSideOffset = 0;
    int32_t m_RightSideOffset = 0;
    int32_t m_BottomSideOffset = 0;
    int32_t m_TopLeftHighlight = 0;
    int32_t m_TopCenterHighlight = 0;
    int32_t m_TopRightHighlight = 0;
    int32_t m_CenterLeftHighlight = 0;
    int32_t m_CenterRightHighlight = 0;
    int32_t m_BottomLeftHighlight = 0;
    int32_t m_BottomCenterHighlight = 0;
    int32_t m_BottomRightHighlight = 0;
    int32_t m_TopCenterDecal = 0;
    int32_t m_BottomCenterDecal = 0;
    int32_t m_LeftCenterDecal = 0;
    int32_t m_RightCenterDecal = 0;
    int32_t m_SpecialTopRightHighlight = 0;
    bool m_bOverlapCorners = false;
    int32_t m_TopOverlap = 0;

private:
    // Top-left, top-right, bottom-left, bottom-right.
    AlphaCornerScratch m_CornerScratch[4];
};
