// Drawing a pull-down menu, checked pixel by pixel: the window texture tiled
// over the menu, its raised two-line bevel, the darkened row under the
// pointer, a dimmed row, the sunken separator and the sub-menu arrow.
// With SCREEN_TEST_PNG_DIR set, the scene is saved as menu_draw.png.
#include <cstdlib>
#include <string>

#include "graphics/blit/BlitTrans.h"
#include "support/GoldenImage.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/skins/SkinWindowSupport.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace menus_test {
namespace {

using windows_test::RectText;

const CColor kInk { 240, 240, 240, 255 };

class JMenuDrawTest : public skins_test::SkinToolkitTest {
protected:
    void SetUp() override
    {
        SkinToolkitTest::SetUp();
        // The shared window texture: red 16 x, green 16 y, blue 200.
        Add("Window Texture",
            skins_test::MakeFrame(8, 8, [](int32_t x, int32_t y) { return Texture(x, y); }));
        SetToolkitFrameLists(nullptr, &GetFrameList());

        m_pRoot = new RootWindow;
        // Font 14, advance 6, title line gap 4: rows 56 x 22, the menu 60 x 74.
        m_pMenu = new CJPullDownMenu(m_pRoot);
        m_pOpen = new CJTextMenuItem(m_pMenu, "Open", nullptr);
        m_pMenu->AddItem(m_pOpen);
        m_pRecent = new CJTextMenuItem(m_pMenu, "Recent", nullptr);
        m_pMenu->AddItem(m_pRecent);
        m_pMenu->AddSeparator();
        m_pSave = new CJTextMenuItem(m_pMenu, "Save All", nullptr, 's');
        m_pMenu->AddItem(m_pSave);
        m_pSave->SetEnabled(false);
        auto* subMenu = new CJPullDownMenu(m_pMenu);
        subMenu->AddItem(new CJTextMenuItem(subMenu, "a.txt", nullptr));
        subMenu->AddItem(new CJTextMenuItem(subMenu, "b.txt", nullptr));
        m_pRecent->SetPopUpMenu(subMenu, true);
        m_pMenu->MoveTo(20, 20);
        m_pRoot->AddChildOnTop(m_pMenu, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        SkinToolkitTest::TearDown();
    }

    class RootWindow : public CJWindow {
    public:
        RootWindow()
            : CJWindow(nullptr)
        {
            SetRect(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
            SetActive(true);
        }
        void ExpandToFitChild(CJWindow*, int32_t) override { }
    };

    static CColor Texture(int32_t x, int32_t y)
    {
        return CColor(uint32_t(16 * (x & 7)), uint32_t(16 * (y & 7)), 200, 255);
    }
    // The texture under a point of the menu (menu coordinates).
    static CColor MenuTexture(int32_t x, int32_t y) { return Texture(x, y); }
    // What a blended fill of overlay leaves over base, as the frame blends.
    static CColor Over(const CColor& base, const CColor& overlay)
    {
        CStandAloneFrame scratch;
        scratch.Create(1, 1, 32);
        scratch.SetPixel(0, 0, base);
        scratch.FillRect(CRect { 0, 0, 1, 1 }, overlay);
        CColor out;
        scratch.GetPixelColor(0, 0, out);
        return out;
    }
    static CColor Light(const CColor& base) { return Over(base, CColor(255, 255, 255, 24)); }
    static CColor Dark(const CColor& base) { return Over(base, CColor(0, 0, 0, 128)); }

    void DrawScene()
    {
        m_pScreen->FillWithColor(kPaper);
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        m_pRoot->Draw(m_pProxy.get());
    }
    // A pixel of the menu, in menu coordinates.
    bool MenuPixelIs(int32_t x, int32_t y, const CColor& color) const
    {
        return IsColor(20 + x, 20 + y, color);
    }

    RootWindow* m_pRoot = nullptr;
    CJPullDownMenu* m_pMenu = nullptr;
    CJTextMenuItem* m_pOpen = nullptr;
    CJTextMenuItem* m_pRecent = nullptr;
    CJTextMenuItem* m_pSave = nullptr;
};

TEST_F(JMenuDrawTest, TextureBevelHoverDimmingSeparatorAndArrow)
{
    ASSERT_EQ(RectText(m_pMenu->GetRect()), "20,20,80,94");
    m_pRoot->OnMouseMove(CPoint { 30, 30 }, CPoint {}, nullptr);
    ASSERT_TRUE(m_pOpen->IsHovered());
    DrawScene();

    // Raised bevel of two lines: light top and left, dark bottom and right;
    // the third line in is the plain texture.
    for (int32_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(MenuPixelIs(30, line, Light(MenuTexture(30, line))));
        EXPECT_TRUE(MenuPixelIs(line, 30, Light(MenuTexture(line, 30))));
        EXPECT_TRUE(MenuPixelIs(59 - line, 30, Dark(MenuTexture(59 - line, 30))));
        EXPECT_TRUE(MenuPixelIs(30, 73 - line, Dark(MenuTexture(30, 73 - line))));
    }
    EXPECT_TRUE(MenuPixelIs(2, 30, MenuTexture(2, 30)));
    EXPECT_TRUE(MenuPixelIs(57, 30, MenuTexture(57, 30)));

    // The hovered row is darkened under its title; the next row is not.
    EXPECT_TRUE(MenuPixelIs(3, 3, Dark(MenuTexture(3, 3))));
    EXPECT_TRUE(MenuPixelIs(57, 23, Dark(MenuTexture(57, 23))));
    EXPECT_TRUE(MenuPixelIs(3, 25, MenuTexture(3, 25)));
    // Its title at (gap, gap): the glyph blocks start 2 lower.
    EXPECT_TRUE(MenuPixelIs(2 + 4, 2 + 4 + 2, kInk));

    // Arrow of the Recent row, right-aligned at 56 - 4: its block covers
    // columns 46 to 50 of the row.
    EXPECT_TRUE(MenuPixelIs(2 + 50, 24 + 10, kInk));
    EXPECT_TRUE(MenuPixelIs(2 + 46, 24 + 10, kInk));
    EXPECT_TRUE(MenuPixelIs(2 + 51, 24 + 10, MenuTexture(2 + 51, 24 + 10)));
    EXPECT_TRUE(MenuPixelIs(2 + 45, 24 + 10, MenuTexture(2 + 45, 24 + 10)));

    // Sunken separator of 56 x 4: one ring, dark top and left, light
    // bottom and right, the texture inside.
    EXPECT_TRUE(MenuPixelIs(12, 46, Dark(MenuTexture(12, 46))));
    EXPECT_TRUE(MenuPixelIs(2, 47, Dark(MenuTexture(2, 47))));
    EXPECT_TRUE(MenuPixelIs(12, 49, Light(MenuTexture(12, 49))));
    EXPECT_TRUE(MenuPixelIs(57, 47, Light(MenuTexture(57, 47))));
    EXPECT_TRUE(MenuPixelIs(12, 47, MenuTexture(12, 47)));
    EXPECT_TRUE(MenuPixelIs(12, 48, MenuTexture(12, 48)));

    // The disabled row's title is faded to 0.4 and loses its underline.
    CBlitTrans& mask = CBlitTrans::GetInstance();
    const float opacity = mask.GetOpacity();
    mask.SetOpacity(0.4f);
    const CColor fadedInk(240, 240, 240, mask.GetOpacityIndex());
    mask.SetOpacity(opacity);
    EXPECT_TRUE(MenuPixelIs(2 + 5, 50 + 10, Over(MenuTexture(2 + 5, 50 + 10), fadedInk)));
    EXPECT_TRUE(MenuPixelIs(2 + 5, 50 + 4 + 14 + 2, MenuTexture(2 + 5, 50 + 20)));

    // The sub-menu opens at the Recent row's right edge and takes the
    // activation, and with it the highlight, from its menu.
    m_pRoot->OnMouseMove(CPoint { 30, 50 }, CPoint {}, nullptr);
    m_pRoot->OnMouseDown(0, CPoint { 30, 50 });
    CJWindow* subMenu = m_pRoot->GetFirstChild();
    ASSERT_NE(subMenu, m_pMenu);
    EXPECT_EQ(RectText(subMenu->GetScreenRect()), "78,44,120,92");
    m_pRoot->OnMouseMove(CPoint { 100, 75 }, CPoint {}, nullptr);
    DrawScene();
    EXPECT_TRUE(IsColor(78 + 10, 44, Light(Texture(10, 0))));
    EXPECT_TRUE(IsColor(78 + 3, 44 + 25, Dark(Texture(3, 25))));
    EXPECT_TRUE(IsColor(78 + 3, 44 + 3, Texture(3, 3)));
    EXPECT_TRUE(MenuPixelIs(3, 25, MenuTexture(3, 25)));
    if (const char* folder = std::getenv("SCREEN_TEST_PNG_DIR")) {
        EXPECT_TRUE(golden::WritePng(
            golden::PictureOfFrameColors(*m_pScreen), std::string(folder) + "/menu_draw.png"));
    }
}

} // namespace
} // namespace menus_test
