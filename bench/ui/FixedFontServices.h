// The benchmarks' stand-in font: fixed metrics, glyphs drawn as solid fills
// faded by the transparent-mask opacity, so scenes need no font file. Its
// CFont pointer is the address of a FixedFont.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/windows/ToolkitFont.h"

namespace ui_bench {

struct FixedFont {
    int32_t m_LineHeight;
    int32_t m_Advance;
};

inline FixedFont g_FixedFont { 10, 6 };

inline CFont* GetFixedFont()
{
    return reinterpret_cast<CFont*>(&g_FixedFont);
}

inline const ToolkitFontServices kFixedFontServices = {
    [](CFont* font) { return reinterpret_cast<FixedFont*>(font)->m_LineHeight; },
    [](CFont* font) { return reinterpret_cast<FixedFont*>(font)->m_LineHeight; },
    [](CFont* font, const CJString& text, int32_t count) {
        const int32_t length = int32_t(text.GetLength());
        return (count < 0 || count > length ? length : count) * reinterpret_cast<FixedFont*>(font)->m_Advance;
    },
    [](CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text) {
        const FixedFont& fixed = *reinterpret_cast<FixedFont*>(font);
        const CColor ink(240, 240, 240, CBlitTrans::GetInstance().GetOpacityIndex());
        for (uint32_t i = 0; i < text.GetLength(); ++i, x += fixed.m_Advance)
            if (text.GetAtChecked(i) > 32)
                target->FillRectangle(x, y + 2, x + fixed.m_Advance - 1, y + fixed.m_LineHeight - 1, ink);
    },
};

} // namespace ui_bench
