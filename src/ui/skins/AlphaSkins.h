// The alpha skins: buttons and frame windows drawn through the skin borders
// of the alpha theme's options.
#pragma once

#include "ui/skins/WindowSkin.h"

class CAlphaSkinData;
class CJWindowAlphaTheme;

class CJWindowAlphaButtonSkin : public CButtonSkin {
public:
    // Clears the button's always-framed flag and sets its title line gap
    // (and the toolkit's default) to the theme's space around text.
    CJWindowAlphaButtonSkin(CSkinnedButton* button, CJWindowAlphaTheme* theme);
    // "Remove Button Border": the button and its descendants turn
    // transparent and the border is no longer drawn.
    bool HandleMessage(CMessage* message) override;
    void Draw(CFrameInterface* frame) override;
    void SetUpButton() override;

    bool IsWithoutBorder() const { return m_bWithoutBorder; }

private:
    CJWindowAlphaTheme* m_pTheme;
    bool m_bWithoutBorder = false;
};

// Gives the static text the theme's static-text font.
class CJWindowAlphaStaticTextSkin : public CStaticTextSkin {
public:
    CJWindowAlphaStaticTextSkin(CSkinnedStaticText* staticText, CJWindowAlphaTheme* theme);

private:
    CJWindowAlphaTheme* m_pTheme;
};

class CJWindowAlphaFrameWindowSkin : public CFrameWindowSkin {
public:
    CJWindowAlphaFrameWindowSkin(CSkinnedFrameWindow* frameWindow, CJWindowAlphaTheme* theme);
    void DrawBackground(CFrameInterface* frame) override;
    // The border's frame, then the title and icon, which may reach 100
    // pixels left of and above the window.
    void DrawOverlay(CFrameInterface* frame) override;
    CFont* GetTitleFont() override;
    int32_t GetTitleHeight() override;

private:
    CJWindowAlphaTheme* m_pTheme;
};
