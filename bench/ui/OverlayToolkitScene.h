// The toolkit overlays' scene of the frame benchmark, 800 x 600: the pilot's
// panel layout (a skinned window, a push button picture, a real overlay
// button and markers) drawn by its option file every frame while its
// timeline slides and grows it, so every frame is a moving one. The window
// and push button overlays build, skin, draw and destroy a temporary
// toolkit window on each draw; the real button is built once, placed in the
// root and drawn by its overlay through the timeline's transform. Everything
// the timeline moves reaches the frame through offset-rotate-scale proxies.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/math/Point.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/text/TextSubstitution.h"
#include "ui/controls/Button.h"
#include "ui/windows/JWindow.h"

// The layout is the one the toolkit overlays' seeds hold.
#include "../../tests/overlays/toolkit/ToolkitLayouts.h"

namespace ui_bench {

// Draws a layout over its whole rectangle, its clock a step further on each
// draw and wrapped before the timeline comes to rest.
class MovingLayoutWindow : public CJWindow {
public:
    MovingLayoutWindow(CFrameOverlayOptions& layout, CTextSubstitutionList& substitutions)
        : CJWindow(nullptr, "")
        , m_Layout(layout)
        , m_Substitutions(substitutions)
    {
    }
    void Draw(CFrameInterface* frame) override
    {
        CFrameOverlayDrawContext context;
        context.m_pTarget = frame;
        context.m_pSubstitutions = &m_Substitutions;
        context.m_Time = m_Time;
        m_Layout.DrawOverlays(context);
        m_Time = std::fmod(m_Time + kFrameSeconds, toolkit_layouts::kSlideSeconds * 0.9f);
    }

private:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    CFrameOverlayOptions& m_Layout;
    CTextSubstitutionList& m_Substitutions;
    float m_Time = 0.1f;
};

class OverlayToolkitScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    // Names no theme: the classic look, as the other window scenes.
    static constexpr uint32_t kTheme = 0xFFFF;

    OverlayToolkitScene()
        : m_SavedDepth(GetFrameBitDepth())
        , m_Set(pictures_test::FillPictureLibraries())
    {
        SetFrameBitDepth(32);
        m_Substitutions.Add("%s[Pilot]", "Ada");
        // Four panels across and down the frame.
        for (int32_t i = 0; i < 4; ++i)
            toolkit_layouts::BuildToolkitLayout(m_Layout, kTheme, m_Set.m_Dart);
        for (uint32_t i = 0; i < m_Layout.GetOverlayCount(); i += 2)
            m_Layout.GetOverlayAt(i)->OffsetBy(int32_t(i / 2 % 2) * 400, int32_t(i / 4) * 300);
    }
    // The benchmark empties the frame library; the sequences are this
    // scene's own.
    ~OverlayToolkitScene()
    {
        GetSequenceList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }
    OverlayToolkitScene(const OverlayToolkitScene&) = delete;
    OverlayToolkitScene& operator=(const OverlayToolkitScene&) = delete;

    // The layout's window, then each panel's real button, built as the game
    // builds it: found through the timeline (which selects it, so the button
    // is the proxy-drawn kind) and placed in the root, whose coordinates are
    // the layout's (window offset 0).
    void Build(CJWindow* root)
    {
        auto* window = new MovingLayoutWindow(m_Layout, m_Substitutions);
        window->SetRect({ 0, 0, kWidth, kHeight });
        root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        for (uint32_t i = 0; i < m_Layout.GetOverlayCount(); i += 2) {
            CPoint windowOffset;
            CFrameOverlay* found = m_Layout.GetOverlayAt(i)->FindById(
                CJString(toolkit_layouts::kLaunchButtonId), &m_Substitutions, &windowOffset);
            CJButton* button = static_cast<CFrameOverlayButton*>(found)->CreateButton(&m_Substitutions, nullptr);
            root->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        }
    }

private:
    uint32_t m_SavedDepth;
    pictures_test::CPictureSet m_Set;
    CTextSubstitutionList m_Substitutions;
    CFrameOverlayOptions m_Layout;
};

} // namespace ui_bench
