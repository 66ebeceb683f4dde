// The overlay base: the draw context's defaults, the opacity rule of lists,
// lookup by ID, the description of kinds that name a library entry, and the
// class records stored layouts depend on.
#include <gtest/gtest.h>

#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/OverlayBaseTestClasses.h"
#include "overlays/base/OverlayClassTable.h"
#include "overlays/text/TextSubstitution.h"

namespace {

TEST(FrameOverlayDrawContext, DefaultsAreTheIdentityAtFullOpacityWithoutAPointer)
{
    const CFrameOverlayDrawContext context;
    EXPECT_EQ(context.m_pTarget, nullptr);
    EXPECT_EQ(context.m_pSubstitutions, nullptr);
    EXPECT_EQ(context.m_pOptions, nullptr);
    EXPECT_FALSE(context.m_bEditing);
    // -1 in both coordinates stands for no pointer, because 0, 0 is a real position.
    EXPECT_EQ(context.m_PointerX, -1);
    EXPECT_EQ(context.m_PointerY, -1);
    EXPECT_FALSE(context.HasPointer());
    EXPECT_EQ(context.m_Opacity, 1.0f);
    EXPECT_TRUE(context.IsIdentityAndOpaque());
    EXPECT_EQ(context.m_Time, 0.0f);
    EXPECT_FALSE(context.m_bAnimating);
    EXPECT_EQ(context.m_WindowOffsetX, 0);
    EXPECT_EQ(context.m_WindowOffsetY, 0);
    EXPECT_TRUE(context.m_HoverText.IsEmpty());
}

// A tolerance in the comparison would drop tiny transforms. 1.0000001f rounds to the next float
// above 1, so it must already count as a scale, and so must an offset or rotation of 1e-6.
TEST(FrameOverlayDrawContext, TheIdentityTestComparesExactly)
{
    const struct {
        const char* what;
        float offsetX, offsetY, scaleX, scaleY, rotation, opacity;
        bool identity, identityAndOpaque;
    } cases[] = {
        { "defaults", 0, 0, 1, 1, 0, 1, true, true },
        { "faded only", 0, 0, 1, 1, 0, 0.5f, true, false },
        { "more than opaque", 0, 0, 1, 1, 0, 2.0f, true, true },
        { "a hair of scale", 0, 0, 1.0000001f, 1, 0, 1, false, false },
        { "scale y", 0, 0, 1, 0.999f, 0, 1, false, false },
        { "a hair of offset", 0, 1e-6f, 1, 1, 0, 1, false, false },
        { "offset x", -3, 0, 1, 1, 0, 1, false, false },
        { "a hair of rotation", 0, 0, 1, 1, 1e-6f, 1, false, false },
        { "negative zero counts as zero", -0.0f, -0.0f, 1, 1, -0.0f, 1, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameOverlayDrawContext context;
        context.m_OffsetX = c.offsetX;
        context.m_OffsetY = c.offsetY;
        context.m_ScaleX = c.scaleX;
        context.m_ScaleY = c.scaleY;
        context.m_Rotation = c.rotation;
        context.m_Opacity = c.opacity;
        // The first test looks at the transform alone and the second adds the opacity. A context
        // faded to 0.5 passes the first and fails the second, while 2.0 counts as opaque.
        EXPECT_EQ(context.IsIdentityTransform(), c.identity);
        EXPECT_EQ(context.IsIdentityAndOpaque(), c.identityAndOpaque);
    }
}

// The pair 2.0 and 3.0 shows the exception: the overlay sees 2.0, not 6.0. With 2.0 and 0.25 one
// value is below 1, so they multiply to 0.5. The products are exact in binary, which allows
// EXPECT_EQ on floats.
TEST(FrameOverlayList, OpacityMultipliesUnlessBothAreAtLeastOneAndIsPutBack)
{
    const struct {
        float context, overlay, seen;
    } cases[] = {
        { 0.5f, 0.5f, 0.25f },
        { 1.0f, 1.0f, 1.0f },
        { 1.0f, 0.5f, 0.5f },
        { 0.5f, 1.0f, 0.5f },
        // Both at least 1: the context value is left as it is.
        { 1.5f, 1.0f, 1.5f },
        { 2.0f, 3.0f, 2.0f },
        // Only one at least 1: multiplied.
        { 2.0f, 0.25f, 0.5f },
        { 0.0f, 1.0f, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.context << " x " << c.overlay);
        COvBaseTestPicture overlay("p", 0, 0);
        overlay.m_Opacity = c.overlay;
        CFrameOverlayDrawContext context;
        context.m_Opacity = c.context;
        // Starts as true so that the overlay seeing false proves it was cleared.
        context.m_bAnimating = true;
        DrawListedOverlay(overlay, context);
        EXPECT_EQ(overlay.m_SeenOpacity, c.seen);
        EXPECT_FALSE(overlay.m_bSeenAnimating); // cleared before the overlay
        // The product is for the overlay's draw; the next overlay in the list must start from the
        // caller's value again.
        EXPECT_EQ(context.m_Opacity, c.context);
    }
}

TEST(FrameOverlayFindById, MatchesIgnoringCaseAndContainersSearchDepthFirst)
{
    COvBaseTestPicture plain("Title", 0, 0);
    EXPECT_EQ(plain.FindById(CJString("title"), nullptr, nullptr), &plain);
    EXPECT_EQ(plain.FindById(CJString("TITLE"), nullptr, nullptr), &plain);
    // The whole ID has to match: a prefix fails, and so does a trailing space, which is not
    // trimmed.
    EXPECT_EQ(plain.FindById(CJString("Titl"), nullptr, nullptr), nullptr);
    EXPECT_EQ(plain.FindById(CJString("Title "), nullptr, nullptr), nullptr);

    // outer: [ null, inner: [ "Score" #1 ], "Score" #2 ]
    COvBaseTestGroup outer("Outer");
    auto* inner = new COvBaseTestGroup("Inner");
    auto* first = new COvBaseTestPicture("Score", 0, 0);
    auto* second = new COvBaseTestPicture("score", 0, 0);
    inner->Add(first);
    outer.Add(nullptr);
    outer.Add(inner);
    outer.Add(second);
    // "Score" and "score" both match. The inner group stands before the second picture and is
    // searched to its end first, so its child wins. The null entry ahead of it must be passed
    // over.
    EXPECT_EQ(outer.FindById(CJString("SCORE"), nullptr, nullptr), first);
    // A container does not answer for itself.
    EXPECT_EQ(outer.FindById(CJString("inner"), nullptr, nullptr), nullptr);
    EXPECT_EQ(outer.FindById(CJString("outer"), nullptr, nullptr), nullptr);
    // A container's own ID is tested through HasId, which leaves it to whoever holds the container
    // to match it.
    EXPECT_TRUE(outer.HasId(CJString("OUTER")));
}

TEST(FrameOverlay, TheSelectedFlagIsRunTimeOnly)
{
    COvBaseTestPicture overlay("p", 0, 0);
    EXPECT_FALSE(overlay.IsSelected());
    overlay.SetSelected(true);
    EXPECT_TRUE(overlay.IsSelected());
    COvBaseTestPicture copy;
    // The copy goes through the registered properties. The ID is one of them and arrives; the
    // selected flag is not and keeps its initial false.
    copy.CopyPropertiesFrom(overlay);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.m_ID, "p");
}

// The name is what follows the last slash or backslash: "Interface\\Splash\\Back" gives "Back".
// For "Ends/" and for null nothing follows, and the space after the class description remains.
TEST(FrameOverlay, KindsNamingALibraryEntryDescribeThemselvesWithItsFileName)
{
    COvBaseTestPicture overlay("p", 0, 0);
    const struct {
        const char* entry;
        const char* expected;
    } cases[] = {
        { "Interface/Logo", "Ov Base Test Picture Logo" },
        { "Interface\\Splash\\Back", "Ov Base Test Picture Back" },
        { "Plain", "Ov Base Test Picture Plain" },
        { "Ends/", "Ov Base Test Picture " },
        { nullptr, "Ov Base Test Picture " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        // Starts with old text to show that the result replaces it and is not appended.
        CJString out("stale");
        EXPECT_STREQ(DescribeWithEntryFileName(overlay, out, nullptr, c.entry).GetCString(), c.expected);
    }
    CJString removed;
    // The third argument is cut from the class name before it is spaced into words:
    // COvBaseTestPicture loses "OvBaseTest" and becomes "Picture".
    EXPECT_STREQ(DescribeWithEntryFileName(overlay, removed, "OvBaseTest", "A/B").GetCString(), "Picture B");
}

// The table is compared with the registered records, so a class that is missing or has another
// parent, version or abstract flag fails under its own name.
TEST(FrameOverlayClasses, EveryRowIsRegisteredWithItsParentVersionAndFactory)
{
    for (const COverlayClassRow& row : GetOverlayClassTable()) {
        SCOPED_TRACE(row.m_pName);
        CClassInfo* record = CClassInfoList::GetInstance().FindByName(row.m_pName);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->GetParent(), nullptr);
        EXPECT_STREQ(record->GetParent()->GetName(), row.m_pParentName);
        // The stored version folds in the property counts, as binary
        // records keep it.
        const double ownCount = record->GetPropertyCount() - record->GetFirstOwnPropertyIndex();
        // A class declared 1.0 with two own properties and a parent stored as 5.0 gives 1 + 7 x 2
        // + 3 x 5 = 30. Inherited properties are not counted again. The rounding to float in two
        // steps is part of the rule, because the comparison below is exact.
        const float stored = static_cast<float>(
            static_cast<float>(row.m_Version + 7.0 * ownCount) + 3.0 * record->GetParent()->GetVersion());
        EXPECT_EQ(record->GetVersion(), stored);
        EXPECT_EQ(record->IsAbstract(), row.m_bAbstract);
        // An abstract class has no factory product, so null is expected there, and deleting null
        // does nothing.
        CObject* made = record->CreateObject();
        EXPECT_EQ(made != nullptr, !row.m_bAbstract);
        delete made;
    }
}

TEST(FrameOverlayClasses, TheBaseStoresItsIdAndOpacityUnderTheirNames)
{
    CClassInfo* record = CFrameOverlay::SGetClassInfo();
    ASSERT_NE(record->FindProperty("ID"), nullptr);
    ASSERT_NE(record->FindProperty("Opacity"), nullptr);
    COvBaseTestPicture overlay;
    // Both fields are moved away from their defaults first; otherwise a reset that did nothing
    // would pass.
    overlay.m_ID = "stale";
    overlay.m_Opacity = 0.25f;
    overlay.ResetToDefaults();
    EXPECT_TRUE(overlay.m_ID.IsEmpty());
    EXPECT_EQ(overlay.m_Opacity, 1.0f);
}

} // namespace
