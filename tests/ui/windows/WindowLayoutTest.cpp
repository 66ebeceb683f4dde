// Layout settings saved to and loaded from the toolkit's settings file.
#include "WindowTestSupport.h"

#include <cstdio>
#include <string>

#include "platform/IniFile.h"

namespace windows_test {
namespace {

// Checks that a window's place, size, visibility and transparency survive a trip through the
// settings file, and that unusable saved values are corrected on loading. Each test has its own
// temporary file, named after the test. Save writes the values an earlier window would have left,
// LoadLayout applies them, and deleting a window that has loaded its layout writes them back.
class LayoutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_File = testing::TempDir() + "window_layout_" + info->name() + ".ini";
        // Removes what an interrupted run may have left. The cache is cleared too, or values read
        // earlier could still be served after the file is gone.
        std::remove(m_File.c_str());
        platform::ClearProfileCache();
        SetToolkitSettingsFile(m_File.c_str());
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 640, 480));
    }
    void TearDown() override
    {
        // Windows can write their layout while being destroyed, so they must go before the file is
        // removed and the cache cleared.
        delete m_pRoot;
        std::remove(m_File.c_str());
        platform::ClearProfileCache();
        WindowTest::TearDown();
    }
    // The shared title "Palette" is also the section used when LoadLayout gets a null name, so
    // windows made here load the same entries.
    CJWindow* AddWindow(CJWindow* parent, const CRect& rect)
    {
        CJWindow* window = new CJWindow(nullptr, "Palette");
        window->SetRect(rect);
        parent->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return window;
    }
    void Save(const char* section, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        platform::WriteProfileString(m_File, section, "Position X", std::to_string(x));
        platform::WriteProfileString(m_File, section, "Position Y", std::to_string(y));
        platform::WriteProfileString(m_File, section, "Width", std::to_string(width));
        platform::WriteProfileString(m_File, section, "Height", std::to_string(height));
    }

    std::string m_File;
    CJWindow* m_pRoot = nullptr;
};

TEST_F(LayoutTest, DestroyedWindowSavesWhatTheNextOneLoads)
{
    CJWindow* window = AddWindow(m_pRoot, Rect(0, 0, 80, 60));
    window->LoadLayout(nullptr, true);  // nothing saved yet: stays
    EXPECT_EQ(RectText(window->GetRect()), "0,0,80,60");
    window->SetPositionAndSize(30, 40, 120, 90);
    window->Show(false, false);
    window->SetTransparent(true);
    delete window;
    // The fallbacks (0 here, 1 below) differ from the expected values, so a missing key fails the
    // test.
    EXPECT_EQ(platform::GetProfileInt(m_File, "Palette", "Width", 0), 120);
    EXPECT_EQ(platform::GetProfileInt(m_File, "Palette", "Show Window", 1), 0);

    CJWindow* again = AddWindow(m_pRoot, Rect(0, 0, 10, 10));
    // Added before the load, to show that loaded transparency also reaches existing children.
    CJWindow* child = AddWindow(again, Rect(0, 0, 5, 5));
    again->LoadLayout(nullptr, true);
    // Width and height are stored, not the far corner: 30 + 120 = 150 and 40 + 90 = 130.
    EXPECT_EQ(RectText(again->GetRect()), "30,40,150,130");
    EXPECT_FALSE(again->IsVisible());
    EXPECT_TRUE(again->IsTransparent());
    EXPECT_TRUE(child->IsTransparent());
}

TEST_F(LayoutTest, SizeBelowOneIsIgnoredAndPositionsOutsideComeBackInside)
{
    struct Case {
        int32_t x, y, width, height;
        const char* expected;
    };
    // The root is 640x480, so the first case ends at 640 - 80 = 560 and 480 - 60 = 420. The last
    // one keeps its old 40x30 size because the saved width is far too large, giving 640 - 40 = 600
    // and 0.
    const Case cases[] = {
        { 5000, 4000, 80, 60, "560,420,640,480" },  // past the right and bottom
        { -500, -300, 80, 60, "0,0,80,60" },        // wholly left of and above
        { 10, 20, 0, 60, "10,20,50,50" },           // size ignored
        { 2147483647, -2147483647 - 1, 2147483647, 60, "600,0,640,30" },  // no overflow
    };
    for (const Case& c : cases) {
        Save("Palette", c.x, c.y, c.width, c.height);
        // 40x30 is what remains when the saved size is refused: at 10,20 that gives 10,20,50,50.
        CJWindow* window = AddWindow(m_pRoot, Rect(0, 0, 40, 30));
        window->LoadLayout(nullptr, true);
        EXPECT_EQ(RectText(window->GetRect()), c.expected) << c.x << "," << c.y;
        window->SaveLayout(nullptr, false);  // keep the file as the case wrote it
        Save("Palette", c.x, c.y, c.width, c.height);
        m_pRoot->RemoveChild(window);
        delete window;
    }
}

TEST_F(LayoutTest, WindowsLoadedAtOneSpotAreCascaded)
{
    Save("Palette", 100, 100, 80, 60);
    CJWindow* first = AddWindow(m_pRoot, Rect(0, 0, 80, 60));
    first->LoadLayout(nullptr, true);
    CJWindow* second = AddWindow(m_pRoot, Rect(0, 0, 80, 60));
    // 100,100 is already taken by the first window, so this one shifts by 10 both ways. The first
    // window stays put and both keep 80x60.
    second->LoadLayout(nullptr, true);
    EXPECT_EQ(RectText(first->GetRect()), "100,100,180,160");
    EXPECT_EQ(RectText(second->GetRect()), "110,110,190,170");
}

TEST_F(LayoutTest, WindowInsideAnOffsetParentComesBackWhereItWasSaved)
{
    CJWindow* parent = AddWindow(m_pRoot, Rect(200, 150, 500, 400));
    // AddWindow titled the parent "Palette" as well; the new title sets it apart from the window
    // whose section is loaded.
    parent->SetTitle("Editor");
    Save("Palette", 20, 30, 80, 60);
    CJWindow* window = AddWindow(parent, Rect(0, 0, 80, 60));
    window->LoadLayout(nullptr, true);
    // Saved positions count from the parent's corner: 20,30 inside a parent at 200,150 is 220,180
    // on the screen.
    EXPECT_EQ(RectText(window->GetRect()), "20,30,100,90");
    EXPECT_EQ(RectText(window->GetScreenRect()), "220,180,300,240");

    // Wholly left of the parent's visible area: back to its left edge.
    Save("Other", -400, 30, 80, 60);
    CJWindow* outside = AddWindow(parent, Rect(0, 0, 80, 60));
    // The given section name is used instead of the title. The saved span runs from -400 to -320,
    // so the window is brought back to 0, which is 200 on the screen.
    outside->LoadLayout("Other", true);
    EXPECT_EQ(outside->GetRect().left, 0);
    EXPECT_EQ(outside->GetScreenRect().left, 200);
}

} // namespace
} // namespace windows_test
