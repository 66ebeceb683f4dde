// The frame-window scene of the frame benchmark, 400 x 300 in the classic
// look, as the frame-window golden leaves it after its scripted events: a
// frame window with its close button "X", transparency toggle "T", resize
// grip and a button; a tool palette with three tools; a frame window whose
// pane scrolls content 300 x 260 with both bars (scrolled a line down and
// right) and holds a spin; and a message box in front.
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"
#include "ui/controls/Button.h"
#include "ui/controls/Spin.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolPalette.h"

#include "ClassicLookImages.h"

namespace ui_bench {

class FrameWindowScene {
public:
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 300;

    // Adds the windows to root, which is kWidth x kHeight; the scene's
    // images must outlive the root.
    void Build(CJWindow* root)
    {
        m_Images.Install();
        AddPalette(root);
        AddScrolledWindow(root);
        AddFrameWindow(root);
        auto* box = new CJMessageBox(root, "Note", "Frames, palettes and boxes.", root);
        box->MoveTo(190, 140);
    }

private:
    static void Place(CJWindow* root, CJWindow* window, const CRect& rect)
    {
        window->SetRect(rect);
        root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        root->ActivateChild(window);
    }

    // Grip strip on the left, three tools in a column.
    static void AddPalette(CJWindow* root)
    {
        auto* palette = new CJToolPalette(root, kToolPaletteGripLeft);
        Place(root, palette, { 190, 10, 200, 20 });
        CJButton* previous = nullptr;
        for (const char* title : { "A", "B", "C" }) {
            auto* tool = new CJButton(palette, title, nullptr);
            tool->SetSize(20, 16);
            palette->AddChild(tool, previous ? kPlaceBelowPrevious : kPlaceTopLeft);
            previous = tool;
        }
    }

    // The pane's bars come from the window tree once its content outgrows it.
    static void AddScrolledWindow(CJWindow* root)
    {
        auto* window = new CJFrameWindow(root, "Scrolled");
        Place(root, window, { 10, 130, 170, 280 });
        auto* pane = new CJWindow(window);
        pane->SetRect({ 2, 20, 158, 148 });
        window->AddChild(pane, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        pane->EnableScrolling(true);
        pane->SetContentSize(300, 260);
        auto* spin = new CJSpin(pane);
        pane->AddChild(spin, kPlaceTopLeft, nullptr, 20, 6, kPlaceNoGrow);
        spin->SetTitleFromInt(42);
        auto* far = new CJButton(pane, "Far", nullptr);
        pane->AddChild(far, kPlaceAtOffset, nullptr, 50, 40, kPlaceNoGrow);
        pane->SetScrollPosition(10, 10);
    }

    // Where the golden's drag and resize leave it.
    static void AddFrameWindow(CJWindow* root)
    {
        auto* frame = new CJFrameWindow(root, "Frame");
        Place(root, frame, { 10, 10, 170, 110 });
        frame->AddCloseButton();
        frame->AddTransparencyButton();
        frame->AddResizeGrip();
        auto* button = new CJButton(frame, "Apply", nullptr);
        frame->AddChild(button, kPlaceTopLeft);
    }

    ClassicLookImages m_Images;
};

} // namespace ui_bench
