// Small windows that report the states the skins draw (the controls that
// will own skins are built later), and a fixture joining the skin image set
// with a toolkit reset to fixed-metric fonts.
#pragma once

#include "SkinTestSet.h"
#include "ui/skins/WindowSkin.h"
#include "ui/windows/WindowTestSupport.h"

namespace skins_test {

// Answers a skin's questions from public fields that a test sets directly, so any state can be
// drawn without input. The image pointers are not owned: the test keeps the frames alive while a
// skin draws them.
class TestButton : public CSkinnedButton {
public:
    TestButton(CJWindow* parent, const char* title)
        : CSkinnedButton(parent, title)
    {
    }
    bool IsPressed() const override { return m_bPressed; }
    bool IsHover() const override { return m_bHover; }
    bool WasActivatedSinceDrawn() const override { return m_bActivated; }
    int32_t GetCheckState() const override { return m_CheckState; }
    int32_t GetTitleAlignment() const override { return m_Alignment; }
    CFrameInterface* GetNormalImage() const override { return m_pNormal; }
    CFrameInterface* GetPressedImage() const override { return m_pPressed; }
    CFrameInterface* GetHoverImage() const override { return m_pHover; }
    bool DrawsHoverInBack() const override { return m_bHoverInBack; }
    bool DrawsTitleAndImage() const override { return m_bTitleAndImage; }

    bool m_bPressed = false;
    bool m_bHover = false;
    bool m_bActivated = false;
    int32_t m_CheckState = 0;
    int32_t m_Alignment = 1;
    CFrameInterface* m_pNormal = nullptr;
    CFrameInterface* m_pPressed = nullptr;
    CFrameInterface* m_pHover = nullptr;
    bool m_bHoverInBack = false;
    bool m_bTitleAndImage = false;
};

// Passes the font on to the window's own SetFont, so a font set through SetTextFont can be read
// back with GetFont.
class TestStaticText : public CSkinnedStaticText {
public:
    TestStaticText(CJWindow* parent, const char* title)
        : CSkinnedStaticText(parent, title)
    {
    }
    void SetTextFont(CFont* font) override { SetFont(font); }
};

// Only the close button can be switched by a test; the icon sequence is fixed at 0.
class TestFrameWindow : public CSkinnedFrameWindow {
public:
    TestFrameWindow(CJWindow* parent, const char* title)
        : CSkinnedFrameWindow(parent, title)
    {
    }
    bool HasCloseButton() const override { return m_bCloseButton; }
    int32_t GetIconSequence() const override { return 0; }
    bool m_bCloseButton = false;
};

class SkinToolkitTest : public SkinSetTest {
protected:
    // The base fixture comes first, then the toolkit is reset, and only then are the font services
    // and default font put in, so nothing from an earlier test remains in the state.
    void SetUp() override
    {
        SkinSetTest::SetUp();
        ResetToolkitState();
        SetToolkitFontServices(&windows_test::kFixedFontServices);
        SetDefaultFont(windows_test::AsFont(m_Font));
    }
    // Runs in the opposite order: the toolkit is reset while the font services are still
    // installed, and the base fixture goes last.
    void TearDown() override
    {
        ResetToolkitState();
        SetToolkitFontServices(nullptr);
        SkinSetTest::TearDown();
    }
    // Reads from the screen, not from the proxy, so x and y are screen positions even when the
    // proxy has an offset.
    bool IsColor(int32_t x, int32_t y, const CColor& color) const { return Same(Pixel(x, y), color); }

    // Line height 14, advance 6: one dialog unit is 2 pixels.
    windows_test::FixedFont m_Font { 14, 6 };
};

} // namespace skins_test
