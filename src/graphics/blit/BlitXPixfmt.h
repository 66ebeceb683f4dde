// The pixel formats of the transformed blit: each blends a span of filtered
// source colours into 4-byte target pixels (blue, green, red, alpha). Span
// colours come from AGG's image filters over a bgra source, so their r, g,
// b and a fields are the source's bytes 2, 1, 0 and 3.
//
// The thresholds skip pixels whose effective alpha is negligible and copy
// instead of blending when it is near full; the integer formulas are the
// engine's own and are kept exactly.
#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>
#include <cstdint>

#include "graphics/blit/BlitTables.h"

// The modulation colour as bytes in pixel order.
struct CBlitXColor {
    int32_t c[3] = { 255, 255, 255 };
    int32_t a = 255;

    static CBlitXColor FromValue(uint32_t argb)
    {
        CBlitXColor m;
        m.c[0] = int32_t(argb & 0xFF);
        m.c[1] = int32_t((argb >> 8) & 0xFF);
        m.c[2] = int32_t((argb >> 16) & 0xFF);
        m.a = int32_t(argb >> 24);
        return m;
    }
};

namespace BlitXDetail {
inline void SpanBytes(const agg::rgba8& s, int32_t (&c)[3])
{
    c[0] = s.b;
    c[1] = s.g;
    c[2] = s.r;
}
// p.c = ((c - p.c) x A + p.c x 65536) >> 16 on the three colour bytes.
inline void Mix16(uint8_t* p, const int32_t (&c)[3], int32_t a)
{
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t(((c[i] - p[i]) * a + p[i] * 65536) >> 16);
}
} // namespace BlitXDetail

// Source over; the target's alpha is kept unless the pixel is replaced.
struct CBlitXBlendPlain {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        const int32_t a = int32_t(s.a) * k;
        if (a <= 1020)
            return;
        if (a >= 64005)
            return Copy(p, s);
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        BlitXDetail::Mix16(p, c, a);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const
    {
        const int32_t a = s.a;
        if (a <= 4)
            return;
        if (a >= 251)
            return Copy(p, s);
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(((c[i] - p[i]) * a + p[i] * 256) >> 8);
    }
    static void Copy(uint8_t* p, const agg::rgba8& s)
    {
        p[0] = s.b;
        p[1] = s.g;
        p[2] = s.r;
        p[3] = s.a;
    }
};

// Colour-modulated source over. A replaced pixel gets alpha 0: the engine's
// opaque targets never read it.
struct CBlitXBlendModulated {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        Apply(p, s, (int32_t(s.a) * m.a * k) >> 8);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const { Apply(p, s, int32_t(s.a) * m.a); }
    void Apply(uint8_t* p, const agg::rgba8& s, int32_t a) const
    {
        if (a <= 1020)
            return;
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i)
            c[i] = (c[i] * m.c[i]) >> 8;
        if (a >= 64005) {
            p[0] = uint8_t(c[0]);
            p[1] = uint8_t(c[1]);
            p[2] = uint8_t(c[2]);
            p[3] = 0;
            return;
        }
        BlitXDetail::Mix16(p, c, a);
    }
};

// Colour-modulated add with saturation; the target's alpha is kept.
struct CBlitXBlendAdditive {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        Apply(p, s, (int32_t(s.a) * m.a * k) >> 8);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const { Apply(p, s, int32_t(s.a) * m.a); }
    void Apply(uint8_t* p, const agg::rgba8& s, int32_t a) const
    {
        if (a <= 1020)
            return;
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(SaturateTable[p[i] + ((((c[i] * m.c[i]) >> 8) * a) >> 16)]);
    }
};

// Colour-modulated source over, composed with the target's alpha.
struct CBlitXBlendAlphaOver {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        Apply(p, s, (int32_t(s.a) * m.a * k + 255) >> 8);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const { Apply(p, s, int32_t(s.a) * m.a); }
    void Apply(uint8_t* p, const agg::rgba8& s, int32_t a) const
    {
        if (a <= 255)
            return;
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i)
            c[i] = (c[i] * m.c[i] + 255) >> 8;
        const int32_t d = p[3];
        if (a >= 64770 || d == 0) {
            p[0] = uint8_t(c[0]);
            p[1] = uint8_t(c[1]);
            p[2] = uint8_t(c[2]);
            p[3] = a >= 64770 ? 255 : uint8_t((a + 255) >> 8);
            return;
        }
        if (d == 255)
            return BlitXDetail::Mix16(p, c, a);
        const int32_t w = (255 - (a >> 8)) * d;
        const int32_t n = d * 256 - ((d * a) >> 8) + a;
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t((w * p[i] + c[i] * a) / n);
        p[3] = uint8_t(n >> 8);
    }
};

// Colour-modulated add, composed with the target's alpha (the larger wins).
struct CBlitXBlendAlphaAdditive {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        const int32_t a = (int32_t(s.a) * m.a * k) >> 8;
        if (a <= 255)
            return;
        const int32_t a8 = (a + 255) >> 8;
        int32_t c[3];
        Modulate(s, c);
        if (p[3] == 255) {
            for (int i = 0; i < 3; ++i)
                p[i] = uint8_t(SaturateTable[p[i] + ((c[i] * a) >> 16)]);
            return;
        }
        Compose(p, c, a8);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const
    {
        const int32_t a8 = (int32_t(s.a) * m.a + 255) >> 8;
        if (a8 <= 1)
            return;
        int32_t c[3];
        Modulate(s, c);
        if (p[3] == 255) {
            for (int i = 0; i < 3; ++i)
                p[i] = uint8_t(SaturateTable[p[i] + ((c[i] * a8) >> 8)]);
            return;
        }
        Compose(p, c, a8);
    }
    void Modulate(const agg::rgba8& s, int32_t (&c)[3]) const
    {
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i)
            c[i] = (c[i] * m.c[i]) >> 8;
    }
    // Onto a transparent or partly transparent pixel (a8 is at most 255).
    static void Compose(uint8_t* p, const int32_t (&c)[3], int32_t a8)
    {
        const int32_t d = p[3];
        if (d == 0) {
            p[0] = uint8_t(c[0]);
            p[1] = uint8_t(c[1]);
            p[2] = uint8_t(c[2]);
            p[3] = uint8_t(a8);
            return;
        }
        const int32_t most = d > a8 ? d : a8;
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(SaturateTable[(p[i] * d + c[i] * a8) / most]);
        p[3] = uint8_t(most);
    }
};

// Premultiplied source (each channel at most its alpha) over a target whose
// alpha is composed.
struct CBlitXBlendPremulAlphaOver {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        if (s.a == 0)
            return;
        const int32_t a = k == 255 ? int32_t(s.a) : ((k + 1) * int32_t(s.a)) >> 8;
        if (a == 0)
            return;
        if (a == 255)
            return CopyOpaque(p, s);
        const int32_t t = (255 - a) * p[3];
        const int32_t n = ((a << 8) + t + 255) >> 8;
        const int32_t w = (t + 255) >> 8;
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i) {
            int32_t v = (p[i] * w + c[i] * k) / n;
            if (k < 255 && v > 255)
                v = 255;
            p[i] = uint8_t(v);
        }
        p[3] = uint8_t(n);
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const { Blend(p, s, 255); }
    static void CopyOpaque(uint8_t* p, const agg::rgba8& s)
    {
        p[0] = s.b;
        p[1] = s.g;
        p[2] = s.r;
        p[3] = 255;
    }
};

// Premultiplied source over; the result is opaque.
struct CBlitXBlendPremulOver {
    CBlitXColor m;
    void Blend(uint8_t* p, const agg::rgba8& s, int32_t k) const
    {
        if (s.a == 0)
            return;
        const int32_t a = k == 255 ? int32_t(s.a) : ((k + 1) * int32_t(s.a)) >> 8;
        if (a == 0)
            return;
        if (a == 255)
            return CBlitXBlendPremulAlphaOver::CopyOpaque(p, s);
        int32_t c[3];
        BlitXDetail::SpanBytes(s, c);
        for (int i = 0; i < 3; ++i) {
            const int32_t v = (p[i] * (255 - a) + c[i] * k) >> 8;
            p[i] = uint8_t(v < 255 ? v : 255);
        }
        p[3] = 255;
    }
    void BlendNoCover(uint8_t* p, const agg::rgba8& s) const { Blend(p, s, 255); }
};

// What AGG's renderer_base and renderer_scanline_aa need of a pixel format.
// Coordinates reach it already clipped by renderer_base.
template <class Blender> class CBlitXPixfmt {
public:
    using color_type = agg::rgba8;
    using order_type = agg::order_bgra;
    using value_type = color_type::value_type;
    using row_data = agg::rendering_buffer::row_data;
    enum { pix_width = 4 };

    CBlitXPixfmt(agg::rendering_buffer& buffer, uint32_t colorValue)
        : m_pBuffer(&buffer)
    {
        m_Blender.m = CBlitXColor::FromValue(colorValue);
    }

    unsigned width() const { return m_pBuffer->width(); }
    unsigned height() const { return m_pBuffer->height(); }

    // A null coverage array means one cover for the whole span (scanline_p8's
    // solid spans): at full cover the rule without coverage applies, below it
    // every pixel is blended with that cover, as AGG's own formats do.
    void blend_color_hspan(
        int x, int y, unsigned len, const color_type* colors, const agg::int8u* covers, agg::int8u cover)
    {
        uint8_t* p = m_pBuffer->row_ptr(y) + 4 * x;
        if (covers) {
            for (unsigned i = 0; i < len; ++i, p += 4)
                m_Blender.Blend(p, colors[i], covers[i]);
        } else if (cover == agg::cover_full) {
            for (unsigned i = 0; i < len; ++i, p += 4)
                m_Blender.BlendNoCover(p, colors[i]);
        } else {
            for (unsigned i = 0; i < len; ++i, p += 4)
                m_Blender.Blend(p, colors[i], cover);
        }
    }

private:
    agg::rendering_buffer* m_pBuffer;
    Blender m_Blender;
};

using CBlitXPixfmtPlain = CBlitXPixfmt<CBlitXBlendPlain>;
using CBlitXPixfmtModulated = CBlitXPixfmt<CBlitXBlendModulated>;
using CBlitXPixfmtAdditive = CBlitXPixfmt<CBlitXBlendAdditive>;
using CBlitXPixfmtAlphaOver = CBlitXPixfmt<CBlitXBlendAlphaOver>;
using CBlitXPixfmtAlphaAdditive = CBlitXPixfmt<CBlitXBlendAlphaAdditive>;
using CBlitXPixfmtPremulAlphaOver = CBlitXPixfmt<CBlitXBlendPremulAlphaOver>;
using CBlitXPixfmtPremulOver = CBlitXPixfmt<CBlitXBlendPremulOver>;
