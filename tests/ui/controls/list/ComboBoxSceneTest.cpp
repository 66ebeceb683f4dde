// Combo boxes and their pop-up lists driven by pushed SDL events: the pop-up's
// size and place, stepping through it with the arrow keys, Escape, Enter and
// F4, presses inside and outside it, losing the focus, and the pop-up menu.
#include "ui/controls/list/ComboBox.h"

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/controls/list/PopUpMenu.h"
#include "ui/support/UiScene.h"

namespace ui_test {
namespace {

using list_test::CommandLog;
using list_test::NameArray;

// Line height 10: u = 2, rows 14 high, text inset 3; a closed combo box is
// one row high (20 pixels).
constexpr int32_t kRowHeight = 14;
constexpr int32_t kInset = 3;
constexpr int32_t kComboHeight = kRowHeight + 2 * kInset;
constexpr uint32_t kCaretRgb = 0x3F9AFF; // colour 2
const std::vector<uint32_t> kNoCodes;
const std::vector<uint32_t> kChanged { kCommandChanged };

std::vector<std::string> Numbered(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(10 + i));
    return names;
}

class ComboBoxScene : public UiSceneTest {
protected:
    // The combo box at (x, y) of a log window covering the screen.
    template <class T> T* Add(T* combo, int32_t x, int32_t y)
    {
        m_pLog = new CommandLog(Screen());
        Place(m_pLog, { 0, 0, int32_t(m_SceneOptions.m_Width), int32_t(m_SceneOptions.m_Height) });
        m_pLog->AddChild(combo, kPlaceAtOffset, nullptr, x, y, kPlacePixelOffsets);
        m_pLog->ActivateChild(combo);
        m_pCombo = combo;
        RunFrame();
        return combo;
    }
    void Press(SDL_Scancode key)
    {
        PressKey(key);
        RunFrame();
    }
    void ClickDropButton()
    {
        const CRect& button = m_pCombo->GetDropButton()->GetScreenRect();
        Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }
    int32_t Selected() const { return m_pCombo->GetList()->GetSelectedIndex(); }
    // Checked after the fact: nothing of a closed pop-up stays on the screen.
    bool PopUpOnScreen() const
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (dynamic_cast<CJPopUpListBox*>(child))
                return true;
        return false;
    }

    CommandLog* m_pLog = nullptr;
    CJComboBox* m_pCombo = nullptr;
};

TEST_F(ComboBoxScene, ThePopUpIsSizedForItsRowsAtMostTwentyAndForTwentyOverABigTreeWithFolders)
{
    struct Case {
        const char* m_Name;
        std::vector<std::string> m_Items;
        bool m_bTree;
        uint32_t m_ListedRows;
        uint32_t m_SizedRows;
    };
    std::vector<std::string> smallTree = Numbered("Art/Image ", 5);
    for (const std::string& name : Numbered("Sound/Sound ", 5))
        smallTree.push_back(name);
    std::vector<std::string> bigTree = Numbered("Art/Image ", 8);
    for (const std::string& name : Numbered("Sound/Sound ", 8))
        bigTree.push_back(name);
    std::vector<std::string> threeFolders = bigTree;
    threeFolders.resize(15);
    threeFolders[14] = "Music/Song";
    const Case cases[] = {
        { "five items", Numbered("Item ", 5), false, 5, 5 },
        { "twenty-five items", Numbered("Item ", 25), false, 25, 20 },
        // Fewer than 15 items are listed fully expanded: the rows are all there is.
        { "ten items in two folders", smallTree, true, 12, 12 },
        // Sixteen items: Sound opens by itself (a level of two), Art stays closed.
        { "sixteen items in two folders", bigTree, true, 10, 20 },
        { "fifteen items in three folders", threeFolders, true, 3, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        NameArray array(c.m_Items);
        CDirectoryTree tree(&array);
        CJComboBox* combo = c.m_bTree ? Add(new CJComboBox(Screen(), &tree, 40, nullptr), 10, 10)
                                      : Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
        Press(SDL_SCANCODE_F4);
        CJPopUpListBox* popUp = combo->GetPopUp();
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->GetRowCount(), c.m_ListedRows);
        EXPECT_EQ(popUp->GetRequestedRows(), c.m_SizedRows);
        EXPECT_EQ(popUp->GetHeight(), int32_t(c.m_SizedRows) * kRowHeight + 2 * kInset);
        EXPECT_EQ(popUp->GetScrollBar() != nullptr, c.m_ListedRows > c.m_SizedRows);
        EXPECT_TRUE(popUp->IsModal());
        EXPECT_TRUE(popUp->HasFocus());
        EXPECT_EQ(popUp->GetParent(), Screen());
        Press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(combo->GetPopUp(), nullptr);
        delete m_pLog;
    }
}

TEST_F(ComboBoxScene, ThePopUpOpensBelowThenAboveNearTheBottomThenAlignedToTheScreensBottom)
{
    // 25 items: the pop-up is 20 rows high, 286 pixels on a 480-pixel screen.
    NameArray array(Numbered("Item ", 25));
    constexpr int32_t kPopUpHeight = 20 * kRowHeight + 2 * kInset;
    struct Case {
        int32_t m_ComboY;
        int32_t m_PopUpTop;
    };
    for (const Case& c : { Case { 10, 10 + kComboHeight }, Case { 400, 400 - kPopUpHeight },
             Case { 200, 480 - kPopUpHeight } }) {
        SCOPED_TRACE(c.m_ComboY);
        CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 30, c.m_ComboY);
        ASSERT_EQ(combo->GetHeight(), kComboHeight);
        ClickDropButton();
        ASSERT_NE(combo->GetPopUp(), nullptr);
        const CRect& popUp = combo->GetPopUp()->GetScreenRect();
        EXPECT_EQ(popUp.left, 30);
        EXPECT_EQ(popUp.top, c.m_PopUpTop);
        EXPECT_EQ(popUp.GetHeight(), kPopUpHeight);
        // Drawn over the closed box where it overlaps it.
        RunFrame();
        EXPECT_NE(Pixel(popUp.left + kInset + 1, popUp.top + kInset + 6), kScenePaperRgb);
        delete m_pLog;
        EXPECT_FALSE(PopUpOnScreen());
    }
}

TEST_F(ComboBoxScene, ArrowsInThePopUpStepTheClosedBoxAndEscapeRestoresItsSelection)
{
    NameArray array(Numbered("Item ", 8));
    CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
    combo->SelectItemById(2, true);

    Press(SDL_SCANCODE_F4);
    ASSERT_NE(combo->GetPopUp(), nullptr);
    EXPECT_EQ(combo->GetPopUp()->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetRememberedId(), 2u);
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);
    struct Step {
        SDL_Scancode m_Key;
        int32_t m_Selected;
    };
    for (const Step& step : { Step { SDL_SCANCODE_DOWN, 3 }, Step { SDL_SCANCODE_DOWN, 4 },
             Step { SDL_SCANCODE_UP, 3 }, Step { SDL_SCANCODE_END, 7 } }) {
        Press(step.m_Key);
        EXPECT_EQ(Selected(), step.m_Selected);
        EXPECT_EQ(m_pLog->TakeCodes(), kChanged) << "each step is heard";
        EXPECT_NE(combo->GetPopUp(), nullptr);
    }
    // The parent hears the restored selection; the combo box has the focus.
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_FALSE(PopUpOnScreen());
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(m_pLog->TakeCodes(), kChanged);
    EXPECT_TRUE(combo->GetList()->HasFocus());

    // Escape without a move changes nothing and says nothing.
    Press(SDL_SCANCODE_F4);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);

    // Down on the closed box opens the pop-up and takes the first step in it.
    Press(SDL_SCANCODE_DOWN);
    ASSERT_NE(combo->GetPopUp(), nullptr);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(m_pLog->TakeCodes(), kChanged);
    // Enter chooses.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandActivated }));
}

TEST_F(ComboBoxScene, EnterOrF4WithNothingSelectedKeepThePopUpOpen)
{
    NameArray array(Numbered("Item ", 4));
    CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
    ASSERT_EQ(Selected(), -1);
    Press(SDL_SCANCODE_F4);
    for (SDL_Scancode key : { SDL_SCANCODE_RETURN, SDL_SCANCODE_F4 }) {
        Press(key);
        EXPECT_NE(combo->GetPopUp(), nullptr) << "key " << int(key);
    }
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Selected(), 0);
    Press(SDL_SCANCODE_F4);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandChanged, kCommandActivated }));

    // Enter on the closed box says nothing unless the box is asked to.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);
    combo->m_bEnterNotifies = true;
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandActivated }));
    EXPECT_EQ(combo->GetPopUp(), nullptr);
}

TEST_F(ComboBoxScene, APressOutsideCancelsAndIsNotPassedOnAPressOnAnItemChoosesIt)
{
    NameArray array(Numbered("Item ", 6));
    CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
    auto* other = new CJButton(Screen(), "Other", nullptr);
    m_pLog->AddChild(other, kPlaceAtOffset, nullptr, 300, 10, kPlacePixelOffsets);
    combo->SelectItemById(1, true);

    ClickDropButton();
    ASSERT_NE(combo->GetPopUp(), nullptr);
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes) << "the drop button's click is no choice";
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(m_pLog->TakeCodes(), kChanged);

    const CRect& button = other->GetScreenRect();
    Click(button.left + 5, button.top + 5);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(m_pLog->TakeCodes(), kChanged);
    EXPECT_FALSE(other->WasActivated());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(combo->GetList()->HasFocus());

    // A press on a row selects it (heard at once), its release chooses it.
    ClickDropButton();
    TakeSounds();
    const CRect popUp = combo->GetPopUp()->GetScreenRect();
    ASSERT_EQ(popUp.top, combo->GetScreenRect().bottom);
    Click(popUp.left + 10, popUp.top + kInset + 4 * kRowHeight + 5);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(m_pLog->TakeCodes(), (std::vector<uint32_t> { kCommandChanged, kCommandActivated }));

    // A second click on the drop button closes the open pop-up as a cancel.
    ClickDropButton();
    ASSERT_NE(combo->GetPopUp(), nullptr);
    ClickDropButton();
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);
}

TEST_F(ComboBoxScene, AFolderRowInThePopUpOpensOnReleaseAndThePopUpStays)
{
    std::vector<std::string> names = Numbered("Art/A Very Long Image Name ", 8);
    for (const std::string& name : Numbered("Sound/S", 8))
        names.push_back(name);
    NameArray array(names);
    CDirectoryTree tree(&array);
    CJComboBox* combo = Add(new CJComboBox(Screen(), &tree, 40, nullptr), 10, 10);
    ClickDropButton();
    CJPopUpListBox* popUp = combo->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    ASSERT_FALSE(popUp->GetRow(0)->m_bExpanded); // Art
    const int32_t closedWidth = popUp->GetWidth();

    const CRect rect = popUp->GetScreenRect();
    Click(rect.left + 10, rect.top + kInset + 5);
    ASSERT_EQ(combo->GetPopUp(), popUp);
    EXPECT_TRUE(popUp->GetRow(0)->m_bExpanded);
    EXPECT_EQ(popUp->GetRowCount(), 18u);
    EXPECT_GT(popUp->GetWidth(), closedWidth) << "the opened folder's rows are measured";
    EXPECT_TRUE(popUp->HasFocus());
    EXPECT_EQ(m_pLog->TakeCodes(), kChanged); // the folder row was selected

    // Its second click closes it again.
    Click(rect.left + 10, rect.top + kInset + 5);
    EXPECT_FALSE(popUp->GetRow(0)->m_bExpanded);
    EXPECT_EQ(combo->GetPopUp(), popUp);
}

TEST_F(ComboBoxScene, ThePopUpClosesWhenItLosesTheFocusOrItsComboBoxGoes)
{
    NameArray array(Numbered("Item ", 6));
    CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
    auto* other = new CJButton(Screen(), "Other", nullptr);
    Place(other, { 300, 10, 360, 30 });
    Screen()->ActivateChild(m_pLog);
    combo->SelectItemById(1, true);
    Press(SDL_SCANCODE_F4);
    ASSERT_NE(combo->GetPopUp(), nullptr);
    Press(SDL_SCANCODE_DOWN);
    m_pLog->TakeCodes();

    // Losing the focus closes without restoring anything.
    Screen()->ActivateChild(other);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
    EXPECT_FALSE(PopUpOnScreen());
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(m_pLog->TakeCodes(), kNoCodes);
    RunFrame();

    // A combo box deleted with its pop-up open takes the pop-up along.
    Screen()->ActivateChild(m_pLog);
    combo->OpenPopUp();
    ASSERT_TRUE(PopUpOnScreen());
    delete combo;
    EXPECT_FALSE(PopUpOnScreen());
    RunFrame();

    // A pop-up the screen closes first leaves its combo box closed.
    CJComboBox* second = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 40);
    second->OpenPopUp();
    CJPopUpListBox* popUp = second->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    popUp->Close();
    EXPECT_EQ(second->GetPopUp(), nullptr);
    Press(SDL_SCANCODE_F4);
    EXPECT_NE(second->GetPopUp(), nullptr);
}

TEST_F(ComboBoxScene, APopUpMenuOpensOnAPressAnywhereOnItsRowAndShowsNoCaret)
{
    NameArray array(Numbered("Choice ", 5));
    CJPopUpMenu* menu = Add(new CJPopUpMenu(Screen(), &array, 40, nullptr), 10, 10);
    menu->SelectItemById(0, true);
    ASSERT_TRUE(menu->IsMenuMode());
    const CRect row = menu->GetList()->GetScreenRect();
    for (int32_t x : { row.left, (row.left + row.right) / 2, row.right - 2 }) {
        SCOPED_TRACE(x);
        MoveTo(x, row.top + 5);
        PressButton();
        RunFrame();
        EXPECT_NE(menu->GetPopUp(), nullptr);
        ReleaseButton();
        RunFrame();
        // The release on the pop-up's own rows chooses nothing.
        ASSERT_NE(menu->GetPopUp(), nullptr);
        Press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(menu->GetPopUp(), nullptr);
    }

    // Through the blink the caret of the closed row stays away in the menu,
    // and shows in a combo box (same font, same place).
    auto caretSeen = [this](int32_t x, int32_t y) {
        bool seen = false;
        for (int turn = 0; turn < 2; ++turn) {
            AdvanceClock(256 - (Now() % 256) + 128);
            RunFrame(0.0f);
            seen = seen || Pixel(x, y) == kCaretRgb;
        }
        return seen;
    };
    ASSERT_TRUE(menu->GetList()->HasFocus());
    EXPECT_FALSE(caretSeen(row.left + kInset, row.top + 5));
    delete m_pLog;
    CJComboBox* combo = Add(new CJComboBox(Screen(), &array, 40, nullptr), 10, 10);
    combo->SelectItemById(0, true);
    ASSERT_TRUE(combo->GetList()->HasFocus());
    EXPECT_TRUE(caretSeen(row.left + kInset, row.top + 5));
    // A press on a combo box's row opens nothing.
    Click(row.left + 10, row.top + 5);
    EXPECT_EQ(combo->GetPopUp(), nullptr);
}

} // namespace
} // namespace ui_test
