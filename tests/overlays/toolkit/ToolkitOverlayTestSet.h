// The toolkit overlays' test set: the skins' image set and a toolkit reset
// to fixed-metric fonts (SkinToolkitTest), a skin theme library holding two
// alpha themes made in code (a textured and a filled one; index 7 names no
// theme and gives
// the classic look), an icon sequence, and the comparison the overlays are
// held to: the same window drawn by the window tree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureLibraries.h"
#include "support/GoldenImage.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaSkinData.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/skins/SkinWindowSupport.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitState.h"

namespace toolkit_overlay_test {

constexpr uint32_t kAlphaTheme = 0;
// Its windows' background is a fill, not a tiled texture.
constexpr uint32_t kFilledTheme = 1;
constexpr uint32_t kNoSuchTheme = 7;

class ToolkitOverlayTest : public skins_test::SkinToolkitTest {
protected:
    void SetUp() override
    {
        SkinToolkitTest::SetUp();
        m_SavedEditorQuery = SetGameEditorOpenQuery(nullptr);
        GetSequenceList().RemoveAll();
        GetSequenceList().AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(4, 4, pictures_test::kPlaceholder) }),
            "Placeholder");
        m_Icon = GetSequenceList().AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(8, 6, kIconColor) }), "Icons/Ship");
        CSkinThemeList& themes = CSkinThemeList::GetInstance();
        themes.RemoveAll();
        themes.AddEntry(MakeAlphaTheme(true), "Themes/Textured");
        themes.AddEntry(MakeAlphaTheme(false), "Themes/Filled");
        GetToolkitState().m_pSkinThemes = &themes;
        m_Context.m_pTarget = m_pScreen.get();
    }
    void TearDown() override
    {
        GetToolkitState().m_pSkinThemes = nullptr;
        CSkinThemeList::GetInstance().RemoveAll();
        GetSequenceList().RemoveAll();
        SetGameEditorOpenQuery(m_SavedEditorQuery);
        SkinToolkitTest::TearDown();
    }

    // Bordered windows with a textured, corner-shaped background (or a
    // filled one), a heading offset and an icon place; buttons with a plain
    // filled border.
    CJWindowAlphaTheme* MakeAlphaTheme(bool textured) const
    {
        auto* border = new CAlphaSkinBorder();
        border->m_BackgroundTexture = textured ? m_Images.m_Texture : 0;
        border->m_BackgroundColor = CColor(200, 90, 40, 255);
        border->m_TopLeftAlpha = m_Images.m_CornerAlpha;
        border->m_TopCenterHighlight = m_Images.m_Highlight[1];
        border->m_BottomRightHighlight = m_Images.m_Highlight[7];
        auto* options = new CAlphaSkinData();
        options->m_pWindowBorder.Reset(border);
        auto* button = new CClassicSkinBorder();
        button->m_BackgroundColor = CColor(30, 40, 90, 255);
        options->m_pButtonBorder.Reset(button);
        options->m_HeadingOffset = 2;
        options->m_IconOffset = { 4, 4 };
        auto* theme = new CJWindowAlphaTheme();
        theme->m_pOptions.Reset(options);
        return theme;
    }

    std::unique_ptr<CStandAloneFrame> NewScreen() const
    {
        auto frame = std::make_unique<CStandAloneFrame>();
        frame->Create(kScreenWidth, kScreenHeight, 32);
        frame->FillWithColor(skins_test::SkinSetTest::kPaper);
        return frame;
    }
    // window drawn by a root window of the screen's size that holds it at
    // rect, as the window tree draws its children; the root is deleted
    // with the window after the draw.
    void DrawInTree(CJWindow* window, const CRect& rect, CFrameInterface* target) const
    {
        CJWindow root(nullptr);
        root.SetRect({ 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        window->SetRect(rect);
        root.AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        COffsetClippedProxyFrame proxy(target);
        root.SetDrawOffsetAndClip(&proxy);
        root.Draw(&proxy);
    }

    static CColor PixelOf(const CFrameInterface& frame, int32_t x, int32_t y)
    {
        CColor color;
        frame.GetPixelColor(x, y, color);
        return color;
    }
    // The first pixel (row by row) where the frames differ inside area, as
    // "x,y"; empty when they agree.
    static std::string FirstDifference(const CFrameInterface& a, const CFrameInterface& b, const CRect& area)
    {
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                if (!Same(PixelOf(a, x, y), PixelOf(b, x, y)))
                    return std::to_string(x) + "," + std::to_string(y);
        return {};
    }
    // The bounds of every pixel that is not paper; empty when there is none.
    static CRect InkBounds(const CFrameInterface& frame)
    {
        CRect ink { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
        for (int32_t y = 0; y < frame.GetHeight(); ++y)
            for (int32_t x = 0; x < frame.GetWidth(); ++x) {
                if (Same(PixelOf(frame, x, y), kPaper))
                    continue;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        return ink.left == INT32_MAX ? CRect() : ink;
    }
    static std::string RectText(const CRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + ","
            + std::to_string(r.bottom);
    }
    static std::string PointText(const CPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    // Saves frame to $SCREEN_TEST_PNG_DIR/name.png when set, to look at.
    static void SavePicture(const CFrameInterface& frame, const std::string& name)
    {
        if (const char* folder = std::getenv("SCREEN_TEST_PNG_DIR"))
            golden::WritePng(golden::PictureOfFrame(frame), std::string(folder) + "/" + name + ".png");
    }
    static CRect WholeScreen() { return { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) }; }

    inline static const CColor kIconColor { 250, 210, 20, 255 };
    uint32_t m_Icon = 0;
    CFrameOverlayDrawContext m_Context;
    bool (*m_SavedEditorQuery)() = nullptr;
};

} // namespace toolkit_overlay_test
