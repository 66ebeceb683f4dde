// The toolkit's whole-tree redraw: a 200-window editor screen drawn into an
// 800x600 32-bit frame through the one offset-and-clip proxy, against pixman
// replaying the very fills and blits the draw made (recorded once by a proxy
// frame made for this benchmark), the two timed in turns. Counters: the time
// ratio ours / pixman and the heap allocations of one frame. Glyphs come from a fixed-metric font
// service that draws each glyph as a fill, so the scene needs no font file.
// Later toolkit issues add their scenes here. The skinned scene: ten
// alpha-skinned frame windows with buttons, whose borders tile highlights
// and shape textured corners. The controls panel: the basic controls of the
// controls goldens (push buttons, one grown under the pointer, check boxes,
// a radio ring, an image check box, labels, a six-tab control, a focus
// frame), in the classic look and in the bench's alpha theme. The window
// classes' scenes (bench/ui/), in the classic look: the frame windows of the
// frame-window golden (frame window, tool palette, scrolled pane with a spin,
// message box); the zoom editor re-wrapping a 2,000-character text on every
// draw; and an editor-like frame (menu bar, two frame windows, a 30-row tree
// list under a header, an edit box and a row of buttons). The overlay
// pictures scene: the layout of the overlay pictures golden drawn by its
// option file through a faded, turned context. The overlay toolkit scene:
// skinned windows, push button pictures and real overlay buttons sliding in
// with timelines, every window and push button overlay building and
// destroying its temporary toolkit window on each draw; and one window
// overlay's draw against the same window retained and drawn again. The
// object-editor scene: an editor of 200 rows with its page scrolled. The
// image-browser scene: a folder of 2,000 frames, laid out again before
// every draw. The level-select scene: the game's level select with 101
// positions, 60 icons and a fully shown wrapped label (its fonts are
// DejaVu Sans, not the fixed font). The image-browser-window scene: the
// window over the built data's sequence library, every sequence loaded and
// animating beside the folder list.
#include <benchmark/benchmark.h>

#include "InterleavedTimer.h"
#include "PixmanReplay.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/proxies/ProxyFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaSkins.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

// The panel is the one the controls goldens draw.
#include "../tests/ui/scene/ControlsPanel.h"
#include "ui/EditorLikeScene.h"
#include "ui/FixedFontServices.h"
#include "ui/FrameWindowScene.h"
#include "ui/ImageBrowserScene.h"
#include "ui/ImageBrowserWindowScene.h"
#include "ui/LevelSelectScene.h"
#include "ui/ObjectEditorScene.h"
#include "ui/OverlayPicturesScene.h"
#include "ui/OverlayToolkitScene.h"
#include "ui/ZoomEditorScene.h"

namespace {
std::atomic<uint64_t> g_Allocations { 0 };
}

// The replaced global allocation functions only count calls; GCC cannot see
// that inlined pooled classes never reach them, and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A window that fills itself, blits its texture tile, bevels and titles itself.
class SceneWindow : public CJWindow {
public:
    SceneWindow(const char* title, const CColor& color, CFrame* tile)
        : CJWindow(nullptr, title)
        , m_pTile(tile)
    {
        SetColor0(color);
    }
    void Draw(CFrameInterface* frame) override
    {
        frame->FillRectangle(0, 0, GetWidth(), GetHeight(), GetColor0());
        if (m_pTile)
            frame->BlitAt(m_pTile, 2, 2, &CBlitTrans::GetInstance());
        DrawBevelBox(GetFont(), frame, CRect { 0, 0, GetWidth(), GetHeight() }, true, 15, false);
        DrawTitle(frame, 4, 3, 0);
        CJWindow::Draw(frame);
    }

private:
    CFrame* m_pTile;
};

CJWindow* BuildScene(CFrame* tile)
{
    CJWindow* root = new SceneWindow("", CColor(30, 30, 40, 255), nullptr);
    root->SetRect({ 0, 0, kWidth, kHeight });
    root->SetActive(true);
    for (int dialogIndex = 0; dialogIndex < 20; ++dialogIndex) {
        const int x = (dialogIndex % 5) * 160;
        const int y = (dialogIndex / 5) * 150;
        CJWindow* dialog = new SceneWindow("Dialog &Title", CColor(60, 70, 90, 255), tile);
        dialog->SetRect({ x + 4, y + 4, x + 156, y + 146 });
        if (dialogIndex == 7)
            dialog->SetOpacity(0.5f);
        for (int i = 0; i < 9; ++i) {
            CJWindow* button = new SceneWindow("B&utton", CColor(90, 100, 120, 255), nullptr);
            button->SetRect({ 8 + (i % 3) * 48, 24 + (i / 3) * 38, 8 + (i % 3) * 48 + 44, 24 + (i / 3) * 38 + 30 });
            button->SetTabStop(true);
            dialog->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        }
        root->AddChild(dialog, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    return root;
}

void DrawTree(CJWindow* root, CFrameInterface* target)
{
    COffsetClippedProxyFrame proxy(target);
    root->SetDrawOffsetAndClip(&proxy);
    root->Draw(&proxy);
}

// Times our own redraw of the tree in turns with pixman replaying the
// operations it recorded (sources repeat, as the wrapping modes do), and
// sets the counters.
void MeasureAgainstReplay(benchmark::State& state, CJWindow* root, CFrame& frame)
{
    pixman_replay::RecordingProxyFrame recorder(&frame);
    DrawTree(root, &recorder);
    pixman_replay::Replay replay(recorder.m_Operations, frame);

    uint64_t allocations = 0;
    bench_timing::CInterleavedTimer<2> timer({ [&] {
                                                  const uint64_t before = g_Allocations.load(std::memory_order_relaxed);
                                                  DrawTree(root, &frame);
                                                  allocations += g_Allocations.load(std::memory_order_relaxed) - before;
                                              },
        [&] { replay.Run(); } });
    // The warm-up draw is not counted.
    allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        timer.Round(state);
        ++frames;
    }

    state.counters["vs_pixman_replay"] = timer.OursOver(1);
    state.counters["allocations_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["operations"] = double(recorder.m_Operations.size());
    state.counters["ms_per_frame"] = timer.PerCall(0) * 1000.0;
}

void BM_UiFrame200Windows(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    CFrame frame;
    frame.Create(kWidth, kHeight, 32);
    CFrame tile;
    tile.Create(32, 32, 32);
    tile.FillWithColor(CColor(120, 90, 60, 255));
    CJWindow* root = BuildScene(&tile);
    MeasureAgainstReplay(state, root, frame);
    delete root;
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_UiFrame200Windows)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the skinned scene ----------------------------------------------------------------------------

class SkinnedFrameWindow : public CSkinnedFrameWindow {
public:
    SkinnedFrameWindow(CJWindow* themeParent, const char* title)
        : CSkinnedFrameWindow(themeParent, title)
        , m_pSkin(GetTheme()->CreateFrameWindowSkin(this))
    {
    }
    bool HasCloseButton() const override { return true; }
    int32_t GetIconSequence() const override { return 0; }
    void Draw(CFrameInterface* frame) override
    {
        m_pSkin->DrawBackground(frame);
        CJWindow::Draw(frame);
        m_pSkin->DrawOverlay(frame);
    }

private:
    std::unique_ptr<CFrameWindowSkin> m_pSkin;
};

class SkinnedButton : public CSkinnedButton {
public:
    SkinnedButton(CJWindow* themeParent, const char* title, bool hover)
        : CSkinnedButton(themeParent, title)
        , m_pSkin(GetTheme()->CreateButtonSkin(this))
        , m_bHover(hover)
    {
        m_pSkin->SetUpButton();
    }
    bool IsPressed() const override { return false; }
    bool IsHover() const override { return m_bHover; }
    bool WasActivatedSinceDrawn() const override { return false; }
    int32_t GetCheckState() const override { return 0; }
    int32_t GetTitleAlignment() const override { return 1; }
    CFrameInterface* GetNormalImage() const override { return nullptr; }
    CFrameInterface* GetPressedImage() const override { return nullptr; }
    CFrameInterface* GetHoverImage() const override { return nullptr; }
    bool DrawsHoverInBack() const override { return false; }
    bool DrawsTitleAndImage() const override { return false; }
    void Draw(CFrameInterface* frame) override { m_pSkin->Draw(frame); }

private:
    std::unique_ptr<CButtonSkin> m_pSkin;
    bool m_bHover;
};

int32_t AddImage(int32_t width, int32_t height, const CColor& color, int16_t hotX, int16_t hotY, bool cornerShape)
{
    CStandAloneFrame* image = new CStandAloneFrame();
    image->Create(uint32_t(width), uint32_t(height), 32);
    image->FillWithColor(color);
    if (cornerShape)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width && x + y < width - 1; ++x)
                image->SetPixel(x, y, CColor(0, 0, 0, 0));
    image->SetOffset(int16_t(-hotX), int16_t(-hotY));
    return int32_t(GetFrameList().AddEntry(image, "bench image"));
}

// A theme whose window border has a 32 x 32 texture, shaped corners and
// eight highlights, and whose buttons have classic and hover borders.
CJWindowAlphaTheme* MakeBenchTheme()
{
    GetFrameList().RemoveAll();
    AddImage(1, 1, CColor(0, 0, 0, 255), 0, 0, false); // index 0 means "no image"
    CAlphaSkinBorder* border = new CAlphaSkinBorder();
    border->m_BackgroundTexture = AddImage(32, 32, CColor(50, 60, 90, 255), 0, 0, false);
    border->m_TopLeftAlpha = AddImage(12, 12, CColor(255, 255, 255, 255), 0, 0, true);
    border->m_BottomRightAlpha = AddImage(12, 12, CColor(255, 255, 255, 255), 12, 12, true);
    int32_t* highlights[8] = { &border->m_TopLeftHighlight, &border->m_TopCenterHighlight,
        &border->m_TopRightHighlight, &border->m_CenterLeftHighlight, &border->m_CenterRightHighlight,
        &border->m_BottomLeftHighlight, &border->m_BottomCenterHighlight, &border->m_BottomRightHighlight };
    for (int i = 0; i < 8; ++i)
        *highlights[i] = AddImage(8, 8, CColor(uint32_t(100 + 15 * i), 140, 200, 255), 4, 4, false);
    CAlphaSkinData* options = new CAlphaSkinData();
    options->m_pWindowBorder.Reset(border);
    options->m_pButtonBorder.Reset(new CClassicSkinBorder());
    CClassicSkinBorder* hover = new CClassicSkinBorder();
    hover->m_BackgroundColor = CColor(90, 110, 170, 255);
    options->m_pHoverButtonBorder.Reset(hover);
    CJWindowAlphaTheme* theme = new CJWindowAlphaTheme();
    theme->m_pOptions.Reset(options);
    return theme;
}

void BM_UiFrameTenSkinnedWindows(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    std::unique_ptr<CJWindowAlphaTheme> theme(MakeBenchTheme());
    CFrame frame;
    frame.Create(kWidth, kHeight, 32);

    CJWindow* root = new SceneWindow("", CColor(30, 30, 40, 255), nullptr);
    root->SetTheme(theme.get());
    root->SetRect({ 0, 0, kWidth, kHeight });
    for (int windowIndex = 0; windowIndex < 10; ++windowIndex) {
        const int x = (windowIndex % 5) * 160;
        const int y = (windowIndex / 5) * 300;
        SkinnedFrameWindow* window = new SkinnedFrameWindow(root, "Skinned Window");
        window->SetRect({ x + 10, y + 10, x + 150, y + 290 });
        for (int i = 0; i < 8; ++i) {
            SkinnedButton* button = new SkinnedButton(root, "Button", i == 3);
            button->SetRect({ 14, 30 + 30 * i, 126, 54 + 30 * i });
            window->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        }
        root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    MeasureAgainstReplay(state, root, frame);
    delete root;
    theme.reset();
    GetFrameList().RemoveAll();
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_UiFrameTenSkinnedWindows)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the controls panel ---------------------------------------------------------------------------

// The panel in the state the goldens' script leaves it: a check box clicked,
// the focus moved on by Tab (frame shown), the growing button hovered until
// fully grown.
void BM_UiFrameControlsPanel(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    const bool alpha = state.range(0) != 0;
    std::unique_ptr<CJWindowAlphaTheme> theme(alpha ? MakeBenchTheme() : nullptr);
    CFrame frame;
    frame.Create(controls_panel::kPanelWidth, controls_panel::kPanelHeight, 32);

    CJWindow* root = new SceneWindow("", CColor(10, 20, 30, 255), nullptr);
    if (theme)
        root->SetTheme(theme.get());
    root->SetRect({ 0, 0, controls_panel::kPanelWidth, controls_panel::kPanelHeight });
    root->SetActive(true);
    const controls_panel::PanelImages images = controls_panel::MakePanelImages();
    const controls_panel::Panel panel = controls_panel::BuildPanel(root, images);
    panel.m_pMusic->Click();
    root->ActivateChild(panel.m_pSound);
    SetFocusVisible(true);
    const CRect& grow = panel.m_pGrowing->GetRect();
    panel.m_pGrowing->OnMouseMove({ (grow.left + grow.right) / 2, (grow.top + grow.bottom) / 2 }, {}, nullptr);
    root->Update(0.1f);

    MeasureAgainstReplay(state, root, frame);
    delete root;
    theme.reset();
    GetFrameList().RemoveAll();
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_UiFrameControlsPanel)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("alpha")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the window classes' scenes -------------------------------------------------------------------

// A scene of bench/ui/ over a root of its size, after one update (which
// places the scroll bars of scrolled windows), measured against the replay.
template <class Scene>
void MeasureScene(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    CFrame frame;
    frame.Create(Scene::kWidth, Scene::kHeight, 32);
    // Declared before the root: the windows use its images and lists.
    Scene scene;
    CJWindow* root = new SceneWindow("", CColor(10, 20, 30, 255), nullptr);
    root->SetRect({ 0, 0, Scene::kWidth, Scene::kHeight });
    root->SetActive(true);
    scene.Build(root);
    root->Update(0.1f);

    MeasureAgainstReplay(state, root, frame);
    delete root;
    GetFrameList().RemoveAll();
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}

void BM_UiFrameFrameWindows(benchmark::State& state)
{
    MeasureScene<ui_bench::FrameWindowScene>(state);
}
BENCHMARK(BM_UiFrameFrameWindows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UiFrameZoomEditor(benchmark::State& state)
{
    MeasureScene<ui_bench::ZoomEditorScene>(state);
}
BENCHMARK(BM_UiFrameZoomEditor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UiFrameEditorLike(benchmark::State& state)
{
    MeasureScene<ui_bench::EditorLikeScene>(state);
}
BENCHMARK(BM_UiFrameEditorLike)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UiFrameObjectEditor(benchmark::State& state)
{
    MeasureScene<ui_bench::ObjectEditorScene>(state);
}
BENCHMARK(BM_UiFrameObjectEditor)->Unit(benchmark::kMillisecond);

void BM_UiFrameImageBrowser(benchmark::State& state)
{
    MeasureScene<ui_bench::ImageBrowserScene>(state);
}
BENCHMARK(BM_UiFrameImageBrowser)->Unit(benchmark::kMillisecond);

void BM_UiFrameImageBrowserWindow(benchmark::State& state)
{
    MeasureScene<ui_bench::ImageBrowserWindowScene>(state);
}
BENCHMARK(BM_UiFrameImageBrowserWindow)->Unit(benchmark::kMillisecond);

void BM_UiFrameOverlayPictures(benchmark::State& state)
{
    MeasureScene<ui_bench::OverlayPicturesScene>(state);
    GetFrameList().RemoveAll();
}
BENCHMARK(BM_UiFrameOverlayPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UiFrameOverlayToolkit(benchmark::State& state)
{
    MeasureScene<ui_bench::OverlayToolkitScene>(state);
    GetFrameList().RemoveAll();
}
BENCHMARK(BM_UiFrameOverlayToolkit)->UseManualTime()->Unit(benchmark::kMillisecond);

// What building the temporary window costs: one skinned window overlay
// drawn (window built, skinned, drawn, destroyed) against the same window
// built once and drawn the same way. Counters: the time ratio, and the heap
// allocations of one draw of each.
void BM_UiFrameWindowOverlayPerDraw(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    CSkinThemeList& themes = CSkinThemeList::GetInstance();
    themes.RemoveAll();
    themes.AddEntry(MakeBenchTheme(), "Bench Theme");
    GetToolkitState().m_pSkinThemes = &themes;
    CFrame frame;
    frame.Create(kWidth, kHeight, 32);
    CFrameOverlayJWindowOverlay overlay;
    overlay.ResetToDefaults();
    overlay.m_Position = { 100, 80 };
    overlay.m_Size = { 300, 200 };
    overlay.SetTitle(CJString("Pilot"));
    CFrameOverlayDrawContext context;
    context.m_pTarget = &frame;

    CThemeSpecifier themeParent(0);
    std::unique_ptr<CJFrameWindow> retained(overlay.BuildWindow(&themeParent, CJString("Pilot")));
    uint64_t allocations = 0;
    uint64_t retainedAllocations = 0;
    const auto counting = [](uint64_t& count, const auto& draw) {
        const uint64_t before = g_Allocations.load(std::memory_order_relaxed);
        draw();
        count += g_Allocations.load(std::memory_order_relaxed) - before;
    };
    bench_timing::CInterleavedTimer<2> timer(
        { [&] { counting(allocations, [&] { overlay.Draw(context); }); },
            [&] { counting(retainedAllocations, [&] { DrawDetachedWindow(*retained, &frame); }); } });
    // The warm-up draws are not counted.
    allocations = retainedAllocations = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        timer.Round(state);
        ++draws;
    }
    const double count = double(draws ? draws : 1);
    state.counters["vs_retained_window"] = timer.OursOver(1);
    state.counters["allocations_per_draw"] = double(allocations) / count;
    state.counters["retained_allocations_per_draw"] = double(retainedAllocations) / count;
    state.counters["us_per_draw"] = timer.PerCall(0) * 1.0e6;

    retained.reset();
    themes.RemoveAll();
    GetToolkitState().m_pSkinThemes = nullptr;
    GetFrameList().RemoveAll();
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_UiFrameWindowOverlayPerDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

void BM_UiFrameLevelSelect(benchmark::State& state)
{
    MeasureScene<ui_bench::LevelSelectScene>(state);
}
BENCHMARK(BM_UiFrameLevelSelect)->UseManualTime()->Unit(benchmark::kMillisecond);
