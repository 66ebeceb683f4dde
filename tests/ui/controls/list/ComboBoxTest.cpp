// The combo box's make-up: the closed list and the drop button side by side
// (and after a new rectangle), the button's glyph, the array form's source,
// reloading the contents and the title passed to the list.
#include "ui/controls/list/ComboBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/support/UiScene.h"

namespace ui_test {
namespace {

using list_test::NameArray;

// Line height 10: u = 2; glyphs advance 6 pixels.
constexpr int32_t kUnit = 2;
constexpr int32_t kRowHeight = 14;
constexpr int32_t kInset = 3;

std::vector<int32_t> Edges(const CRect& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

class ComboBoxTest : public UiSceneTest {
protected:
    CJComboBox* Make(CVirtualArray* array, uint32_t width)
    {
        auto* combo = new CJComboBox(Screen(), array, width, nullptr);
        Place(combo, { 10, 10, 10 + combo->GetWidth(), 10 + combo->GetHeight() });
        return combo;
    }
};

TEST_F(ComboBoxTest, TheListAndTheDropButtonSitSideBySideOverlappingByAPixel)
{
    struct Case {
        std::vector<std::string> m_Items;
        uint32_t m_Width;
    };
    // Narrow items fit their text; long ones are held to the width given.
    for (const Case& c :
        { Case { { "Apple", "Library" }, 40 }, Case { { "A rather long item text" }, 30 } }) {
        NameArray array(c.m_Items);
        CJComboBox* combo = Make(&array, c.m_Width);
        CJListBox* list = combo->GetList();
        CJButton* button = combo->GetDropButton();
        const int32_t buttonWidth = button->GetWidth();
        ASSERT_GT(buttonWidth, 0);
        EXPECT_EQ(combo->GetWidthInPixels(), uint32_t(kUnit) * c.m_Width);
        const uint32_t limit = uint32_t(kUnit) * ((kUnit * int32_t(c.m_Width) - buttonWidth) / kUnit);
        EXPECT_EQ(list->GetWidthLimit(), limit);
        EXPECT_EQ(list->GetWidth(), int32_t(std::min(list->GetWidest(), limit)) + 2 * kUnit + 3);
        EXPECT_EQ(list->GetRect().left, 0);
        EXPECT_EQ(list->GetHeight(), kRowHeight + 2 * kInset);
        EXPECT_EQ(Edges(button->GetRect()),
            (std::vector<int32_t> {
                list->GetWidth() - 1, 0, list->GetWidth() - 1 + buttonWidth, combo->GetHeight() }));
        EXPECT_EQ(combo->GetWidth(), list->GetWidth() + buttonWidth - 1);
        EXPECT_EQ(combo->GetHeight(), kRowHeight + 2 * kInset);

        // The combo box is the tab stop and the framed one; the list has the focus.
        EXPECT_TRUE(combo->IsTabStop());
        EXPECT_TRUE(combo->IsAlwaysFramed());
        EXPECT_FALSE(list->IsTabStop() || list->IsAlwaysFramed());
        EXPECT_FALSE(button->IsTabStop() || button->IsAlwaysFramed());
        EXPECT_TRUE(list->m_bSingleLineLook);
        EXPECT_TRUE(list->m_bSelectionOnly);
        EXPECT_TRUE(list->HasFocus());
        EXPECT_EQ(combo->GetMargin(), 0);
        // Asking for the button gives the list the focus all the same.
        combo->ActivateChild(button);
        EXPECT_TRUE(list->HasFocus());
        EXPECT_FALSE(button->HasFocus());

        const CJString& glyph = button->GetTitle();
        ASSERT_EQ(glyph.GetLength(), 1u);
        EXPECT_EQ(glyph.CharAt(0), u'\u25BC');
        delete combo;
    }
}

TEST_F(ComboBoxTest, ANewRectangleKeepsTheButtonAtTheRightAndTheListBesideIt)
{
    NameArray array({ "Apple", "Brown" });
    CJComboBox* combo = Make(&array, 40);
    CJListBox* list = combo->GetList();
    CJButton* button = combo->GetDropButton();
    const int32_t buttonWidth = button->GetWidth();

    combo->SetSize(150, 30);
    EXPECT_EQ(Edges(button->GetRect()), (std::vector<int32_t> { 150 - buttonWidth, 0, 150, 30 }));
    EXPECT_EQ(Edges(list->GetRect()),
        (std::vector<int32_t> { 0, 0, 150 - buttonWidth + 1, kRowHeight + 2 * kInset }));
    EXPECT_EQ(list->GetShownRows(), 1u);

    // Too narrow for a list: the list keeps its width, the button still moves.
    combo->SetSize(buttonWidth + 2, 20);
    EXPECT_EQ(button->GetRect().left, 2);
    EXPECT_EQ(list->GetWidth(), 150 - buttonWidth + 1);
}

TEST_F(ComboBoxTest, TheArrayFormReadsItsArrayAgainAndKeepsAnIdBelowTheNewRowCount)
{
    NameArray array({ "Apple", "Brown", "Library" });
    CJComboBox* combo = Make(&array, 40);
    ASSERT_NE(combo->GetSource(), nullptr);
    EXPECT_EQ(combo->GetSource()->GetSourceArray(), &array);

    combo->SelectItemById(2, true);
    CJString text;
    EXPECT_EQ(std::string(combo->GetSelectedText(text).GetCString()), "Library");
    array.m_Names.push_back("Zebra");
    combo->ReloadContents();
    EXPECT_EQ(combo->GetList()->GetRowCount(), 4u);
    EXPECT_EQ(combo->GetSelectedId(), 2u);

    // Kept as the list keeps it: an id of 2 is not below a count of 2.
    array.m_Names.resize(2);
    combo->ReloadContents();
    EXPECT_EQ(combo->GetSelectedId(), CJListBox::kNoId);
}

TEST_F(ComboBoxTest, TheTitleIsTheLists)
{
    NameArray array({ "Apple" });
    CJComboBox* combo = Make(&array, 40);
    combo->SetTitle(CJString("Choice"));
    EXPECT_EQ(std::string(combo->GetList()->GetTitleText()), "Choice");
    EXPECT_EQ(std::string(combo->GetTitleText()), "Choice");
    EXPECT_EQ(std::string(combo->GetTitle().GetCString()), "Choice");
}

} // namespace
} // namespace ui_test
