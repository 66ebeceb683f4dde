// Check boxes and radio buttons: sizing, the dimmed drawing of a disabled
// box and the image check box. What a click does in and out of a ring is in
// scene/GroupLabelSceneTest.
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"

#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTrans.h"
#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

class CheckRadioTest : public SkinToolkitTest {};

// Fixed font: line and text height 14, advance 6; the box is 16.
TEST_F(CheckRadioTest, CheckBoxSizesToBoxAndTitle)
{
    CJCheckBox empty(nullptr, "", nullptr);
    EXPECT_EQ(empty.GetBoxSize(), 16u);
    EXPECT_EQ(empty.GetWidth(), 16 + 1 + 3 * 6);
    EXPECT_EQ(empty.GetHeight(), 16);
    EXPECT_FALSE(empty.IsAlwaysFramed());
    empty.SetTitle(CJString("Music"));
    EXPECT_EQ(empty.GetWidth(), 16 + 1 + 5 * 6);
}

// Notes the two blit opacities while the title is drawn.
class ProbeCheckBox : public CJCheckBox {
public:
    using CJCheckBox::CJCheckBox;
    void DrawCheckTitle(CFrameInterface* frame) override
    {
        m_TransWhileDrawn = CBlitTrans::GetInstance().GetOpacity();
        m_BlackBiasWhileDrawn = CBlitBlackBias::GetInstance().GetOpacity();
        CJCheckBox::DrawCheckTitle(frame);
    }
    float m_TransWhileDrawn = 0.0f;
    float m_BlackBiasWhileDrawn = 0.0f;
};

TEST_F(CheckRadioTest, DisabledBoxDimsAndGivesEachBlitTypeItsOpacityBack)
{
    CBlitTrans::GetInstance().SetOpacity(0.7f);
    CBlitBlackBias::GetInstance().SetOpacity(0.9f);
    ProbeCheckBox box(nullptr, "Box", nullptr);
    box.SetEnabled(false);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    box.Draw(m_pProxy.get());
    EXPECT_FLOAT_EQ(box.m_TransWhileDrawn, 0.4f);
    EXPECT_FLOAT_EQ(box.m_BlackBiasWhileDrawn, 0.6f);
    EXPECT_FLOAT_EQ(CBlitTrans::GetInstance().GetOpacity(), 0.7f);
    EXPECT_FLOAT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 0.9f);
    CBlitTrans::GetInstance().SetOpacity(1.0f);
    CBlitBlackBias::GetInstance().SetOpacity(1.0f);

    // Checked: the box and the mark are drawn at the left, the title after the box.
    box.SetEnabled(true);
    box.SetChecked(1);
    m_pScreen->FillWithColor(kPaper);
    box.Draw(m_pProxy.get());
    EXPECT_FALSE(IsPaper(0, 0));
    EXPECT_FALSE(IsPaper(8, 8));
    EXPECT_FALSE(IsPaper(17, 5));
}

} // namespace
} // namespace skins_test

namespace skins_test {
namespace {

TEST_F(CheckRadioTest, ImageCheckBoxFitsAndDrawsItsImages)
{
    CStandAloneFrame* normal = SolidFrame(10, 8, CColor(255, 0, 0, 255));
    CStandAloneFrame* checked = SolidFrame(12, 6, CColor(0, 255, 0, 255));
    Add("BoxNormal", normal);
    Add("BoxChecked", checked);
    CJImageCheckBox box(nullptr, "", nullptr);
    box.SetNormalImage(normal);
    box.SetCheckedImage(checked);
    EXPECT_EQ(box.GetBoxSize(), 12u);
    EXPECT_EQ(box.GetWidth(), 3 * 6 + 1 + 12);
    EXPECT_EQ(box.GetHeight(), 8);

    // No font: the title term is 0 and only the images draw.
    box.SetFont(nullptr);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    // The resting box is the hover image's, the normal image shows only held down.
    box.Draw(m_pProxy.get());
    EXPECT_FALSE(IsColor(1, 1, CColor(255, 0, 0, 255)));
    CStandAloneFrame* hover = SolidFrame(10, 8, CColor(0, 0, 255, 255));
    Add("BoxHover", hover);
    box.SetHoverImage(hover);
    box.Draw(m_pProxy.get());
    EXPECT_TRUE(IsColor(1, 1, CColor(0, 0, 255, 255)));
    box.SetChecked(1);
    box.Draw(m_pProxy.get());
    EXPECT_TRUE(IsColor(1, 1, CColor(0, 255, 0, 255)));
    EXPECT_TRUE(IsColor(11, 5, CColor(0, 255, 0, 255)));
}

} // namespace
} // namespace skins_test
