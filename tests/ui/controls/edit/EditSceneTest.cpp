// The edit box driven as the player drives it, through pushed SDL key, text
// and mouse events: typing rules and validation, selection keys, undo, the
// clipboard keys of the screen window, the context menu, the blinking caret
// and the zoom editor.
#include "ui/support/UiScene.h"

#include <string>
#include <vector>

#include "EditSupport.h"
#include "foundation/system/ClipboardBlock.h"
#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/edit/TextEditZoomWindow.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

using edit_test::Codes;
using edit_test::Narrow;
using edit_test::NotifiedParent;
using edit_test::State;

constexpr const char* kError = "Player Error.wav";
// The fixed scene font: 6-pixel advance, line height 10, title line gap 4.
constexpr int32_t kAdvance = 6;
constexpr int32_t kGap = 4;
constexpr uint32_t kCaretRgb = 0x3F9AFF; // window colour 2
constexpr uint32_t kSelectionRgb = 0x655B55; // window colour 4

class EditScene : public UiSceneTest {
protected:
    // The parent at (20, 20); the edit at (10, 10) inside it, focused.
    CJEdit* AddEdit(const char* text, int32_t width = 200)
    {
        m_pParent = new NotifiedParent;
        Place(m_pParent, { 20, 20, 420, 420 });
        CJEdit* edit = new CJEdit(Screen(), CJString(text));
        edit->SetRect({ 10, 10, 10 + width, 10 + edit->GetHeight() });
        m_pParent->AddChild(edit, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        RunFrame();
        TakeSounds();
        return edit;
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            TypeKey(*c);
    }
    void Press(SDL_Scancode key, uint32_t modifiers = 0, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            PressKey(key, modifiers);
    }
    // One frame drawn with the caret blink on or off.
    void RunFrameWithCaret(bool on)
    {
        while (((Now() & 256) != 0) != on)
            AdvanceClock(1);
        RunFrame(0.0f);
    }
    // The edit's screen left and top.
    static constexpr int32_t kEditX = 30;
    static constexpr int32_t kEditY = 30;

    NotifiedParent* m_pParent = nullptr;
};

// --- typing and validation ------------------------------------------------------------------------

TEST_F(EditScene, FourteenthCharacterIsRefusedButTheParentStillHearsIt)
{
    CJEdit* edit = AddEdit("");
    edit->SetMaximumLength(13);
    Type("abcdefghijklm");
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(13));
    Type("n");
    EXPECT_EQ(State(*edit), "abcdefghijklm|13,13");
    EXPECT_EQ(TakeSounds(), Sounds({ kError }));
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(1));
}

TEST_F(EditScene, TypingOverASelectionReplacesIt)
{
    // Focus selects the whole text.
    CJEdit* edit = AddEdit("hello world");
    EXPECT_EQ(State(*edit), "hello world|0,11");
    Type("j");
    EXPECT_EQ(State(*edit), "j|1,1");
    // A part of the text, selected with Shift+Left from the end.
    Type("unk");
    Press(SDL_SCANCODE_LEFT, kModShift, 2);
    EXPECT_EQ(State(*edit), "junk|4,2");
    Type("ice");
    EXPECT_EQ(State(*edit), "juice|5,5");
}

TEST_F(EditScene, ShiftLeftExtendsOneCharacterAtATime)
{
    CJEdit* edit = AddEdit("abcdef");
    Press(SDL_SCANCODE_END);
    EXPECT_EQ(State(*edit), "abcdef|6,6");
    const char* expected[] = { "abcdef|6,5", "abcdef|6,4", "abcdef|6,3" };
    for (const char* state : expected) {
        Press(SDL_SCANCODE_LEFT, kModShift);
        EXPECT_EQ(State(*edit), state);
    }
    // Without Shift the selection collapses onto the caret.
    Press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(State(*edit), "abcdef|2,2");
}

TEST_F(EditScene, BackspaceDeletesBeforeTheCaretAndNothingAtTheStart)
{
    CJEdit* edit = AddEdit("abcdef");
    Press(SDL_SCANCODE_END);
    Press(SDL_SCANCODE_BACKSPACE, kModShift);
    EXPECT_EQ(State(*edit), "abcde|5,5");
    Press(SDL_SCANCODE_LEFT);
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(State(*edit), "abce|3,3");
    m_pParent->TakeCodes();

    // Caret at 0 with the text after it selected: Backspace does nothing.
    Press(SDL_SCANCODE_END);
    Press(SDL_SCANCODE_HOME, kModShift);
    EXPECT_EQ(State(*edit), "abce|4,0");
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(State(*edit), "abce|4,0");
    EXPECT_TRUE(m_pParent->TakeCodes().empty());
}

TEST_F(EditScene, UndoTwiceGivesBackWhatTheFirstUndoReplacedAndF11Undoes)
{
    CJEdit* edit = AddEdit("start");
    Press(SDL_SCANCODE_END);
    Type("ed");
    m_pParent->TakeCodes();
    PressKey(SDL_SCANCODE_Z, kModCtrl);
    EXPECT_EQ(State(*edit), "start|0,5");
    PressKey(SDL_SCANCODE_Z, kModCtrl);
    EXPECT_EQ(State(*edit), "started|0,7");
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(2));
    // F11 arrives as the same key as Ctrl+Z.
    Press(SDL_SCANCODE_F11);
    EXPECT_EQ(Narrow(edit->GetTitle()), "start");
}

TEST_F(EditScene, PageKeysMoveTwentyCharactersWithinTheText)
{
    CJEdit* edit = AddEdit("0123456789");
    Press(SDL_SCANCODE_HOME);
    Press(SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(State(*edit), "0123456789|10,10");
    Press(SDL_SCANCODE_LEFT);
    Press(SDL_SCANCODE_PAGEUP, kModShift);
    EXPECT_EQ(State(*edit), "0123456789|9,0");
}

TEST_F(EditScene, OutOfRangeNumberIsPutBackOnceWithoutNotice)
{
    CJEdit* edit = AddEdit("30");
    edit->SetRange(0.0f, 255.0f);
    Press(SDL_SCANCODE_END);
    Type("9");
    EXPECT_EQ(TakeSounds(), Sounds({ kError }));
    EXPECT_TRUE(m_pParent->TakeCodes().empty());
    // Put back through the title, which selects it all: the caret is inside.
    EXPECT_EQ(State(*edit), "30|0,2");
    // In range, and an emptied field, are accepted.
    Type("200");
    EXPECT_EQ(Narrow(edit->GetTitle()), "200");
    edit->SetRange(10.0f, 255.0f);
    Press(SDL_SCANCODE_A, kModCtrl);
    Press(SDL_SCANCODE_DELETE);
    EXPECT_EQ(State(*edit), "|0,0");
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(EditScene, WithoutARangeEveryTextIsAccepted)
{
    CJEdit* edit = AddEdit("");
    Type("-1.5");
    Type("e9x");
    EXPECT_EQ(Narrow(edit->GetTitle()), "-1.5e9x");
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(7));
    EXPECT_TRUE(TakeSounds().empty());
}

// --- clipboard and context menu ----------------------------------------------------------------------

std::string ClipboardText()
{
    CJString text;
    return GetClipboardBlock().ReadText(text) ? Narrow(text) : std::string("<none>");
}

TEST_F(EditScene, ClipboardKeysOfTheScreenWindowReachTheEdit)
{
    CopyTextToClipboard(CJString("old"));
    CJEdit* edit = AddEdit("one two");
    Press(SDL_SCANCODE_END);
    Press(SDL_SCANCODE_LEFT, kModShift, 3);
    PressKey(SDL_SCANCODE_C, kModCtrl);
    EXPECT_EQ(ClipboardText(), "two");
    PressKey(SDL_SCANCODE_X, kModCtrl);
    EXPECT_EQ(State(*edit), "one |4,4");
    Press(SDL_SCANCODE_HOME);
    PressKey(SDL_SCANCODE_V, kModCtrl);
    EXPECT_EQ(State(*edit), "twoone |3,3");
    Press(SDL_SCANCODE_INSERT, kModShift);
    EXPECT_EQ(State(*edit), "twotwoone |6,6");
    // Ctrl+D copies too; without a selection nothing is copied.
    Press(SDL_SCANCODE_HOME, kModShift);
    PressKey(SDL_SCANCODE_D, kModCtrl);
    EXPECT_EQ(ClipboardText(), "twotwo");
    Press(SDL_SCANCODE_END);
    PressKey(SDL_SCANCODE_C, kModCtrl);
    EXPECT_EQ(ClipboardText(), "twotwo");
    EXPECT_TRUE(TakeSounds().empty());
}

struct MenuEntry {
    std::string m_Title;
    bool m_bEnabled;
    bool operator==(const MenuEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuEntry& entry)
{
    return out << entry.m_Title << (entry.m_bEnabled ? "" : " (dimmed)");
}

std::vector<MenuEntry> Entries(CJWindow* menu)
{
    std::vector<MenuEntry> entries;
    for (CJWindow* child = menu->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* item = dynamic_cast<CJMenuItem*>(child);
        if (item && !item->IsSeparator())
            entries.push_back({ Narrow(item->GetTitle()), item->IsEnabled() });
    }
    return entries;
}

CJWindow* FindEntry(CJWindow* menu, const char* title)
{
    for (CJWindow* child = menu->GetFirstChild(); child; child = child->GetNextSibling())
        if (Narrow(child->GetTitle()) == title)
            return child;
    return nullptr;
}

TEST_F(EditScene, RightClickOpensTheContextMenuAtThePointer)
{
    CopyTextToClipboard(CJString("pasted"));
    CJEdit* edit = AddEdit("abc def");
    edit->SetAllowZoomEditor(true);
    // Nothing typed since the focus came (Undo off); the text is selected.
    Click(kEditX + 20, kEditY + 8, SDL_BUTTON_RIGHT);
    CJWindow* menu = edit->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Screen()->GetFirstChild(), menu);
    EXPECT_EQ(menu->GetScreenRect().left, kEditX + 20);
    // Code 22 keeps the default vertical offset below the pointer.
    EXPECT_EQ(menu->GetScreenRect().top, kEditY + 8 + Screen()->GetVerticalSpacing());
    EXPECT_EQ(Entries(menu),
        (std::vector<MenuEntry> { { "Undo", false }, { "Cut", true }, { "Copy", true }, { "Paste", true },
            { "Delete", true }, { "Select All", true }, { "Zoom Into Text Editor (F2)", true } }));

    // Cut runs and closes the menu; the edit forgets it.
    CJWindow* cut = FindEntry(menu, "Cut");
    ASSERT_NE(cut, nullptr);
    const CRect at = cut->GetScreenRect();
    MoveTo(at.left + 3, at.top + 3);
    RunFrame();
    Click(at.left + 3, at.top + 3);
    EXPECT_EQ(edit->GetContextMenu(), nullptr);
    EXPECT_EQ(ClipboardText(), "abc def");
    EXPECT_EQ(State(*edit), "|0,0");

    // Now Undo can run; with nothing selected Cut, Copy and Delete cannot,
    // and with no text on the clipboard neither can Paste.
    PutClipboardBytes("Other", "x", 1);
    Click(kEditX + 20, kEditY + 8, SDL_BUTTON_RIGHT);
    menu = edit->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu),
        (std::vector<MenuEntry> { { "Undo", true }, { "Cut", false }, { "Copy", false }, { "Paste", false },
            { "Delete", false }, { "Select All", true }, { "Zoom Into Text Editor (F2)", true } }));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(edit->GetContextMenu(), nullptr);
    EXPECT_EQ(Narrow(edit->GetTitle()), "");
}

TEST_F(EditScene, ContextMenuSelectsAllAndOpensTheZoomEditor)
{
    CJEdit* edit = AddEdit("abc def");
    edit->SetAllowZoomEditor(true);
    Press(SDL_SCANCODE_END);
    auto choose = [&](const char* title) {
        Click(kEditX + 20, kEditY + 8, SDL_BUTTON_RIGHT);
        ASSERT_NE(edit->GetContextMenu(), nullptr);
        CJWindow* entry = FindEntry(edit->GetContextMenu(), title);
        ASSERT_NE(entry, nullptr) << title;
        const CRect at = entry->GetScreenRect();
        MoveTo(at.left + 3, at.top + 3);
        RunFrame();
        Click(at.left + 3, at.top + 3);
        EXPECT_EQ(edit->GetContextMenu(), nullptr) << title;
    };
    choose("Select All");
    EXPECT_EQ(State(*edit), "abc def|0,7");
    choose("Zoom Into Text Editor (F2)");
    auto* zoom = dynamic_cast<CTextEditZoomWindow*>(Screen()->GetFirstChild());
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetServedEdit(), edit);
    EXPECT_TRUE(zoom->GetEditor()->HasFocus());
}

TEST_F(EditScene, ContextMenuUndoKeepsTheUndoTextWhileTheMenuIsOpen)
{
    CJEdit* edit = AddEdit("before");
    Type("after");
    Click(kEditX + 20, kEditY + 8, SDL_BUTTON_RIGHT);
    CJWindow* menu = edit->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    CJWindow* undo = FindEntry(menu, "Undo");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->IsEnabled());
    const CRect at = undo->GetScreenRect();
    MoveTo(at.left + 3, at.top + 3);
    RunFrame();
    Click(at.left + 3, at.top + 3);
    EXPECT_EQ(Narrow(edit->GetTitle()), "before");
    EXPECT_EQ(Narrow(edit->GetUndoText()), "after");
}

TEST_F(EditScene, DeletingTheEditClosesItsContextMenu)
{
    CJEdit* edit = AddEdit("abc");
    Click(kEditX + 20, kEditY + 8, SDL_BUTTON_RIGHT);
    ASSERT_NE(edit->GetContextMenu(), nullptr);
    const uint32_t before = Screen()->CountChildren();
    delete edit;
    RunFrame();
    EXPECT_EQ(Screen()->CountChildren(), before - 1);
}

// --- mouse ----------------------------------------------------------------------------------------------

TEST_F(EditScene, PressPlacesTheCaretShiftExtendsDragSelectsDoubleClickTakesAWord)
{
    CJEdit* edit = AddEdit("alpha beta gamma");
    // Character i spans kGap + 6i .. kGap + 6i + 6: the caret goes to the
    // nearer edge.
    Click(kEditX + kGap + 2 * kAdvance + 2, kEditY + 8);
    EXPECT_EQ(State(*edit), "alpha beta gamma|2,2");
    Click(kEditX + kGap + 2 * kAdvance + 4, kEditY + 8);
    EXPECT_EQ(State(*edit), "alpha beta gamma|3,3");
    HoldModifiers(kModShift);
    Click(kEditX + kGap + 9 * kAdvance, kEditY + 8);
    ReleaseModifiers(kModShift);
    EXPECT_EQ(State(*edit), "alpha beta gamma|3,9");

    MoveTo(kEditX + kGap + 1 * kAdvance, kEditY + 8);
    PressButton();
    RunFrame();
    MoveTo(kEditX + kGap + 4 * kAdvance, kEditY + 8);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(State(*edit), "alpha beta gamma|1,4");

    DoubleClick(kEditX + kGap + 8 * kAdvance, kEditY + 8);
    EXPECT_EQ(State(*edit), "alpha beta gamma|6,10");
}

// --- caret and zoom -----------------------------------------------------------------------------------

TEST_F(EditScene, CaretShowsWhileBitEightOfTheTickIsSet)
{
    CJEdit* edit = AddEdit("abc");
    Press(SDL_SCANCODE_END);
    const int32_t caretX = kEditX + kGap + 3 * kAdvance;
    const int32_t middle = kEditY + kGap + 6;
    for (int step = 0; step < 4; ++step) {
        AdvanceClock(256 - Now() % 256);
        RunFrame(0.0f);
        const bool on = (Now() & 256) != 0;
        EXPECT_EQ(Pixel(caretX, middle) == kCaretRgb, on) << "tick " << Now();
        EXPECT_NE(Pixel(caretX + 1, middle), kCaretRgb);
        // The line runs from the top of the line to two pixels below it.
        EXPECT_EQ(Pixel(caretX, kEditY + kGap) == kCaretRgb, on);
        EXPECT_EQ(Pixel(caretX, kEditY + kGap + 12) == kCaretRgb, on);
        EXPECT_NE(Pixel(caretX, kEditY + kGap + 13), kCaretRgb);
    }
    // Unfocused: no caret even while the bit is set.
    edit->SetActive(false);
    RunFrameWithCaret(true);
    EXPECT_NE(Pixel(caretX, middle), kCaretRgb);
}

TEST_F(EditScene, SelectionIsFilledInColourFour)
{
    AddEdit("abcdef");
    Press(SDL_SCANCODE_HOME);
    Press(SDL_SCANCODE_RIGHT);
    Press(SDL_SCANCODE_RIGHT, kModShift, 2);
    RunFrameWithCaret(false);
    // Characters 1 and 2: from the left edge of 1 to one past the right edge
    // of 2, the line's top to three pixels below its bottom.
    const int32_t left = kEditX + kGap + kAdvance;
    const int32_t right = kEditX + kGap + 3 * kAdvance;
    const int32_t top = kEditY + kGap;
    EXPECT_EQ(Pixel(left, top), kSelectionRgb);
    EXPECT_NE(Pixel(left - 1, top), kSelectionRgb);
    EXPECT_EQ(Pixel(right, top), kSelectionRgb);
    EXPECT_NE(Pixel(right + 1, top), kSelectionRgb);
    EXPECT_EQ(Pixel(left, top + 12), kSelectionRgb);
    EXPECT_NE(Pixel(left, top + 13), kSelectionRgb);
    EXPECT_NE(Pixel(left, top - 1), kSelectionRgb);
}

TEST_F(EditScene, F2OpensTheTextEditorAndDoneWritesBackTheValidatedText)
{
    CJEdit* edit = AddEdit("12");
    edit->SetRange(0.0f, 255.0f);
    Press(SDL_SCANCODE_F2);
    EXPECT_EQ(Screen()->GetFirstChild(), m_pParent);
    edit->SetAllowZoomEditor(true);
    Press(SDL_SCANCODE_F2);
    auto* zoom = dynamic_cast<CTextEditZoomWindow*>(Screen()->GetFirstChild());
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Narrow(zoom->GetTitle()), "Text Editor");
    EXPECT_TRUE(zoom->IsModal());
    CJEdit* editor = zoom->GetEditor();
    EXPECT_EQ(editor->GetWidth(), 600);
    EXPECT_EQ(editor->GetHeight(), (10 + 2) * 25 + 2 * kGap);
    EXPECT_TRUE(editor->IsMultiLine());
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(Narrow(editor->GetTitle()), "12");

    // Out of the served edit's range: the served edit keeps its text.
    Press(SDL_SCANCODE_END);
    Type("34");
    ASSERT_NE(zoom->GetDoneButton(), nullptr);
    EXPECT_EQ(Narrow(zoom->GetDoneButton()->GetTitle()), "DONE");
    const CRect done = zoom->GetDoneButton()->GetScreenRect();
    Click((done.left + done.right) / 2, (done.top + done.bottom) / 2);
    EXPECT_EQ(Narrow(edit->GetTitle()), "12");
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav", kError }));
    EXPECT_EQ(Screen()->GetFirstChild(), m_pParent);
    m_pParent->TakeCodes();

    // In range, closed with Escape: written back, and the parent hears it.
    Press(SDL_SCANCODE_F2);
    ASSERT_NE(dynamic_cast<CTextEditZoomWindow*>(Screen()->GetFirstChild()), nullptr);
    Press(SDL_SCANCODE_END);
    Type("5");
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Screen()->GetFirstChild(), m_pParent);
    EXPECT_EQ(Narrow(edit->GetTitle()), "125");
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(1));
}

} // namespace
} // namespace ui_test
