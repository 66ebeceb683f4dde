// The message box: its text wrapped at 500 pixels with the button centred
// below, Enter and Escape pressing the button, buttons closing the box with
// or without a command, a row of added buttons, and the window tree's
// ShowMessageBox.
#include "ui/dialogs/MessageBox.h"

#include <cstdlib>
#include <string>

#include "objects/messages/Command.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

class CountingCommand : public CCommand {
public:
    explicit CountingCommand(int* runs)
        : m_pRuns(runs)
    {
    }
    void Execute() override { ++*m_pRuns; }
    int* m_pRuns;
};

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 800, 600));
        m_pRoot->SetActive(true);
    }
    void TearDown() override
    {
        delete m_pRoot;
        WindowTest::TearDown();
    }
    bool IsOpen(const CJWindow* box) const
    {
        for (CJWindow* child = m_pRoot->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == box)
                return true;
        return false;
    }
    // A key as the screen window delivers it: inside a dispatch.
    static bool Key(CJWindow* window, uint32_t key)
    {
        CToolkitDispatchScope scope;
        return window->OnKeyDown(key);
    }

    CJWindow* m_pRoot = nullptr;
    int m_Runs = 0;
};

TEST_F(MessageBoxTest, LongTextIsWrappedAt500PixelsWithTheButtonCentredBelow)
{
    // 20 words of 6 characters and a space: 140 characters, 840 pixels.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "Abcdef ";
    CJMessageBox* box = new CJMessageBox(m_pRoot, "Note", text.c_str(), m_pRoot, nullptr, nullptr, false);
    EXPECT_TRUE(box->IsModal());
    EXPECT_EQ(m_pRoot->GetFirstChild(), box);
    EXPECT_TRUE(box->HasFocus()) << "activated in the host";

    CJStatic* label = box->GetText();
    ASSERT_NE(label, nullptr);
    // Eleven words and a blank (77 characters) and a twelfth word make 498
    // pixels; the line breaks before the thirteenth.
    EXPECT_TRUE(label->IsMultiLine());
    const std::string wrapped = label->GetTitleText();
    EXPECT_EQ(wrapped.find('\n'), 83u);
    for (size_t start = 0, end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE((end - start) * 6, 500u) << wrapped.substr(start, end - start);
    EXPECT_LT(label->GetWidth(), 800 - 200);

    CJButton* ok = box->GetDefaultButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok, box->GetCancelButton());
    EXPECT_STREQ(ok->GetTitleText(), "OK");
    EXPECT_EQ(ok->GetShortcutChar(), 13u);
    EXPECT_GE(ok->GetRect().top, label->GetRect().bottom);
    const int32_t left = ok->GetRect().left;
    const int32_t right = box->GetWidth() - ok->GetRect().right;
    EXPECT_LE(std::abs(left - right), 1) << "centred: " << left << " and " << right;
    EXPECT_EQ(box->GetRect().left, (800 - box->GetWidth()) / 2) << "centred in the host";

    // A short text stays on one line.
    CJMessageBox short_(m_pRoot, "Note", "Short", nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(short_.GetText()->IsMultiLine());
    EXPECT_STREQ(short_.GetText()->GetTitleText(), "Short");
}

TEST_F(MessageBoxTest, EnterAndEscapePressTheButton)
{
    CJMessageBox* box = new CJMessageBox(m_pRoot, "Note", "Text", m_pRoot, "Go", new CountingCommand(&m_Runs), false);
    EXPECT_TRUE(Key(box, 13));
    EXPECT_EQ(m_Runs, 1);
    EXPECT_TRUE(Key(box, 27));
    EXPECT_EQ(m_Runs, 2);
    EXPECT_FALSE(Key(box, 'q'));
    EXPECT_TRUE(IsOpen(box)) << "without closing after the command the box stays";
    box->Close();
}

TEST_F(MessageBoxTest, ButtonsCloseTheBox)
{
    // No command: the button notifies the box, which closes at once.
    CJMessageBox* plain = new CJMessageBox(m_pRoot, "Note", "Text", m_pRoot);
    EXPECT_TRUE(Key(plain, 27));
    EXPECT_FALSE(IsOpen(plain));

    // A command and closing: the command runs, the box goes at its next update.
    CJMessageBox* closing = new CJMessageBox(m_pRoot, "Note", "Text", m_pRoot, "Yes", new CountingCommand(&m_Runs), true);
    EXPECT_TRUE(Key(closing, 13));
    EXPECT_EQ(m_Runs, 1);
    EXPECT_TRUE(closing->IsCloseRequested());
    m_pRoot->Update(0.0f);
    EXPECT_FALSE(IsOpen(closing));
}

TEST_F(MessageBoxTest, AddedButtonsFormOneRowAtTheBottom)
{
    // The text (60 characters, 360 pixels) leaves room for three equal buttons.
    const std::string text(60, 'x');
    CJMessageBox* box = new CJMessageBox(m_pRoot, "Save changes", text.c_str(), m_pRoot, "Save",
        new CountingCommand(&m_Runs), true);
    int discards = 0;
    // Focus moved first: the focus rotates the box's child list.
    EXPECT_TRUE(Key(box, kKeyCommandRight));
    CJButton* discard = box->AddButton("Discard", new CountingCommand(&discards));
    CJButton* cancel = box->AddButton("Cancel", nullptr);
    CJButton* save = box->GetDefaultButton();
    EXPECT_EQ(save->GetWidth(), discard->GetWidth());
    EXPECT_EQ(cancel->GetWidth(), discard->GetWidth());
    EXPECT_EQ(save->GetRect().top, discard->GetRect().top);
    EXPECT_EQ(cancel->GetRect().top, discard->GetRect().top);
    EXPECT_EQ(save->GetRect().bottom, box->GetHeight() - box->GetMargin()) << "at the bottom";
    const int32_t spacing = box->GetHorizontalSpacing();
    EXPECT_EQ(discard->GetRect().left, save->GetRect().right + spacing);
    EXPECT_EQ(cancel->GetRect().left, discard->GetRect().right + spacing);
    EXPECT_LE(std::abs(save->GetRect().left - (box->GetWidth() - cancel->GetRect().right)), 1) << "centred";
    EXPECT_GE(save->GetRect().top, box->GetText()->GetRect().bottom);

    // A row wider than the box grows it.
    CJButton* wide = box->AddButton(std::string(80, 'w').c_str(), nullptr);
    EXPECT_EQ(box->GetWidth(), save->GetWidth() * 3 + wide->GetWidth() + 3 * spacing + 2 * box->GetMargin());

    // An added button runs its command and closes the box.
    discard->OnShortcut();
    EXPECT_EQ(discards, 1);
    EXPECT_TRUE(box->IsCloseRequested());
    m_pRoot->Update(0.0f);
    EXPECT_FALSE(IsOpen(box));
    EXPECT_EQ(m_Runs, 0);
}

TEST_F(MessageBoxTest, ShowMessageBoxOpensAModalBoxOverTheHost)
{
    CJWindow* dialog = new CJWindow(nullptr);
    dialog->SetRect(Rect(10, 10, 200, 100));
    m_pRoot->AddChild(dialog, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    dialog->ShowMessageBox("Error", "Disk full");
    auto* box = dynamic_cast<CJMessageBox*>(m_pRoot->GetFirstChild());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsModal());
    EXPECT_STREQ(box->GetTitleText(), "Error");
    EXPECT_STREQ(box->GetText()->GetTitleText(), "Disk full");
    EXPECT_STREQ(box->GetDefaultButton()->GetTitleText(), "OK");
    EXPECT_EQ(box->GetRect().left, (800 - box->GetWidth()) / 2);
    EXPECT_EQ(box->GetRect().top, (600 - box->GetHeight()) / 2);
}

} // namespace
} // namespace windows_test
