// The choosing and moving overlays: what each draws under its substitutions
// (one table, pixels and the probes' log), the nested option file over a
// private library (placement, cycles, the outer file's font, the search and
// its window offset), their moves, descriptions and stored forms.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ChoiceTestProbe.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/files/ObjectFiles.h"
#include "objects/properties/NumericProperties.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/choices/ArrayIndexFrameOverlay.h"
#include "overlays/choices/ArrayOfFramesFrameOverlayOverlay.h"
#include "overlays/choices/ArrayOfImagesFrameOverlayOverlay.h"
#include "overlays/choices/ConditionalFrameOverlay.h"
#include "overlays/choices/NestedFooFrameOverlay.h"
#include "overlays/choices/OffsetScaledAmountFrameOverlay.h"
#include "overlays/pictures/BoxFrameOverlay.h"
#include "overlays/pictures/PictureLibraries.h"
#include "overlays/text/TextSubstitution.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

namespace {

// The fill colour of the target in the drawing cases, so a pixel expected to be black is one that
// nothing has changed.
const CColor kBlack { 0, 0, 0, 255 };
const CColor kRed { 255, 0, 0, 255 };
const CColor kGreen { 0, 255, 0, 255 };
const CColor kBlue { 0, 0, 255, 255 };
const CColor kYellow { 255, 255, 0, 255 };

// Library files of the private data folder, in the library's sorted order.
enum LayoutFile : uint32_t {
    kBoxed, // a yellow box at (100, 100), probe "inner" at (50, 50)
    kFonted, // nested Boxed at (10, 10), then probe "after"
    kPingA, // probe "a", nested PingB
    kPingB, // probe "b", nested PingA
    kSelf, // probe "self", nested Self
    kTimed, // a box, then a timeline holding probe "sought"
};

COvChoiceProbe* Probe(const char* id, int32_t x, int32_t y, const CColor& color = kRed)
{
    // Comes back as a raw pointer that the caller must hand to an owner, as the factories below do
    // with Reset and AddOverlay.
    return new COvChoiceProbe(id, x, y, color);
}

CNestedFooFrameOverlay* Nested(uint32_t file, int32_t x, int32_t y)
{
    auto* nested = new CNestedFooFrameOverlay;
    nested->m_FooFile = file;
    nested->m_Position = { x, y };
    return nested;
}

// Every case draws into a fresh black frame with its own substitutions.
struct CDrawCase {
    const char* m_Name;
    // Token and replacement text, added to the substitution list in this order before the draw.
    std::vector<std::pair<const char*, const char*>> m_Substitutions;
    // A function of the context and not just an overlay, so a case can set opacity or offsets
    // first and check them afterwards.
    std::function<void(CFrameOverlayDrawContext&)> m_Draw;
    // Entries are parted by a space. The part after the @ is "-" for an overlay drawn outside any
    // option file; in the file cases it equals the ID of that file's first overlay, so PingA gives
    // "a@a". An empty text means that no probe may have drawn.
    std::string m_Log; // the probes drawn, in order
    struct CPixel {
        int32_t x;
        int32_t y;
        CColor color;
    };
    // May be empty, in which case the log and the restored target are the whole check.
    std::vector<CPixel> m_Pixels; // within 4 per channel
};

// Draws overlay from a context outside any option file.
std::function<void(CFrameOverlayDrawContext&)> Drawing(std::function<CFrameOverlay*()> make)
{
    // The factory is kept and run at draw time. The case table is built before any fixture has
    // filled the picture libraries, so overlays must not be made along with it. The overlay is
    // freed on return; its pixels and log entries remain for the checks.
    return [make](CFrameOverlayDrawContext& context) {
        std::unique_ptr<CFrameOverlay> overlay(make());
        overlay->Draw(context);
    };
}

// Draws a file of the private library as the game draws a layout.
std::function<void(CFrameOverlayDrawContext&)> DrawingFile(LayoutFile file)
{
    return [file](CFrameOverlayDrawContext& context) {
        // Looked up at draw time, because the library is written anew in SetUp, long after the
        // case table was built.
        CFrameOverlayOptions* layout = GetFrameOverlayOptionsList().GetAt(file);
        // A failed assertion leaves just this function, so the checks that follow the draw in the
        // test body still run.
        ASSERT_NE(layout, nullptr);
        layout->DrawOverlays(context);
        // A nested file puts its own layout in the context while it draws, so this holds only if
        // the outer one is put back afterwards.
        EXPECT_EQ(context.m_pOptions, layout);
    };
}

// The two branches differ in ID, place and colour, so both the log and the pixels tell which one
// was drawn.
CFrameOverlay* Conditional()
{
    auto* conditional = new CConditionalFrameOverlay;
    conditional->m_StringToCheck = "%s[Bonus]";
    conditional->m_pOverlayWhenEmpty.Reset(Probe("empty", 4, 4));
    conditional->m_pOverlayWhenNotEmpty.Reset(Probe("full", 8, 4, kGreen));
    return conditional;
}

CFrameOverlay* ArrayIndex()
{
    // The index text is not set here. The cases replace "%s[Number]", so they depend on the class
    // starting out with that text.
    auto* array = new CArrayIndexFrameOverlay;
    array->AddOverlay(Probe("zero", 4, 4));
    // The null takes up index 1 and keeps "two" at index 2.
    array->AddOverlay(nullptr);
    array->AddOverlay(Probe("two", 8, 4, kGreen));
    return array;
}

// Frames (or sequences) red, green and blue, 4x4 and opaque, at (20, 20).
// The libraries hold their placeholder at entry 0, so entries 1 to 3.
CFrameOverlay* FramesArray(uint32_t count = 3)
{
    auto* array = new CArrayOfFramesFrameOverlayOverlay;
    array->m_ArrayIndex = "%s[Level]";
    array->m_Position = { 20, 20 };
    // Starts at 1 to pass over the placeholder. A count of 0 adds nothing, which gives the empty
    // list of FramesEmptyList.
    for (uint32_t i = 1; i <= count; ++i)
        array->AddFrame(i);
    return array;
}

CFrameOverlay* ImagesArray()
{
    auto* array = new CArrayOfImagesFrameOverlayOverlay;
    array->m_ArrayIndex = "%s[Level]";
    array->m_Position = { 20, 20 };
    for (uint32_t i = 1; i <= 3; ++i)
        array->AddSequence(i);
    return array;
}

CFrameOverlay* OffsetScaledBy(CFPoint offset)
{
    // The value and range texts stay as constructed, and the cases replace "%s[Value]" and
    // "%s[Range]". The probe starts at x 10, so with an offset of 100 an amount of 0.5 puts it at
    // 60 and an amount of 1 at 110.
    auto* amount = new COffsetScaledAmountFrameOverlay;
    amount->m_Min = 0.5f;
    amount->m_Max = 1.0f;
    amount->m_Offset = offset;
    amount->m_pOverlay.Reset(Probe("moved", 10, 30));
    return amount;
}

CFrameOverlay* OffsetScaled()
{
    return OffsetScaledBy({ 100.0f, 0.0f });
}

// The pixel of a fully drawn picture with another at alpha on top.
CColor Over(const CColor& bottom, const CColor& top, uint32_t alpha)
{
    // Adding 127 before the division rounds to the nearest value. Red over black at alpha 128
    // gives (255 * 128 + 127) / 255 = 128; blue over green at 64 leaves green 191 and blue 64.
    auto mix = [alpha](uint32_t below, uint32_t above) {
        return (above * alpha + below * (255 - alpha) + 127) / 255;
    };
    return CColor(mix(bottom.GetRed(), top.GetRed()), mix(bottom.GetGreen(), top.GetGreen()),
        mix(bottom.GetBlue(), top.GetBlue()), 255);
}

// Entries 1 to 3 of both picture libraries: red, green and blue, 4x4 and
// opaque. Distinct names, as stored layouts name their entries.
void AddSolidPictures()
{
    // The order matters: red, green and blue must become entries 1, 2 and 3, which is what the
    // array factories count on. The names turn up again in the text form, as in "Frame=Blue".
    for (const auto& [color, name] : { std::pair { kRed, "Red" }, { kGreen, "Green" }, { kBlue, "Blue" } }) {
        GetFrameList().AddEntry(pictures_test::SolidFrame(4, 4, color), name);
        GetSequenceList().AddEntry(
            pictures_test::MakeSequence({ pictures_test::SolidFrame(4, 4, color) }), name);
    }
}

class ChoiceOverlays : public testing::Test {
protected:
    // The probe log and the libraries are shared by the whole program, so leftovers of an earlier
    // test are cleared first. The reset has to come before the solid pictures are added, or they
    // would not land on entries 1 to 3. The layouts are written last.
    void SetUp() override
    {
        ChoiceProbeLog().clear();
        pictures_test::ResetPictureLibraries();
        AddSolidPictures();
        WriteLibrary();
    }

    // Empties the shared libraries again for the tests that follow. The layouts go while the work
    // folder still exists, since members are destroyed after TearDown.
    void TearDown() override
    {
        GetFrameOverlayOptionsList().RemoveAll();
        pictures_test::ResetPictureLibraries();
    }

    // The path is relative and leads to the same Resources folder that the library is initialised
    // from. Creating a folder that is already there does no harm.
    void Write(const char* name, CFrameOverlayOptions& layout)
    {
        std::filesystem::create_directories("Resources");
        ASSERT_TRUE(layout.SaveToFile((std::string("Resources/") + name + ".FOO").c_str(), 0)) << name;
    }

    // Stored layouts name the files they nest, so the library knows every
    // name before the layouts are written, and reads them afresh after.
    void WriteLibrary()
    {
        CFrameOverlayOptionsList& list = GetFrameOverlayOptionsList();
        // Empty layouts stand in for the real ones until the names are known. A nested overlay is
        // stored by file name, as in "Foo File=Timed", although its field holds an index.
        for (const char* name : { "Boxed", "Fonted", "PingA", "PingB", "Self", "Timed" })
            m_Work.Write(std::string("Resources/") + name + ".FOO", "CFrameOverlayOptions\r\n{\r\n}\r\n");
        list.RemoveAll();
        list.Initialise(nullptr, "Resources", 0);
        // Ties the enum to the library: six entries, with the first and the last at the ends of
        // the enum. A new file must be added to the name list, to the enum in sorted place, and to
        // both counts.
        ASSERT_EQ(list.GetCount(), 6u);
        ASSERT_EQ(list.Find("Boxed", -1), int32_t(kBoxed));
        ASSERT_EQ(list.Find("Timed", -1), int32_t(kTimed));

        CFrameOverlayOptions boxed;
        boxed.ResetToDefaults();
        // Differs from the font 3 of Fonted, so drawing this file inside that one changes the font
        // and the outer one has to come back.
        boxed.m_TextFont = 5;
        // No position is set, so the box lies where its class puts it, at (100, 100). Nested at
        // (10, 10) and 4 wide, it covers 110 to 113, the two corners that NestedBoxMoved looks at.
        auto* box = new CBoxFrameOverlay;
        box->m_ID = "boxed";
        box->m_Size = { 4, 4 };
        box->m_FillColor = kYellow;
        box->m_OutlineColor = kYellow;
        boxed.AddOverlay(box);
        boxed.AddOverlay(Probe("inner", 50, 50));
        Write("Boxed", boxed);

        CFrameOverlayOptions fonted;
        fonted.ResetToDefaults();
        fonted.m_TextFont = 3;
        fonted.AddOverlay(Nested(kBoxed, 10, 10));
        // Nested sets no ID, so it is given here. As the ID of the first overlay it is what the
        // log shows in "after@fonted".
        fonted.GetOverlayAt(0)->m_ID = "fonted";
        // Comes after the nested file on purpose: it is drawn once the inner layout is finished
        // and so shows whether the outer one is in force again.
        fonted.AddOverlay(Probe("after", 0, 0));
        Write("Fonted", fonted);

        // Each layout draws its probe first and then nests the next file at (1, 1). Starting from
        // PingA, probe "a" lands at (0, 0) and "b" at (1, 1), and the step back to PingA must draw
        // nothing.
        for (const auto& [name, id, next] :
            { std::tuple { "PingA", "a", kPingB }, { "PingB", "b", kPingA }, { "Self", "self", kSelf } }) {
            CFrameOverlayOptions layout;
            layout.ResetToDefaults();
            layout.AddOverlay(Probe(id, 0, 0));
            layout.AddOverlay(Nested(next, 1, 1));
            Write(name, layout);
        }

        CFrameOverlayOptions timed;
        timed.ResetToDefaults();
        // Put first so that the timeline sits at index 1, where the search test fetches it.
        timed.AddOverlay(new CBoxFrameOverlay);
        auto* timeline = new CFrameOverlayTimeline;
        timeline->AddOverlay(Probe("sought", 0, 0));
        timed.AddOverlay(timeline);
        Write("Timed", timed);

        // The layouts above are locals that end with this method. What the tests use are the
        // copies the library reads from disk.
        list.RemoveAll();
        list.Initialise(nullptr, "Resources", 0);
        ASSERT_EQ(list.GetCount(), 6u);
    }

    // A member, so the folder is there before SetUp runs and until after TearDown.
    zipfixture::ScopedWorkFolder m_Work;
};

class ChoiceOverlaysDraw : public ChoiceOverlays, public testing::WithParamInterface<CDrawCase> { };

// Runs one row of the table. The frame measures 160 by 160, which leaves room for the furthest
// pixel looked at, 129. The target and the substitutions are declared before the context that
// points to them and so outlive it.
TEST_P(ChoiceOverlaysDraw, DrawsWhatItsSubstitutionsChoose)
{
    const CDrawCase& drawCase = GetParam();
    CStandAloneFrame target;
    target.Create(160, 160, 32);
    target.FillWithColor(kBlack);
    CTextSubstitutionList substitutions;
    for (const auto& [token, text] : drawCase.m_Substitutions)
        substitutions.Add(token, text);
    CFrameOverlayDrawContext context;
    context.m_pTarget = &target;
    context.m_pSubstitutions = &substitutions;
    drawCase.m_Draw(context);

    EXPECT_EQ(ChoiceProbeLog(), drawCase.m_Log);
    // A faded or moved picture may be drawn by way of another target; whatever the draw put in the
    // context, the caller's frame must be back.
    EXPECT_EQ(context.m_pTarget, &target);
    // The distance is taken from the larger value, because an unsigned difference the other way
    // round would wrap to a huge number.
    for (const CDrawCase::CPixel& expected : drawCase.m_Pixels) {
        CColor seen;
        ASSERT_TRUE(target.GetPixelColor(expected.x, expected.y, seen));
        // The blender's own rounding of a faded picture stays within 4.
        const auto near = [](uint32_t a, uint32_t b) { return (a > b ? a - b : b - a) <= 4; };
        // Alpha is not compared. The unary plus widens a channel to int, so the message shows 128
        // and not a character.
        EXPECT_TRUE(near(seen.GetRed(), expected.color.GetRed())
            && near(seen.GetGreen(), expected.color.GetGreen())
            && near(seen.GetBlue(), expected.color.GetBlue()))
            << "at " << expected.x << "," << expected.y << ": " << +seen.GetRed() << "," << +seen.GetGreen()
            << "," << +seen.GetBlue() << " expected " << +expected.color.GetRed() << ","
            << +expected.color.GetGreen() << "," << +expected.color.GetBlue();
    }
}

// Rows give name, substitutions, draw, expected log and expected pixels. For the arrays of frames,
// level 2.25 draws entry 2 - 1 = 1 (green) in full and entry 2 (blue) over it at about 64 of 255.
// At 3.5 there is no fourth entry to fade in, so blue stays alone; at 0.5 there is none below, so
// red fades over black.
const CDrawCase kDrawCases[] = {
    // The conditional: only nothing and the single digit zero are empty.
    { "ConditionZero", { { "%s[Bonus]", "0" } }, Drawing(Conditional), "empty@-",
        { { 4, 4, kRed }, { 8, 4, kBlack } } },
    { "ConditionNothing", { { "%s[Bonus]", "" } }, Drawing(Conditional), "empty@-", {} },
    { "ConditionTwoZeros", { { "%s[Bonus]", "00" } }, Drawing(Conditional), "full@-",
        { { 4, 4, kBlack }, { 8, 4, kGreen } } },
    { "ConditionBlank", { { "%s[Bonus]", " " } }, Drawing(Conditional), "full@-", {} },
    { "ConditionNullBranch", { { "%s[Bonus]", "0" } }, Drawing([] {
         auto* conditional = static_cast<CConditionalFrameOverlay*>(Conditional());
         // Only the chosen branch is cleared. The other keeps its probe, so falling back to it
         // would show up as "full@-" in the log.
         conditional->m_pOverlayWhenEmpty.Reset();
         return conditional;
     }),
        "", {} },
    // The array index: unsigned, so -1 falls past the end; a null entry draws nothing.
    { "IndexTwo", { { "%s[Number]", "2" } }, Drawing(ArrayIndex), "two@-",
        { { 8, 4, kGreen }, { 4, 4, kBlack } } },
    { "IndexNullEntry", { { "%s[Number]", "1" } }, Drawing(ArrayIndex), "", {} },
    { "IndexMinusOne", { { "%s[Number]", "-1" } }, Drawing(ArrayIndex), "", {} },
    { "IndexCount", { { "%s[Number]", "3" } }, Drawing(ArrayIndex), "", {} },
    // Arrays of frames: entry n - 1 in full, entry n faded by the fraction.
    { "FramesTwoAndAQuarter", { { "%s[Level]", "2.25" } }, Drawing([] { return FramesArray(); }), "",
        { { 20, 20, Over(kGreen, kBlue, 64) }, { 23, 23, Over(kGreen, kBlue, 64) }, { 24, 24, kBlack } } },
    { "FramesThreeAndAHalf", { { "%s[Level]", "3.5" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kBlue } } },
    { "FramesAHalf", { { "%s[Level]", "0.5" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, Over(kBlack, kRed, 128) } } },
    { "FramesWhole", { { "%s[Level]", "1" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kRed } } },
    { "FramesHuge", { { "%s[Level]", "1e30" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kBlue } } },
    { "FramesEmptyList", { { "%s[Level]", "2" } }, Drawing([] { return FramesArray(0); }), "",
        { { 21, 21, kBlack } } },
    { "FramesNan", { { "%s[Level]", "nan" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kBlack } } },
    { "FramesInfinity", { { "%s[Level]", "inf" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kBlack } } },
    { "FramesNegative", { { "%s[Level]", "-2.5" } }, Drawing([] { return FramesArray(); }), "",
        { { 21, 21, kBlack } } },
    // The arrays take the context's opacity and transform about their position.
    { "FramesFadedAndMovedByTheContext", { { "%s[Level]", "1" } },
        [](CFrameOverlayDrawContext& context) {
            // Made by hand and not through Drawing, since the context has to be changed before the
            // draw. The offset of 30 moves the pictures from 20 to 50, so x 51 is lit and x 21
            // stays black. Half opacity turns red 255 into about 128.
            std::unique_ptr<CFrameOverlay> frames(FramesArray());
            context.m_Opacity = 0.5f;
            context.m_OffsetX = 30.0f;
            frames->Draw(context);
            // The array may work its own fade and move into the context while it draws, but must
            // hand it back as it was.
            EXPECT_EQ(context.m_Opacity, 0.5f);
            EXPECT_EQ(context.m_OffsetX, 30.0f);
        },
        "", { { 51, 21, Over(kBlack, kRed, 128) }, { 21, 21, kBlack } } },
    { "ImagesOneAndAHalf", { { "%s[Level]", "1.5" } }, Drawing(ImagesArray), "",
        { { 21, 21, Over(kRed, kGreen, 128) } } },
    // Past the drawable range nothing is drawn, even where the context's
    // offset would bring it back into view.
    { "FramesPastTheDrawableRange", { { "%s[Level]", "1.5" } },
        [](CFrameOverlayDrawContext& context) {
            std::unique_ptr<CFrameOverlay> frames(FramesArray());
            // The position is 2^30 + 128 and the offset is -2^30, so a picture drawn regardless
            // would start at x 128 and light the pixel at 129. Floats near 2^30 are 128 apart, so
            // both numbers are held exactly.
            static_cast<CArrayOfFramesFrameOverlayOverlay&>(*frames).m_Position = { 1073741952, 20 };
            context.m_OffsetX = -1073741824.0f;
            frames->Draw(context);
        },
        "", { { 129, 21, kBlack } } },
    { "ImagesPastTheDrawableRange", { { "%s[Level]", "1.5" } },
        [](CFrameOverlayDrawContext& context) {
            std::unique_ptr<CFrameOverlay> images(ImagesArray());
            // The same numbers on the other axis: a sequence drawn regardless would cover y 128 to
            // 131 and light (21, 129).
            static_cast<CArrayOfImagesFrameOverlayOverlay&>(*images).m_Position = { 20, 1073741952 };
            context.m_OffsetY = -1073741824.0f;
            images->Draw(context);
        },
        "", { { 21, 129, kBlack } } },
    // The offset-scaled amount: 50 / 200 is raised to the minimum 0.5.
    { "OffsetScaledRaisedToMinimum", { { "%s[Value]", "50" }, { "%s[Range]", "200" } }, Drawing(OffsetScaled),
        "moved@-", { { 60, 30, kRed }, { 10, 30, kBlack } } },
    { "OffsetScaledLoweredToMaximum", { { "%s[Value]", "500" }, { "%s[Range]", "200" } },
        Drawing(OffsetScaled), "moved@-", { { 110, 30, kRed } } },
    { "OffsetScaledNoRange", { { "%s[Value]", "50" }, { "%s[Range]", "0" } }, Drawing(OffsetScaled),
        "moved@-", { { 60, 30, kRed } } },
    // A move past the drawable range, or not a number, draws nothing.
    { "OffsetScaledPastTheDrawableRange", { { "%s[Value]", "500" }, { "%s[Range]", "200" } }, Drawing([] {
         // 500 / 200 is lowered to 1, so the whole offset applies. 2147483648 is one more than the
         // largest int32_t, and the empty log shows that the probe was not even called.
         return OffsetScaledBy({ -2147483648.0f, 2147483648.0f });
     }),
        "", {} },
    { "OffsetScaledNotANumber", { { "%s[Value]", "500" }, { "%s[Range]", "200" } }, Drawing([] {
         // The move is not a number whatever the amount is. The black pixel at (10, 30) shows that
         // the probe is not drawn unmoved instead.
         return OffsetScaledBy({ NAN, 0.0f });
     }),
        "", { { 10, 30, kBlack } } },
    // The nested file: moved by its position; cycles draw each file once.
    { "NestedBoxMoved", {}, Drawing([] { return Nested(kBoxed, 10, 10); }), "inner@boxed",
        { { 110, 110, kYellow }, { 113, 113, kYellow }, { 100, 100, kBlack }, { 60, 60, kRed } } },
    { "NestedPastTheDrawableRange", {}, Drawing([] { return Nested(kBoxed, INT32_MAX, 0); }), "", {} },
    { "NestedFileNestingItself", {}, DrawingFile(kSelf), "self@self", {} },
    { "NestedFilesNestingEachOther", {}, DrawingFile(kPingA), "a@a b@b", { { 0, 0, kRed }, { 1, 1, kRed } } },
    { "NestedOuterFontAfterwards", {}, DrawingFile(kFonted), "inner@boxed after@fonted",
        { { 110, 110, kYellow } } },
};

// The row's name becomes the last part of the test's name, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceOverlaysDraw, testing::ValuesIn(kDrawCases),
    [](const testing::TestParamInfo<CDrawCase>& info) { return std::string(info.param.m_Name); });

// The offset starts at (0, 0) and is carried through all the searches, so each later check also
// shows that the misses in between added nothing.
TEST_F(ChoiceOverlays, ASearchThroughANestedFileMovesTheWindowOffsetOnlyWhenItFinds)
{
    CNestedFooFrameOverlay nested;
    nested.m_FooFile = kBoxed;
    nested.m_Position = { 10, 10 };
    CPoint windowOffset { 0, 0 };
    CFrameOverlayOptions* boxed = GetFrameOverlayOptionsList().GetAt(kBoxed);
    // Capitals do not matter in the ID. The result is the library's own overlay and not a copy:
    // index 1 is the probe that follows the box.
    EXPECT_EQ(nested.FindById(CJString("INNER"), nullptr, &windowOffset), boxed->GetOverlayAt(1));
    EXPECT_EQ(windowOffset.x, 10);
    EXPECT_EQ(windowOffset.y, 10);
    EXPECT_EQ(nested.FindById(CJString("missing"), nullptr, &windowOffset), nullptr);
    EXPECT_EQ(windowOffset.x, 10);
    EXPECT_EQ(windowOffset.y, 10);
    // A caller that does not want the offset may pass null.
    EXPECT_EQ(nested.FindById(CJString("inner"), nullptr, nullptr), boxed->GetOverlayAt(1));

    // Cycles end: each file is searched once.
    CFrameOverlayOptions* self = GetFrameOverlayOptionsList().GetAt(kSelf);
    EXPECT_EQ(self->FindById(CJString("missing"), nullptr, &windowOffset), nullptr);
    // Found one file further on: PingA holds "a" and nests PingB, whose first overlay is "b".
    EXPECT_EQ(GetFrameOverlayOptionsList().GetAt(kPingA)->FindById(CJString("b"), nullptr, nullptr),
        GetFrameOverlayOptionsList().GetAt(kPingB)->GetOverlayAt(0));
    // Self nests itself at (1, 1), so had the failed search kept a step into the nested file, this
    // would be more than 10.
    EXPECT_EQ(windowOffset.x, 10);
}

TEST_F(ChoiceOverlays, ASearchThroughANestedFileReachesATimelinesOverlay)
{
    // This layout lives outside the library; just the file it nests is looked up there.
    CFrameOverlayOptions outer;
    outer.ResetToDefaults();
    outer.AddOverlay(Nested(kTimed, 10, 10));
    CPoint windowOffset { 0, 0 };
    CFrameOverlayOptions* timed = GetFrameOverlayOptionsList().GetAt(kTimed);
    auto* timeline = static_cast<CFrameOverlayTimeline*>(timed->GetOverlayAt(1));
    // Must hold before entry 0 is read below.
    ASSERT_EQ(timeline->m_ListOfOverlays.GetCount(), 1u);
    CFrameOverlay* sought = timeline->m_ListOfOverlays[0].Get();
    EXPECT_EQ(outer.FindById(CJString("Sought"), nullptr, &windowOffset), sought);
    // Finding an overlay inside a timeline also selects it there.
    EXPECT_TRUE(sought->IsSelected());
    EXPECT_EQ(windowOffset.x, 10);
    // The timeline keeps the window offset of the search for itself, so the nested file's position
    // has to reach it as well as the caller's point.
    EXPECT_EQ(timeline->GetWindowOffset().x, 10);
    EXPECT_EQ(timeline->GetWindowOffset().y, 10);
}

TEST_F(ChoiceOverlays, ANestedFileThatFailsToLoadEndsTheProgram)
{
    // A well-formed object of the wrong class: the library expects a layout and finds a box.
    m_Work.Write("Resources/Wrong.FOO", "CBoxFrameOverlay\r\n{\r\n}\r\n");
    CFrameOverlayOptionsList& list = GetFrameOverlayOptionsList();
    // The list is built again so that it takes in the new file. Its index is asked for by name,
    // with -1 as the answer for a missing one.
    list.RemoveAll();
    list.Initialise(nullptr, "Resources", 0);
    const int32_t wrong = list.Find("Wrong", -1);
    ASSERT_GE(wrong, 0);
    CStandAloneFrame target;
    target.Create(16, 16, 32);
    CFrameOverlayDrawContext context;
    context.m_pTarget = &target;
    CNestedFooFrameOverlay nested;
    nested.m_FooFile = uint32_t(wrong);
    // The strict library answers null once and keeps the reason, then reports it.
    nested.Draw(context);
    // The draw runs in a child process, so its exit with code 255 does not end the test run. The
    // reason has to appear in what the child writes to the error output.
    EXPECT_EXIT(nested.Draw(context), testing::ExitedWithCode(255),
        "File contains invalid class type of CBoxFrameOverlay");
}

// With "0" the conditional is on its empty branch and with "2" the array is on its third entry.
// The overlays not chosen are there but must not be found.
TEST_F(ChoiceOverlays, AChoiceIsSearchedOnlyWhereItWouldDraw)
{
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Bonus]", "0");
    substitutions.Add("%s[Number]", "2");
    std::unique_ptr<CFrameOverlay> conditional(Conditional());
    EXPECT_NE(conditional->FindById(CJString("empty"), &substitutions, nullptr), nullptr);
    EXPECT_EQ(conditional->FindById(CJString("full"), &substitutions, nullptr), nullptr);
    std::unique_ptr<CFrameOverlay> array(ArrayIndex());
    EXPECT_NE(array->FindById(CJString("two"), &substitutions, nullptr), nullptr);
    EXPECT_EQ(array->FindById(CJString("zero"), &substitutions, nullptr), nullptr);
    // Arrays of pictures and the offset-scaled amount answer for themselves.
    std::unique_ptr<CFrameOverlay> amount(OffsetScaled());
    // The inner probe "moved" stays hidden from the search, while the overlay's own ID is found
    // whatever its capitals.
    amount->m_ID = "Slider";
    EXPECT_EQ(amount->FindById(CJString("moved"), &substitutions, nullptr), nullptr);
    EXPECT_EQ(amount->FindById(CJString("slider"), &substitutions, nullptr), amount.get());
}

TEST_F(ChoiceOverlays, OffsetByMovesWhatEachKindPlaces)
{
    // The cast is unchecked and holds because the factories above put probes in these places.
    auto probeAt = [](CFrameOverlay* overlay) { return static_cast<COvChoiceProbe*>(overlay)->m_Position; };
    std::unique_ptr<CFrameOverlay> conditional(Conditional());
    conditional->OffsetBy(3, -2);
    auto& choice = static_cast<CConditionalFrameOverlay&>(*conditional);
    // Both branches move, not just the one a draw would choose: the empty one from x 4 to 7, the
    // other from y 4 to 2.
    EXPECT_EQ(probeAt(choice.m_pOverlayWhenEmpty.Get()).x, 7);
    EXPECT_EQ(probeAt(choice.m_pOverlayWhenNotEmpty.Get()).y, 2);
    std::unique_ptr<CFrameOverlay> array(ArrayIndex());
    array->OffsetBy(3, -2);
    // The probe goes from x 8 to 11. The null entry before it has to be passed over on the way.
    EXPECT_EQ(probeAt(static_cast<CArrayIndexFrameOverlay&>(*array).m_pOverlayArray[2].Get()).x, 11);
    std::unique_ptr<CFrameOverlay> amount(OffsetScaled());
    amount->OffsetBy(3, -2);
    // The move goes to the held overlay, from x 10 to 13.
    EXPECT_EQ(probeAt(static_cast<COffsetScaledAmountFrameOverlay&>(*amount).m_pOverlay.Get()).x, 13);
    std::unique_ptr<CFrameOverlay> frames(FramesArray());
    frames->OffsetBy(3, -2);
    EXPECT_EQ(static_cast<CArrayOfFramesFrameOverlayOverlay&>(*frames).m_Position.y, 18);
    CNestedFooFrameOverlay nested;
    // The position starts at x 0, so the first step lands exactly on the largest value and the
    // second one wraps.
    nested.OffsetBy(INT32_MAX, 0);
    nested.OffsetBy(1, 0); // wraps instead of overflowing
    EXPECT_EQ(nested.m_Position.x, INT32_MIN);
}

TEST_F(ChoiceOverlays, DescriptionsNameTheConditionAndTheNestedFile)
{
    std::unique_ptr<CFrameOverlay> conditional(Conditional());
    CJString description;
    conditional->GetDescription(description, nullptr);
    // Just the end of the text is compared, so the wording in front of the condition is free to
    // change.
    EXPECT_TRUE(std::string(description.GetCString()).ends_with("%s[Bonus]")) << description.GetCString();
    CNestedFooFrameOverlay nested;
    nested.m_FooFile = kTimed;
    nested.GetDescription(description, nullptr);
    // The leading space makes sure that the file name stands as a word of its own.
    EXPECT_TRUE(std::string(description.GetCString()).ends_with(" Timed")) << description.GetCString();
    nested.m_FooFile = 99; // past the end: file 0, as drawn
    nested.GetDescription(description, nullptr);
    EXPECT_TRUE(std::string(description.GetCString()).ends_with(" Boxed")) << description.GetCString();
}

// Class records, keys and defaults are what stored layouts use.
TEST_F(ChoiceOverlays, KeysDefaultsAndStoredFormsAreThoseOfStoredLayouts)
{
    // The text form writes these keys in front of the values, as in "Positon=-4,7", so a key
    // changed in a class would no longer fit the layouts already stored.
    const std::vector<std::pair<const char*, std::vector<const char*>>> classes = {
        { "CConditionalFrameOverlay",
            { "ID", "Opacity", "Overlay To Draw When String Is Empty",
                "Overlay To Draw When String Is Not Empty", "String To Check" } },
        { "CArrayIndexFrameOverlay", { "String To Use As Index", "Overlay Array List" } },
        { "CArrayOfFramesFrameOverlayOverlay", { "Frames Array", "Array Index", "Position" } },
        { "CArrayOfImagesFrameOverlayOverlay", { "Sequences Array", "Array Index", "Position" } },
        { "CNestedFooFrameOverlay", { "Positon", "Foo File" } },
        { "COffsetScaledAmountFrameOverlay",
            { "Value", "Range", "Min", "Max", "Offset", "Overlayo Offset" } },
    };
    for (const auto& [name, keys] : classes) {
        CClassInfo* record = CClassInfoList::GetInstance().FindByName(name);
        ASSERT_NE(record, nullptr) << name;
        // The parent must be the base class itself, with no class in between.
        EXPECT_EQ(record->GetParent(), CFrameOverlay::SGetClassInfo()) << name;
        for (const char* key : keys)
            EXPECT_NE(record->FindProperty(key), nullptr) << name << " " << key;
    }

    CConditionalFrameOverlay conditional;
    conditional.ResetToDefaults();
    // The defaults come from ResetToDefaults. This one differs from the "%s[Bonus]" of the
    // factory, which sets its own text.
    EXPECT_EQ(conditional.m_StringToCheck, "%s[Something]");
    CArrayIndexFrameOverlay index;
    index.ResetToDefaults();
    EXPECT_EQ(index.m_IndexText, "%s[Number]");
    CArrayOfFramesFrameOverlayOverlay frames;
    frames.ResetToDefaults();
    EXPECT_EQ(frames.m_ArrayIndex, "%s[Something]");
    COffsetScaledAmountFrameOverlay amount;
    amount.ResetToDefaults();
    EXPECT_EQ(amount.m_Value, "%s[Value]");
    EXPECT_EQ(amount.m_Range, "%s[Range]");
    EXPECT_EQ(amount.m_Min, 0.0f);
    EXPECT_EQ(amount.m_Max, 1.0f);
    // Fractions stored, percentages shown.
    amount.m_Min = 0.5f;
    // FindProperty returns the general property type, so the cast relies on "Min" being registered
    // as a float property.
    auto* minimum
        = static_cast<CFloatProperty*>(COffsetScaledAmountFrameOverlay::SGetClassInfo()->FindProperty("Min"));
    EXPECT_FLOAT_EQ(minimum->GetShownValue(&amount), 50.0f);

    // A layout of every kind reads back from its text form and its binary record.
    CFrameOverlayOptions layout;
    // The factories bring the awkward contents along: the null entry of the index array, a
    // negative coordinate, and references to pictures and files that are stored by name.
    layout.ResetToDefaults();
    layout.AddOverlay(Conditional());
    layout.AddOverlay(ArrayIndex());
    layout.AddOverlay(FramesArray());
    layout.AddOverlay(ImagesArray());
    layout.AddOverlay(Nested(kTimed, -4, 7));
    layout.AddOverlay(OffsetScaled());
    const std::string text = overlaytest::TextFormOf(layout);
    for (const char* line :
        { "Overlayo Offset=COvChoiceProbe", "Overlay Array=COvChoiceProbe", "Positon=-4,7", "Foo File=Timed",
            "Frame=Blue", "Sequence=Green", "Overlay To Draw When String Is Not Empty=COvChoiceProbe" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The text names the class to make, so the reader creates the object itself. The binary form
    // below is read into a layout that already exists.
    std::unique_ptr<CObject> read(overlaytest::ReadTextForm(text));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_TRUE(read->IsEqual(layout)) << text << "\n---\n" << overlaytest::TextFormOf(*read);
    CFrameOverlayOptions binary;
    ASSERT_TRUE(overlaytest::ReadBinaryRecord(overlaytest::BinaryRecordOf(layout), binary));
    // Overlay by overlay: the file's own font reads back differently from an
    // empty font library in the binary form.
    ASSERT_EQ(binary.GetOverlayCount(), layout.GetOverlayCount());
    // The counts were found equal just before, so every index is valid in both layouts.
    for (uint32_t i = 0; i < layout.GetOverlayCount(); ++i)
        EXPECT_TRUE(binary.GetOverlayAt(i)->IsEqual(*layout.GetOverlayAt(i)))
            << i << "\n"
            << overlaytest::TextFormOf(binary);
}

} // namespace

namespace {

// The fuzz target's seeds of these kinds read as layouts holding every kind
// and draw, so the replay exercises the drawing and not only the reader.
TEST(ChoiceOverlaySeeds, TheFuzzSeedsReadAsLayoutsOfEveryKind)
{
    // There is no fixture here, so the test fills the shared picture libraries itself and resets
    // them at the end.
    pictures_test::FillPictureLibraries();
    const std::filesystem::path corpus
        = std::filesystem::path(DROVA_TEST_DATA_DIR) / "../fuzz/corpus/OverlayFileFuzz";
    // Collected over both seeds, so a kind may be missing from one as long as the other has it.
    // Just the layouts' direct overlays are counted, not those held inside them.
    std::string kinds;
    for (const char* seed : { "overlay-choice-kinds.txt", "overlay-choice-extremes.txt" }) {
        std::unique_ptr<CObject> read(LoadObjectFromFile((corpus / seed).string().c_str(), 0));
        ASSERT_NE(read, nullptr) << seed;
        // The loader returns whatever class the file names, so the root has to be checked before
        // it is used as a layout.
        auto* layout = dynamic_cast<CFrameOverlayOptions*>(read.get());
        ASSERT_NE(layout, nullptr) << seed;
        for (uint32_t i = 0; i < layout->GetOverlayCount(); ++i)
            kinds += std::string(" ") + layout->GetOverlayAt(i)->GetClassInfo()->GetName();
        CStandAloneFrame target;
        target.Create(64, 48, 32);
        // No pixel is compared; it is enough that the seed draws to its end.
        layout->DrawOnFrame(&target, nullptr, false, nullptr);
    }
    // No name in this list is part of another, so a plain search of the joined text cannot mistake
    // one kind for the next.
    for (const char* kind : { "CConditionalFrameOverlay", "CArrayIndexFrameOverlay",
             "CArrayOfFramesFrameOverlayOverlay", "CArrayOfImagesFrameOverlayOverlay",
             "CNestedFooFrameOverlay", "COffsetScaledAmountFrameOverlay" })
        EXPECT_NE(kinds.find(kind), std::string::npos) << kind;
    pictures_test::ResetPictureLibraries();
}

} // namespace
