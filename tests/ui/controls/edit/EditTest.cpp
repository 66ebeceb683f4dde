// The edit box called directly: its size, the typing rules that pushed
// events reach only awkwardly (refused characters, overwrite, 16-bit text),
// put-back positions, the clipboard answers, pasting control characters,
// the layout of a wrapped text, scrolling and the faded drawing.
#include "ui/controls/edit/Edit.h"

#include <string>
#include <vector>

#include "EditSupport.h"
#include "foundation/system/ClipboardBlock.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

using edit_test::Codes;
using edit_test::Narrow;
using edit_test::NotifiedParent;
using edit_test::State;

class SoundListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        if (message.GetType() == CPlaySoundMessage::GetClassTypeId())
            m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
        return true;
    }
    size_t TakeCount()
    {
        const size_t count = m_Sounds.size();
        m_Sounds.clear();
        return count;
    }
    std::vector<std::string> m_Sounds;
};

// Line height 10, advance 6: the title line gap is 4.
class EditTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        GetKeyboardState()->ClearAll(true);
        m_pParent = new NotifiedParent;
        m_pParent->SetRect(Rect(0, 0, 400, 300));
        m_pParent->SetActive(true);
    }
    void TearDown() override
    {
        delete m_pParent;
        GetKeyboardState()->ClearAll(true);
        CJEdit::SetInsertMode(true);
        WindowTest::TearDown();
    }
    CJEdit* AddEdit(const char* text, int32_t width = 0)
    {
        CJEdit* edit = new CJEdit(m_pParent, CJString(text));
        if (width > 0)
            edit->SetWidth(width);
        m_pParent->AddChild(edit, kPlaceTopLeft, nullptr, 0, 0, kPlaceNoGrow | kPlacePixelOffsets);
        m_pParent->ActivateChild(edit);
        return edit;
    }
    static void Type(CJEdit* edit, const char* text)
    {
        for (const char* c = text; *c; ++c)
            edit->OnKeyDown(uint8_t(*c));
    }

    NotifiedParent* m_pParent = nullptr;
    SoundListener m_Listener;
};

TEST_F(EditTest, SizedForTwelveCharactersOrForItsTextAndFour)
{
    CJEdit* empty = AddEdit("");
    EXPECT_EQ(empty->GetWidth(), 12 * 6 + 2 * 4);
    EXPECT_EQ(empty->GetHeight(), 10 + 2 + 2 * 4);
    CJEdit* titled = AddEdit("abc");
    EXPECT_EQ(titled->GetWidth(), 3 * 6 + 1 + 4 + 4 * 6 + 2 * 4);
    titled->SetLineCount(3);
    EXPECT_TRUE(titled->IsMultiLine());
    EXPECT_EQ(titled->GetHeight(), 12 * 3 + 8);
    EXPECT_TRUE(titled->IsTabStop());
    EXPECT_TRUE(titled->IsAlwaysFramed());
    // "&" is text here, not a shortcut mark.
    titled->SetTitle(CJString("a&b"));
    EXPECT_EQ(Narrow(titled->GetTitle()), "a&b");
    EXPECT_EQ(titled->GetShortcutChar(), 0u);
}

TEST_F(EditTest, RefusedCharactersPlayTheErrorSoundAndChangeNothing)
{
    struct Case {
        const char* m_Forbidden;
        bool m_bNumericOnly;
        const char* m_Typed;
        const char* m_Expected;
    };
    const Case cases[] = {
        { "/\\:", false, "a/b\\c:d", "abcd" },
        { "", true, "1a.-x5", "1.-5" },
        { "5", true, "1 5e2", "12" },
    };
    for (const Case& c : cases) {
        CJEdit* edit = AddEdit("");
        edit->SetForbiddenCharacters(c.m_Forbidden);
        edit->SetNumericOnly(c.m_bNumericOnly);
        m_pParent->TakeCodes();
        size_t refused = 0;
        for (const char* typed = c.m_Typed; *typed; ++typed)
            if (!edit->OnKeyDown(uint8_t(*typed)))
                ++refused;
        const size_t accepted = std::string(c.m_Expected).size();
        EXPECT_EQ(Narrow(edit->GetTitle()), c.m_Expected) << c.m_Typed;
        EXPECT_EQ(refused, std::string(c.m_Typed).size() - accepted) << c.m_Typed;
        EXPECT_EQ(m_Listener.TakeCount(), refused) << c.m_Typed;
        EXPECT_EQ(m_pParent->TakeCodes(), Codes(accepted)) << c.m_Typed;
    }
}

TEST_F(EditTest, OverwriteModeReplacesBeforeTheEndAndInsertsAtIt)
{
    CJEdit* edit = AddEdit("abc");
    edit->SetCaret(1, CJEdit::kCaretCollapse);
    // Insert toggles the mode for every edit, but not under Shift or Ctrl.
    GetKeyboardState()->OnKeyDown(kKeyLeftCtrl);
    EXPECT_FALSE(edit->OnKeyDown(kKeyCommandInsert));
    GetKeyboardState()->OnKeyUp(kKeyLeftCtrl);
    EXPECT_TRUE(CJEdit::IsInsertMode());
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandInsert));
    EXPECT_FALSE(CJEdit::IsInsertMode());
    Type(edit, "XYZ");
    EXPECT_EQ(State(*edit), "aXYZ|4,4");
    // A 16-bit character widens the text.
    edit->SetCaret(0, CJEdit::kCaretCollapse);
    edit->OnKeyDown(0x263A);
    EXPECT_TRUE(edit->GetTitle().IsWide());
    EXPECT_EQ(edit->GetTitle().GetAtChecked(0), u'\u263A');
    EXPECT_EQ(edit->GetTitle().GetLength(), 4u);
    // Codes the text cannot hold are refused.
    EXPECT_FALSE(edit->OnKeyDown(0x1F600));
    EXPECT_EQ(edit->GetTitle().GetLength(), 4u);
}

TEST_F(EditTest, RefusedTextPutBackKeepsTheCaretInsideWithoutSelectOnFocus)
{
    CJEdit* edit = AddEdit("");
    edit->SetSelectOnFocus(false);
    edit->SetRange(0.0f, 255.0f);
    Type(edit, "30");
    m_Listener.TakeCount();
    Type(edit, "9");
    EXPECT_EQ(m_Listener.TakeCount(), 1u);
    EXPECT_EQ(State(*edit), "30|2,2");
    EXPECT_EQ(edit->GetSelectionEnd(), 2u);
    // Backspace, Delete and a refused paste after it are safe.
    EXPECT_TRUE(edit->OnKeyDown(8));
    EXPECT_EQ(State(*edit), "3|1,1");
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandDelete));
    EXPECT_EQ(State(*edit), "3|1,1");
}

TEST_F(EditTest, UndoSwapsOneStepAndOnlyAsksWithAQuery)
{
    CJEdit* edit = AddEdit("one");
    EXPECT_EQ(Narrow(edit->GetUndoText()), "one");
    EXPECT_FALSE(edit->Undo(kClipboardQuery));
    Type(edit, "two");
    m_pParent->TakeCodes();
    EXPECT_TRUE(edit->Undo(kClipboardQuery));
    EXPECT_EQ(Narrow(edit->GetTitle()), "two");
    EXPECT_TRUE(m_pParent->TakeCodes().empty());
    EXPECT_TRUE(edit->Undo(kClipboardCarryOut));
    EXPECT_EQ(State(*edit), "one|0,3");
    EXPECT_EQ(Narrow(edit->GetUndoText()), "two");
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(1));
    // Regaining the focus starts a new step from the text as it stands.
    edit->SetActive(false);
    edit->SetActive(true);
    EXPECT_FALSE(edit->Undo(kClipboardCarryOut));
    EXPECT_TRUE(m_pParent->TakeCodes().empty());
}

TEST_F(EditTest, ClipboardOperationsAnswerWhetherTheyCanRunAndRunOnlyWhenAsked)
{
    CJEdit* edit = AddEdit("hello");
    PutClipboardBytes("Other", "x", 1);
    // All selected by the focus.
    EXPECT_TRUE(edit->ClipboardCopy(kClipboardQuery));
    EXPECT_TRUE(edit->ClipboardCut(kClipboardQuery));
    EXPECT_TRUE(edit->ClipboardDelete(kClipboardQuery));
    EXPECT_FALSE(edit->ClipboardPaste(kClipboardQuery));
    EXPECT_EQ(State(*edit), "hello|0,5");
    CJString text;
    EXPECT_FALSE(GetClipboardBlock().ReadText(text));
    EXPECT_TRUE(m_pParent->TakeCodes().empty());

    // Without a selection: nothing to copy; Delete takes the character at the
    // caret and still answers false.
    edit->SetCaret(1, CJEdit::kCaretCollapse);
    EXPECT_FALSE(edit->ClipboardCopy(kClipboardCarryOut));
    EXPECT_FALSE(edit->ClipboardCut(kClipboardCarryOut));
    EXPECT_FALSE(edit->ClipboardDelete(kClipboardCarryOut));
    EXPECT_EQ(State(*edit), "hllo|1,1");
    EXPECT_EQ(m_pParent->TakeCodes(), Codes(1));
    edit->SetCaret(4, CJEdit::kCaretCollapse);
    EXPECT_FALSE(edit->ClipboardDelete(kClipboardCarryOut));
    EXPECT_TRUE(m_pParent->TakeCodes().empty());

    // Cut copies the selection and deletes it; paste types over a selection.
    edit->SetCaret(1, CJEdit::kCaretExtend);
    EXPECT_EQ(State(*edit), "hllo|4,1");
    EXPECT_TRUE(edit->ClipboardCut(kClipboardCarryOut));
    EXPECT_TRUE(GetClipboardBlock().ReadText(text));
    EXPECT_EQ(Narrow(text), "llo");
    EXPECT_EQ(State(*edit), "h|1,1");
    edit->SelectAll();
    EXPECT_TRUE(edit->ClipboardPaste(kClipboardCarryOut));
    EXPECT_EQ(State(*edit), "llo|3,3");
}

TEST_F(EditTest, PastedControlCharactersAreNoKeyCommands)
{
    CopyTextToClipboard(CJString("a\r\nb\tc\x01\x1A\rd\ne"));
    CJEdit* single = AddEdit("");
    single->SetAllowZoomEditor(true);
    EXPECT_TRUE(single->ClipboardPaste(kClipboardCarryOut));
    EXPECT_EQ(State(*single), "abcde|5,5");
    EXPECT_EQ(m_pParent->CountChildren(), 1u);

    CJEdit* lines = AddEdit("", 200);
    lines->SetLineCount(4);
    lines->SetAcceptsReturn(true);
    EXPECT_TRUE(lines->ClipboardPaste(kClipboardCarryOut));
    EXPECT_EQ(Narrow(lines->GetTitle()), "a\nbc\nd\ne");
    // A maximum length stops the paste at the limit.
    CJEdit* limited = AddEdit("");
    limited->SetMaximumLength(3);
    m_Listener.TakeCount();
    EXPECT_TRUE(limited->ClipboardPaste(kClipboardCarryOut));
    EXPECT_EQ(Narrow(limited->GetTitle()), "abc");
    EXPECT_EQ(m_Listener.TakeCount(), 2u);
}

// --- layout --------------------------------------------------------------------------------------

// 5 characters a line: the width is 2 x 4 + 5 x 6 (+ 1 spare pixel).
CJEdit* MakeWrapped(CJWindow* parent, const char* text)
{
    CJEdit* edit = new CJEdit(parent, CJString(text));
    edit->SetWidth(2 * 4 + 5 * 6 + 1);
    edit->SetLineCount(5);
    edit->SetAcceptsReturn(true);
    parent->AddChild(edit, kPlaceTopLeft, nullptr, 0, 0, kPlaceNoGrow | kPlacePixelOffsets);
    parent->ActivateChild(edit);
    return edit;
}

TEST_F(EditTest, WrappedTextMapsIndexesOntoLinesAndBack)
{
    CJEdit* edit = MakeWrapped(m_pParent, "ab cd efgh\nxy");
    CJString display;
    edit->GetDisplayText(display);
    // The space at a wrap stays at the line's end; the text's line feed is
    // followed by a space, which keeps indexes in step.
    EXPECT_EQ(Narrow(display), "ab cd \nefgh\n xy\n");
    struct Case {
        uint32_t m_Index;
        int32_t m_X;
        int32_t m_Line;
    };
    const Case cases[] = {
        { 0, 0, 0 },
        { 3, 3, 0 },
        { 6, 6, 0 },
        { 7, 1, 1 },
        { 10, 4, 1 },
        { 11, 1, 2 },
        { 13, 3, 2 },
    };
    for (const Case& c : cases) {
        CPoint at;
        edit->GetCharPosition(at, display, c.m_Index);
        EXPECT_EQ(at.x, 4 + 6 * c.m_X) << c.m_Index;
        EXPECT_EQ(at.y, 4 + 12 * c.m_Line) << c.m_Index;
        // Back from the left part of the character after the position.
        EXPECT_EQ(edit->GetCharIndexAt(at.x + 2, at.y + 5), c.m_Index) << c.m_Index;
    }
    // Below the last line: the last (empty) line's start, the end of the text.
    EXPECT_EQ(edit->GetCharIndexAt(100, 200), 13u);
    EXPECT_EQ(edit->GetCharIndexAt(0, 0), 0u);
}

TEST_F(EditTest, UpAndDownMoveBetweenLinesOfAMultiLineEditOnly)
{
    // Displayed as "abcd", " efgh", " ijkl": the caret keeps its pixel
    // column, so after a line feed it lands one character further left.
    CJEdit* edit = MakeWrapped(m_pParent, "abcd\nefgh\nijkl");
    edit->SetCaret(7, CJEdit::kCaretCollapse);
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandUp));
    EXPECT_EQ(edit->GetCaret(), 3u);
    // Nothing above the first line, but the key is taken.
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandUp));
    EXPECT_EQ(edit->GetCaret(), 3u);
    GetKeyboardState()->OnKeyDown(kKeyRightShift);
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandDown));
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandDown));
    GetKeyboardState()->OnKeyUp(kKeyRightShift);
    EXPECT_EQ(State(*edit), "abcd\nefgh\nijkl|3,12");
    EXPECT_TRUE(edit->OnKeyDown(kKeyCommandRight));
    EXPECT_TRUE(edit->OnKeyDown(13));
    EXPECT_EQ(Narrow(edit->GetTitle()), "abcd\nefgh\nijk\nl");

    CJEdit* single = AddEdit("abc");
    single->SetCaret(1, CJEdit::kCaretCollapse);
    EXPECT_FALSE(single->OnKeyDown(kKeyCommandUp));
    EXPECT_FALSE(single->OnKeyDown(kKeyCommandDown));
    EXPECT_FALSE(single->OnKeyDown(13));
    EXPECT_FALSE(single->OnKeyDown(kKeyCommandF2));
    EXPECT_EQ(State(*single), "abc|1,1");
}

TEST_F(EditTest, ScrollKeepsTheCaretInViewAndReturnsForShortTexts)
{
    struct Case {
        int32_t m_Scroll;
        int32_t m_Left;
        int32_t m_TextWidth;
        int32_t m_Expected;
    };
    // Visible width 50; right = left + 1.
    const Case cases[] = {
        { 0, 10, 40, 0 }, // short text: never scrolled
        { 20, 30, 40, 0 }, // short text scrolled before: back to 0
        { 0, 49, 80, 1 }, // right edge reaches the visible width
        { 0, 70, 80, 22 }, { 30, 10, 80, 10 }, // caret left of the view
        { 30, 60, 70, 20 }, // scrolled past the text's end: pulled back
    };
    for (const Case& c : cases) {
        CJEdit* edit = AddEdit("");
        // Reach the starting scroll through the caret rule itself.
        if (c.m_Scroll > 0)
            edit->ScrollToCaret(c.m_Scroll + 48, c.m_Scroll + 49, 50, 1000);
        ASSERT_EQ(edit->GetScroll(), c.m_Scroll);
        edit->ScrollToCaret(c.m_Left, c.m_Left + 1, 50, c.m_TextWidth);
        EXPECT_EQ(edit->GetScroll(), c.m_Expected) << c.m_Scroll << " " << c.m_Left << " " << c.m_TextWidth;
    }
}

TEST_F(EditTest, SelectWordStopsAtSpacesAndLeavesAnEmptyRangeAlone)
{
    CJEdit* edit = AddEdit("one two  three");
    const std::pair<uint32_t, const char*> cases[] = {
        { 5, "one two  three|4,7" },
        { 0, "one two  three|0,3" },
        { 14, "one two  three|9,14" },
        { 8, "one two  three|8,8" },
    };
    for (const auto& [caret, expected] : cases) {
        edit->SetCaret(caret, CJEdit::kCaretCollapse);
        edit->SelectWord();
        EXPECT_EQ(State(*edit), expected) << caret;
    }
}

TEST_F(EditTest, DisabledEditFullyClippedLeavesBothBlitTypesOpaque)
{
    CStandAloneFrame target;
    target.Create(64, 64, 32);
    COffsetClippedProxyFrame proxy(&target);
    CJEdit* edit = AddEdit("abc");
    // Outside its parent: nothing of its client area is visible.
    edit->SetRect(Rect(500, 500, 560, 520));
    edit->SetEnabled(false);
    CBlitTrans::GetInstance().SetOpacity(0.3f);
    CBlitBlackBias::GetInstance().SetOpacity(0.3f);
    CRect visible;
    ASSERT_FALSE(edit->GetVisibleClientRect(1, 1, visible));
    edit->Draw(&proxy);
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    EXPECT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 1.0f);
}

} // namespace
} // namespace windows_test
