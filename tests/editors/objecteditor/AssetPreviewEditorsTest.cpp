// The preview panels of frames and sequences in their object editors,
// driven through pushed SDL events: the frame on "General", the sequence on
// "Image" with its playback controls, the click that places a frame's
// coordinate, the preview window's fallback size, and the sequence's
// "File" menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/objecteditor/AssetEditorHooks.h"
#include "editors/objecteditor/AssetPreviewEditors.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "editors/objecteditor/WindowedBrowsableImage.h"
#include "editors/support/EditorDataFolder.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/frames/sequences/SequenceOfCoordinates.h"
#include "objects/properties/PObjectProperty.h"
#include "platform/film/FilmMaker.h"
#include "platform/film/FilmProbe.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/MenuItem.h"

namespace {

// Opens frames and sequences in an object editor and checks what the preview controls do to the
// browsed item, the edited object and the files on disk. The fixture builds a sequence at 10
// frames a second and installs the asset hooks before a test opens an editor. A test then finds
// controls by type and title, clicks them at their screen positions and reads the result from the
// item, the sequence or the film. Editors work on objects the tests own, so they are closed before
// those objects go away.
constexpr uint32_t kFrameCount = 4;
// Every frame of the test sequence: 20 x 16 with the hot spot at (5, 4).
constexpr int32_t kFrameWidth = 20;
constexpr int32_t kFrameHeight = 16;
const CPoint kHotSpot { 5, 4 };

// The index goes into red, so frames 0 to 3 get 40, 100, 160 and 220 and can be told apart.
// Callers pass the raw pointer on to AddFrame and do not delete it.
CFrame* MakeSequenceFrame(uint32_t index)
{
    auto* frame = new CFrame;
    frame->Create(kFrameWidth, kFrameHeight, 32);
    frame->FillWithColor(CColor(60 * index + 40, 90, 200, 255));
    // A frame keeps its hot spot as a negated offset: (5, 4) goes in as (-5, -4), and the preview
    // later reports 5 as its origin's x.
    frame->SetOffset(int16_t(-kHotSpot.x), int16_t(-kHotSpot.y));
    return frame;
}

// A picture that cannot tell its right and bottom edges.
class EdgelessBridge : public CImageBrowserItemBridge {
public:
    EdgelessBridge()
        : CImageBrowserItemBridge(nullptr, 0)
    {
    }
    void Draw(CFrameInterface*, const CPoint&) override { }
    void Update(float) override { }
    void GetRect(CRect& out) override { out = { -20000, -20000, -9999, -9999 }; }
};

class AssetPreviewEditorsTest : public editors_test::EditorDataFolderTest {
protected:
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        InstallAssetEditorHooks();
        m_Sequence.ResetToDefaults();
        CProperty* rate = CSequence::SGetClassInfo()->FindProperty("Frames Per Second");
        // At 10 frames a second a RunFrame(0.1f) moves playback by one frame, which the position
        // checks count on.
        m_Sequence.SetPropertyFromText(*rate, CJString("10"), nullptr);
        for (uint32_t i = 0; i < kFrameCount; ++i)
            m_Sequence.AddFrame(MakeSequenceFrame(i));
    }
    // Compares names without regard to case. A null editor skips the loop and, like an unknown
    // page, ends in a failure that does not stop the test; Child therefore has to accept a null
    // pane.
    static CPropertyPane* Pane(CObjectEditor* editor, const char* category)
    {
        for (uint32_t i = 0; editor && i < editor->GetCategoryCount(); ++i)
            if (editor->GetCategoryAt(i)->m_Name.CompareNoCaseChars(category) == 0)
                return editor->GetCategoryAt(i)->m_pPane;
        ADD_FAILURE() << "no page " << category;
        return nullptr;
    }
    // Clicks the page's tab.
    void ShowPage(CObjectEditor* editor, const char* category)
    {
        CJTabControl* tabs = editor->GetTabControl();
        for (uint32_t i = 0; i < editor->GetCategoryCount(); ++i) {
            if (editor->GetCategoryAt(i)->m_Name.CompareNoCaseChars(category) != 0)
                continue;
            // The tab's rectangle is relative to the tab control, so its middle is added to the
            // control's screen corner: a tab from 10 to 50 in a control at screen x 100 is clicked
            // at 130.
            const CRect& tab = tabs->GetTabRect(i);
            const CRect& screen = tabs->GetScreenRect();
            Click(screen.left + (tab.left + tab.right) / 2, screen.top + (tab.top + tab.bottom) / 2);
        }
    }
    // Looks at direct children only and returns the first whose type and title both match. Nothing
    // found, or a null pane, gives null, which one test expects as the right answer.
    template <class T> static T* Child(const CJWindow* pane, const std::string& title)
    {
        for (CJWindow* child = pane ? pane->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(child); found && title == child->GetTitleText())
                return found;
        return nullptr;
    }
    static CJStatic* LastRowLabel(CObjectEditor* editor, const char* category)
    {
        for (uint32_t i = 0; i < editor->GetCategoryCount(); ++i)
            if (editor->GetCategoryAt(i)->m_Name.CompareNoCaseChars(category) == 0)
                return static_cast<CJStatic*>(editor->GetCategoryAt(i)->m_pLastLabel);
        return nullptr;
    }

    CSequence m_Sequence;
};

TEST_F(AssetPreviewEditorsTest, FramePreviewSitsBesideTheLabelUnderTheRows)
{
    std::unique_ptr<CStandAloneFrame> frame(skins_test::SolidFrame(40, 30, CColor(30, 200, 120, 255)));
    CObjectEditor* editor = Open(frame.get());
    CPropertyPane* general = Pane(editor, "General");
    auto* label = Child<CJStatic>(general, "Preview:");
    ASSERT_NE(label, nullptr);
    CJStatic* lastRow = LastRowLabel(editor, "General");
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(label->GetAlignment(), 2);
    EXPECT_EQ(label->GetWidth(), lastRow->GetWidth());
    EXPECT_EQ(label->GetRect().left, lastRow->GetRect().left);
    EXPECT_GT(label->GetRect().top, lastRow->GetRect().top);

    auto* preview = Child<CWindowedBrowsableImage>(general, CWindowedBrowsableImage::kTitle);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(dynamic_cast<CFrameBrowserItem*>(preview->GetItem())->GetFrame(), frame.get());
    EXPECT_EQ(preview->GetWidth(), 40);
    EXPECT_EQ(preview->GetHeight(), 30);
    EXPECT_GT(preview->GetRect().left, label->GetRect().right - 1);
    RunFrame();
    const CRect& shown = preview->GetVisibleRect();
    // 0x1EC878 is the fill colour in hex: 30 is 1E, 200 is C8, 120 is 78. The frame run before it
    // draws the preview.
    EXPECT_EQ(Pixel((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2), 0x1EC878u);
    editor->Close();
}

TEST_F(AssetPreviewEditorsTest, SequencePreviewPlaysStepsAndPlacesTheCurrentFramesPoint)
{
    CObjectEditor* editor = Open(&m_Sequence);
    ShowPage(editor, "Image");
    CPropertyPane* image = Pane(editor, "Image");
    ASSERT_NE(Child<CJStatic>(image, "Preview:"), nullptr);
    auto* hotSpot = Child<CJCheckBox>(image, "Show Hot Spot");
    auto* coordinates = Child<CJCheckBox>(image, "Show Coordinates");
    const char16_t playTitle[] = { u'\u25BA', 0 };
    auto* play = Child<CJRadioButton>(image, CJString(playTitle).GetCString());
    auto* pause = Child<CJRadioButton>(image, "||");
    auto* previous = Child<CJButton>(image, "|<");
    auto* next = Child<CJButton>(image, ">|");
    auto* preview = Child<CWindowedBrowsableImage>(image, CWindowedBrowsableImage::kTitle);
    ASSERT_TRUE(hotSpot && coordinates && pause && previous && next && preview);
    ASSERT_NE(play, nullptr) << "the play radio is titled U+25BA";
    EXPECT_EQ(play->GetChecked(), 1);
    EXPECT_EQ(play->GetToolTip(), "Play");
    EXPECT_EQ(pause->GetToolTip(), "Pause");
    EXPECT_EQ(previous->GetShortcutChar(), 11u);
    EXPECT_EQ(next->GetShortcutChar(), 12u);
    EXPECT_EQ(previous->GetToolTip(), "Previous");
    EXPECT_EQ(next->GetToolTip(), "Next");
    EXPECT_EQ(play->GetRect().left, hotSpot->GetRect().left);
    EXPECT_GT(play->GetRect().top, hotSpot->GetRect().top);
    EXPECT_EQ(preview->GetWidth(), kFrameWidth);
    EXPECT_EQ(preview->GetOrigin().x, kHotSpot.x);
    auto* item = dynamic_cast<CSequenceBrowserItem*>(preview->GetItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSequence(), &m_Sequence);

    // Ten frames a second on the fake clock.
    const float start = item->GetPosition();
    // Two steps of 0.1 s add 2.0 to the position. The expected value is not wrapped, so this holds
    // while start lies below 2.
    RunFrame(0.1f);
    RunFrame(0.1f);
    EXPECT_NEAR(item->GetPosition(), start + 2.0f, 1e-4f);
    EXPECT_TRUE(item->IsPlaying());

    // "|<" while playing pauses, checks "||", then steps back.
    ClickWindow(previous);
    EXPECT_FALSE(item->IsPlaying());
    EXPECT_EQ(pause->GetChecked(), 1);
    EXPECT_EQ(play->GetChecked(), 0);
    // The step starts from the whole frame: from 2.0, or 2.3, floor gives 2 and the step back
    // leaves 1.0, without the fraction playback had.
    EXPECT_EQ(item->GetPosition(), std::floor(start + 2.0f) - 1.0f);
    ClickWindow(next);
    ClickWindow(next);
    const uint32_t current = uint32_t(item->GetPosition());
    // Two steps on from floor(start + 2) - 1, with the wrap at the end: a start of 0 leads to
    // frame 3, a start of 1 to 4 % 4 = 0.
    EXPECT_EQ(current, uint32_t(std::floor(start + 2.0f) + 1.0f) % kFrameCount);

    // Shown coordinates and a paused preview: a left press places the point
    // relative to the picture's origin, the list grown to the frame count.
    ClickWindow(hotSpot);
    EXPECT_TRUE(item->GetShowHotSpot());
    ClickWindow(coordinates);
    EXPECT_TRUE(item->GetShowCoordinates());
    const CRect& shown = preview->GetScreenRect();
    // The press lands 12 right and 9 down from the preview's corner. Less the hot spot (5, 4), the
    // stored point is (7, 5).
    Click(shown.left + 12, shown.top + 9);
    CSequenceOfCoordinates* points = GetSequenceCoordinates(&m_Sequence);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetCount(), kFrameCount);
    EXPECT_EQ(points->GetAt(current).x, 12 - kHotSpot.x);
    EXPECT_EQ(points->GetAt(current).y, 9 - kHotSpot.y);
    // The press sets the current frame's point alone; the next frame, which after 3 is 0, still
    // has its zero entry.
    EXPECT_EQ(points->GetAt((current + 1) % kFrameCount).x, 0);
    EXPECT_EQ(points->GetAt((current + 1) % kFrameCount).y, 0);

    // A right press is nobody's.
    Click(shown.left + 2, shown.top + 2, SDL_BUTTON_RIGHT);
    // A press taken at (2, 2) would have stored (-3, -2), so the unchanged 7 shows that it was
    // left alone.
    EXPECT_EQ(points->GetAt(current).x, 12 - kHotSpot.x);
    EXPECT_FALSE(preview->OnMouseDown(1, { shown.left + 2, shown.top + 2 }));

    // Playing again.
    ClickWindow(play);
    EXPECT_TRUE(item->IsPlaying());
    editor->Close();
}

TEST_F(AssetPreviewEditorsTest, ShowCoordinatesOnlyForASequenceThatCanHoldThem)
{
    // The coordinates' slot holds something else: nothing to click into.
    CSequence other;
    other.ResetToDefaults();
    other.AddFrame(MakeSequenceFrame(0));
    // The slot gets an object of the wrong type. The getter must then answer null and not put a
    // list in its place.
    GetSequenceCoordinatesProperty().SetDynamicPointer(other, new CSequence());
    ASSERT_EQ(GetSequenceCoordinates(&other), nullptr);

    CObjectEditor* editor = Open(&other);
    CPropertyPane* image = Pane(editor, "Image");
    EXPECT_NE(Child<CJCheckBox>(image, "Show Hot Spot"), nullptr);
    EXPECT_EQ(Child<CJCheckBox>(image, "Show Coordinates"), nullptr);
    editor->Close();

    // A sequence without a list gets an empty one by being asked.
    EXPECT_EQ(GetSequenceCoordinatesProperty().GetDynamicPointer(m_Sequence), nullptr);
    // The slot was read raw before this, since GetSequenceCoordinates creates a missing list and
    // would hide that there was none.
    editor = Open(&m_Sequence);
    EXPECT_NE(Child<CJCheckBox>(Pane(editor, "Image"), "Show Coordinates"), nullptr);
    ASSERT_NE(GetSequenceCoordinates(&m_Sequence), nullptr);
    // The new list stays empty until a point is placed; a press like the one in the test above
    // brings it to the frame count.
    EXPECT_EQ(GetSequenceCoordinates(&m_Sequence)->GetCount(), 0u);
    editor->Close();
}

// A parent that notes the codes its children tell it.
class NoticeWindow : public CJWindow {
public:
    NoticeWindow()
        : CJWindow(nullptr, "Notices")
    {
    }
    // Keeps codes in the order they arrive and drops those with no sender or from a window that is
    // not a direct child, so the vector holds the children's notices alone.
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (sender && sender->GetParent() == this)
            m_Codes.push_back(code);
    }
    std::vector<uint32_t> m_Codes;
};

TEST_F(AssetPreviewEditorsTest, APictureWithoutEdgesGetsASquareAndALeftPressItLeavesGoesToTheParent)
{
    auto* parent = new NoticeWindow();
    Place(parent, { 10, 10, 400, 400 });
    auto* window = new CWindowedBrowsableImage(parent);
    EXPECT_EQ(window->GetColor0().GetAlpha(), 0);
    window->SetItem(new EdgelessBridge());
    EXPECT_EQ(window->GetWidth(), 300);
    EXPECT_EQ(window->GetHeight(), 300);
    EXPECT_EQ(window->GetOrigin().x, 150);
    EXPECT_EQ(window->GetOrigin().y, 150);
    parent->AddChild(window, kPlaceTopLeft);
    RunFrame();
    ClickWindow(window);
    ClickWindow(window, SDL_BUTTON_RIGHT);
    // Comparing the whole vector checks two things: the left press is told exactly once, and the
    // right press not at all.
    EXPECT_EQ(parent->m_Codes, std::vector<uint32_t>({ kCommandActivated }));
    // A new item replaces (and deletes) the old one; none leaves the size.
    window->SetItem(nullptr);
    EXPECT_EQ(window->GetItem(), nullptr);
    EXPECT_EQ(window->GetWidth(), 300);
}

// The film of 30 frames, read back by ffprobe and ffmpeg: its frame count,
// size and rate, and a frame exactly as the sequence shows it; the frame
// images are gone and nothing was written outside the data folder.
TEST_F(AssetPreviewEditorsTest, SaveAsAviFromTheFileMenuMakesTheFilmBesideTheImagesFolder)
{
    ASSERT_TRUE(film_test::HaveFilmTools()) << "package ffmpeg is missing";
    constexpr uint32_t kFilmFrames = 30;
    for (uint32_t i = kFrameCount; i < kFilmFrames; ++i) {
        // The index stays 0 because the colour formula leaves the byte range from 4 on (60 * 4 +
        // 40 = 280). The fill after it gives frames 4 to 29 their own colours: at 29, 8 * 29 = 232
        // and 255 - 232 = 23.
        CFrame* frame = MakeSequenceFrame(0);
        frame->FillWithColor(CColor(8 * i, 255 - 8 * i, 77, 255));
        m_Sequence.AddFrame(frame);
    }
    // The film's path follows this name: the sequence's folder -Spinner turns into -Spinner.avi
    // under Data/AVIs/Sequences.
    NameFile(&m_Sequence, "Sequences/-Spinner/Properties.txt");
    CObjectEditor* editor = Open(&m_Sequence);
    CJWindow* file = Child<CJMenuItem>(editor->GetMenuBar(), "File");
    ASSERT_NE(file, nullptr);
    ClickWindow(file);
    CJWindow* menu = static_cast<CJMenuItem*>(file)->GetOpenPopUpMenu();
    ASSERT_NE(menu, nullptr);
    CJWindow* save = Child<CJMenuItem>(menu, "Save As AVI");
    ASSERT_NE(save, nullptr);

    const auto listing = [this] {
        std::vector<std::string> files;
        // Folders are not listed, and the result is sorted because the iterator's order is
        // unspecified.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_pWork->Path()))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), m_pWork->Path()).string());
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> before = listing();
    ClickWindow(save);
    RunFrame();
    // The film has to be finished before the folder is listed again and the file is probed; until
    // then frame images could still be there.
    ASSERT_TRUE(platform::WaitForFilms());
    std::vector<std::string> added;
    // The settings folder ("config/") may take the toolkit's layouts.
    for (const std::string& name : listing())
        if (std::find(before.begin(), before.end(), name) == before.end() && name.rfind("config/", 0) != 0)
            added.push_back(name);
    EXPECT_EQ(added, std::vector<std::string>({ "Data/AVIs/Sequences/-Spinner.avi" }));

    const std::string film = m_pWork->Path() + "/Data/AVIs/Sequences/-Spinner.avi";
    const auto facts = film_test::ProbeFilm(film);
    // count goes before at, which throws on a missing key; an absent fact then fails as an empty
    // string.
    EXPECT_EQ(facts.count("nb_read_frames") ? facts.at("nb_read_frames") : "", "30");
    EXPECT_EQ(facts.count("width") ? facts.at("width") : "", std::to_string(kFrameWidth));
    EXPECT_EQ(facts.count("height") ? facts.at("height") : "", std::to_string(kFrameHeight));
    EXPECT_EQ(facts.count("r_frame_rate") ? facts.at("r_frame_rate") : "", "10/1");
    // One frame from each source: 2 comes from SetUp with (160, 90, 200), 23 from the loop above
    // with (184, 71, 77).
    for (uint32_t frame : { 2u, 23u }) {
        CColor shown;
        m_Sequence.GetFrame(frame)->GetPixelColor(3, 7, shown);
        std::string rgb;
        // The frames are of one colour, so one pixel gives the whole picture: 20 * 16 pixels of
        // three bytes make 960, compared without tolerance.
        for (int32_t i = 0; i < kFrameWidth * kFrameHeight; ++i)
            rgb += { char(shown.GetRed()), char(shown.GetGreen()), char(shown.GetBlue()) };
        EXPECT_EQ(film_test::DecodeFilmFrame(film, int(frame)), rgb) << frame;
    }
    editor->Close();
}

} // namespace
