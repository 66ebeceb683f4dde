// CSegmentedImageSkinBorder: a nine-part image cut by four border widths
// and stretched over the rectangle (grown by the overhangs) by tiling: the
// background image under the window's contents, the overlay image over it.
#pragma once

#include "ui/skins/SkinBorder.h"

class CSegmentedImageSkinBorder : public CSkinBorder {
    DECLARE_CLASS_INFO(CSegmentedImageSkinBorder)

public:
    void DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
        CJWindowAlphaTheme* theme) override;
    // The special top-right flag is not used.
    void DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme* theme,
        bool specialTopRight) override;
    virtual void DrawSegmentedImage(int32_t imageIndex, CJWindow* window, CFrameInterface* frame, const CRect& rect,
        CJWindowAlphaTheme* theme);

    int32_t m_BackgroundImage = 0;
    int32_t m_OverlayImage = 0;
    int32_t m_LeftBorderWidth = 20;
    int32_t m_RightBorderWidth = 20;
    int32_t m_TopBorderHeight = 20;
    int32_t m_BottomBorderHeight = 20;
    int32_t m_LeftOverhang = 0;
    int32_t m_RightOverhang = 0;
    int32_t m_TopOverhang = 0;
    int32_t m_BottomOverhang = 0;
    bool m_bDrawCenter = true;
};
