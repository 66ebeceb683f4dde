// A full-screen layout (800x600, 32-bit) whose one timeline holds a
// full-screen picture, six soft-edged badges and two text overlays, caught
// mid-animation (moving, growing, turning and fading in) with the default
// motion blur: 19 draws of the group a frame, each overlay a transformed
// blit. Against pixman compositing the same pictures with the same
// transforms and weights, replayed from a recording of one frame and timed
// in turns with our draw.
// Counters:
//   vs_pixman_replay: our time per frame over pixman's replay (below 1:
//     faster than the baseline);
//   timeline_draws: draws of the group per frame (19 with the defaults;
//     the faintest ghosts are culled by the blitter as invisible);
//   operations: transformed blits, blits and fills replayed;
//   unreplayed: other renderers reaching the frame (not in the replay);
//   ms_per_frame: our time per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FontBenchData.h"
#include "InterleavedTimer.h"
#include "PixmanReplay.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextOverlay.h"
#include "overlays/timelines/FrameOverlayTimeline.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"

namespace {

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
// Halfway through every channel's one milestone.
constexpr float kTime = 5.0f;

CStandAloneFrame* NewPicture(uint32_t width, uint32_t height, bool softDisc)
{
    auto* frame = new CStandAloneFrame();
    frame->Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t alpha = 255;
            if (softDisc) {
                const double distance = std::hypot(x - width / 2.0, y - height / 2.0);
                alpha = uint32_t(std::clamp((width / 2.0 - distance) * 32.0, 0.0, 255.0));
            }
            frame->SetPixel(
                int32_t(x), int32_t(y), CColor(40 + x * 200 / width, 60 + y * 180 / height, 140, alpha));
        }
    return frame;
}

CFrameOverlayFrameOverlay* NewFrameOverlay(uint32_t image, CPoint position)
{
    auto* overlay = new CFrameOverlayFrameOverlay();
    overlay->ResetToDefaults();
    overlay->m_Image = image;
    overlay->m_Position = position;
    return overlay;
}

CFrameOverlayTextOverlay* NewText(CPoint topLeft, uint32_t width, uint32_t justification, const char* text)
{
    auto* overlay = new CFrameOverlayTextOverlay();
    overlay->ResetToDefaults();
    overlay->m_BoxTopLeft = topLeft;
    overlay->m_BoxWidth = width;
    overlay->m_Justification = justification;
    overlay->SetText(CJString(text));
    return overlay;
}

template <class TMilestone> TMilestone* Milestone(float duration)
{
    auto* milestone = new TMilestone();
    milestone->ResetToDefaults();
    milestone->m_Duration = duration;
    return milestone;
}

CFrameOverlayTimeline* NewAnimatedGroup(uint32_t background, uint32_t badge)
{
    auto* timeline = new CFrameOverlayTimeline();
    timeline->ResetToDefaults();
    timeline->m_bUseMotionBlur = true;
    auto* offset = Milestone<CFrameOverlayOffsetMilestone>(2.0f * kTime);
    offset->m_Offset = { 40.0f, 10.0f };
    timeline->AddOffsetMilestone(offset);
    auto* scale = Milestone<CFrameOverlayScaleMilestone>(2.0f * kTime);
    scale->m_Scale = 1.2f;
    timeline->AddScaleXMilestone(scale);
    scale = Milestone<CFrameOverlayScaleMilestone>(2.0f * kTime);
    scale->m_Scale = 1.2f;
    timeline->AddScaleYMilestone(scale);
    auto* rotation = Milestone<CFrameOverlayRotationMilestone>(2.0f * kTime);
    rotation->m_Rotation = 12.0f;
    timeline->AddRotationMilestone(rotation);
    timeline->m_InitialOpacity = 0.6f;
    auto* opacity = Milestone<CFrameOverlayOpacityMilestone>(2.0f * kTime);
    opacity->m_Opacity = 1.0f;
    timeline->AddOpacityMilestone(opacity);

    timeline->AddOverlay(NewFrameOverlay(background, { 0, 0 }));
    for (int32_t i = 0; i < 6; ++i)
        timeline->AddOverlay(NewFrameOverlay(badge, { 60 + 120 * i, 380 }));
    timeline->AddOverlay(NewText({ 100, 60 }, 600, kJustifyCenter, "Loading the next level"));
    timeline->AddOverlay(NewText({ 120, 140 }, 560, kJustifyLeft,
        "Gather the crystals before the tide comes in, and keep an eye on the lighthouse: when its lamp "
        "turns red the bridge is about to rise. Hold the action key to glide over the gaps."));
    return timeline;
}

void BM_OverlayTimelineMotionBlur(benchmark::State& state)
{
    if (!fontbench::EnterFontDataFolder()) {
        state.SkipWithError("no font");
        return;
    }
    BuildBlitTables();
    SetFrameBitDepth(32);
    GetFontList().RemoveAll();
    auto* font = new CFont;
    font->ResetToDefaults();
    font->SetPointSize(20.0f);
    GetFontList().AddEntry(font, "Fonts/Body");
    GetFrameList().RemoveAll();
    const uint32_t background
        = GetFrameList().AddEntry(NewPicture(kWidth, kHeight, false), "Bench/Background");
    const uint32_t badge = GetFrameList().AddEntry(NewPicture(96, 96, true), "Bench/Badge");

    CFrameOverlayOptions layout;
    layout.ResetToDefaults();
    layout.m_TextFont = 0;
    layout.AddOverlay(NewAnimatedGroup(background, badge));

    CStandAloneFrame frame;
    frame.Create(kWidth, kHeight, 32);
    CFrameOverlayDrawContext context;
    context.m_Time = kTime;
    const auto drawFrame = [&](CFrameInterface* target) {
        context.m_pTarget = target;
        layout.DrawOverlays(context);
    };
    // Glyphs and layouts made once before recording and timing.
    drawFrame(&frame);

    pixman_replay::RecordingProxyFrame recorder(&frame);
    drawFrame(&recorder);
    CFrame* backgroundFrame = GetFrameList().GetAt(background);
    const uint32_t timelineDraws = recorder.m_TransformedBlitsOf[backgroundFrame];
    pixman_replay::Replay replay(recorder.m_Operations, frame);
    bench_timing::CInterleavedTimer<2> timer({ [&] { drawFrame(&frame); }, [&] { replay.Run(); } });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_pixman_replay"] = timer.OursOver(1);
    state.counters["timeline_draws"] = timelineDraws;
    state.counters["operations"] = double(recorder.m_Operations.size());
    state.counters["unreplayed"] = recorder.m_Unreplayed;
    state.counters["ms_per_frame"] = timer.PerCall(0) * 1000.0;
    GetFrameList().RemoveAll();
    GetFontList().RemoveAll();
}
BENCHMARK(BM_OverlayTimelineMotionBlur)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
