// CClassicSkinBorder: a two-pixel, four-colour bevel around a textured or
// colour-filled background.
#pragma once

#include "ui/skins/SkinBorder.h"

class CClassicSkinBorder : public CSkinBorder {
    DECLARE_CLASS_INFO(CClassicSkinBorder)

public:
    void DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
        CJWindowAlphaTheme* theme) override;
    // The special top-right flag is not used.
    void DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme* theme,
        bool specialTopRight) override;

    CColor m_TopOuterColor { 255, 255, 255, 24 };
    CColor m_TopInnerColor { 255, 255, 255, 24 };
    CColor m_BottomInnerColor { 0, 0, 0, 128 };
    CColor m_BottomOuterColor { 0, 0, 0, 128 };
    // Insets the background; negative grows it.
    int32_t m_TextureMargin = 0;
};
