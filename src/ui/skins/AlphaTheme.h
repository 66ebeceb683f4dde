// CJWindowAlphaTheme: a look made of images and skin borders, carried in
// its options (CAlphaSkinData). Themes are kept in the skin theme library
// and chosen by index.
#pragma once

#include "foundation/math/Rect.h"
#include "objects/libraries/SkinTheme.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "ui/skins/AlphaSkinData.h"

class CSkinBorder;

class CJWindowAlphaTheme : public CSkinTheme {
    DECLARE_CLASS_INFO(CJWindowAlphaTheme)

public:
    // Font, colours 2, 0 and 4, the spacings and the margin from the options.
    void InitWindow(CJWindow* window, CJWindow* parent) override;
    // The window border's background texture, or null.
    CFrameInterface* GetWindowBackground(CJWindow* window) override;
    CButtonSkin* CreateButtonSkin(CSkinnedButton* button) override;
    CStaticTextSkin* CreateStaticTextSkin(CSkinnedStaticText* staticText) override;
    CFrameWindowSkin* CreateFrameWindowSkin(CSkinnedFrameWindow* frameWindow) override;

    // The one drawing helper of the alpha skins; a null border draws nothing.
    void DrawBorderedBox(CJWindow* window, CFrameInterface* frame, const CRect& rect, CSkinBorder* border,
        bool drawBackground, bool specialTopRight, bool drawFrame);

    CAlphaSkinData* GetOptions() const { return m_pOptions.Get(); }

    COwnedObjectPointer<CAlphaSkinData> m_pOptions;
};
