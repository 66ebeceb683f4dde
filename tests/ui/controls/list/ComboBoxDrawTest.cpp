// A combo box near the screen's bottom with its pop-up open above it, after a
// click on the drop button and a step down: checked by pixel (the pop-up's
// place, its raised bevel and selection bar, the drop button's glyph) and
// as a golden.
#include "ui/controls/list/ComboBox.h"

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "graphics/frames/FrameList.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/support/UiScene.h"

namespace ui_test {
namespace {

using list_test::NameArray;

// Line height 10: u = 2, rows 14 high, text inset 3, indent 8; glyphs are
// 5 x 7 blocks two pixels below the top of their 6 x 10 cell.
constexpr int32_t kRowHeight = 14;
constexpr int32_t kInset = 3;
constexpr uint32_t kInk = 0xF0F0F0;
constexpr uint32_t kSelectionBar = 0x655B55; // colour 4

class ComboBoxDraw : public UiSceneTest {
protected:
    ComboBoxDraw()
    {
        m_SceneOptions.m_Width = 240;
        m_SceneOptions.m_Height = 180;
    }
    void SetUp() override
    {
        UiSceneTest::SetUp();
        list_test::AddListIcons(GetFrameList());
    }
};

TEST_F(ComboBoxDraw, APopUpOpenAboveAComboBoxNearTheBottom)
{
    NameArray array({ "Art/Alpha.tga", "Art/Bravo.tga", "Art/Charlie.tga", "Sound/Boom.wav", "Sound/Hum.wav",
        "Readme.txt" });
    CDirectoryTree tree(&array);
    auto* combo = new CJComboBox(Screen(), &tree, 50, nullptr);
    Place(combo, { 20, 150, 20 + combo->GetWidth(), 150 + combo->GetHeight() });
    combo->SelectItemById(1, true); // Bravo
    RunFrame();

    const CRect button = combo->GetDropButton()->GetScreenRect();
    Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    PressKey(SDL_SCANCODE_DOWN);
    RunFrame();
    MoveTo(230, 10); // the pointer out of the picture's way
    RunFrame();
    RunFrame();

    // Six items: listed fully expanded, Art, Alpha, Bravo, Charlie,
    // Readme.txt, Sound, Boom, Hum; 8 rows, 118 pixels, above the box.
    CJPopUpListBox* popUp = combo->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->GetRowCount(), 8u);
    const CRect rect = popUp->GetScreenRect();
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.bottom, 150);
    EXPECT_EQ(rect.GetHeight(), 8 * kRowHeight + 2 * kInset);
    CJString text;
    EXPECT_EQ(std::string(combo->GetSelectedText(text).GetCString()), "Charlie.tga");
    ASSERT_EQ(popUp->GetSelectedIndex(), 3);

    // Raised: the top bevel line is lighter than the bottom one.
    const uint32_t top = Pixel(rect.left + 20, rect.top);
    const uint32_t bottom = Pixel(rect.left + 20, rect.bottom - 1);
    EXPECT_GT(top & 0xFF, bottom & 0xFF);
    // The selection bar on row 3, from the inset to the width less the inset.
    const int32_t barTop = rect.top + kInset + 3 * kRowHeight;
    EXPECT_EQ(Pixel(rect.left + kInset, barTop), kSelectionBar);
    EXPECT_EQ(Pixel(rect.right - kInset - 1, barTop + kRowHeight - 1), kSelectionBar);
    EXPECT_NE(Pixel(rect.left + kInset - 1, barTop), kSelectionBar);
    EXPECT_NE(Pixel(rect.right - kInset, barTop), kSelectionBar);
    EXPECT_NE(Pixel(rect.left + kInset, barTop - 1), kSelectionBar);

    // The drop button's glyph: one cell centred in the button.
    const int32_t cellX = button.left + (button.GetWidth() - 6) / 2;
    const int32_t cellY = button.top + (button.GetHeight() - 10) / 2;
    EXPECT_EQ(Pixel(cellX, cellY + 2), kInk);
    EXPECT_EQ(Pixel(cellX + 4, cellY + 8), kInk);
    EXPECT_NE(Pixel(cellX - 1, cellY + 2), kInk);
    EXPECT_NE(Pixel(cellX + 5, cellY + 2), kInk);
    EXPECT_NE(Pixel(cellX, cellY + 1), kInk);
    EXPECT_NE(Pixel(cellX, cellY + 9), kInk);

    SavePicture("combo_open");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/combo_open"));
}

} // namespace
} // namespace ui_test
