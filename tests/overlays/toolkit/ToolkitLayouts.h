// Layouts of toolkit overlays built in code over the picture overlays' set:
// an ordinary one (a window, a push button, an overlay button and markers
// sliding in with a timeline) for the frame benchmark and the fuzz corpus,
// and one with every value a file may push to an extreme for the corpus.
// Free of the test framework, so the benchmark can use it too.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>

#include "foundation/text/String.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/PictureLibraries.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/timelines/FrameOverlayTimeline.h"
#include "overlays/toolkit/FrameOverlayButton.h"
#include "overlays/toolkit/FrameOverlayJButtonOverlay.h"
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"
#include "overlays/toolkit/FrameOverlayPositionMarker.h"

namespace toolkit_layouts {

// The ID of the ordinary layout's overlay button and of its timeline.
inline const char* const kLaunchButtonId = "Launch Button";
inline const char* const kSlideId = "Toolkit Slide";
// The ordinary layout's timeline comes to rest after this many seconds.
constexpr float kSlideSeconds = 1.0f;

template <class T> T* NewOverlay()
{
    auto* overlay = new T();
    overlay->ResetToDefaults();
    return overlay;
}

inline CFrameOverlayJWindowOverlay* NewWindowOverlay(
    uint32_t theme, CPoint position, CPoint size, bool transparent, const char* title, uint32_t icon)
{
    auto* window = NewOverlay<CFrameOverlayJWindowOverlay>();
    window->m_Theme = theme;
    window->m_Position = position;
    window->m_Size = size;
    window->m_bTransparent = transparent;
    window->SetTitle(CJString(title));
    window->m_IconSequence = icon;
    return window;
}

inline CFrameOverlayJButtonOverlay* NewButtonPicture(uint32_t theme, CPoint position, const char* title)
{
    auto* button = NewOverlay<CFrameOverlayJButtonOverlay>();
    button->m_Theme = theme;
    button->m_Position = position;
    button->SetTitle(CJString(title));
    return button;
}

inline CFrameOverlayPositionMarker* NewMarker(
    const char* id, CPoint position, CPoint size, const char* title, const char* toolTip)
{
    auto* marker = NewOverlay<CFrameOverlayPositionMarker>();
    marker->m_ID = id;
    marker->m_Position = position;
    marker->m_Size = size;
    marker->SetTitle(CJString(title));
    marker->SetToolTip(CJString(toolTip));
    return marker;
}

inline CFrameOverlayButton* NewOverlayButton(const char* id, CPoint position, CPoint size, const char* title)
{
    auto* button = NewOverlay<CFrameOverlayButton>();
    button->m_ID = id;
    button->m_Position = position;
    button->m_Size = size;
    button->SetTitle(CJString(title));
    return button;
}

// A pilot's panel that slides in from the left and grows to full size in
// kSlideSeconds: a window with an icon, a push button picture, a real
// button centred on its position and a marker with a tool tip; a second
// marker outside the timeline. theme is the skin theme of all three.
inline void BuildToolkitLayout(CFrameOverlayOptions& layout, uint32_t theme, uint32_t icon)
{
    auto* slide = NewOverlay<CFrameOverlayTimeline>();
    slide->m_ID = kSlideId;
    slide->m_InitialOffset = { -150.0f, 10.0f };
    auto* offset = NewOverlay<CFrameOverlayOffsetMilestone>();
    offset->m_Duration = kSlideSeconds;
    offset->m_Offset = { 0.0f, 0.0f };
    slide->AddOffsetMilestone(offset);
    slide->m_InitialScaleX = 0.8f;
    auto* scale = NewOverlay<CFrameOverlayScaleMilestone>();
    scale->m_Duration = kSlideSeconds;
    scale->m_Scale = 1.0f;
    slide->AddScaleXMilestone(scale);
    slide->AddOverlay(NewWindowOverlay(theme, { 20, 16 }, { 220, 150 }, false, "Pilot %s[Pilot]", icon));
    slide->AddOverlay(NewButtonPicture(theme, { 40, 60 }, "Launch"));
    auto* launch = NewOverlayButton(kLaunchButtonId, { 130, 110 }, { 90, 24 }, "Go %s[Pilot]");
    launch->m_Theme = theme;
    launch->m_HotSpotJustification = kJustifyCenter;
    launch->SetToolTip(CJString("Start the run"));
    slide->AddOverlay(launch);
    slide->AddOverlay(NewMarker("Start", { 180, 60 }, { 40, 30 }, "Start here", "Begin %s[Pilot]"));
    layout.AddOverlay(slide);
    layout.AddOverlay(NewMarker("Corner", { 4, 4 }, { 20, 12 }, "Corner", ""));
}

// Positions and sizes at the ends of 32 bits, negative and empty sizes,
// titles longer than any window with tokens in them, limits and scales a
// hand-edited file may hold, and null entries.
inline void BuildToolkitExtremesLayout(CFrameOverlayOptions& layout, uint32_t icon, uint32_t image)
{
    const char* const longTitle
        = "%s[Pilot] %s[Pilot] %s[Pilot] a title far wider than any window or button could ever show, "
          "with tokens %s[ and ]s% and a line\nfeed in the middle of it";
    layout.AddOverlay(NewWindowOverlay(0, { INT32_MIN, INT32_MIN }, { INT32_MAX, INT32_MAX }, true, longTitle, icon));
    layout.AddOverlay(NewWindowOverlay(0, { INT32_MAX, 0 }, { -100, 50 }, false, "", 0));
    layout.AddOverlay(NewWindowOverlay(0, { 10, 10 }, { 0, 0 }, false, longTitle, icon));
    layout.AddOverlay(NewWindowOverlay(0, { -1000000000, 1000000000 }, { 2000000000, 2000000000 }, false, "X", 0));
    layout.AddOverlay(NewButtonPicture(0, { INT32_MAX, INT32_MAX }, longTitle));
    layout.AddOverlay(NewButtonPicture(0, { INT32_MIN, -5 }, ""));
    layout.AddOverlay(nullptr);
    layout.AddOverlay(NewMarker("", { INT32_MAX, INT32_MIN }, { INT32_MAX, INT32_MAX }, longTitle, longTitle));
    layout.AddOverlay(NewMarker("M", { 30, 20 }, { INT32_MIN, -1 }, "", "%s[Pilot]"));
    layout.AddOverlay(NewMarker("%s[Pilot]", { 0, 0 }, { 29, 0 }, "%s[Pilot]", ""));
    layout.AddOverlay(NewMarker("Wide", { 2, 2 }, { 30, 1000 }, longTitle, "tip"));

    auto* far = NewOverlayButton("", { INT32_MIN, INT32_MAX }, { INT32_MAX, INT32_MIN }, longTitle);
    far->m_MaximumSize = { INT32_MAX, INT32_MIN };
    far->m_HotSpotJustification = kJustifyRight;
    far->m_HoverScaleMultiplier = 1.0f;
    far->m_HoverScaleAdjustTime = -1.0e30f;
    layout.AddOverlay(far);
    auto* checks = NewOverlayButton("Checks", { 20, 20 }, { -30, 0 }, "Check %s[Pilot]");
    checks->m_bSizeAutomatically = true;
    checks->m_MaximumSize = { 6, 5 };
    checks->m_bCheckBox = true;
    checks->m_CheckedImage = image;
    checks->m_UncheckedImage = image;
    checks->m_NormalImage = image;
    checks->m_bPositionFromImages = true;
    checks->m_bDrawTitleAndImage = true;
    checks->m_bDrawHoverInBack = true;
    checks->m_HoverScaleMultiplier = 1.0f;
    checks->m_HoverScaleAdjustTime = 0.0f;
    layout.AddOverlay(checks);
    auto* half = NewOverlayButton("Half", { 40, 30 }, { 16, 16 }, "");
    half->m_bCheckBox = true;
    half->m_CheckedImage = image;
    half->m_TextJustification = kJustifyRight;
    layout.AddOverlay(half);
}

} // namespace toolkit_layouts
