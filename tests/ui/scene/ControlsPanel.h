// The basic controls side by side, as the controls goldens and the frame
// benchmark draw them: push buttons (normal, one that grows under the
// pointer, one shown pressed, disabled, an image button), two check boxes,
// a radio ring, an image check box, two labels and a six-tab control, in
// 320 x 240 pixels. Built on the toolkit alone, so that the benchmark can
// include it too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/math/Color.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"

namespace controls_panel {

constexpr int32_t kPanelWidth = 320;
constexpr int32_t kPanelHeight = 240;

// The images of the image button and the image check box; they must outlive
// the panel. The image button has a normal image only (the classic skin
// shows no image at all for a button with both images until it is pressed),
// with its hot spot at the top left (the skins draw the face and the bevel
// from the scrolled origin, which a centred hot spot would move).
struct PanelImages {
    std::unique_ptr<CStandAloneFrame> m_pButtonNormal;
    std::unique_ptr<CStandAloneFrame> m_pBoxNormal;
    std::unique_ptr<CStandAloneFrame> m_pBoxHover;
    std::unique_ptr<CStandAloneFrame> m_pBoxChecked;
};

inline std::unique_ptr<CStandAloneFrame> Disc(int32_t size, const CColor& inside, const CColor& ring)
{
    auto frame = std::make_unique<CStandAloneFrame>();
    frame->Create(uint32_t(size), uint32_t(size), 32);
    const float middle = float(size - 1) * 0.5f;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const float dx = float(x) - middle, dy = float(y) - middle;
            const float distance = dx * dx + dy * dy;
            const float radius = float(size) * 0.5f;
            const bool in = distance <= radius * radius;
            const bool edge = distance >= (radius - 2.0f) * (radius - 2.0f);
            frame->SetPixel(x, y, !in ? CColor(0, 0, 0, 0) : (edge ? ring : inside));
        }
    return frame;
}

inline std::unique_ptr<CStandAloneFrame> Square(int32_t size, const CColor& color, const CColor& mark)
{
    auto frame = std::make_unique<CStandAloneFrame>();
    frame->Create(uint32_t(size), uint32_t(size), 32);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const bool onMark = x > 2 && x < size - 3 && (x == y || x == size - 1 - y);
            frame->SetPixel(x, y, onMark ? mark : color);
        }
    return frame;
}

inline PanelImages MakePanelImages()
{
    PanelImages images;
    images.m_pButtonNormal = Disc(24, CColor(70, 140, 90, 255), CColor(200, 230, 200, 255));
    images.m_pBoxNormal = Square(14, CColor(120, 60, 60, 255), CColor(120, 60, 60, 255));
    images.m_pBoxHover = Square(14, CColor(160, 90, 90, 255), CColor(160, 90, 90, 255));
    images.m_pBoxChecked = Square(14, CColor(200, 80, 60, 255), CColor(255, 240, 200, 255));
    return images;
}

struct Panel {
    CJButton* m_pNormal = nullptr;
    CJButton* m_pGrowing = nullptr;
    CJButton* m_pPressed = nullptr;
    CJButton* m_pDisabled = nullptr;
    CJButton* m_pImage = nullptr;
    CJCheckBox* m_pMusic = nullptr;
    CJCheckBox* m_pSound = nullptr;
    CJRadioButton* m_pRing[3] = {};
    CJImageCheckBox* m_pImageBox = nullptr;
    CJStatic* m_pLabel = nullptr;
    CJStatic* m_pLines = nullptr;
    CJTabControl* m_pTabs = nullptr;
};

template <class T> T* AddAt(CJWindow* parent, T* control, int32_t x, int32_t y, int32_t width = -1, int32_t height = -1)
{
    control->SetPositionAndSize(x, y, width < 0 ? control->GetWidth() : width, height < 0 ? control->GetHeight() : height);
    parent->AddChild(control, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    return control;
}

// Every control is a child of parent, whose theme they take. The panel is
// shown at rest: the growing button's hover scale is set but it is not
// hovered, nothing has the focus frame.
inline Panel BuildPanel(CJWindow* parent, const PanelImages& images)
{
    Panel panel;
    panel.m_pNormal = AddAt(parent, new CJButton(parent, "&Normal", nullptr), 10, 10, 64, 22);
    panel.m_pGrowing = AddAt(parent, new CJButton(parent, "&Grow", nullptr), 94, 10, 64, 22);
    panel.m_pGrowing->SetHoverScale(0.5f, 0.1f);
    // A checked push button keeps the pressed look.
    panel.m_pPressed = AddAt(parent, new CJButton(parent, "&Pressed", nullptr), 178, 10, 64, 22);
    panel.m_pPressed->SetChecked(1);
    panel.m_pDisabled = AddAt(parent, new CJButton(parent, "Disabled", nullptr), 250, 10, 64, 22);
    panel.m_pDisabled->SetEnabled(false);

    panel.m_pImage = new CJButton(parent, "Image", nullptr);
    parent->AddChild(panel.m_pImage, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    panel.m_pImage->SetImages(images.m_pButtonNormal.get(), nullptr, nullptr, true, 14, 44);

    panel.m_pMusic = AddAt(parent, new CJCheckBox(parent, "&Music", nullptr), 56, 44);
    panel.m_pSound = AddAt(parent, new CJCheckBox(parent, "&Sound", nullptr), 56, 62);
    panel.m_pSound->SetChecked(1);
    panel.m_pImageBox = new CJImageCheckBox(parent, "Lamp", nullptr);
    panel.m_pImageBox->SetNormalImage(images.m_pBoxNormal.get());
    panel.m_pImageBox->SetHoverImage(images.m_pBoxHover.get());
    panel.m_pImageBox->SetCheckedImage(images.m_pBoxChecked.get());
    AddAt(parent, panel.m_pImageBox, 56, 82);

    const char* levels[3] = { "&Easy", "&Fair", "&Hard" };
    for (int i = 0; i < 3; ++i)
        panel.m_pRing[i]
            = AddAt(parent, new CJRadioButton(parent, levels[i], i ? panel.m_pRing[0] : nullptr), 150, 44 + 18 * i);
    panel.m_pRing[1]->SetChecked(1);

    panel.m_pLabel = AddAt(parent, new CJStatic(parent, "&Volume"), 230, 44);
    panel.m_pLines = AddAt(parent, new CJStatic(parent, "Two\nlines"), 230, 66);

    panel.m_pTabs = AddAt(parent, new CJTabControl(parent), 10, 110, 300, 120);
    for (int i = 0; i < 6; ++i) {
        // Six 58-pixel tabs in 300 pixels overlap.
        auto* page = new CJWindow(nullptr, ("Page " + std::to_string(i + 1) + "..").c_str());
        panel.m_pTabs->AddPage(page);
    }
    panel.m_pTabs->SelectPage(1, true);
    return panel;
}

} // namespace controls_panel
