// Real buttons built from overlay buttons, in a screen window driven by
// pushed SDL events: which kind is built and linked, how the link ends, and
// a button carried by a moving timeline.
#include <gtest/gtest.h>

#include <memory>

#include "OverlayButtonSupport.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/timelines/FrameOverlayTimeline.h"
#include "overlays/timelines/TimelineTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ProxyDraw.h"
#include "ui/windows/WindowTestSupport.h"

namespace ovbutton_test {
namespace {

CJWindowControlProxyDrawMixIn* ProxyPartOf(CJButton* button)
{
    return dynamic_cast<CJWindowControlProxyDrawMixIn*>(button);
}

class OverlayButtonLink : public OverlayButtonScene {
protected:
    void SetUp() override
    {
        OverlayButtonScene::SetUp();
        m_pLayout = new LayoutWindow(nullptr);
        Place(m_pLayout, { 0, 0, 640, 480 });
    }
    // The button goes into the layout window, at the rectangle it was built
    // with.
    void AddToLayout(CJButton* button)
    {
        m_pLayout->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }

    LayoutWindow* m_pLayout = nullptr;
};

enum class Kind { Push, CheckBox, ImageCheckBox };

TEST_F(OverlayButtonLink, OnlyASelectedOverlayWithTheEditorClosedBuildsALinkedProxyDrawnButton)
{
    struct Case {
        Kind m_Kind;
        bool m_bSelected;
        bool m_bEditorOpen;
    };
    const Case cases[] = {
        { Kind::Push, true, false },
        { Kind::Push, false, false },
        { Kind::Push, true, true },
        { Kind::CheckBox, true, false },
        { Kind::CheckBox, false, false },
        { Kind::ImageCheckBox, true, false },
        { Kind::ImageCheckBox, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << "kind " << int(c.m_Kind) << " selected " << c.m_bSelected << " editor " << c.m_bEditorOpen);
        CFrameOverlayButton overlay;
        overlay.m_Position = { 100, 80 };
        overlay.m_Size = { 100, 24 };
        if (c.m_Kind == Kind::Push) {
            MakeFaceOnly(overlay, { 100, 80 });
        } else {
            overlay.m_bCheckBox = true;
            if (c.m_Kind == Kind::ImageCheckBox) {
                overlay.m_CheckedImage = m_Pictures.m_Checked;
                overlay.m_UncheckedImage = m_Pictures.m_Unchecked;
            }
        }
        overlay.SetSelected(c.m_bSelected);
        SetEditorOpen(c.m_bEditorOpen);
        CJButton* button = overlay.CreateButton(nullptr, nullptr);
        SetEditorOpen(false);
        AddToLayout(button);

        const bool proxyDrawn = c.m_bSelected && !c.m_bEditorOpen;
        CJWindowControlProxyDrawMixIn* proxyPart = ProxyPartOf(button);
        EXPECT_EQ(proxyPart != nullptr, proxyDrawn);
        EXPECT_EQ(overlay.GetProxyDrawTarget(), proxyPart);
        EXPECT_EQ(dynamic_cast<CJImageCheckBox*>(button) != nullptr, c.m_Kind == Kind::ImageCheckBox);
        EXPECT_EQ(dynamic_cast<CJCheckBox*>(button) != nullptr, c.m_Kind != Kind::Push);

        // The window tree draws a plain button and not a proxy-drawn one.
        RunFrame();
        if (c.m_Kind == Kind::Push) {
            EXPECT_EQ(Pixel(110, 90) == kFaceGreenRgb, !proxyDrawn);
        }
        // A plain button takes a click at once; a proxy-drawn one only
        // after its overlay has drawn it at rest.
        Click(110, 90);
        EXPECT_EQ(button->WasActivated(), !proxyDrawn);
        if (proxyDrawn) {
            m_pLayout->m_pOverlay = &overlay;
            RunFrame();
            if (c.m_Kind == Kind::Push) {
                EXPECT_EQ(Pixel(110, 90), kFaceGreenRgb);
            }
            Click(110, 90);
            EXPECT_TRUE(button->WasActivated());
            m_pLayout->m_pOverlay = nullptr;
        }
        m_pLayout->RemoveChild(button);
        delete button;
        EXPECT_EQ(overlay.GetProxyDrawTarget(), nullptr);
    }
}

TEST_F(OverlayButtonLink, DeletingTheRealButtonClearsTheOverlaysLink)
{
    CFrameOverlayButton overlay;
    MakeFaceOnly(overlay, { 100, 80 });
    overlay.SetSelected(true);
    CJButton* button = overlay.CreateButton(nullptr, nullptr);
    AddToLayout(button);
    m_pLayout->m_pOverlay = &overlay;
    RunFrame();
    ASSERT_NE(overlay.GetProxyDrawTarget(), nullptr);
    EXPECT_EQ(Pixel(110, 90), kFaceGreenRgb);

    // Closed the way a window closes a child: the link is cleared at once,
    // and the overlay draws nothing of it afterwards (AddressSanitizer
    // watches the draw).
    button->ProcessClose();
    EXPECT_EQ(overlay.GetProxyDrawTarget(), nullptr);
    RunFrame();
    EXPECT_NE(Pixel(110, 90), kFaceGreenRgb);
}

TEST_F(OverlayButtonLink, DeletingTheOverlayTakesItsLinkOutOfTheButton)
{
    auto overlay = std::make_unique<CFrameOverlayButton>();
    MakeFaceOnly(*overlay, { 100, 80 });
    overlay->SetSelected(true);
    CJButton* button = overlay->CreateButton(nullptr, nullptr);
    AddToLayout(button);
    CJWindowControlProxyDrawMixIn* proxyPart = ProxyPartOf(button);
    ASSERT_NE(proxyPart, nullptr);
    ASSERT_NE(proxyPart->GetLinks(), nullptr);
    EXPECT_EQ(proxyPart->GetLinks()->GetCount(), 1u);

    // A second real button takes the link over from the first.
    CJButton* second = overlay->CreateButton(nullptr, nullptr);
    AddToLayout(second);
    EXPECT_EQ(proxyPart->GetLinks()->GetCount(), 0u);
    EXPECT_EQ(overlay->GetProxyDrawTarget(), ProxyPartOf(second));
    EXPECT_EQ(ProxyPartOf(second)->GetLinks()->GetCount(), 1u);

    overlay.reset();
    EXPECT_EQ(ProxyPartOf(second)->GetLinks()->GetCount(), 0u);
    // The buttons die after the overlay: their destruction reaches no dead
    // link (AddressSanitizer).
    m_pLayout->RemoveChild(second);
    delete second;
    m_pLayout->RemoveChild(button);
    delete button;
}

// A layout may leave the adjust time at 0: the button then grows at once
// under the pointer, and shows its face at its size otherwise.
TEST_F(OverlayButtonLink, ButtonWithoutAnAdjustTimeGrowsAtOnce)
{
    CFrameOverlayButton overlay;
    MakeFaceOnly(overlay, { 100, 80 });
    overlay.m_HoverScaleMultiplier = 0.5f;
    overlay.m_HoverScaleAdjustTime = 0.0f;
    CJButton* button = overlay.CreateButton(nullptr, nullptr);
    AddToLayout(button);
    RunFrame();
    EXPECT_EQ(Pixel(120, 90), kFaceGreenRgb);
    EXPECT_NE(Pixel(99, 90), kFaceGreenRgb);

    // The button is the 40 x 20 face and the skin's title gap around it, so
    // its centre is (124, 94); 1.5 times as large about it, the face spans
    // (88, 73)..(148, 103).
    ASSERT_EQ(windows_test::RectText(button->GetRect()), "100,80,148,108");
    MoveTo(120, 90);
    RunFrame();
    for (const CPoint& p : { CPoint { 120, 90 }, CPoint { 89, 74 }, CPoint { 147, 102 } })
        EXPECT_EQ(Pixel(p.x, p.y), kFaceGreenRgb) << p.x << "," << p.y;
    for (const CPoint& p : { CPoint { 87, 90 }, CPoint { 149, 90 }, CPoint { 120, 104 } })
        EXPECT_NE(Pixel(p.x, p.y), kFaceGreenRgb) << p.x << "," << p.y;
}

// While the layout is edited, the overlay shows a temporary plain button at
// its place, untransformed, and leaves its link to the real button alone.
TEST_F(OverlayButtonLink, EditingDrawsATemporaryButtonAndKeepsTheLink)
{
    CFrameOverlayButton overlay;
    MakeFaceOnly(overlay, { 300, 200 });
    overlay.SetSelected(true);
    std::unique_ptr<CJButton> real(overlay.CreateButton(nullptr, nullptr));
    CJWindowControlProxyDrawMixIn* proxyPart = ProxyPartOf(real.get());
    ASSERT_EQ(overlay.GetProxyDrawTarget(), proxyPart);
    ASSERT_FALSE(proxyPart->IsInputEnabled());
    CFrameOverlayButton unlinked;
    MakeFaceOnly(unlinked, { 100, 80 });

    std::unique_ptr<CStandAloneFrame> frame(skins_test::SolidFrame(640, 480, ui_test::kScenePaper));
    CFrameOverlayDrawContext context;
    context.m_pTarget = frame.get();
    context.m_bEditing = true;
    context.m_ScaleX = 2.0f;
    context.m_ScaleY = 2.0f;
    context.m_OffsetX = 50.0f;
    unlinked.Draw(context);
    CColor seen;
    ASSERT_TRUE(frame->GetPixelColor(100, 80, seen));
    EXPECT_EQ(seen.GetGreen(), 200u);
    ASSERT_TRUE(frame->GetPixelColor(139, 99, seen));
    EXPECT_EQ(seen.GetGreen(), 200u);
    ASSERT_TRUE(frame->GetPixelColor(140, 99, seen));
    EXPECT_EQ(seen.GetGreen(), 20u);
    ASSERT_TRUE(frame->GetPixelColor(99, 80, seen));
    EXPECT_EQ(seen.GetGreen(), 20u);

    // An image placed by its hot spot lands the same way: (20, 10) inside
    // the picture is at the position.
    unlinked.m_NormalImage = m_Pictures.m_CenteredFace;
    unlinked.m_HoverImage = m_Pictures.m_CenteredFace;
    unlinked.m_Position = { 500, 300 };
    unlinked.Draw(context);
    ASSERT_TRUE(frame->GetPixelColor(480, 290, seen));
    EXPECT_EQ(seen.GetGreen(), 200u);
    ASSERT_TRUE(frame->GetPixelColor(519, 309, seen));
    EXPECT_EQ(seen.GetGreen(), 200u);
    ASSERT_TRUE(frame->GetPixelColor(479, 290, seen));
    EXPECT_EQ(seen.GetGreen(), 20u);
    ASSERT_TRUE(frame->GetPixelColor(520, 309, seen));
    EXPECT_EQ(seen.GetGreen(), 20u);

    overlay.Draw(context);
    EXPECT_EQ(overlay.GetProxyDrawTarget(), proxyPart);
    ASSERT_TRUE(frame->GetPixelColor(300, 200, seen));
    EXPECT_EQ(seen.GetGreen(), 200u);
    // Drawn while editing, nothing animates: the real button takes input.
    EXPECT_TRUE(proxyPart->IsInputEnabled());
}

// A layout window at (40, 30) draws a timeline that slides its button in
// from 60 pixels to the left while growing from half size, over one second.
// The game found the button with the layout window's place as the window
// offset, so the real button's rectangle is in the layout's coordinates.
class OverlayButtonTimeline : public OverlayButtonScene {
protected:
    void SetUp() override
    {
        OverlayButtonScene::SetUp();
        m_Timeline.ResetToDefaults();
        m_Timeline.m_InitialOffset = { -60.0f, 0.0f };
        m_Timeline.AddOffsetMilestone(timeline_test::NewOffset(1.0f, { 0.0f, 0.0f }));
        m_Timeline.m_InitialScaleX = 0.5f;
        m_Timeline.m_InitialScaleY = 0.5f;
        m_Timeline.AddScaleXMilestone(timeline_test::NewScale(1.0f, 1.0f));
        m_Timeline.AddScaleYMilestone(timeline_test::NewScale(1.0f, 1.0f));
        auto* overlay = new CFrameOverlayButton();
        MakeFaceOnly(*overlay, { 100, 80 });
        m_Timeline.AddOverlay(overlay);

        m_pLayout = new LayoutWindow(&m_Timeline);
        Place(m_pLayout, { 40, 30, 600, 450 });
        CPoint windowOffset { 40, 30 };
        m_pOverlay
            = dynamic_cast<CFrameOverlayButton*>(m_Timeline.FindById(CJString("go"), nullptr, &windowOffset));
        ASSERT_NE(m_pOverlay, nullptr);
        m_pButton = m_pOverlay->CreateButton(nullptr, nullptr);
        m_pButton->SetCommand(new CountingCommand(&m_Runs));
        m_pLayout->AddChild(m_pButton, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        ASSERT_NE(m_pOverlay->GetProxyDrawTarget(), nullptr);
    }
    bool IsFace(int32_t x, int32_t y) { return Pixel(x, y) == kFaceGreenRgb; }

    CFrameOverlayTimeline m_Timeline;
    LayoutWindow* m_pLayout = nullptr;
    CFrameOverlayButton* m_pOverlay = nullptr;
    CJButton* m_pButton = nullptr;
    int m_Runs = 0;
};

TEST_F(OverlayButtonTimeline, TakesNoClickWhileMovingAndOneAfterTheFirstDrawAtRest)
{
    m_pLayout->m_Time = 0.5f;
    RunFrame();
    Click(160, 120); // the real button's place on screen
    EXPECT_EQ(m_Runs, 0);

    // The press of this click is handled before the frame's draw, the first
    // at rest: only the next click counts.
    m_pLayout->m_Time = 2.0f;
    Click(160, 120);
    EXPECT_EQ(m_Runs, 0);
    Click(160, 120);
    EXPECT_EQ(m_Runs, 1);

    // Once taking input, it keeps taking it when the layout moves again.
    m_pLayout->m_Time = 0.5f;
    Click(160, 120);
    EXPECT_EQ(m_Runs, 2);
}

TEST_F(OverlayButtonTimeline, PictureFollowsTheTimelineAndLinesUpWithTheRealButtonAtRest)
{
    // At rest the picture covers the real button's screen rectangle exactly:
    // (100, 80) in the layout plus the window offset (40, 30).
    m_pLayout->m_Time = 2.0f;
    RunFrame();
    SavePicture("overlay_button_at_rest");
    EXPECT_EQ(m_pButton->GetScreenRect().left, 140);
    for (const CPoint& p : { CPoint { 140, 110 }, CPoint { 179, 129 }, CPoint { 160, 120 } })
        EXPECT_TRUE(IsFace(p.x, p.y)) << p.x << "," << p.y;
    for (const CPoint& p :
        { CPoint { 139, 110 }, CPoint { 180, 129 }, CPoint { 140, 109 }, CPoint { 179, 130 } })
        EXPECT_FALSE(IsFace(p.x, p.y)) << p.x << "," << p.y;

    // Half way: offset -30, scale 0.75 about the button's centre (120, 90):
    // the face spans (75, 82.5)..(105, 97.5) in the layout, (115, 112.5)..
    // (145, 127.5) on screen. The editor window being open changes nothing.
    for (const bool editorOpen : { false, true }) {
        SCOPED_TRACE(editorOpen);
        SetEditorOpen(editorOpen);
        m_pLayout->m_Time = 0.5f;
        RunFrame();
        SavePicture(editorOpen ? "overlay_button_moving_editor_open" : "overlay_button_moving");
        for (const CPoint& p : { CPoint { 117, 114 }, CPoint { 143, 126 }, CPoint { 130, 120 } })
            EXPECT_TRUE(IsFace(p.x, p.y)) << p.x << "," << p.y;
        for (const CPoint& p : { CPoint { 113, 120 }, CPoint { 147, 120 }, CPoint { 130, 111 },
                 CPoint { 130, 129 }, CPoint { 160, 120 } })
            EXPECT_FALSE(IsFace(p.x, p.y)) << p.x << "," << p.y;
    }
}

} // namespace
} // namespace ovbutton_test
