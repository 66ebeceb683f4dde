// The overlay pictures scene of the frame benchmark, 800 x 600: the layout of
// the overlay pictures golden (boxes of every outline rule, pictures,
// sequences at several scales and turns, bars under substitutions) drawn by
// its option file every frame, through a context faded and turned as an
// animating group leaves it. Pictures and sequences go through the opacity
// and offset-rotate-scale proxies, so they reach the frame as transformed
// blits; boxes and bars never transform and reach it as fills and blits.
#pragma once

#include <cstdint>

#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/proxies/ProxyFrame.h"
#include "graphics/frames/RenderableObject.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/text/TextSubstitution.h"
#include "ui/windows/JWindow.h"

// The layout is the one the pictures golden draws.
#include "../../tests/overlays/pictures/PictureLayouts.h"

namespace ui_bench {

// Draws a layout over its whole rectangle with a fixed context transform.
class OverlayLayoutWindow : public CJWindow {
public:
    OverlayLayoutWindow(CFrameOverlayOptions& layout, CTextSubstitutionList& substitutions, float opacity,
        float rotation)
        : CJWindow(nullptr, "")
        , m_Layout(layout)
        , m_Substitutions(substitutions)
        , m_Opacity(opacity)
        , m_Rotation(rotation)
    {
    }
    void Draw(CFrameInterface* frame) override
    {
        CFrameOverlayDrawContext context;
        context.m_pTarget = frame;
        context.m_pSubstitutions = &m_Substitutions;
        context.m_Opacity = m_Opacity;
        context.m_Rotation = m_Rotation;
        m_Layout.DrawOverlays(context);
    }

private:
    CFrameOverlayOptions& m_Layout;
    CTextSubstitutionList& m_Substitutions;
    float m_Opacity;
    float m_Rotation;
};

class OverlayPicturesScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    static constexpr float kContextOpacity = 0.75f;
    static constexpr float kContextRotation = 15.0f; // degrees

    // Fills the frame and sequence libraries with the layout's pictures.
    // Scaled and turned sequences are cached as frames of the engine's
    // depth: 32 bits keeps their alpha, as the golden draws them.
    OverlayPicturesScene()
        : m_SavedDepth(GetFrameBitDepth())
        , m_Set(pictures_test::FillPictureLibraries())
    {
        SetFrameBitDepth(32);
        pictures_test::AddSceneSubstitutions(m_Substitutions);
        pictures_test::BuildPicturesLayout(m_Layout, m_Set);
    }
    // The benchmark empties the frame library; the sequences are this
    // scene's own.
    ~OverlayPicturesScene()
    {
        GetSequenceList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }
    OverlayPicturesScene(const OverlayPicturesScene&) = delete;
    OverlayPicturesScene& operator=(const OverlayPicturesScene&) = delete;

    void Build(CJWindow* root)
    {
        auto* window = new OverlayLayoutWindow(m_Layout, m_Substitutions, kContextOpacity, kContextRotation);
        window->SetRect({ 0, 0, kWidth, kHeight });
        root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }

    // How many of one frame's operations reach the frame as renderables
    // (transformed blits, shape fills) rather than as fills and plain blits:
    // the replay of the frame benchmark sees only the latter.
    uint32_t CountRenderedOperations()
    {
        struct RenderCounter : CProxyFrame {
            using CProxyFrame::CProxyFrame;
            bool Render(CRenderableObject* object) override
            {
                ++m_Count;
                return CProxyFrame::Render(object);
            }
            uint32_t m_Count = 0;
        };
        CStandAloneFrame frame;
        frame.Create(uint32_t(kWidth), uint32_t(kHeight), 32);
        RenderCounter counter(&frame);
        OverlayLayoutWindow window(m_Layout, m_Substitutions, kContextOpacity, kContextRotation);
        window.Draw(&counter);
        return counter.m_Count;
    }

private:
    uint32_t m_SavedDepth;
    pictures_test::CPictureSet m_Set;
    CTextSubstitutionList m_Substitutions;
    CFrameOverlayOptions m_Layout;
};

} // namespace ui_bench
