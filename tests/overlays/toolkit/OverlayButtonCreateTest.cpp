// Building the real button from an overlay button: the control class, its
// size, place, images, texts and hover growth; and the overlay's stored
// form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "OverlayButtonSupport.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/text/TextSubstitution.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowTestSupport.h"

namespace ovbutton_test {
namespace {

enum class Kind { Push, CheckBox, ImageCheckBox };

bool IsKind(const CJButton& button, Kind kind)
{
    switch (kind) {
    case Kind::Push:
        return typeid(button) == typeid(CJButton);
    case Kind::CheckBox:
        return typeid(button) == typeid(CJCheckBox);
    case Kind::ImageCheckBox:
        return typeid(button) == typeid(CJImageCheckBox);
    }
    return false;
}

class OverlayButtonCreate : public OverlayButtonScene {
protected:
    void SetUp() override
    {
        OverlayButtonScene::SetUp();
        // Every case starts from a push button of 100 x 24 at (400, 100).
        m_Overlay.m_ID = CJString("Go");
        m_Overlay.m_Position = { 400, 100 };
        m_Overlay.m_Size = { 100, 24 };
        m_Overlay.SetTitle(CJString("Start"));
    }

    // The button as the toolkit sizes it for the title, at the origin.
    CPoint ToolkitSize(const char* title)
    {
        CJButton reference(Screen(), title, nullptr);
        return { reference.GetWidth(), reference.GetHeight() };
    }
    // The rectangle the toolkit gives a button of that title placed at
    // (400, 100) and given the image.
    CRect ImageSizedRect(uint32_t image, bool positionFromImages)
    {
        // A button placed from its images sets the toolkit's shared title
        // gap to 0 for the windows made after it; the reference puts it back
        // for the button under test.
        const int32_t sharedGap = GetToolkitState().m_TitleLineGap;
        CJButton reference(Screen(), "Start", nullptr);
        reference.MoveTo(400, 100);
        reference.SetImages(GetFrameList().GetAt(image), nullptr, nullptr, positionFromImages, 400, 100);
        GetToolkitState().m_TitleLineGap = sharedGap;
        return reference.GetRect();
    }

    CFrameOverlayButton m_Overlay;
};

struct CreateCase {
    const char* m_pName;
    std::function<void(CFrameOverlayButton&, const ButtonPictures&)> m_Setup;
    Kind m_Kind;
    // Left, top, right, bottom; an empty rectangle: the toolkit's own size
    // for the title, at the position.
    CRect m_Rect;
    // When set, the rectangle the toolkit gives the button for this image.
    uint32_t ButtonPictures::*m_pImage = nullptr;
    bool m_bPositionFromImages = false;
};

TEST_F(OverlayButtonCreate, BuildsTheButtonTheOverlayDescribes)
{
    using Overlay = CFrameOverlayButton;
    const CreateCase cases[] = {
        { "push button sized to Size at the position", [](Overlay&, const ButtonPictures&) {}, Kind::Push,
            { 400, 100, 500, 124 } },
        { "Justify Center: the position is the middle of the top edge",
            [](Overlay& o, const ButtonPictures&) { o.m_HotSpotJustification = kJustifyCenter; }, Kind::Push,
            { 350, 100, 450, 124 } },
        { "Justify Right: the position is the top-right corner",
            [](Overlay& o, const ButtonPictures&) { o.m_HotSpotJustification = kJustifyRight; }, Kind::Push,
            { 300, 100, 400, 124 } },
        { "a maximum of (5, 5) limits nothing",
            [](Overlay& o, const ButtonPictures&) {
                o.m_MaximumSize = { 5, 5 };
            },
            Kind::Push, { 400, 100, 500, 124 } },
        { "a maximum of (80, 0) limits the width only",
            [](Overlay& o, const ButtonPictures&) {
                o.m_MaximumSize = { 80, 0 };
            },
            Kind::Push, { 400, 100, 480, 124 } },
        { "a maximum of (6, 6) limits both",
            [](Overlay& o, const ButtonPictures&) {
                o.m_MaximumSize = { 6, 6 };
            },
            Kind::Push, { 400, 100, 406, 106 } },
        { "Size Automatically keeps the toolkit's size",
            [](Overlay& o, const ButtonPictures&) { o.m_bSizeAutomatically = true; }, Kind::Push, {} },
        // The image replaces "Size": the toolkit sizes the button to it.
        { "a normal image sizes the button and keeps it at the position",
            [](Overlay& o, const ButtonPictures& s) { o.m_NormalImage = s.m_Face; }, Kind::Push, {},
            &ButtonPictures::m_Face },
        { "Get Position From Images puts the image's hot spot on the position",
            [](Overlay& o, const ButtonPictures& s) {
                o.m_NormalImage = s.m_CenteredFace;
                o.m_bPositionFromImages = true;
            },
            Kind::Push, {}, &ButtonPictures::m_CenteredFace, true },
        { "a toggleable box with both check images",
            [](Overlay& o, const ButtonPictures& s) {
                o.m_bCheckBox = true;
                o.m_CheckedImage = s.m_Checked;
                o.m_UncheckedImage = s.m_Unchecked;
            },
            Kind::ImageCheckBox, { 400, 100, 500, 124 } },
        { "a toggleable box with only the checked image",
            [](Overlay& o, const ButtonPictures& s) {
                o.m_bCheckBox = true;
                o.m_CheckedImage = s.m_Checked;
            },
            Kind::CheckBox, { 400, 100, 500, 124 } },
        { "a toggleable box with only the unchecked image",
            [](Overlay& o, const ButtonPictures& s) {
                o.m_bCheckBox = true;
                o.m_UncheckedImage = s.m_Unchecked;
            },
            Kind::CheckBox, { 400, 100, 500, 124 } },
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CFrameOverlayButton overlay;
        overlay.m_Position = m_Overlay.m_Position;
        overlay.m_Size = m_Overlay.m_Size;
        overlay.SetTitle(CJString("Start"));
        c.m_Setup(overlay, m_Pictures);
        CRect expected = c.m_Rect;
        if (c.m_pImage) {
            expected = ImageSizedRect(m_Pictures.*c.m_pImage, c.m_bPositionFromImages);
            // Placed by the image's hot spot (20, 10), or at the position.
            EXPECT_EQ(expected.left, c.m_bPositionFromImages ? 380 : 400);
            EXPECT_EQ(expected.top, c.m_bPositionFromImages ? 90 : 100);
        } else if (expected.IsEmpty()) {
            const CPoint size = ToolkitSize("Start");
            expected = { 400, 100, 400 + size.x, 100 + size.y };
        }
        std::unique_ptr<CJButton> button(overlay.CreateButton(nullptr, nullptr));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(IsKind(*button, c.m_Kind)) << typeid(*button).name();
        EXPECT_EQ(overlay.GetProxyDrawTarget(), nullptr);
        EXPECT_EQ(windows_test::RectText(button->GetRect()), windows_test::RectText(expected));
    }
}

// The image check box shows the unchecked image as its normal and hover box
// and the checked image once checked.
TEST_F(OverlayButtonCreate, ImageCheckBoxShowsItsTwoImages)
{
    m_Overlay.m_bCheckBox = true;
    m_Overlay.m_CheckedImage = m_Pictures.m_Checked;
    m_Overlay.m_UncheckedImage = m_Pictures.m_Unchecked;
    m_Overlay.m_bSizeAutomatically = true;
    m_Overlay.m_Position = { 100, 100 };
    CJButton* box = m_Overlay.CreateButton(nullptr, nullptr);
    Screen()->AddChild(box, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    RunFrame();
    EXPECT_EQ(Pixel(105, 105), kUncheckedBlueRgb);
    MoveTo(105, 105); // hovered
    RunFrame();
    EXPECT_EQ(Pixel(105, 105), kUncheckedBlueRgb);
    Click(105, 105);
    EXPECT_EQ(box->GetChecked(), 1);
    EXPECT_EQ(Pixel(105, 105), kCheckedRedRgb);
}

TEST_F(OverlayButtonCreate, TextsAreTranslatedThenSubstituted)
{
    // Stored and translated texts differ: the button takes the translation.
    m_Overlay.m_Title[0] = CJString("Stored %s[Who]");
    m_Overlay.m_Title[1] = CJString("Hello %s[Who]");
    m_Overlay.m_ToolTip[0] = CJString("Stored tip");
    m_Overlay.m_ToolTip[1] = CJString("Tip for %s[Who]");
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Who]", "Ann");

    std::unique_ptr<CJButton> button(m_Overlay.CreateButton(&substitutions, nullptr));
    EXPECT_STREQ(button->GetTitle().GetCString(), "Hello Ann");
    EXPECT_STREQ(button->GetToolTip().GetCString(), "Tip for Ann");

    std::unique_ptr<CJButton> unsubstituted(m_Overlay.CreateButton(nullptr, nullptr));
    EXPECT_STREQ(unsubstituted->GetTitle().GetCString(), "Hello %s[Who]");
    EXPECT_STREQ(unsubstituted->GetToolTip().GetCString(), "Tip for %s[Who]");
}

TEST_F(OverlayButtonCreate, FlagsToolTipAndHoverGrowthReachTheButton)
{
    struct Case {
        float m_Multiplier, m_Time;
        float m_ExpectedMultiplier, m_ExpectedTime;
    };
    // A multiplier of 0 (or not a number) sets nothing: the toolkit's own
    // adjust time stays. An adjust time that is not a number reads as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = { { 0.0f, 0.5f, 0.0f, 0.1f }, { 0.25f, 0.5f, 0.25f, 0.5f },
        { 3.0f, 0.2f, 1.0f, 0.2f }, { nan, 0.5f, 0.0f, 0.1f }, { 0.5f, nan, 0.5f, 0.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Multiplier);
        m_Overlay.m_HoverScaleMultiplier = c.m_Multiplier;
        m_Overlay.m_HoverScaleAdjustTime = c.m_Time;
        std::unique_ptr<CJButton> button(m_Overlay.CreateButton(nullptr, nullptr));
        EXPECT_FLOAT_EQ(button->GetHoverScaleMultiplier(), c.m_ExpectedMultiplier);
        EXPECT_FLOAT_EQ(button->GetHoverScaleAdjustTime(), c.m_ExpectedTime);
        EXPECT_FALSE(button->DrawsHoverInBack());
        EXPECT_FALSE(button->DrawsTitleAndImage());
    }

    // Drawing title and image clears a button's tool tip; the overlay's is
    // set after it and stays.
    m_Overlay.m_NormalImage = m_Pictures.m_Face;
    m_Overlay.m_bDrawHoverInBack = true;
    m_Overlay.m_bDrawTitleAndImage = true;
    m_Overlay.SetToolTip(CJString("Starts the game"));
    std::unique_ptr<CJButton> button(m_Overlay.CreateButton(nullptr, nullptr));
    EXPECT_TRUE(button->DrawsHoverInBack());
    EXPECT_TRUE(button->DrawsTitleAndImage());
    EXPECT_STREQ(button->GetToolTip().GetCString(), "Starts the game");
}

TEST_F(OverlayButtonCreate, GroupLeaderPutsTheBoxInItsRing)
{
    CJCheckBox leader(Screen(), "Leader", nullptr);
    m_Overlay.m_bCheckBox = true;
    std::unique_ptr<CJButton> box(m_Overlay.CreateButton(nullptr, &leader));
    EXPECT_EQ(box->GetNextInRing(), &leader);
    EXPECT_EQ(leader.GetNextInRing(), box.get());
}

// The title stands where "Text Justification" puts it: the ink of the
// fixed font's 6-pixel glyph blocks is found inside the button's face.
TEST_F(OverlayButtonCreate, TitleIsDrawnWhereTheTextJustificationPutsIt)
{
    m_Overlay.m_Position = { 100, 100 };
    m_Overlay.m_Size = { 120, 24 };
    m_Overlay.SetTitle(CJString("Go"));
    struct Case {
        uint32_t m_Row;
        int32_t m_Alignment;
    };
    // Rows past the table read as left.
    const Case cases[] = { { kJustifyLeft, 0 }, { kJustifyCenter, 1 }, { kJustifyRight, 2 }, { 7, 0 } };
    std::vector<CRect> inks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Row);
        m_Overlay.m_TextJustification = c.m_Row;
        CJButton* button = m_Overlay.CreateButton(nullptr, nullptr);
        EXPECT_EQ(button->GetTitleAlignment(), c.m_Alignment);
        Screen()->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        RunFrame();
        // The title's ink: pixels inside the 2-pixel bevel that are not the
        // face.
        const uint32_t face = Pixel(103, 103);
        CRect ink { 1000, 1000, -1, -1 };
        for (int32_t y = 102; y < 122; ++y) {
            for (int32_t x = 102; x < 218; ++x) {
                if (Pixel(x, y) == face)
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
        ASSERT_FALSE(ink.IsEmpty());
        inks.push_back(ink);
        Screen()->RemoveChild(button);
        delete button;
    }
    // Two glyph blocks are 12 pixels wide: left near the left edge, right
    // near the right edge, centred about the middle (160).
    EXPECT_LT(inks[0].left, 108);
    EXPECT_GT(inks[2].right, 212);
    EXPECT_NEAR((inks[1].left + inks[1].right) / 2, 160, 2);
    EXPECT_EQ(inks[3].left, inks[0].left);
}

// Stored layouts name the class and its keys.
TEST(OverlayButtonClass, IsRegisteredWithTheKeysOfStoredLayouts)
{
    // Parent, version and abstract flag are checked with the class table.
    CClassInfo* info = CClassInfoList::GetInstance().FindByName("CFrameOverlayButton");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> keys;
    for (uint32_t i = info->GetFirstOwnPropertyIndex(); i < info->GetPropertyCount(); ++i)
        keys.emplace_back(info->GetPropertyAt(i)->GetName());
    const std::vector<std::string> expected = { "Size Automatically", "Maximum Size", "Skin Theme",
        "Normal Image", "Hover Image", "Pressed Image", "Get Position From Images", "Draw Title And Image",
        "Draw Hover In Back", "Is A Toggleable Check Box", "Check Box Checked Image",
        "Check Box Unchecked Image", "Hot Spot Justification", "Text Justification", "Hover Scale Multiplier",
        "Hover Scale Adjust Time" };
    EXPECT_EQ(keys, expected);

    // Defaults, and the justifications named by their rows in the text form.
    std::unique_ptr<CObject> object(info->CreateObject());
    auto* overlay = dynamic_cast<CFrameOverlayButton*>(object.get());
    ASSERT_NE(overlay, nullptr);
    overlay->ResetToDefaults();
    EXPECT_EQ(overlay->m_HotSpotJustification, uint32_t(kJustifyLeft));
    EXPECT_EQ(overlay->m_TextJustification, uint32_t(kJustifyCenter));
    EXPECT_FLOAT_EQ(overlay->m_HoverScaleAdjustTime, 0.1f);
    EXPECT_EQ(overlay->m_Position.x, 300);
    overlay->m_HotSpotJustification = kJustifyRight;
    overlay->m_bCheckBox = true;
    overlay->m_MaximumSize = { 80, 0 };
    overlay->m_HoverScaleMultiplier = 0.25f;
    const std::string text = overlaytest::TextFormOf(*overlay);
    EXPECT_NE(text.find("Justify Right"), std::string::npos) << text;
    std::unique_ptr<CObject> read(overlaytest::ReadTextForm(text));
    auto* copy = dynamic_cast<CFrameOverlayButton*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_HotSpotJustification, uint32_t(kJustifyRight));
    EXPECT_TRUE(copy->m_bCheckBox);
    EXPECT_EQ(copy->m_MaximumSize.x, 80);
    EXPECT_FLOAT_EQ(copy->m_HoverScaleMultiplier, 0.25f);
    EXPECT_EQ(overlaytest::TextFormOf(*copy), text);
}

TEST(OverlayButtonClass, DescribesItselfByIdAndTheStartOfItsTitle)
{
    CFrameOverlayButton overlay;
    overlay.m_ID = CJString("Start");
    overlay.SetTitle(CJString("Begin a new game now"));
    CJString description;
    overlay.GetDescription(description, nullptr);
    CJString className;
    overlay.GetClassInfo()->GetFriendlyName(className, nullptr);
    EXPECT_EQ(
        std::string(description.GetCString()), std::string(className.GetCString()) + " Start: Begin a ne");
}

} // namespace
} // namespace ovbutton_test
