// Pictures drawn headless from the data the build makes, each compared with
// its golden: the company logo and the title picture as the splash player
// shows them, the sound and video options windows under the "Drova" theme
// (whose push buttons and tabs, clicked through pushed SDL events, play the
// data's sounds on the null audio output; check boxes toggle silently), and
// a list box with the folder and file icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SplashPlayer.h"
#include "app/VideoOptions.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/VirtualArray.h"
#include "game/BuiltDataScene.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/frames/Frame.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/list/ListBox.h"
#include "ui/dialogs/SoundOptions.h"
#include "ui/windows/ScreenWindow.h"

namespace game_test {
namespace {

// Loud enough to hear: some sample of the next tenth of a second is.
bool OutputIsAudible()
{
    const std::vector<int16_t> samples = CSoundDeviceDS::GetOutput()->RenderFrames(4410);
    for (int16_t sample : samples)
        if (sample > 200 || sample < -200)
            return true;
    return false;
}

class DataGolden : public BuiltDataScene {
protected:
    // The screen as the splash player shows a library frame with its
    // overlay layer of the same name (when there is one).
    static golden::Picture SplashPicture(const char* name)
    {
        CFrameOverlayOptionsList& overlays = GetFrameOverlayOptionsList();
        const int32_t layer = overlays.Find(name, -1);
        CSplashPlayer player;
        WithRunningClock([&] {
            player.Show(LibraryFrame(name), layer >= 0 ? overlays.GetAt(uint32_t(layer)) : nullptr, nullptr);
        });
        return SplashOnScreen(player);
    }
    static CPoint Centre(const CRect& r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }
    void ClickOn(const CRect& screenRect)
    {
        const CPoint centre = Centre(screenRect);
        Click(centre.x, centre.y);
    }
    // Each name the clicks broadcast plays from the data's sound list on
    // the null output.
    void ExpectHeard(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            GetSoundDevice().StopAllSounds();
            ASSERT_TRUE(GetSoundList().PlayByName(name.c_str()));
            EXPECT_TRUE(OutputIsAudible());
        }
    }
    // The window at (20, 20) of a scene of its own size plus 20 around.
    void Open(CJWindow* window)
    {
        Place(window, { 20, 20, 20 + window->GetWidth(), 20 + window->GetHeight() });
        RunFrame();
    }
};

TEST_F(DataGolden, CompanyLogoAndTitleAsTheSplashPlayerShowsThem)
{
    const golden::Picture logo = SplashPicture("CompanyLogo");
    ASSERT_EQ(logo.width, 800);
    // The 640 x 360 logo is centred on the cleared screen: ((800 - 640) / 2,
    // (600 - 360) / 2); its opaque corners land there unchanged.
    CFrame* frame = LibraryFrame("CompanyLogo");
    ASSERT_EQ(frame->GetWidth(), 640u);
    ASSERT_EQ(frame->GetHeight(), 360u);
    auto at = [&](int x, int y) { return logo.pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    for (const CPoint corner : { CPoint { 0, 0 }, CPoint { 639, 0 }, CPoint { 0, 359 }, CPoint { 639, 359 } }) {
        CColor color;
        frame->GetPixelColor(corner.x, corner.y, color);
        EXPECT_EQ(at(80 + corner.x, 120 + corner.y),
            (uint32_t(color.GetRed()) << 16) | (uint32_t(color.GetGreen()) << 8) | color.GetBlue());
    }
    for (const CPoint outside : { CPoint { 79, 120 }, CPoint { 80, 119 }, CPoint { 720, 479 }, CPoint { 719, 480 } })
        EXPECT_EQ(at(outside.x, outside.y), 0u);
    EXPECT_TRUE(golden::MatchesGolden(logo, "data/data_company_logo"));

    const golden::Picture title = SplashPicture("Splash");
    ASSERT_EQ(title.width, 800);
    EXPECT_TRUE(golden::MatchesGolden(title, "data/data_splash"));
}

class DataOptionsGolden : public DataGolden {
protected:
    DataOptionsGolden()
    {
        m_SceneOptions.m_Width = 480;
        m_SceneOptions.m_Height = 360;
    }
    void SetUp() override
    {
        DataGolden::SetUp();
        UseDrovaLookForScene();
    }
};

TEST_F(DataOptionsGolden, SoundOptionsUnderTheDrovaThemePlayTheDataSounds)
{
    auto* window = new CSoundOptions(Screen());
    Open(window);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "data/data_sound_options"));

    // A check box toggles silently; the push button sounds.
    TakeSounds();
    ClickOn(window->GetMasterMuteBox()->GetScreenRect());
    EXPECT_TRUE(window->GetMasterMuteBox()->GetChecked());
    ClickOn(window->GetMasterMuteBox()->GetScreenRect());
    EXPECT_FALSE(window->GetMasterMuteBox()->GetChecked());
    EXPECT_EQ(TakeSounds(), Sounds({}));
    ClickOn(window->GetDoneButton()->GetScreenRect());
    const std::vector<std::string> pushed = TakeSounds();
    EXPECT_EQ(pushed, Sounds({ "UI/Button Action.wav" }));
    ExpectHeard(pushed);
}

TEST_F(DataOptionsGolden, VideoOptionsUnderTheDrovaThemePlayTheDataSounds)
{
    auto* window = new CVideoOptions(Screen());
    Open(window);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "data/data_video_options"));

    TakeSounds();
    CJTabControl* tabs = window->GetTabControl();
    const CRect& tab = tabs->GetTabRect(1);
    const CRect& tabsOnScreen = tabs->GetScreenRect();
    ClickOn({ tab.left + tabsOnScreen.left, tab.top + tabsOnScreen.top, tab.right + tabsOnScreen.left,
        tab.bottom + tabsOnScreen.top });
    ASSERT_EQ(tabs->GetCurrentPage(), 1u);
    const std::vector<std::string> switched = TakeSounds();
    EXPECT_EQ(switched, Sounds({ "UI/Button Switch.wav" }));
    ExpectHeard(switched);
    ClickOn(window->GetDoneButton()->GetScreenRect());
    const std::vector<std::string> pushed = TakeSounds();
    EXPECT_EQ(pushed, Sounds({ "UI/Button Action.wav" }));
    ExpectHeard(pushed);
}

// Names as a folder tree shows them.
class PathArray : public CVirtualArray {
public:
    explicit PathArray(std::vector<std::string> names)
        : m_Names(std::move(names))
    {
    }
    const char* GetItemName(uint32_t index) const override
    {
        return index < m_Names.size() ? m_Names[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = GetItemName(index);
        return out;
    }
    int32_t Find(const CJString& name, int32_t hint) const override { return Find(name.GetCString(), hint); }
    int32_t Find(const char* name, int32_t) const override
    {
        for (size_t i = 0; i < m_Names.size(); ++i)
            if (CJString(m_Names[i].c_str()).CompareNoCaseChars(name) == 0)
                return int32_t(i);
        return -1;
    }
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }

private:
    std::vector<std::string> m_Names;
};

class DataListGolden : public DataGolden {
protected:
    DataListGolden()
    {
        m_SceneOptions.m_Width = 320;
        m_SceneOptions.m_Height = 240;
    }
    void SetUp() override
    {
        DataGolden::SetUp();
        UseDrovaLookForScene();
    }
};

TEST_F(DataListGolden, ListBoxWithTheFolderAndFileIcons)
{
    PathArray names({ "Interface/Cursors.txt", "Interface/Skins/Drova.txt", "Interface/Skins/Classic.txt",
        "Sounds/Button Action.wav", "Sounds/Button Switch.wav", "Readme.txt" });
    CDirectoryTree tree(&names);
    auto* list = new CJListBox(Screen(), &tree, nullptr, CJListBox::kWidthOfWidestItem, 1);
    Place(list, { 20, 20, 300, 220 });
    RunFrame();
    ASSERT_GE(list->GetRowCount(), 8u);
    EXPECT_GT(list->GetIconWidth(), 0);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "data/data_list"));
}

} // namespace
} // namespace game_test
