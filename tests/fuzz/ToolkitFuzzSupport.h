// The toolkit as the fuzz targets that reach windows use it: fonts with
// fixed metrics (so layouts cost no TrueType rendering and do not depend on
// a face), 32-bit frames, message boxes that show nothing, and a parent
// window that stands for the screen.
#pragma once

#include <cstdint>

#include "ObjectFuzzSupport.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/StandAloneFrame.h"
#include "platform/MessageBox.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace fuzz {

// A stand-in font: its CFont pointer is the address of one of these.
struct FixedFont {
    int32_t m_LineHeight;
    int32_t m_Advance;
};

inline FixedFont* Fixed(CFont* font)
{
    return reinterpret_cast<FixedFont*>(font);
}

inline CFont* AsFont(FixedFont& font)
{
    return reinterpret_cast<CFont*>(&font);
}

// Character i of text, i below its length: read in place, so that walking a
// long line costs one pass (the string's checked access walks from the start).
inline uint32_t CharOf(const CJString& text, uint32_t i)
{
    return text.IsWide() ? uint32_t(text.GetWideCString()[i]) : uint32_t(static_cast<unsigned char>(text.GetCString()[i]));
}

// Glyphs are solid blocks one pixel narrower than the advance.
inline const ToolkitFontServices kFixedFontServices = {
    [](CFont* font) { return Fixed(font)->m_LineHeight; },
    [](CFont* font) { return Fixed(font)->m_LineHeight; },
    [](CFont* font, const CJString& text, int32_t count) {
        int32_t width = 0;
        const int32_t length = int32_t(text.GetLength());
        for (int32_t i = 0; i < length && (count < 0 || i < count); ++i)
            width += CharOf(text, uint32_t(i)) >= 20 ? Fixed(font)->m_Advance : 0;
        return width;
    },
    [](CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text) {
        const FixedFont& fixed = *Fixed(font);
        const CColor ink(240, 240, 240, CBlitTrans::GetInstance().GetOpacityIndex());
        const uint32_t length = text.GetLength();
        for (uint32_t i = 0; i < length; ++i, x += fixed.m_Advance)
            if (CharOf(text, i) > 32)
                target->FillRectangle(x, y + 2, x + fixed.m_Advance - 1, y + fixed.m_LineHeight - 1, ink);
    },
};

// Puts the toolkit into the fuzzing state; call at the start of every run,
// since a run may leave settings behind.
inline void ResetToolkitForFuzzing()
{
    static FixedFont s_Font { 12, 6 };
    ResetToolkitState();
    SetToolkitFontServices(&kFixedFontServices);
    SetDefaultFont(AsFont(s_Font));
    platform::SetMessageBoxPresenter(&ShowNothing, nullptr);
    SetFrameBitDepth(32);
}

// The screen, made once as the game makes it (at the size of the first
// call: a target draws on one size), and blank at every input.
inline CStandAloneFrame& BlankScreen(uint32_t width, uint32_t height)
{
    static CStandAloneFrame* s_pScreen = [width, height] {
        auto* screen = new CStandAloneFrame();
        screen->Create(width, height, 32);
        return screen;
    }();
    s_pScreen->Clear();
    return *s_pScreen;
}

// The top window of a run's windows; deleting it deletes them all.
class RootWindow : public CJWindow {
public:
    RootWindow()
        : CJWindow(nullptr, "fuzz root")
    {
        SetRect({ 0, 0, 640, 480 });
        SetActive(true);
    }
};

}  // namespace fuzz
