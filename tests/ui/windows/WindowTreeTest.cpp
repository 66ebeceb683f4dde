// The window tree: titles and shortcuts, activation, modality and the
// lifecycle, including windows closed from inside their own handlers.
#include "WindowTestSupport.h"

#include <algorithm>
#include <vector>

#include "foundation/math/ColorConversion.h"
#include "objects/reflection/PointerToBeNulled.h"

namespace windows_test {
namespace {

using Log = std::vector<std::string>;

// Joins the children's titles in sibling order, first child to last, so one-letter titles spell
// the order: A, B, C give "ABC". A parent without children gives an empty string.
std::string ChildOrder(const CJWindow& parent)
{
    std::string order;
    for (CJWindow* child = parent.GetFirstChild(); child; child = child->GetNextSibling())
        order += child->GetTitleText();
    return order;
}

// One window takes every markup in turn, so SetTitle must also drop the shortcut of the title
// before: "" follows a case with index 23 and has to report none.
TEST_F(WindowTest, TitleMarkupGivesTextAndShortcut)
{
    struct Case {
        const char* markup;
        const char* text;
        int index;
        int length;
        char character;
    };
    // The index counts in the text after the markup is removed: "Show " is 5 characters, so 'h'
    // stands at 5. A pair of '&' encloses several characters, which gives a length but no single
    // character. Index 255 with length 0 means no shortcut. A trailing '&' points just past the
    // text, at 8, and the control character before X is dropped.
    const Case cases[] = {
        { "Show &Help", "Show Help", 5, 1, 'h' },
        { "&Del&ete Slot", "Delete Slot", 0, 3, 0 },
        { "Zoom Into Text Editor (&F2&)", "Zoom Into Text Editor (F2)", 23, 2, 0 },
        { "", "", 255, 0, 0 },
        { "Plain", "Plain", 255, 0, 0 },
        { "&\x01X", "X", 0, 1, 'x' },
        { "Trailing&", "Trailing", 8, 1, 0 },
    };
    CJWindow* window = new CJWindow(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        window->SetTitle(c.markup);
        EXPECT_STREQ(window->GetTitleText(), c.text);
        EXPECT_EQ(window->GetShortcutIndex(), c.index);
        EXPECT_EQ(window->GetShortcutLength(), c.length);
        // The cast goes through uint8_t so that a signed char could not be sign-extended into a
        // huge uint32_t.
        EXPECT_EQ(window->GetShortcutChar(), uint32_t(uint8_t(c.character)));
    }
    window->SetTitle("Keep");
    // The argument is the window's own title, so SetTitle must not destroy the old text before it
    // has read the new one.
    window->SetTitle(window->GetTitle());  // its own title, unchanged
    EXPECT_STREQ(window->GetTitleText(), "Keep");
    delete window;
}

// The key's name is added to a title that lacks it, while a character the title already contains
// is marked where it stands.
TEST_F(WindowTest, ShortcutKeyNamesAndTitleSearch)
{
    CJWindow* window = new CJWindow(nullptr, "Remove");
    window->SetShortcutKeyWithName(17);
    EXPECT_STREQ(window->GetTitleText(), "Remove (Delete)");
    // "Remove (" is 8 characters long, so the shortcut covers the 6 letters of "Delete" and leaves
    // the brackets out. The shortcut character stays the key code 17.
    EXPECT_EQ(window->GetShortcutIndex(), 8);
    EXPECT_EQ(window->GetShortcutLength(), 6);
    EXPECT_EQ(window->GetShortcutChar(), 17u);

    window->ClearShortcut();
    window->SetTitle("Open");
    window->SetShortcutKeyWithName('P');
    EXPECT_STREQ(window->GetTitleText(), "Open");
    // 'P' matches the 'p' at index 1 regardless of case, so nothing is appended, and the character
    // is held in lower case.
    EXPECT_EQ(window->GetShortcutIndex(), 1);
    EXPECT_EQ(window->GetShortcutChar(), uint32_t('p'));

    // A window that already has a shortcut keeps it.
    window->SetTitle("&Save");
    // "Save" does contain a 'v', so the refusal comes from the 's' set by the markup and not from
    // a failed search.
    window->SetShortcutCharFromTitle('v');
    EXPECT_EQ(window->GetShortcutIndex(), 0);
    EXPECT_EQ(window->GetShortcutChar(), uint32_t('s'));
    delete window;
}

// Children are served in sibling order, each taking the first character of its title that is still
// free. "Sa ve" finds 's' gone and takes 'a' at index 1; "as" then has nothing left and ends with
// 0.
TEST_F(WindowTest, AssignShortcutKeysSkipsTakenCharacters)
{
    class AutoWindow : public CJWindow {
    public:
        using CJWindow::CJWindow;
        // Opts the window in to automatic assignment.
        bool WantsAutoShortcut() override { return true; }
    };
    CJWindow* parent = new CJWindow(nullptr);
    CJWindow* first = new AutoWindow(nullptr, "Save");
    CJWindow* second = new AutoWindow(nullptr, "Sa ve");
    CJWindow* third = new AutoWindow(nullptr, "as");
    parent->AddChild(first);
    parent->AddChild(second);
    parent->AddChild(third);
    parent->AssignShortcutKeys();
    EXPECT_EQ(first->GetShortcutChar(), uint32_t('s'));
    EXPECT_EQ(second->GetShortcutChar(), uint32_t('a'));
    EXPECT_EQ(second->GetShortcutIndex(), 1);
    EXPECT_EQ(third->GetShortcutChar(), 0u);  // both characters taken
    delete parent;
}

// A character a child already holds is not handed out again, wherever that
// child stands; a child holding one keeps it.
TEST_F(WindowTest, AssignShortcutKeysLeavesHeldCharactersAlone)
{
    class AutoWindow : public CJWindow {
    public:
        using CJWindow::CJWindow;
        bool WantsAutoShortcut() override { return true; }
    };
    CJWindow* parent = new CJWindow(nullptr);
    CJWindow* first = new AutoWindow(nullptr, "Open");
    CJWindow* second = new AutoWindow(nullptr, "Print");
    CJWindow* holder = new AutoWindow(nullptr, "Close");
    // Set before the assignment and on a later sibling, so a single pass that noted characters
    // only as it met them would give 'o' to "Open".
    holder->SetShortcutChar('o');
    CJWindow* plain = new CJWindow(nullptr, "Pin");
    // A plain window does not override WantsAutoShortcut, yet its character counts as taken. The
    // capital is held as 'p', which is what blocks both "Open" and "Print".
    plain->SetShortcutChar('P');
    for (CJWindow* child : { first, second, holder, plain })
        parent->AddChild(child);
    parent->AssignShortcutKeys();
    EXPECT_EQ(first->GetShortcutChar(), uint32_t('e'));  // 'o' and 'p' are held further on
    EXPECT_EQ(first->GetShortcutIndex(), 2);
    EXPECT_EQ(second->GetShortcutChar(), uint32_t('r'));
    EXPECT_EQ(holder->GetShortcutChar(), uint32_t('o'));
    EXPECT_EQ(plain->GetShortcutChar(), uint32_t('p'));
    delete parent;
}

TEST_F(WindowTest, ActivatingRotatesTheChildRing)
{
    CJWindow* parent = new CJWindow(nullptr);
    parent->SetActive(true);
    CJWindow* children[4];
    for (const char* name : { "A", "B", "C", "D" })
        parent->AddChild(children[name[0] - 'A'] = new CJWindow(nullptr, name));
    // The parent was active before it had children, so the first one added received the focus.
    EXPECT_TRUE(children[0]->HasFocus());
    parent->ActivateChild(children[2]);
    // The ring is turned until C leads, which keeps the cyclic order. Moving C alone to the front
    // would give "CABD".
    EXPECT_EQ(ChildOrder(*parent), "CDAB");
    EXPECT_TRUE(children[2]->HasFocus());
    EXPECT_FALSE(children[0]->HasFocus());
    // The ring is stored as an open list: after the turn B is last with no next sibling and C is
    // first with no previous one.
    EXPECT_EQ(parent->GetLastChild(), children[1]);
    EXPECT_EQ(children[1]->GetNextSibling(), nullptr);
    EXPECT_EQ(children[2]->GetPreviousSibling(), nullptr);
    delete parent;
}

TEST_F(WindowTest, OpenBelowModalsKeepsModalWindowsInFront)
{
    CJWindow* host = new CJWindow(nullptr);
    host->AddChild(new CJWindow(nullptr, "P"));
    CJWindow* first = new CJWindow(nullptr, "M");
    CJWindow* second = new CJWindow(nullptr, "N");
    host->OpenModal(first, 0);
    host->OpenModal(second, 0);
    // Each modal window opens in front of the one before, so N stands ahead of M and both ahead of
    // P.
    EXPECT_EQ(ChildOrder(*host), "NMP");
    // The call is made on N, itself a modal child, yet the new window becomes a child of the host,
    // behind both modals and in front of P.
    host->GetFirstChild()->OpenBelowModals(new CJWindow(nullptr, "W"), 0);
    EXPECT_EQ(ChildOrder(*host), "NMWP");
    delete host;
}

TEST_F(WindowTest, CloseAllChildrenStopsAtARefusal)
{
    class Refusing : public CJWindow {
    public:
        using CJWindow::CJWindow;
        // Returning false refuses the close.
        bool ProcessClose() override { return false; }
    };
    CJWindow* parent = new CJWindow(nullptr);
    parent->AddChild(new CJWindow(nullptr, "A"));
    parent->AddChild(new Refusing(nullptr, "B"));
    parent->AddChild(new CJWindow(nullptr, "C"));
    EXPECT_FALSE(parent->CloseAllChildren());
    // Closing runs from the last child to the first: C is gone, B refuses, and A is never asked.
    EXPECT_EQ(ChildOrder(*parent), "AB");
    delete parent;
}

TEST_F(WindowTest, RequestedCloseWaitsForUpdate)
{
    // Declared before the windows because the probes write to it from their destructors.
    Log log;
    CJWindow* root = new CJWindow(nullptr);
    ProbeWindow* dialog = new ProbeWindow(&log, "dialog");
    root->AddChild(dialog);
    dialog->RequestClose();
    // Calls made between the request and the update must find a live window. The log stays empty,
    // so none of them carries out the close early.
    dialog->SetTitle("Still here");
    dialog->SetSize(50, 20);
    dialog->Show(false, true);
    EXPECT_EQ(root->GetFirstChild(), dialog);
    EXPECT_TRUE(log.empty());
    // The update carries out the pending close and frees the dialog, so its pointer must not be
    // used from here on.
    root->Update(0.03f);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(log, Log({ "dialog deleted" }));
    delete root;
}

// A dialog with an OK button that closes the dialog from the button's own
// release: the dialog is unlinked at once and freed only when the outermost
// dispatch returns (AddressSanitizer reports any use after that).
TEST_F(WindowTest, ButtonClosingItsOwnDialogRunsClean)
{
    Log log;
    CJWindow* root = new CJWindow(nullptr);
    root->SetRect(Rect(0, 0, 200, 200));
    ProbeWindow* dialog = new ProbeWindow(&log, "dialog");
    dialog->SetRect(Rect(10, 10, 110, 110));
    ProbeWindow* ok = new ProbeWindow(&log, "ok");
    ok->SetRect(Rect(10, 10, 40, 30));
    // The helper gets no rectangle and sees no release; it shows that the button's siblings are
    // freed with the dialog.
    ProbeWindow* helper = new ProbeWindow(&log, "helper");
    dialog->AddChild(ok);
    dialog->AddChild(helper);
    root->AddChild(dialog);
    root->AddChild(new CJWindow(nullptr, "behind"));
    ok->m_OnUp = [&] {
        dialog->Close();
        // Still safe to touch while the dispatch runs: unlinked, not freed.
        EXPECT_EQ(dialog->GetParent(), nullptr);
        EXPECT_TRUE(dialog->IsClosed());
        // The closed dialog's children are unlinked from it as well, not just the dialog from the
        // root.
        EXPECT_EQ(ok->GetParent(), nullptr);
        ok->Log("after close");
        return false;  // let the dispatch go on over the closed windows
    };
    // The point lies within both the dialog and the button, so the release passes through the
    // dialog first. No handler takes it, hence false.
    EXPECT_FALSE(root->OnMouseUp(0, CPoint { 25, 25 }));
    EXPECT_EQ(ChildOrder(*root), "behind");
    // "ok after close" comes before the first deletion, which shows the freeing was put off. The
    // children go before the dialog.
    EXPECT_EQ(log, Log({ "dialog up", "ok up", "ok after close", "ok deleted", "helper deleted", "dialog deleted" }));
    delete root;
}

TEST_F(WindowTest, DeletingAWindowInsideADispatchKeepsItsBlockUntilTheEnd)
{
    Log log;
    CJWindow* root = new CJWindow(nullptr);
    root->SetRect(Rect(0, 0, 100, 100));
    ProbeWindow* panel = new ProbeWindow(&log, "panel");
    panel->SetRect(Rect(0, 0, 50, 50));
    root->AddChild(panel);
    ProbeWindow* button = new ProbeWindow(&log, "button");
    button->SetRect(Rect(0, 0, 20, 20));
    panel->AddChild(button);
    // Deletes the parent of the window whose handler is running, and with it that window.
    // Afterwards the handler reads neither of them and just returns a constant.
    button->m_OnDown = [&] {
        delete panel;
        return false;
    };
    // The panel's own dispatch loop is still on the stack when it is deleted.
    EXPECT_FALSE(root->OnMouseDown(0, CPoint { 5, 5 }));
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    // The panel logs first because its own destructor body runs before the base destructor, which
    // deletes the children.
    EXPECT_EQ(log, Log({ "panel down", "button down", "panel deleted", "button deleted" }));
    delete root;
}

TEST_F(WindowTest, DeletedWindowClearsItsPointerHolders)
{
    class Holder : public CGenericPointerToBeNulled {
    public:
        // Called by the dying window for each registered holder.
        void SetToNull() override { m_pWindow = nullptr; }
        CJWindow* m_pWindow = nullptr;
    };
    Holder holder;
    CJWindow* window = new CJWindow(nullptr);
    // The pointer has to be set first, or the final check would pass on its initial null.
    holder.m_pWindow = window;
    // The array must be in place before Get() can be used to add the holder to it.
    window->GetPointerHolders().Set(new CPointerToBeNulledArray());
    window->GetPointerHolders().Get()->Add(&holder);
    delete window;
    EXPECT_EQ(holder.m_pWindow, nullptr);
}

TEST_F(WindowTest, ThemeSpecifierIsItsOwnRootAndLendsItsTheme)
{
    CThemeSpecifier* specifier = new CThemeSpecifier(0);
    EXPECT_EQ(specifier->GetParent(), nullptr);
    EXPECT_EQ(specifier->GetRootWindow(), specifier);
    // The specifier is passed where a parent goes but lends only its theme. The window does not
    // become its child, so both have to be deleted here.
    CJWindow* window = new CJWindow(specifier, "x");
    EXPECT_EQ(window->GetTheme(), specifier->GetTheme());
    EXPECT_EQ(window->GetParent(), nullptr);
    delete window;
    delete specifier;
}

TEST_F(WindowTest, DefaultsComeFromTheFontAndTheTable)
{
    CJWindow* window = new CJWindow(nullptr);
    // These follow from the fixture's font of line height 10, so another height there would change
    // them.
    EXPECT_EQ(window->GetDialogUnit(), 2);
    EXPECT_EQ(window->GetMargin(), 8);
    EXPECT_EQ(window->GetHorizontalSpacing(), 8);
    EXPECT_EQ(window->GetVerticalSpacing(), 8);
    EXPECT_EQ(window->GetTitleLineGap(), 4);
    delete window;
    // The 16-bit forms are packed as the packers pack at the time: before
    // the channel tables are built and after (the two can differ by one).
    uint32_t* const tables[] = { Channel5Table, Green555Table, Red555Table, Red565Table, Green565Table };
    // The channel tables are global, so their contents are kept and put back at the end for the
    // tests that run later.
    std::vector<std::vector<uint32_t>> saved;
    for (uint32_t* table : tables)
        saved.emplace_back(table, table + 256);
    const uint32_t expected[6][3] = { { 0, 0, 0 }, { 186, 186, 186 }, { 63, 154, 255 }, { 96, 86, 79 },
        { 101, 91, 85 }, { 0, 0, 0 } };
    // The second unbuilt round shows that nothing packed in the built round is carried over to a
    // new window.
    for (const bool built : { false, true, false }) {
        for (uint32_t* table : tables)
            std::fill(table, table + 256, 0u);
        if (built)
            BuildChannelTables();
        // Created after the tables are in this round's state, since its colours must be packed
        // with the same tables as the RGBTo565 call they are compared with.
        CJWindow* packed = new CJWindow(nullptr);
        for (uint32_t i = 0; i < 6; ++i) {
            const CColor& c = packed->GetColor(i);
            SCOPED_TRACE(std::to_string(i) + (built ? " built" : " unbuilt"));
            EXPECT_EQ(c.GetRed(), expected[i][0]);
            EXPECT_EQ(c.GetGreen(), expected[i][1]);
            EXPECT_EQ(c.GetBlue(), expected[i][2]);
            EXPECT_EQ(c.GetAlpha(), 255);
            EXPECT_EQ(c.GetPixel16(), RGBTo565(expected[i][0], expected[i][1], expected[i][2]));
        }
        delete packed;
    }
    // The checks above are EXPECTs, which do not leave the test on a failure, so the tables are
    // restored even then.
    for (size_t t = 0; t < saved.size(); ++t)
        std::copy(saved[t].begin(), saved[t].end(), tables[t]);
}

TEST_F(WindowTest, RowsAreEqualizedAndCentred)
{
    CJWindow* parent = new CJWindow(nullptr);
    parent->SetRect(Rect(0, 0, 200, 100));
    CJWindow* members[3];
    const int32_t widths[3] = { 20, 40, 30 };
    for (int i = 0; i < 3; ++i) {
        members[i] = new CJWindow(nullptr);
        // The members start at 0-20, 50-90 and 100-130, with widths 20, 40 and 30.
        members[i]->SetRect(Rect(i * 50, 5, i * 50 + widths[i], 15));
        parent->AddChild(members[i], kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    members[0]->EqualizeWidths(members[2], 1);
    // All take the widest width, 40. The first is centred on 10, so it now runs from -10 to 30.
    EXPECT_EQ(RectText(members[0]->GetRect()), "-10,5,30,15");  // centre kept
    EXPECT_EQ(RectText(members[1]->GetRect()), "50,5,90,15");
    // Keeping its centre would have put it at 95.
    EXPECT_EQ(RectText(members[2]->GetRect()), "100,5,140,15");  // the last keeps its left edge

    // Three 40-wide members, spacing 8: a 136-wide row centred, at the bottom margin.
    parent->ArrangeRow(members[0], members[2], 0, true, true, -999, false);
    // The left edge is (200 - 136) / 2 = 32, and the third member starts two steps of 48 later, at
    // 128. The bottom is 100 - 8 = 92.
    EXPECT_EQ(RectText(members[0]->GetRect()), "32,82,72,92");
    EXPECT_EQ(RectText(members[2]->GetRect()), "128,82,168,92");

    // Growing to fit a row wider than the parent.
    parent->SetSize(100, 100);
    parent->ArrangeRow(members[0], members[2], 0, false, false, -999, true);
    // The row's 136 plus a margin of 8 on both sides.
    EXPECT_EQ(parent->GetWidth(), 152);
    EXPECT_EQ(members[0]->GetRect().left, 8);

    // Narrower to the text when wider than it (as the base defines it).
    members[1]->GrowWidthToText("abc");
    // Three characters at an advance of 6 give 18, down from 40.
    EXPECT_EQ(members[1]->GetWidth(), 18);
    members[1]->GrowWidthToText("a much longer text");
    // The longer text would need 18 * 6 = 108, but despite its name the call does not widen the
    // window.
    EXPECT_EQ(members[1]->GetWidth(), 18);
    delete parent;
}

TEST_F(WindowTest, FunctionCommandRunsAWindowMember)
{
    CJWindow* root = new CJWindow(nullptr);
    CJWindow* dialog = new CJWindow(nullptr, "dialog");
    root->AddChild(dialog);
    // Binds the member to this dialog. Executing it just marks the dialog as closing, and the next
    // update removes it, even with an elapsed time of 0.
    CObjectFunctionCommand<CJWindow> close(dialog, &CJWindow::RequestClose);
    close.Execute();
    EXPECT_TRUE(dialog->IsCloseRequested());
    root->Update(0.0f);
    EXPECT_FALSE(root->HasChildren());
    delete root;
}

} // namespace
} // namespace windows_test
