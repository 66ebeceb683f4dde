// The classic skins: bevels drawn in code over the shared window textures.
#pragma once

#include "ui/skins/WindowSkin.h"

class CJWindowClassicTheme;

class CJWindowClassicButtonSkin : public CButtonSkin {
public:
    CJWindowClassicButtonSkin(CSkinnedButton* button, CJWindowClassicTheme* theme);
    void Draw(CFrameInterface* frame) override;
    void SetUpButton() override;

private:
    CJWindowClassicTheme* m_pTheme;
};

// Static texts keep the window's font.
class CJWindowClassicStaticSkin : public CStaticTextSkin {
public:
    CJWindowClassicStaticSkin(CSkinnedStaticText* staticText, CJWindowClassicTheme* theme);

private:
    CJWindowClassicTheme* m_pTheme;
};

class CJWindowClassicFrameWindowSkin : public CFrameWindowSkin {
public:
    CJWindowClassicFrameWindowSkin(CSkinnedFrameWindow* frameWindow, CJWindowClassicTheme* theme);
    void DrawBackground(CFrameInterface* frame) override;
    void DrawOverlay(CFrameInterface* frame) override;
    int32_t GetTitleHeight() override;

private:
    CJWindowClassicTheme* m_pTheme;
};

// Shared by the button skins: the title placed by its alignment.
void DrawButtonTitle(CSkinnedButton* button, CFrameInterface* frame, int32_t width, int32_t y, int32_t offset);
