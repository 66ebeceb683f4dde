// Solid windows keep clipboard commands and hints to themselves.
#include "WindowTestSupport.h"

#include "graphics/frames/Frame.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/SolidWindow.h"

namespace windows_test {
namespace {

class ClipboardProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    bool ClipboardCut(uint32_t type) override { return Clip("cut", type); }
    bool ClipboardCopy(uint32_t type) override { return Clip("copy", type); }
    bool ClipboardPaste(uint32_t type) override { return Clip("paste", type); }
    bool ClipboardDelete(uint32_t type) override { return Clip("delete", type); }
    bool m_bAnswer = true;

private:
    bool Clip(const char* what, uint32_t)
    {
        Log(what);
        return m_bAnswer;
    }
};

using SolidWindowTest = WindowTest;

TEST_F(SolidWindowTest, ClipboardGoesToTheFrontChildOnly)
{
    CJSolidWindow solid(nullptr, "Editor");
    EXPECT_FALSE(solid.ClipboardCopy(kClipboardCarryOut));

    auto* back = new ClipboardProbe(&m_Log, "back");
    auto* front = new ClipboardProbe(&m_Log, "front");
    solid.AddChild(back, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    solid.AddChild(front, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    solid.ActivateChild(front);
    ASSERT_EQ(solid.GetFirstChild(), front);
    m_Log.clear();

    EXPECT_TRUE(solid.ClipboardCut(kClipboardCarryOut));
    EXPECT_TRUE(solid.ClipboardCopy(kClipboardCarryOut));
    EXPECT_TRUE(solid.ClipboardPaste(kClipboardCarryOut));
    EXPECT_TRUE(solid.ClipboardDelete(kClipboardCarryOut));
    // A front child that declines is not passed over for the one behind.
    front->m_bAnswer = false;
    EXPECT_FALSE(solid.ClipboardPaste(kClipboardQuery));
    EXPECT_EQ(m_Log, std::vector<std::string>({ "front cut", "front copy", "front paste", "front delete",
                         "front paste" }));
}

TEST_F(SolidWindowTest, UpdateHintClearsTheHintAndTakesIt)
{
    CFrame frame;
    frame.Create(200, 100, 32);
    CScreenWindow screen(&frame, nullptr);
    auto* solid = new CJSolidWindow(&screen, "Panel");
    solid->SetRect(Rect(10, 10, 110, 60));
    screen.AddChild(solid, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    screen.LayoutHintBox(1, &screen, -1, CJString("From behind"), 5, 5, 0);
    ASSERT_EQ(screen.GetHintText(), CJString("From behind"));

    EXPECT_TRUE(solid->UpdateHint({ 20, 20 }));
    EXPECT_TRUE(screen.GetHintText().IsEmpty());
    EXPECT_FALSE(solid->HasCloseButton());
    EXPECT_EQ(solid->GetIconSequence(), 0);
}

} // namespace
} // namespace windows_test
