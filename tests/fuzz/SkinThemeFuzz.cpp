// Skin themes (".JWindowSkin" text object files of a theme class) come with
// the data and from installed archives, and their options carry custom lines
// and skin borders with images, offsets and overhangs of any size. The input
// is read as the theme library reads a theme; a theme that reads becomes the
// toolkit's default, windows and controls are built under it and drawn onto
// a small frame, and its borders draw boxes of awkward sizes directly. The
// frame library holds a few images made in code (see FillFrameLibrary), so
// the borders' indexes lead to real drawing. A prescribed fatal report (an
// unknown class, an image name the library lacks) is caught as a clean
// failure; a crash, hang or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ToolkitFuzzSupport.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/math/Color.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "objects/files/ObjectFiles.h"
#include "objects/libraries/SkinTheme.h"
#include "platform/FatalExit.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/windows/FrameWindow.h"

namespace {

CStandAloneFrame* MakeFrame(uint32_t width, uint32_t height, int16_t hotX, int16_t hotY, uint32_t seed)
{
    auto* frame = new CStandAloneFrame();
    frame->Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            frame->SetPixel(int32_t(x), int32_t(y),
                CColor((x * 31 + seed) % 256, (y * 17 + seed) % 256, seed % 256, (x + y + seed) % 3 ? 255 : 0));
    frame->SetOffset(int16_t(-hotX), int16_t(-hotY));
    return frame;
}

// Index 0 means "no image"; the names are what theme files refer to.
void FillFrameLibrary()
{
    CFrameList& frames = GetFrameList();
    frames.RemoveAll();
    frames.AddEntry(MakeFrame(1, 1, 0, 0, 0), "None");
    frames.AddEntry(MakeFrame(8, 8, 0, 0, 1), "Texture");
    frames.AddEntry(MakeFrame(64, 64, 0, 0, 2), "Segment");
    frames.AddEntry(MakeFrame(6, 6, 0, 0, 3), "Corner");
    frames.AddEntry(MakeFrame(4, 4, 2, 2, 4), "Highlight");
    frames.AddEntry(MakeFrame(2, 2, 1, 1, 5), "Decal");
    frames.AddEntry(MakeFrame(5, 3, -40, 300, 6), "Odd");
    frames.AddEntry(MakeFrame(1, 16, 0, 0, 7), "Line");
}

CMemFileBuf* CopyOf(const uint8_t* data, size_t size)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    return new CMemFileBuf(copy, static_cast<uint32_t>(size), true);
}

void DrawWindows(COffsetClippedProxyFrame& proxy)
{
    fuzz::RootWindow root;
    auto* menu = new CMenuWindow(&root, "Menu");
    root.AddChild(menu, kPlaceTopLeft);
    auto* label = new CJStatic(menu, "Label");
    menu->AddChild(label, kPlaceTopLeft);
    auto* button = new CJButton(menu, "Button", nullptr);
    menu->AddChild(button, kPlaceRightOfPrevious);
    auto* box = new CJCheckBox(menu, "Box", nullptr);
    box->SetChecked(1);
    menu->AddChild(box, kPlaceBelow, label);
    auto* slider = new CJSlider(menu, 10, 2);
    menu->AddChild(slider, kPlaceRightOfPrevious);

    auto* frame = new CJFrameWindow(&root, "Frame");
    frame->AddCloseButton();
    frame->AddTransparencyButton();
    frame->AddResizeGrip();
    frame->SetRect({ 100, 40, 260, 140 });
    root.AddChild(frame, kPlaceNone);
    frame->SetActive(true);
    root.Draw(&proxy);
    button->SetEnabled(false);
    frame->SetActive(false);
    root.Draw(&proxy);
}

// Boxes of every awkward kind a window can have: empty, inverted, as large
// and as far away as window coordinates go.
void DrawBorders(CJWindowAlphaTheme& theme, COffsetClippedProxyFrame& target)
{
    CAlphaSkinData* options = theme.GetOptions();
    if (!options)
        return;
    // Borders widen the clip to their window's parent while they draw.
    fuzz::RootWindow root;
    auto* window = new CJWindow(&root, "window");
    window->SetRect({ 20, 20, 120, 90 });
    root.AddChild(window, kPlaceNone);
    const CRect boxes[] = { { 10, 10, 60, 40 }, { 0, 0, 0, 0 }, { 50, 50, 10, 10 }, { -30, -30, 400, 300 },
        { -32767, -32767, 32767, 32767 }, { 32000, 5, 32767, 6 } };
    CSkinBorder* borders[] = { options->m_pWindowBorder.Get(), options->m_pListBoxBorder.Get(),
        options->m_pButtonBorder.Get(), options->m_pPressedButtonBorder.Get(), options->m_pHoverButtonBorder.Get() };
    for (CSkinBorder* border : borders)
        for (const CRect& box : boxes)
            for (const bool special : { false, true })
                theme.DrawBorderedBox(window, &target, box, border, true, special, true);
    theme.GetWindowBackground(window);
}

void ReadAndUse(const uint8_t* data, size_t size)
{
    std::unique_ptr<CObject> object(LoadObjectFromBuffer(CopyOf(data, size), 0));
    if (!object || !object->IsKindOf(CSkinTheme::SGetClassInfo()))
        return;
    auto* theme = static_cast<CSkinTheme*>(object.get());
    COffsetClippedProxyFrame proxy(&fuzz::BlankScreen(320, 200));
    SetDefaultSkinTheme(theme);
    DrawWindows(proxy);
    SetDefaultSkinTheme(nullptr);
    if (auto* alpha = dynamic_cast<CJWindowAlphaTheme*>(theme))
        DrawBorders(*alpha, proxy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        fuzz::ResetToolkitForFuzzing();
        FillFrameLibrary();
        return true;
    }();
    (void)s_bReady;
    if (size > (64u << 10))
        return 0;
    fuzz::ResetToolkitForFuzzing();
    try {
        platform::RecoverableFatalScope scope;
        ReadAndUse(data, size);
    } catch (const platform::RecoverableFatal&) {
        SetDefaultSkinTheme(nullptr);
    }
    return 0;
}
