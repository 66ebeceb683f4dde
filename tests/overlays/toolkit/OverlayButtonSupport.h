// What the overlay button tests share: a scene with the button's pictures in
// the frame library, and a window that draws a layout behind its children
// the way a game screen draws its layout under its real buttons.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "objects/messages/Command.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/toolkit/FrameOverlayButton.h"
#include "ui/support/UiScene.h"
#include "ui/windows/JWindow.h"

namespace ovbutton_test {

inline const CColor kFaceGreen { 0, 200, 0, 255 };
inline const CColor kCheckedRed { 200, 0, 0, 255 };
inline const CColor kUncheckedBlue { 0, 0, 200, 255 };
constexpr uint32_t kFaceGreenRgb = 0x00C800;
constexpr uint32_t kCheckedRedRgb = 0xC80000;
constexpr uint32_t kUncheckedBlueRgb = 0x0000C8;

// Counts its runs.
class CountingCommand : public CCommand {
public:
    explicit CountingCommand(int* runs)
        : m_pRuns(runs)
    {
    }
    void Execute() override { ++*m_pRuns; }
    int* m_pRuns;
};

// Draws one overlay of a layout (through the list rule, as an option file
// does) at m_Time, then its children. Its own drawing coordinates start at
// its top-left corner.
class LayoutWindow : public CJWindow {
public:
    explicit LayoutWindow(CFrameOverlay* overlay)
        : CJWindow(nullptr)
        , m_pOverlay(overlay)
    {
    }
    void Draw(CFrameInterface* frame) override
    {
        CFrameOverlayDrawContext context;
        context.m_pTarget = frame;
        context.m_Time = m_Time;
        context.m_bEditing = m_bEditing;
        if (m_pOverlay)
            DrawListedOverlay(*m_pOverlay, context);
        CJWindow::Draw(frame);
    }

    CFrameOverlay* m_pOverlay; // not owned
    float m_Time = 0.0f;
    bool m_bEditing = false;
};

// Frame library indexes of the button pictures.
struct ButtonPictures {
    uint32_t m_Face = 0; // 40 x 20 green, hot spot top left
    uint32_t m_CenteredFace = 0; // the same with the hot spot in its middle
    uint32_t m_Checked = 0; // 12 x 12 red
    uint32_t m_Unchecked = 0; // 12 x 12 blue
};

class OverlayButtonScene : public ui_test::UiSceneTest {
protected:
    void SetUp() override
    {
        ui_test::UiSceneTest::SetUp();
        m_Pictures.m_Face = uint32_t(Add("Button/Face", skins_test::SolidFrame(40, 20, kFaceGreen)));
        m_Pictures.m_CenteredFace
            = uint32_t(Add("Button/CenteredFace", skins_test::SolidFrame(40, 20, kFaceGreen, 20, 10)));
        m_Pictures.m_Checked = uint32_t(Add("Button/Checked", skins_test::SolidFrame(12, 12, kCheckedRed)));
        m_Pictures.m_Unchecked
            = uint32_t(Add("Button/Unchecked", skins_test::SolidFrame(12, 12, kUncheckedBlue)));
    }

    // A button that is its face picture alone: 40 x 20 of green with its
    // top-left corner at the position.
    void MakeFaceOnly(CFrameOverlayButton& overlay, CPoint position) const
    {
        overlay.m_ID = CJString("Go");
        overlay.m_Position = position;
        overlay.m_NormalImage = m_Pictures.m_Face;
        overlay.m_HoverImage = m_Pictures.m_Face;
        overlay.m_bPositionFromImages = true;
    }

    ButtonPictures m_Pictures;
};

} // namespace ovbutton_test
