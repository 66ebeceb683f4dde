// Every overlay kind that draws, drawn near the top-left corner of a moved
// group: a nested option file at (10, 10) and an offset-scaled amount that
// moves its child by (10, 10). Each is found by pixel where its own numbers
// put it, moved by (10, 10), and nothing is drawn elsewhere. A group draws
// through a moving surface; a kind that judges visibility, or clips, by that
// surface's rectangle loses what lies near the group's corner when the
// rectangle is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/choices/ArrayIndexFrameOverlay.h"
#include "overlays/choices/ArrayOfFramesFrameOverlayOverlay.h"
#include "overlays/choices/ArrayOfImagesFrameOverlayOverlay.h"
#include "overlays/choices/ConditionalFrameOverlay.h"
#include "overlays/choices/NestedFooFrameOverlay.h"
#include "overlays/choices/OffsetScaledAmountFrameOverlay.h"
#include "overlays/pictures/BoxFrameOverlay.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/pictures/FrameOverlaySequenceOverlay.h"
#include "overlays/pictures/PictureLibraries.h"
#include "overlays/pictures/ThermometerFrameOverlay.h"
#include "overlays/text/TextMadeOfImagesOverlay.h"
#include "overlays/text/TextOverlay.h"
#include "overlays/timelines/FrameOverlayTimeline.h"
#include "overlays/toolkit/FrameOverlayButton.h"
#include "overlays/toolkit/FrameOverlayJButtonOverlay.h"
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"
#include "overlays/toolkit/FrameOverlayPositionMarker.h"
#include "overlays/toolkit/ToolkitOverlayTestSet.h"
#include "platform/Clock.h"
#include "ui/controls/Button.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/fonts/FontListTestSupport.h"

using namespace toolkit_overlay_test;

namespace {

const CColor kYellow { 250, 220, 0, 255 };
const CColor kRed { 220, 40, 40, 255 };
const CColor kGreen { 40, 200, 60, 255 };
const CColor kBlue { 40, 80, 230, 255 };
const CColor kViolet { 200, 100, 250, 255 };
const CColor kTextColor { 240, 240, 240, 255 };
const CColor kMarkerGrey { 127, 127, 127, 255 };

// How far both groups move what they hold.
constexpr int32_t kMove = 10;

// The library indexes and sizes a case needs.
struct CMovedSet {
    uint32_t m_RedFrame = 0; // 5 x 4, hot spot top left
    uint32_t m_GreenSequence = 0; // 5 x 4, hot spot top left
    uint32_t m_BlueBar = 0; // sequence: 8 x 3
    uint32_t m_LetterA = 0; // 'A' to 'Z', 4 x 3 each
    uint32_t m_Font = 0; // the layouts' text font
    CRect m_ButtonRect; // a toolkit button titled "OK" at (3, 3)
};

struct CMovedCase {
    const char* m_Name = "";
    std::function<CFrameOverlay*(const CMovedSet&)> m_Make;
    // Where the overlay draws in its group's coordinates, from its own
    // numbers: every drawn pixel lies inside, and with m_bExact the drawing
    // reaches every edge.
    std::function<CRect(const CMovedSet&)> m_Area;
    bool m_bExact = true;
    // A point of the area (group coordinates) whose colour the kind fixes.
    bool m_bProbe = false;
    CPoint m_Probe;
    CColor m_ProbeColor;
    bool m_bEditing = false;

    CMovedCase Probe(const CPoint& at, const CColor& color) const
    {
        CMovedCase copy = *this;
        copy.m_bProbe = true;
        copy.m_Probe = at;
        copy.m_ProbeColor = color;
        return copy;
    }
    CMovedCase Within() const
    {
        CMovedCase copy = *this;
        copy.m_bExact = false;
        return copy;
    }
    CMovedCase Editing() const
    {
        CMovedCase copy = *this;
        copy.m_bEditing = true;
        return copy;
    }
};

CMovedCase Drawn(const char* name, std::function<CFrameOverlay*(const CMovedSet&)> make,
    std::function<CRect(const CMovedSet&)> area)
{
    CMovedCase movedCase;
    movedCase.m_Name = name;
    movedCase.m_Make = std::move(make);
    movedCase.m_Area = std::move(area);
    return movedCase;
}

std::function<CRect(const CMovedSet&)> Area(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return [=](const CMovedSet&) { return CRect { left, top, right, bottom }; };
}

CBoxFrameOverlay* Box(int32_t x, int32_t y)
{
    auto* box = new CBoxFrameOverlay;
    box->m_Position = { x, y };
    box->m_Size = { 6, 6 };
    box->m_FillColor = kYellow;
    box->m_OutlineColor = kYellow;
    box->m_OutlineWidth = 1;
    return box;
}

const CMovedCase kCases[] = {
    Drawn("Box",
        [](const CMovedSet&) -> CFrameOverlay* { return Box(3, 3); },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kYellow),
    // A box reaching over the group's corner shows the part that lands on
    // the target.
    Drawn("BoxOverTheCorner",
        [](const CMovedSet&) -> CFrameOverlay* { return Box(-2, -2); },
        Area(-2, -2, 4, 4)).Probe({ -2, -2 }, kYellow),
    Drawn("Picture",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* picture = new CFrameOverlayFrameOverlay;
            picture->m_Image = set.m_RedFrame;
            picture->m_Position = { 2, 3 };
            return picture;
        },
        Area(2, 3, 7, 7)).Probe({ 2, 3 }, kRed),
    Drawn("Sequence",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* sequence = new CFrameOverlaySequenceOverlay;
            sequence->m_Sequence = set.m_GreenSequence;
            sequence->m_Position = { 2, 2 };
            return sequence;
        },
        Area(2, 2, 7, 6)).Probe({ 2, 2 }, kGreen),
    // Half of the 8-pixel fill: round(8 x 1 / 2) = 4 pixels.
    Drawn("Bar",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* bar = new CThermometerFrameOverlay;
            bar->m_Value = "1";
            bar->m_Range = "2";
            bar->m_FillSequence = set.m_BlueBar;
            bar->m_Position = { 2, 2 };
            return bar;
        },
        Area(2, 2, 6, 5)).Probe({ 2, 2 }, kBlue),
    Drawn("ArrayOfFrames",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* array = new CArrayOfFramesFrameOverlayOverlay;
            array->AddFrame(set.m_RedFrame);
            array->m_ArrayIndex = "1";
            array->m_Position = { 2, 2 };
            return array;
        },
        Area(2, 2, 7, 6)).Probe({ 2, 2 }, kRed),
    // Entry 0 fading in, drawn by a transformed blit through the renderer.
    Drawn("ArrayOfFramesFadingIn",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* array = new CArrayOfFramesFrameOverlayOverlay;
            array->AddFrame(set.m_RedFrame);
            array->m_ArrayIndex = "0.5";
            array->m_Position = { 2, 2 };
            return array;
        },
        Area(2, 2, 7, 6)),
    Drawn("ArrayOfImages",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* array = new CArrayOfImagesFrameOverlayOverlay;
            array->AddSequence(set.m_GreenSequence);
            array->m_ArrayIndex = "1";
            array->m_Position = { 2, 2 };
            return array;
        },
        Area(2, 2, 7, 6)).Probe({ 2, 2 }, kGreen),
    // "AB": A at 2, B one letter and the 2-pixel spacing further on, at 8.
    Drawn("TextMadeOfImages",
        [](const CMovedSet& set) -> CFrameOverlay* {
            auto* letters = new CFrameOverlayTextMadeOfImagesOverlay;
            letters->m_LetterA = set.m_LetterA;
            letters->m_LetterSpacing = 2;
            letters->m_TopLeft = { 2, 2 };
            letters->m_Width = 100;
            letters->SetText(CJString("AB"));
            return letters;
        },
        Area(2, 2, 12, 5)).Probe({ 8, 2 }, kViolet),
    // In the layout's font: the glyphs lie inside the box, one 16-point
    // line high.
    Drawn("Text",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* text = new CFrameOverlayTextOverlay;
            text->m_BoxTopLeft = { 2, 2 };
            text->m_BoxWidth = 60;
            text->SetText(CJString("Hi"));
            return text;
        },
        Area(2, 2, 62, 24)).Within(),
    // Taller than its box and fitted: drawn shrunk through a transforming
    // proxy, whose blits reach the target as transformed blits.
    Drawn("TextFittedToItsBox",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* text = new CFrameOverlayTextOverlay;
            text->m_BoxTopLeft = { 2, 2 };
            text->m_BoxWidth = 60;
            text->m_BoxHeight = 12;
            text->m_bFitToBox = true;
            text->SetText(CJString("Hi there, pilot"));
            return text;
        },
        Area(2, 2, 62, 14)).Within(),
    Drawn("JWindow",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* window = new CFrameOverlayJWindowOverlay;
            window->m_Theme = kNoSuchTheme;
            window->m_Position = { 3, 3 };
            window->m_Size = { 40, 30 };
            return window;
        },
        Area(3, 3, 43, 33)),
    // At its position with the toolkit's size for its title.
    Drawn("JButton",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* button = new CFrameOverlayJButtonOverlay;
            button->m_Theme = kNoSuchTheme;
            button->m_Position = { 3, 3 };
            button->SetTitle(CJString("OK"));
            return button;
        },
        [](const CMovedSet& set) { return set.m_ButtonRect; }),
    // While editing: a grey box of its size (and no label without an ID or
    // a title).
    Drawn("PositionMarker",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* marker = new CFrameOverlayPositionMarker;
            marker->m_Position = { 3, 3 };
            marker->m_Size = { 6, 6 };
            return marker;
        },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kMarkerGrey).Editing(),
    // While editing: the button it stands for, at its position and size.
    Drawn("OverlayButton",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* button = new CFrameOverlayButton;
            button->m_Theme = kNoSuchTheme;
            button->m_Position = { 3, 3 };
            button->m_Size = { 30, 14 };
            button->SetTitle(CJString("OK"));
            return button;
        },
        Area(3, 3, 33, 17)).Editing(),
    // The containers draw what they hold where it is.
    Drawn("Conditional",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* conditional = new CConditionalFrameOverlay;
            conditional->m_StringToCheck = "yes";
            conditional->m_pOverlayWhenNotEmpty.Reset(Box(3, 3));
            return conditional;
        },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kYellow),
    Drawn("ArrayIndex",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* array = new CArrayIndexFrameOverlay;
            array->m_IndexText = "0";
            array->AddOverlay(Box(3, 3));
            return array;
        },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kYellow),
    Drawn("Timeline",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* timeline = new CFrameOverlayTimeline;
            timeline->AddOverlay(Box(3, 3));
            return timeline;
        },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kYellow),
    // The cached picture goes through a transforming proxy as a transformed
    // blit clipped to the surface the timeline was given.
    Drawn("TimelineWithCachedPicture",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* timeline = new CFrameOverlayTimeline;
            timeline->m_bShouldCacheFrame = true;
            timeline->AddOverlay(Box(3, 3));
            return timeline;
        },
        Area(3, 3, 9, 9)).Probe({ 3, 3 }, kYellow),
    // The same near the target's far corner: the blit's clip must move with
    // the group as the picture does.
    Drawn("TimelineWithCachedPictureAtTheFarCorner",
        [](const CMovedSet&) -> CFrameOverlay* {
            auto* timeline = new CFrameOverlayTimeline;
            timeline->m_bShouldCacheFrame = true;
            timeline->AddOverlay(Box(102, 72));
            return timeline;
        },
        Area(102, 72, 108, 78)).Probe({ 107, 77 }, kYellow),
};

enum class EGroup { kNestedFile, kOffsetScaledAmount };

struct CGroupedCase {
    EGroup m_Group;
    const CMovedCase* m_pCase;
};

std::string NameOf(const CGroupedCase& grouped)
{
    return std::string(grouped.m_Group == EGroup::kNestedFile ? "NestedFile_" : "OffsetScaledAmount_")
        + grouped.m_pCase->m_Name;
}

class MovedGroups : public ToolkitOverlayTest, public testing::WithParamInterface<CGroupedCase> {
protected:
    void SetUp() override
    {
        ToolkitOverlayTest::SetUp();
        platform::SetTickSource(&Tick);
        fontlist_test::CopyDefaultFontHere();
        GetFontList().RemoveAll();
        // Entry 0 stands for "the layout's font" in a text overlay.
        GetFontList().AddEntry(new CFont, "Fonts/Unused");
        auto* font = new CFont;
        font->ResetToDefaults();
        font->SetPointSize(16.0f);
        font->SetGeneratedColor(kTextColor);
        m_Set.m_Font = GetFontList().AddEntry(font, "Fonts/Plain");

        CFrameList& frames = GetFrameList();
        m_Set.m_RedFrame = frames.AddEntry(pictures_test::SolidFrame(5, 4, kRed), "Moved/Red");
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string name = std::string("Moved/Letters/") + letter;
            const uint32_t index = frames.AddEntry(pictures_test::SolidFrame(4, 3, kViolet), name.c_str());
            if (letter == 'A')
                m_Set.m_LetterA = index;
        }
        CSequenceList& sequences = GetSequenceList();
        m_Set.m_GreenSequence = sequences.AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(5, 4, kGreen) }), "Moved/Green");
        m_Set.m_BlueBar = sequences.AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(8, 3, kBlue) }), "Moved/Bar");

        CThemeSpecifier theme(kNoSuchTheme);
        const std::unique_ptr<CJButton> button(new CJButton(&theme, CJString("OK"), nullptr));
        m_Set.m_ButtonRect = { 3, 3, 3 + button->GetWidth(), 3 + button->GetHeight() };
    }
    void TearDown() override
    {
        GetFrameOverlayOptionsList().RemoveAll();
        GetFontList().RemoveAll();
        platform::SetTickSource(nullptr);
        ToolkitOverlayTest::TearDown();
    }

    // A fixed clock for the sequences.
    static uint32_t Tick() { return 500; }

    // A layout of the font library's plain font.
    CFrameOverlayOptions* NewLayout() const
    {
        auto* layout = new CFrameOverlayOptions;
        layout->ResetToDefaults();
        layout->m_TextFont = m_Set.m_Font;
        return layout;
    }

    // Draws a layout holding the group, which holds the case's overlay,
    // onto a fresh 120 x 90 target, as the game draws its layouts.
    std::unique_ptr<CStandAloneFrame> DrawInGroup(EGroup group, const CMovedCase& movedCase)
    {
        const std::unique_ptr<CFrameOverlayOptions> layout(NewLayout());
        if (group == EGroup::kNestedFile) {
            CFrameOverlayOptionsList& library = GetFrameOverlayOptionsList();
            library.RemoveAll();
            CFrameOverlayOptions* inner = NewLayout();
            inner->AddOverlay(movedCase.m_Make(m_Set));
            auto* nested = new CNestedFooFrameOverlay;
            nested->m_FooFile = library.AddEntry(inner, "Moved/Group");
            nested->m_Position = { kMove, kMove };
            layout->AddOverlay(nested);
        } else {
            auto* amount = new COffsetScaledAmountFrameOverlay;
            amount->m_Value = "1";
            amount->m_Range = "1";
            amount->m_Offset = { float(kMove), float(kMove) };
            amount->m_pOverlay.Reset(movedCase.m_Make(m_Set));
            layout->AddOverlay(amount);
        }
        auto target = std::make_unique<CStandAloneFrame>();
        target->Create(120, 90, 32);
        target->FillWithColor(kPaper);
        CFrameOverlayDrawContext context;
        context.m_pTarget = target.get();
        context.m_bEditing = movedCase.m_bEditing;
        layout->DrawOverlays(context);
        EXPECT_EQ(context.m_pTarget, target.get());
        return target;
    }

    CMovedSet m_Set;
    zipfixture::ScopedWorkFolder m_Work;
};

TEST_P(MovedGroups, EachKindDrawsAtItsPlaceMovedWithTheGroup)
{
    const CMovedCase& movedCase = *GetParam().m_pCase;
    const std::unique_ptr<CStandAloneFrame> drawn = DrawInGroup(GetParam().m_Group, movedCase);
    SavePicture(*drawn, "MovedGroups_" + NameOf(GetParam()));

    // The area moved by the group, and cut to the target.
    const CRect area = movedCase.m_Area(m_Set);
    const CRect moved { area.left + kMove, area.top + kMove, area.right + kMove, area.bottom + kMove };
    CRect expected;
    ASSERT_TRUE(expected.Intersect(moved, { 0, 0, int32_t(drawn->GetWidth()), int32_t(drawn->GetHeight()) }));
    const CRect ink = InkBounds(*drawn);
    ASSERT_FALSE(ink.IsEmpty()) << "nothing drawn";
    if (movedCase.m_bExact) {
        EXPECT_EQ(RectText(ink), RectText(expected));
    } else {
        EXPECT_TRUE(ink.left >= expected.left && ink.top >= expected.top && ink.right <= expected.right
            && ink.bottom <= expected.bottom)
            << RectText(ink) << " outside " << RectText(expected);
    }
    if (movedCase.m_bProbe) {
        const CPoint at { movedCase.m_Probe.x + kMove, movedCase.m_Probe.y + kMove };
        const CColor seen = PixelOf(*drawn, at.x, at.y);
        EXPECT_TRUE(Same(seen, movedCase.m_ProbeColor))
            << "at " << PointText(at) << ": " << +seen.GetRed() << "," << +seen.GetGreen() << ","
            << +seen.GetBlue();
    }
}

std::vector<CGroupedCase> AllGroupedCases()
{
    std::vector<CGroupedCase> cases;
    for (const EGroup group : { EGroup::kNestedFile, EGroup::kOffsetScaledAmount })
        for (const CMovedCase& movedCase : kCases)
            cases.push_back({ group, &movedCase });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedGroups, testing::ValuesIn(AllGroupedCases()),
    [](const testing::TestParamInfo<CGroupedCase>& info) { return NameOf(info.param); });

} // namespace
