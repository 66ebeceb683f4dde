// The help window over the built data: paging with the buttons and with
// Left and Right, a "Help Panes" of fewer frames limiting the pages, the
// line breaking of its pane (newlines, blanks, a word wider than the pane),
// Done on Enter and Escape, the window F1 opens during play, and the golden
// of its first page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/frontend/FrontEndScene.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/HelpPages.h"
#include "game/frontend/HelpPane.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/pictures/PictureLibraries.h"
#include "ui/controls/Button.h"
#include "ui/fonts/Font.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"

namespace game_test {
namespace {

class HelpWindow : public FrontEndScene {
protected:
    CHelpMenu* OpenHelp() { return Open(new CHelpMenu(Screen())); }
    uint32_t Page(CHelpMenu* help) { return help->GetPane()->GetPage(); }
};

// A localised text stands in for a page's own, as a translation replaces
// it, until the scope ends.
class TranslatedPage {
public:
    TranslatedPage(uint32_t page, const char* text)
        : m_Text(const_cast<CJString&>(GetHelpPageText(page)))
        , m_Saved(m_Text)
    {
        m_Text = text;
    }
    ~TranslatedPage() { m_Text = m_Saved; }
    TranslatedPage(const TranslatedPage&) = delete;
    TranslatedPage& operator=(const TranslatedPage&) = delete;

private:
    CJString& m_Text;
    CJString m_Saved;
};

TEST_F(HelpWindow, PagesThroughThirteenPagesWithTheButtonsAndTheArrowKeys)
{
    CHelpMenu* help = OpenHelp();
    EXPECT_EQ(GetOpenHelpMenu(), help);
    EXPECT_EQ(help->GetTitle(), "Help");
    // The titles keep their blanks; "&" marks the shortcut.
    EXPECT_EQ(help->GetPreviousButton()->GetTitle(), "<< Previous ");
    EXPECT_EQ(help->GetPreviousButton()->GetShortcutChar(), uint32_t('p'));
    EXPECT_EQ(help->GetNextButton()->GetTitle(), " Next >>");
    EXPECT_EQ(help->GetNextButton()->GetShortcutChar(), uint32_t('n'));
    EXPECT_EQ(help->GetDoneButton()->GetTitle(), " Done ");
    EXPECT_EQ(help->GetDoneButton()->GetShortcutChar(), uint32_t('d'));
    ASSERT_EQ(help->GetPane()->GetPageCount(), 13u);
    EXPECT_EQ(Page(help), 0u);
    EXPECT_FALSE(help->GetPreviousButton()->IsEnabled());
    EXPECT_TRUE(help->GetNextButton()->IsEnabled());
    // Done ends at the client width less the margin.
    EXPECT_EQ(help->GetDoneButton()->GetRect().right, help->GetClientWidth() - help->GetMargin());

    ClickOn(help->GetNextButton());
    EXPECT_EQ(Page(help), 1u);
    EXPECT_TRUE(help->GetPreviousButton()->IsEnabled());
    for (int i = 0; i < 11; ++i)
        PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Page(help), 12u);
    EXPECT_FALSE(help->GetNextButton()->IsEnabled());
    EXPECT_TRUE(help->GetPreviousButton()->IsEnabled());
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Page(help), 12u) << "Right on the last page";
    ClickOn(help->GetNextButton());
    EXPECT_EQ(Page(help), 12u) << "a click on the disabled Next";

    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Page(help), 11u);
    EXPECT_TRUE(help->GetNextButton()->IsEnabled());
    ClickOn(help->GetPreviousButton());
    EXPECT_EQ(Page(help), 10u);
    for (int i = 0; i < 12; ++i)
        PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Page(help), 0u);
    EXPECT_FALSE(help->GetPreviousButton()->IsEnabled());
}

TEST_F(HelpWindow, AHelpPanesOfTenFramesLimitsThePagesToTen)
{
    CSequence* ten = pictures_test::MakeSequence({});
    for (int i = 0; i < 10; ++i)
        ten->AddFrame(pictures_test::SolidFrame(40, 30, CColor(40 + 20 * i, 90, 160, 255)));
    GetSequenceList().AddEntry(ten, "Tests/Ten Help Panes");
    Game().SetGameSequence(GameSequence::HelpPanes, ten);

    CHelpMenu* help = OpenHelp();
    EXPECT_EQ(help->GetPane()->GetPageCount(), 10u);
    for (int i = 0; i < 12; ++i)
        PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Page(help), 9u);
    EXPECT_FALSE(help->GetNextButton()->IsEnabled());
}

TEST_F(HelpWindow, TheGameKeepsTheHelpPanesItFindsByName)
{
    EXPECT_EQ(Game().GetGameSequence(GameSequence::HelpPanes), nullptr);
    CSequence* panes = CHelpMenu::GetHelpPanes();
    EXPECT_EQ(panes, GetSequenceByName(GetSequenceList(), "Help Panes"));
    EXPECT_EQ(Game().GetGameSequence(GameSequence::HelpPanes), panes);
}

TEST_F(HelpWindow, DoneEnterAndEscapeCloseTheWindow)
{
    const std::vector<SDL_Scancode> keys = { SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE };
    for (SDL_Scancode key : keys) {
        OpenHelp();
        PressKey(key);
        RunFrame();
        EXPECT_EQ(Front<CHelpMenu>(), nullptr) << SDL_GetScancodeName(key);
        EXPECT_EQ(GetOpenHelpMenu(), nullptr);
    }
    CHelpMenu* help = OpenHelp();
    ClickOn(help->GetDoneButton());
    EXPECT_EQ(Front<CHelpMenu>(), nullptr);
    EXPECT_EQ(GetOpenHelpMenu(), nullptr);
}

// Lines as the pane takes them, for a pane lines may be width pixels wide.
std::vector<std::string> Lines(CFont& font, const char* text, int32_t width)
{
    std::vector<std::string> lines;
    const CJString whole(text);
    CJString line;
    for (uint32_t start = 0; start < whole.GetLength();) {
        const uint32_t next = TakeHelpLine(font, whole, start, width, line);
        EXPECT_GT(next, start) << "at least one character a line";
        if (next <= start)
            break;
        // A single character goes on its line however narrow the pane.
        if (line.GetLength() > 1) {
            EXPECT_LE(font.GetStringWidth(line), width) << line.GetCString();
        }
        lines.push_back(line.GetCString());
        start = next;
    }
    return lines;
}

TEST_F(HelpWindow, ThePaneBreaksLinesAtNewlinesAndBlanksAndBreaksAWordWiderThanItself)
{
    CFont& font = *BigWhite();
    const int32_t word = font.GetTextWidth("Harvesters");
    // Room for two of these words and a blank, not three.
    const int32_t width = 2 * word + font.GetTextWidth(" ") + 2;
    EXPECT_EQ(Lines(font, "Harvesters Harvesters Harvesters", width),
        (std::vector<std::string> { "Harvesters Harvesters", "Harvesters" }));
    EXPECT_EQ(Lines(font, "EZT:\nThe stuff you want.", width),
        (std::vector<std::string> { "EZT:", "The stuff you want." }));
    EXPECT_EQ(Lines(font, "One\n\nTwo", width), (std::vector<std::string> { "One", "", "Two" }));

    // A word twice the width: broken where the width ends, nothing lost.
    const std::string wide = "Zymithiumtrisystalinezymithiumtrisystaline";
    const int32_t narrow = font.GetTextWidth(wide.c_str()) / 2;
    const std::vector<std::string> broken = Lines(font, ("Endron " + wide).c_str(), narrow);
    ASSERT_GE(broken.size(), 3u);
    EXPECT_EQ(broken.front(), "Endron");
    std::string joined;
    for (size_t i = 1; i < broken.size(); ++i)
        joined += broken[i];
    EXPECT_EQ(joined, wide);
    // Narrower than any character: one character a line.
    EXPECT_EQ(Lines(font, "EZT", 1), (std::vector<std::string> { "E", "Z", "T" }));
}

TEST_F(HelpWindow, APageWithANewlineAndAWordWiderThanThePaneIsDrawnAndTheWindowStaysResponsive)
{
    const TranslatedPage page(0,
        "Endron:\nZymithiumtrisystalinezymithiumtrisystalinezymithiumtrisystalinezymithiumtrisystaline"
        "zymithiumtrisystalinezymithiumtrisystaline the stuff you want.");
    CHelpMenu* help = OpenHelp();
    RunFrames(3);
    // Text was drawn below the title: the pane's text rows are not all the
    // window's background.
    const CRect& pane = help->GetPane()->GetScreenRect();
    const uint32_t background = Pixel(pane.left + 4, pane.bottom - 4);
    uint32_t inked = 0;
    for (int32_t y = pane.top + 40; y < pane.top + 110; ++y)
        for (int32_t x = pane.left + 20; x < pane.right - 20; ++x)
            inked += Pixel(x, y) != background;
    EXPECT_GT(inked, 200u);
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Page(help), 1u);
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CHelpMenu>(), nullptr);
}

TEST_F(HelpWindow, F1DuringPlayOpensTheHelpModalOverTheGameWithTheMenuPointer)
{
    Game().SetUpWindows(&GetScreenFrame(), &GetFrameList(), &GetFrameList(), BigWhite(), nullptr);
    CScreenWindow* root = Game().GetRootWindow();
    ASSERT_NE(root, nullptr);
    GetMouseState()->HideCursor();
    Game().OpenHelpWindow();
    CHelpMenu* help = GetOpenHelpMenu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetParent(), root);
    EXPECT_EQ(root->GetFirstChild(), help);
    // Opened centred over the game.
    const CRect& rect = help->GetRect();
    EXPECT_LE(std::abs((rect.left + rect.right) - 800), 1);
    EXPECT_LE(std::abs((rect.top + rect.bottom) - 600), 1);
    // The menus' pointer is up.
    EXPECT_TRUE(GetMouseState()->IsCursorVisible());
    EXPECT_EQ(GetMouseState()->GetCursorSequence(), GetSequenceByName(GetSequenceList(), "MouseCursor"));
}

TEST_F(HelpWindow, FirstPageGolden)
{
    OpenHelp();
    MoveTo(799, 599);
    RunFrames(3);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "game/help"));
}

} // namespace
} // namespace game_test
