// The list box driven by pushed SDL events and the fake clock: type-ahead
// (prefix, contains, the two-second pause, the error sound), navigation
// over disabled rows, Page Down, the wheel of a one-row box, double clicks
// on folders, the smooth scroll counted in draws and the caret's blink.
#include "ui/controls/list/ListBox.h"

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

using list_test::CommandLog;
using list_test::NameArray;

// The box's top-left on the screen: the log window at (20, 20), the list 10
// pixels inside it. Line height 10: u = 2, rows 14 high, text inset 3.
constexpr int32_t kListX = 30;
constexpr int32_t kListY = 30;
constexpr int32_t kRowHeight = 14;
constexpr int32_t kInset = 3;

class ListBoxScene : public UiSceneTest {
protected:
    CJListBox* AddList(CVirtualArray* array, uint32_t rows, int32_t sort = 1)
    {
        return Attach(new CJListBox(Screen(), array, nullptr, CJListBox::kWidthOfWidestItem, sort), rows);
    }
    CJListBox* AddTreeList(CVirtualTree* tree, uint32_t rows)
    {
        return Attach(new CJListBox(Screen(), tree, nullptr, CJListBox::kWidthOfWidestItem, 1), rows);
    }
    CJListBox* Attach(CJListBox* list, uint32_t rows)
    {
        m_pLog = new CommandLog(Screen());
        Place(m_pLog, { 20, 20, 260, 260 });
        m_pLog->AddChild(list, kPlaceAtOffset, nullptr, 10, 10, kPlacePixelOffsets);
        m_pLog->ActivateChild(list);
        list->SetVisibleRows(rows);
        list->SetWidth(120);
        m_pList = list;
        RunFrame();
        return list;
    }
    // The screen point inside a listed row (while unscrolled).
    static int32_t RowY(int32_t row) { return kListY + kInset + row * kRowHeight + kRowHeight / 2; }
    std::string Selected() const
    {
        CJString text;
        return m_pList->GetSelectedText(text).GetCString();
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            TypeKey(*c);
        RunFrame();
    }
    void Press(SDL_Scancode key)
    {
        PressKey(key);
        RunFrame();
    }

    CommandLog* m_pLog = nullptr;
    CJListBox* m_pList = nullptr;
};

TEST_F(ListBoxScene, TypeAheadFindsPrefixesThenContainedTextAndRestartsAfterTwoSeconds)
{
    NameArray array({ "Apple", "Brown", "Library" });
    CJListBox* list = AddList(&array, 3);

    Type("br");
    EXPECT_EQ(Selected(), "Brown");
    EXPECT_EQ(std::string(list->GetTypedText().GetCString()), "br");
    EXPECT_EQ(list->GetMatchOffset(), 0u);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandChanged }));

    // Past two seconds a new text starts: "r" is in Brown, "ra" in Library.
    AdvanceClock(2001);
    Type("r");
    EXPECT_EQ(Selected(), "Brown");
    EXPECT_EQ(list->GetMatchOffset(), 1u);
    Type("a");
    EXPECT_EQ(Selected(), "Library");
    EXPECT_EQ(std::string(list->GetTypedText().GetCString()), "ra");
    EXPECT_EQ(list->GetMatchOffset(), 3u);

    // Within two seconds the text goes on ("ral" matches nothing and is
    // taken back); after them "l" starts afresh.
    AdvanceClock(1900);
    Type("p");
    EXPECT_EQ(std::string(list->GetTypedText().GetCString()), "ra");
    EXPECT_EQ(TakeSounds(), Sounds({ "Player Error.wav" }));
    AdvanceClock(2001);
    Type("l");
    EXPECT_EQ(Selected(), "Library");
    EXPECT_EQ(list->GetMatchOffset(), 0u);

    // Tab finds the next source item holding the text, wrapping once.
    AdvanceClock(2001);
    Type("r");
    EXPECT_EQ(Selected(), "Brown");
    Press(SDL_SCANCODE_TAB);
    EXPECT_EQ(Selected(), "Library");
    EXPECT_EQ(list->GetMatchOffset(), 3u);
    Press(SDL_SCANCODE_TAB);
    EXPECT_EQ(Selected(), "Brown");
    EXPECT_EQ(list->GetMatchOffset(), 1u);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ListBoxScene, AFailingCharacterIsTakenBackWithTheErrorSoundButAFirstOneStays)
{
    NameArray array({ "Apple", "Brown", "Library" });
    CJListBox* list = AddList(&array, 3);
    Type("bx");
    EXPECT_EQ(std::string(list->GetTypedText().GetCString()), "b");
    EXPECT_EQ(Selected(), "Brown");
    EXPECT_EQ(TakeSounds(), Sounds({ "Player Error.wav" }));

    AdvanceClock(2001);
    Type("q");
    EXPECT_EQ(std::string(list->GetTypedText().GetCString()), "q");
    EXPECT_EQ(Selected(), "Brown");
    EXPECT_TRUE(TakeSounds().empty());
    // A navigation key forgets the typed text.
    Press(SDL_SCANCODE_UP);
    EXPECT_TRUE(list->GetTypedText().IsEmpty());
    EXPECT_EQ(Selected(), "Apple");
}

TEST_F(ListBoxScene, NavigationSkipsDisabledRowsAndAPressOnOneChangesNothing)
{
    NameArray array({ "A", "B", "C", "D", "E", "F" });
    array.m_Disabled = { 0, 2, 4 };
    CJListBox* list = AddList(&array, 6, 0);
    struct Step {
        SDL_Scancode m_Key;
        const char* m_Selected;
    };
    for (const Step& step : { Step { SDL_SCANCODE_HOME, "B" }, Step { SDL_SCANCODE_DOWN, "D" },
             Step { SDL_SCANCODE_DOWN, "F" }, Step { SDL_SCANCODE_DOWN, "F" }, Step { SDL_SCANCODE_UP, "D" },
             Step { SDL_SCANCODE_HOME, "B" }, Step { SDL_SCANCODE_END, "F" } }) {
        Press(step.m_Key);
        EXPECT_EQ(Selected(), step.m_Selected) << "after key " << int(step.m_Key);
    }
    m_pLog->TakeCodes();
    Click(kListX + 20, RowY(2));
    EXPECT_EQ(Selected(), "F");
    EXPECT_TRUE(m_pLog->TakeCodes().empty());
    Click(kListX + 20, RowY(3));
    EXPECT_EQ(Selected(), "D");
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandChanged }));
}

TEST_F(ListBoxScene, PageDownNearTheEndSelectsTheLastSelectableRow)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("Row " + std::to_string(10 + i));
    NameArray array(names);
    array.m_Disabled = { 19 };
    CJListBox* list = AddList(&array, 5, 0);
    Press(SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    Press(SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(list->GetSelectedIndex(), 5);
    list->SelectIndex(16, true);
    Press(SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(list->GetSelectedIndex(), 18);
    Press(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(list->GetSelectedIndex(), 13);
}

TEST_F(ListBoxScene, TheWheelOfAOneRowBoxActsAsTheArrowKeys)
{
    NameArray array({ "Apple", "Brown", "Library" });
    CJListBox* list = AddList(&array, 1);
    list->SelectIndex(0, true);
    MoveTo(kListX + 10, kListY + 8);
    Wheel(-1.0f);
    RunFrame();
    EXPECT_EQ(Selected(), "Brown");
    Wheel(-1.0f);
    RunFrame();
    EXPECT_EQ(Selected(), "Library");
    Wheel(1.0f);
    RunFrame();
    EXPECT_EQ(Selected(), "Brown");

    // With more rows shown the wheel moves the scroll target by rows (the
    // one-row box had scrolled to Brown's row).
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i)
        names.push_back("Row " + std::to_string(10 + i));
    NameArray many(names);
    list->SetArrayContents(&many, nullptr);
    ASSERT_EQ(list->GetSelectedIndex(), 1);
    ASSERT_EQ(list->GetScrollTarget(), kRowHeight);
    list->SetVisibleRows(5);
    Wheel(-2.0f);
    RunFrame();
    EXPECT_EQ(list->GetScrollTarget(), 3 * kRowHeight);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
}

TEST_F(ListBoxScene, ADoubleClickOpensAndClosesAFolderAndTellsTheParent)
{
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
        names.push_back("Art/Image " + std::to_string(i) + ".tga");
    for (int i = 0; i < 8; ++i)
        names.push_back("Sound/Sound " + std::to_string(i) + ".wav");
    NameArray array(names);
    CDirectoryTree tree(&array);
    CJListBox* list = AddTreeList(&tree, 8);
    ASSERT_EQ(list->GetRowCount(), 10u); // Art closed, Sound open by itself
    ASSERT_FALSE(list->GetRow(0)->m_bExpanded);

    DoubleClick(kListX + 20, RowY(0));
    EXPECT_TRUE(list->GetRow(0)->m_bExpanded);
    EXPECT_EQ(list->GetRowCount(), 18u);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandChanged, kCommandActivated }));
    DoubleClick(kListX + 20, RowY(0));
    EXPECT_FALSE(list->GetRow(0)->m_bExpanded);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandActivated }));

    // The tree keys: Right opens, "*" opens all, "/" closes all.
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(list->GetRow(0)->m_bExpanded);
    PressKey(SDL_SCANCODE_SLASH, 0, "/");
    RunFrame();
    EXPECT_EQ(list->GetRowCount(), 2u);
    PressKey(SDL_SCANCODE_8, kModShift, "*");
    RunFrame();
    EXPECT_EQ(list->GetRowCount(), 18u);
    // Left on an item selects its folder.
    list->SelectIndex(3, true);
    Press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(ListBoxScene, SelectingFarBelowJumpsToARowShortThenGlidesFourPixelsPerDraw)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("Row " + std::to_string(10 + i));
    NameArray array(names);
    CJListBox* list = AddList(&array, 5, 0);
    ASSERT_NE(list->GetScrollBar(), nullptr);

    // Row 30 ends the view at 30 x 14 - 70 + 14 = 364 pixels.
    list->SelectIndex(30, false);
    EXPECT_EQ(list->GetScrollTarget(), 364);
    std::vector<int32_t> drawn;
    for (int draw = 0; draw < 6; ++draw) {
        RunFrame();
        drawn.push_back(list->GetScrollPosition());
    }
    EXPECT_EQ(drawn, (std::vector<int32_t> { 364 - kRowHeight, 354, 358, 362, 364, 364 }));
    EXPECT_FLOAT_EQ(list->GetScrollBar()->GetValue(), 364.0f);

    // Back up: the same glide the other way.
    list->SelectIndex(2, false);
    RunFrame();
    EXPECT_EQ(list->GetScrollPosition(), 2 * kRowHeight + kRowHeight);
    RunFrame();
    EXPECT_EQ(list->GetScrollPosition(), 2 * kRowHeight + kRowHeight - 4);
}

TEST_F(ListBoxScene, TheSingleLineLookBlinksItsCaretAtTheTextInsetEvery256Ms)
{
    NameArray array({ "Apple", "Brown", "Library" });
    CJListBox* list = AddList(&array, 1);
    list->m_bSingleLineLook = true;
    list->SelectIndex(1, true);
    ASSERT_TRUE(list->HasFocus());
    constexpr uint32_t kCaretRgb = 0x3F9AFF; // colour 2
    int32_t on = 0;
    int32_t off = 0;
    for (int turn = 0; turn < 4; ++turn) {
        // Into the middle of the next 256-millisecond turn.
        AdvanceClock(256 - (Now() % 256) + 128);
        RunFrame(0.0f);
        const bool lit = (Now() & 256) != 0;
        (lit ? on : off)++;
        EXPECT_EQ(Pixel(kListX + kInset, kListY + 4) == kCaretRgb, lit) << "at " << Now();
        EXPECT_NE(Pixel(kListX + kInset + 1, kListY + 4), kCaretRgb);
        EXPECT_EQ(Pixel(kListX + kInset, kListY + 1) == kCaretRgb, lit);
        EXPECT_NE(Pixel(kListX + kInset, kListY + 0), kCaretRgb);
    }
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 2);

    // Typed text moves the caret to the end of the highlighted match.
    Type("r");
    ASSERT_EQ(list->GetMatchOffset(), 1u);
    while (!((Now() & 256) && Now() % 256 == 128))
        AdvanceClock(1);
    RunFrame(0.0f);
    EXPECT_EQ(Pixel(kListX + kInset + 2 * 6, kListY + 4), kCaretRgb);
}

// A list whose second row has a tool tip.
class ToolTipList : public CJListBox {
public:
    using CJListBox::CJListBox;
    CJString& GetItemToolTip(CJString& out, int32_t row, int32_t) const override
    {
        out = row == 1 ? "Tip" : "";
        return out;
    }
};

TEST_F(ListBoxScene, HintsShowAToolTipThenADescriptionThenAClippedText)
{
    NameArray array({ "Apple", "Brown", "Library", "A text far too long for the box" });
    array.m_Descriptions = { { 0, CJString("Fruit") }, { 1, CJString("Colour") } };
    Attach(new ToolTipList(
               Screen(), static_cast<CVirtualArray*>(&array), nullptr, CJListBox::kWidthOfWidestItem, 0),
        4);
    struct Case {
        int32_t m_Row;
        const char* m_Hint;
    };
    for (const Case& c : { Case { 0, "Fruit" }, Case { 1, "Tip" }, Case { 2, "" },
             Case { 3, "A text far too long for the box" } }) {
        MoveTo(kListX + 20, RowY(c.m_Row));
        RunFrame();
        EXPECT_EQ(std::string(Screen()->GetHintText().GetCString()), c.m_Hint) << "row " << c.m_Row;
    }
}

} // namespace
} // namespace ui_test
