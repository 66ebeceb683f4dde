// The transform steps the kinds draw through: opacity and transform proxies
// only when the context asks for them, none while the game's editor window
// is open, the target put back afterwards; subtree moves; hover text.
#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "graphics/frames/ProxyTestSupport.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/base/OverlayBaseTestClasses.h"
#include "overlays/text/TextSubstitution.h"

namespace {

// GetPixel returns alpha, red, green and blue from the high byte down: kRed reads as 0xFFFF0000
// and kBlue as 0xFF0000FF.
const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kBlue(0, 0, 255, 255);

CColor PixelAt(const CFrame& frame, int32_t x, int32_t y)
{
    CColor color;
    frame.GetPixelColor(x, y, color);
    return color;
}

// Answers the editor-open query for its lifetime.
class CEditorOpenScope {
public:
    // The setter returns the query it replaces. Keeping that one and putting it back in the
    // destructor lets scopes nest and stops the open state from reaching later tests.
    CEditorOpenScope()
        : m_Previous(SetGameEditorOpenQuery([] { return true; }))
    {
    }
    ~CEditorOpenScope() { SetGameEditorOpenQuery(m_Previous); }

private:
    GameEditorOpenQuery m_Previous;
};

// The fields every Draw must leave as it found them.
struct CContextState {
    explicit CContextState(const CFrameOverlayDrawContext& c)
        : target(c.m_pTarget)
        , opacity(c.m_Opacity)
        , offsetX(c.m_OffsetX)
        , offsetY(c.m_OffsetY)
        , scaleX(c.m_ScaleX)
        , scaleY(c.m_ScaleY)
        , rotation(c.m_Rotation)
        , time(c.m_Time)
        , windowX(c.m_WindowOffsetX)
        , windowY(c.m_WindowOffsetY)
    {
    }
    // Compares the members below one by one, so a context field is covered once it is added there
    // and to the constructor. The hover text is left out because a draw may write it.
    bool operator==(const CContextState&) const = default;

    CFrameInterface* target;
    float opacity, offsetX, offsetY, scaleX, scaleY, rotation, time;
    int32_t windowX, windowY;
};

// A white 64 x 32 picture at (10, 20) on a black 100 x 100 target. Undisturbed, it covers x 10 to
// 73 and y 20 to 51, which is where the pixel positions in the tests come from.
class FrameOverlayTransformTest : public testing::Test {
protected:
    FrameOverlayTransformTest()
    {
        m_Target.Create(100, 100, 32);
        m_Target.FillWithColor(kBlack);
        m_Picture.Create(64, 32, 32);
        m_Picture.FillWithColor(kWhite);
        // The overlay and the context hold plain pointers to the frames. The frames are declared
        // before them and so are destroyed after them.
        m_Overlay.m_pPicture = &m_Picture;
        m_Context.m_pTarget = &m_Target;
    }

    // Draws the overlay the way a list does and checks the context after.
    void DrawFromList()
    {
        // Taken before the draw, so each test that draws this way also checks that the context
        // comes back unchanged.
        const CContextState before(m_Context);
        DrawListedOverlay(m_Overlay, m_Context);
        EXPECT_TRUE(CContextState(m_Context) == before);
    }

    CFrame m_Target;
    CFrame m_Picture;
    COvBaseTestPicture m_Overlay { "Picture", 10, 20 };
    CFrameOverlayDrawContext m_Context;
};

TEST_F(FrameOverlayTransformTest, HalfAnOverlayInAHalfFadedListDrawsAQuarter)
{
    CSpyFrame spy;
    spy.FillWithColor(kBlack);
    m_Context.m_pTarget = &spy;
    m_Overlay.m_Opacity = 0.5f;
    m_Context.m_Opacity = 0.5f;
    DrawFromList();
    // The spy records the calls that reach it. The picture arrives as a single blit with both
    // opacities already multiplied, 0.5 x 0.5, and its right and bottom edges are 10 + 64 and 20 +
    // 32.
    ASSERT_EQ(spy.Last().kind, "Blit");
    EXPECT_EQ(spy.Last().opacity, 0.25f);
    EXPECT_EQ(spy.Last().rect, MakeRect(10, 20, 74, 52));

    // What the blitter makes of a quarter: its blend table gives 61 for
    // white over black (not the 64 of exact arithmetic).
    CFrame direct;
    direct.Create(100, 100, 32);
    direct.FillWithColor(kBlack);
    CBlitTrans quarter;
    quarter.SetOpacity(0.25f);
    direct.BlitAt(&m_Picture, 10, 20, &quarter);
    const CColor drawn = PixelAt(spy, 20, 30);
    // Compared with a direct blit at the same opacity, which keeps the test valid whatever the
    // blend table yields. The check below then allows 3 either side of 64, enough for 61.
    EXPECT_EQ(drawn.GetPixel32(), PixelAt(direct, 20, 30).GetPixel32());
    EXPECT_NEAR(drawn.GetRed(), 64, 3);
    EXPECT_EQ(drawn.GetRed(), drawn.GetGreen());
    EXPECT_EQ(drawn.GetRed(), drawn.GetBlue());
    EXPECT_EQ(PixelAt(spy, 5, 5).GetRed(), 0);
}

TEST_F(FrameOverlayTransformTest, TheIdentityContextDrawsThePlainBlit)
{
    CSpyFrame spy;
    m_Context.m_pTarget = &spy;
    DrawFromList();
    EXPECT_EQ(m_Overlay.m_pSeenTarget, &spy); // no proxy in between
    // Exactly one call: an extra fill, or a pixel-by-pixel draw, would show up in the list of
    // kinds.
    ASSERT_EQ(spy.Kinds(), std::vector<std::string> { "Blit" });
    EXPECT_EQ(spy.Last().pointer, &m_Picture);
    EXPECT_EQ(spy.Last().rect, MakeRect(10, 20, 74, 52));
    EXPECT_EQ(spy.GetPixel(10, 20), 0xFFFFFFFFu);
}

TEST_F(FrameOverlayTransformTest, AQuarterTurnTurnsThePictureAboutItsMiddle)
{
    // Left half red, right half blue: the turn shows which way it went.
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 64; ++x)
            m_Picture.SetPixel(x, y, x < 32 ? kRed : kBlue);
    }
    m_Context.m_Rotation = 90.0f;
    DrawFromList();
    // A turn cannot be drawn straight to the target, so the overlay must have been given a proxy.
    ASSERT_NE(m_Overlay.m_pSeenTarget, &m_Target);
    // 64 x 32 at (10, 20) turns about (42, 36) into 32 x 64 at (26, 4): the
    // corners (10, 20), (74, 20), (74, 52), (10, 52) go to (58, 4),
    // (58, 68), (26, 68), (26, 4), with the left half on top.
    const struct {
        int32_t x, y;
        uint32_t expected;
    } probes[] = {
        { 27, 5, 0xFFFF0000u }, { 57, 5, 0xFFFF0000u }, // top corners
        { 57, 67, 0xFF0000FFu }, { 27, 67, 0xFF0000FFu }, // bottom corners
        { 42, 30, 0xFFFF0000u }, { 42, 42, 0xFF0000FFu }, // either side of the middle
        { 24, 36, 0xFF000000u }, { 60, 36, 0xFF000000u }, // beside it
        { 42, 2, 0xFF000000u }, { 42, 70, 0xFF000000u }, // above and below
        { 12, 22, 0xFF000000u }, { 72, 50, 0xFF000000u }, // where it was unturned
    };
    // The middle is (10 + 32, 20 + 16) = (42, 36). The probes at y 30 and y 42 lie six pixels
    // above and below it, red then blue; a turn the other way would swap them.
    for (const auto& p : probes)
        EXPECT_EQ(m_Target.GetPixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

// While the game's editor window is open, offset, scale, rotation and fade are all ignored: full
// white at the original place. (73, 51) is the last pixel inside the picture and (74, 51) the
// first one beside it.
TEST_F(FrameOverlayTransformTest, WithTheEditorOpenATurnedFadedPictureDrawsPlainly)
{
    const CEditorOpenScope editorOpen;
    m_Context.m_Rotation = 30.0f;
    m_Context.m_ScaleX = 2.0f;
    m_Context.m_OffsetX = 7.0f;
    m_Overlay.m_Opacity = 0.5f;
    m_Context.m_Opacity = 0.5f;
    DrawFromList();
    EXPECT_EQ(m_Overlay.m_pSeenTarget, &m_Target);
    EXPECT_EQ(m_Target.GetPixel(10, 20), 0xFFFFFFFFu);
    EXPECT_EQ(m_Target.GetPixel(73, 51), 0xFFFFFFFFu);
    EXPECT_EQ(m_Target.GetPixel(9, 20), 0xFF000000u);
    EXPECT_EQ(m_Target.GetPixel(74, 51), 0xFF000000u);
}

TEST_F(FrameOverlayTransformTest, EveryVariantPutsTheTargetBack)
{
    const struct {
        const char* what;
        float opacity, rotation, offsetX;
    } cases[] = {
        { "faded", 0.5f, 0, 0 },
        { "turned", 1, 45, 0 },
        { "moved and faded", 0.25f, 0, 12 },
        { "plain", 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Context.m_Opacity = c.opacity;
        m_Context.m_Rotation = c.rotation;
        m_Context.m_OffsetX = c.offsetX;
        // Time and window offset are set away from 0 so that a draw which reset them would be
        // noticed.
        m_Context.m_Time = 3.5f;
        m_Context.m_WindowOffsetX = 4;
        DrawFromList();
        // The context is not in editing mode, so kWhileEditing suppresses nothing and both values
        // must behave alike.
        for (const TransformSuppression suppression :
            { TransformSuppression::kNever, TransformSuppression::kWhileEditing }) {
            const CContextState before(m_Context);
            {
                // The scope gets its own block because its destructor puts the target back, and
                // that has to happen before the state is compared. IsTransforming must agree with
                // whether the target was replaced, also in the plain case, where it is not.
                CCombinedTransformScope combined(m_Context, CFPoint { 1, 2 }, suppression);
                EXPECT_EQ(combined.IsTransforming(), m_Context.m_pTarget != &m_Target);
            }
            EXPECT_TRUE(CContextState(m_Context) == before);
            {
                // Fade and transform can be two proxies here, and both must be gone after the
                // block.
                CSeparateOpacityTransformScope separate(m_Context, CFPoint { 1, 2 }, suppression);
                EXPECT_EQ(separate.IsTransforming(), m_Context.m_pTarget != &m_Target);
            }
            EXPECT_TRUE(CContextState(m_Context) == before);
        }
    }
}

TEST(FrameOverlayTransform, TheCombinedStepIsOneProxyCarryingTheOpacity)
{
    CSpyFrame spy;
    CFrameOverlayDrawContext context;
    context.m_pTarget = &spy;
    {
        // Identity at full opacity needs no proxy, so the target stays the spy itself.
        CCombinedTransformScope none(context, CFPoint {}, TransformSuppression::kNever);
        EXPECT_EQ(context.m_pTarget, &spy);
    }
    context.m_Opacity = 0.5f;
    {
        CCombinedTransformScope faded(context, CFPoint { 5, 6 }, TransformSuppression::kNever);
        auto* proxy = dynamic_cast<COffsetRotateScaleProxyFrame*>(context.m_pTarget);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->GetTarget(), &spy);
        EXPECT_TRUE(proxy->IsColorInUse());
        // Half of 255 is 127.5, cut down to 127. The colour carries the fade, so a single proxy
        // does both jobs.
        EXPECT_EQ(proxy->GetColor().GetAlpha(), 127);
    }
    // The editing flag stops only the kinds that test it.
    context.m_bEditing = true;
    {
        CCombinedTransformScope text(context, CFPoint {}, TransformSuppression::kWhileEditing);
        EXPECT_EQ(context.m_pTarget, &spy);
        // The text scope above installed nothing, so this one still starts from the spy. It
        // ignores the editing flag and adds a proxy for the fade.
        CCombinedTransformScope array(context, CFPoint {}, TransformSuppression::kWhileGameEditorOpen);
        EXPECT_NE(context.m_pTarget, &spy);
    }
    EXPECT_EQ(context.m_pTarget, &spy);
    {
        const CEditorOpenScope editorOpen;
        // Declared after the editor scope, so it is destroyed while the editor still counts as
        // open.
        CCombinedTransformScope array(context, CFPoint {}, TransformSuppression::kWhileGameEditorOpen);
        EXPECT_EQ(context.m_pTarget, &spy);
    }
}

// Drawing passes through the transform first, then the fade, then the spy. The outer proxy must
// not carry a colour, or the fade would be applied twice.
TEST(FrameOverlayTransform, TheSeparateStepPutsTheOpacityProxyUnderTheTransform)
{
    CSpyFrame spy;
    CFrameOverlayDrawContext context;
    context.m_pTarget = &spy;
    context.m_Opacity = 0.5f;
    context.m_ScaleX = 2.0f;
    CSeparateOpacityTransformScope transform(context, CFPoint { 3, 4 });
    auto* outer = dynamic_cast<COffsetRotateScaleProxyFrame*>(context.m_pTarget);
    ASSERT_NE(outer, nullptr);
    EXPECT_FALSE(outer->IsColorInUse());
    CFPoint moved;
    // The hot spot (3, 4) stays fixed while x is doubled about it: 3 + (4 - 3) x 2 = 5. The y
    // scale is 1, so y stays 4.
    outer->TransformPoint(moved, CFPoint { 4, 4 }); // 1 right of the hot spot, doubled
    EXPECT_EQ(moved.x, 5.0f);
    EXPECT_EQ(moved.y, 4.0f);
    auto* fade = dynamic_cast<CProxyFrame*>(outer->GetTarget());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(fade, static_cast<CFrameInterface*>(&spy));
    EXPECT_EQ(fade->GetTarget(), &spy);
}

TEST(FrameOverlayTransform, ASubtreeMovedByDxDyLandsThere)
{
    CSpyFrame spy;
    CFrameOverlayDrawContext context;
    context.m_pTarget = &spy;
    const struct {
        int32_t dx, dy;
    } moves[] = { { 5, -3 }, { 0, 0 }, { -20, 40 } };
    for (const auto& m : moves) {
        {
            CSubtreeMoveScope move(context, m.dx, m.dy);
            // Drawn at (30, 30) within the moved subtree; with the move -20, 40 the spy must
            // record it at (10, 70).
            context.m_pTarget->SetPixel(30, 30, kRed);
        }
        EXPECT_EQ(context.m_pTarget, &spy);
        EXPECT_EQ(spy.Last().rect.left, 30 + m.dx);
        EXPECT_EQ(spy.Last().rect.top, 30 + m.dy);
    }
    // The most negative position moves without overflowing.
    CSubtreeMoveScope extreme(context, INT32_MIN, 0);
    // INT32_MIN has no positive counterpart in int32_t, which makes it the edge case for any sign
    // change.
    EXPECT_NE(context.m_pTarget, &spy);
}

TEST(FrameOverlayHoverText, TheToolTipIsSubstitutedAndOnlyWrittenWithAPointer)
{
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Value]", "42");
    CFrameOverlayDrawContext context;
    context.m_pSubstitutions = &substitutions;
    // The context still has its pointer at -1, -1, so the text must stay empty although a tip was
    // given.
    SetOverlayHoverText(context, CJString("Score: %s[value]"));
    EXPECT_TRUE(context.m_HoverText.IsEmpty());

    // The corner 0, 0 counts as a pointer. The tip asks for "%s[value]" while the list holds
    // "%s[Value]", so names are replaced whatever their case.
    context.m_PointerX = 0;
    context.m_PointerY = 0;
    SetOverlayHoverText(context, CJString("Score: %s[value]"));
    EXPECT_EQ(context.m_HoverText, "Score: 42");
    // The last one drawn wins.
    context.m_pSubstitutions = nullptr;
    SetOverlayHoverText(context, CJString("Plain %s[Value]"));
    // Without a substitution list the text is written as it stands, placeholder included, over the
    // earlier "Score: 42".
    EXPECT_EQ(context.m_HoverText, "Plain %s[Value]");
}

TEST_F(FrameOverlayTransformTest, TheHoverTextComesOnlyFromUnderThePointer)
{
    m_Overlay.m_ToolTip = "Picture tip";
    DrawFromList();
    EXPECT_TRUE(m_Context.m_HoverText.IsEmpty());
    // x 50 lies within the picture's 10 to 73 in both draws, so y alone decides: 90 is below its
    // last row, 51, and 30 is inside. The misses come first, while the text is still empty.
    m_Context.m_PointerX = 50;
    m_Context.m_PointerY = 90; // below the picture
    DrawFromList();
    EXPECT_TRUE(m_Context.m_HoverText.IsEmpty());
    m_Context.m_PointerY = 30;
    DrawFromList();
    EXPECT_EQ(m_Context.m_HoverText, "Picture tip");
}

} // namespace
