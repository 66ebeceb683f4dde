// The pixel formats the shape renderers hand to AGG: one per blend family
// (plain, additive, source-over with destination alpha, additive with
// destination alpha), all over 4-byte pixels in the byte order blue, green,
// red, alpha. Each family blends a pixel either with a coverage byte (what
// the rasterisers produce) or with the colour's own alpha alone.
//
// The thresholds and integer formulas are the engine's own and are kept
// exactly: they skip the divisions for empty, opaque and fully covered
// pixels and for opaque destinations.
#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>
#include <cstdint>

#include "graphics/blit/BlitTables.h"

// Per-pixel blends. p points at the pixel's blue byte; c holds the colour.
struct CShapeBlendPlain {
    static void Blend(uint8_t* p, const agg::rgba8& c, uint32_t cover)
    {
        const int32_t k = int32_t(c.a) * int32_t(cover);
        if (k <= 1020)
            return;
        if (k >= 64005)
            return Copy(p, c);
        Mix16(p, c, k);
    }
    static void BlendNoCover(uint8_t* p, const agg::rgba8& c)
    {
        const int32_t a = c.a;
        if (a <= 4)
            return;
        if (a >= 251)
            return Copy(p, c);
        Mix8(p, c, a);
    }
    static void Copy(uint8_t* p, const agg::rgba8& c)
    {
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
        p[3] = c.a;
    }
    // p = ((s - p) x k + p x 65536) >> 16 on the three colour bytes.
    static void Mix16(uint8_t* p, const agg::rgba8& c, int32_t k)
    {
        const int32_t s[3] = {c.b, c.g, c.r};
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(((s[i] - p[i]) * k + p[i] * 65536) >> 16);
    }
    static void Mix8(uint8_t* p, const agg::rgba8& c, int32_t a)
    {
        const int32_t s[3] = {c.b, c.g, c.r};
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(((s[i] - p[i]) * a + p[i] * 256) >> 8);
    }
};

struct CShapeBlendAdditive {
    static void Blend(uint8_t* p, const agg::rgba8& c, uint32_t cover)
    {
        const uint32_t k = uint32_t(c.a) * cover;
        if (k <= 1020)
            return;
        p[0] = uint8_t(SaturateTable[p[0] + ((c.b * k) >> 16)]);
        p[1] = uint8_t(SaturateTable[p[1] + ((c.g * k) >> 16)]);
        p[2] = uint8_t(SaturateTable[p[2] + ((c.r * k) >> 16)]);
    }
    static void BlendNoCover(uint8_t* p, const agg::rgba8& c)
    {
        const uint32_t a = c.a;
        if (a <= 4)
            return;
        p[0] = uint8_t(SaturateTable[p[0] + ((c.b * a) >> 8)]);
        p[1] = uint8_t(SaturateTable[p[1] + ((c.g * a) >> 8)]);
        p[2] = uint8_t(SaturateTable[p[2] + ((c.r * a) >> 8)]);
    }
};

// Source-over onto a pixel whose own alpha counts: the result is the
// composite of both, with the combined alpha.
struct CShapeBlendAlphaOver {
    static void Blend(uint8_t* p, const agg::rgba8& c, uint32_t cover)
    {
        const int32_t k = int32_t(c.a) * int32_t(cover);
        if (k <= 255)
            return;
        if (k >= 64770)
            return CShapeBlendPlain::Copy(p, c);
        const int32_t d = p[3];
        if (d == 0) {
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
            p[3] = uint8_t((k + 255) >> 8);
            return;
        }
        if (d >= 255)
            return CShapeBlendPlain::Mix16(p, c, k);
        const int32_t n = 256 * d - ((d * k) >> 8) + k;
        const int32_t w = 255 - (k >> 8);
        const int32_t s[3] = {c.b, c.g, c.r};
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t((p[i] * w * d + s[i] * k) / n);
        p[3] = uint8_t(n >> 8);
    }
    static void BlendNoCover(uint8_t* p, const agg::rgba8& c)
    {
        const int32_t a = c.a;
        if (a <= 1)
            return;
        const int32_t d = p[3];
        if (a >= 254 || d == 0)
            return CShapeBlendPlain::Copy(p, c);
        if (d >= 255)
            return CShapeBlendPlain::Mix8(p, c, a);
        const int32_t n = (256 - a) * d + 256 * a;
        const int32_t w = 255 - a;
        const int32_t s[3] = {c.b, c.g, c.r};
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t((p[i] * w * d + s[i] * 255 * a) / n);
        p[3] = uint8_t(n >> 8);
    }
};

// Additive light onto a pixel with its own alpha: the pixel's colour is
// weighted by its alpha, and the alpha becomes the larger of the two.
struct CShapeBlendAlphaAdditive {
    static void Blend(uint8_t* p, const agg::rgba8& c, uint32_t cover)
    {
        BlendWeight(p, c, (uint32_t(c.a) * cover + 255) >> 8);
    }
    static void BlendNoCover(uint8_t* p, const agg::rgba8& c) { BlendWeight(p, c, c.a); }
    static void BlendWeight(uint8_t* p, const agg::rgba8& c, uint32_t a)
    {
        if (a <= 1)
            return;
        const uint32_t d = p[3];
        if (d == 0) {
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
            p[3] = uint8_t(a);
            return;
        }
        const uint32_t s[3] = {c.b, c.g, c.r};
        if (d >= 255) {
            for (int i = 0; i < 3; ++i)
                p[i] = uint8_t(SaturateTable[p[i] + ((s[i] * a) >> 8)]);
            return;
        }
        const uint32_t m = d > a ? d : a;
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(SaturateTable[(s[i] * a + p[i] * d) / m]);
        p[3] = uint8_t(m);
    }
};

// What AGG's renderer_base and the outline renderer need of a pixel format.
// Coordinates reach it already clipped by renderer_base.
template <class Blender> class CShapePixfmt {
public:
    using color_type = agg::rgba8;
    using order_type = agg::order_bgra;
    using value_type = color_type::value_type;
    using row_data = agg::rendering_buffer::row_data;
    enum { pix_width = 4 };

    explicit CShapePixfmt(agg::rendering_buffer& buffer)
        : m_pBuffer(&buffer)
    {
    }

    unsigned width() const { return m_pBuffer->width(); }
    unsigned height() const { return m_pBuffer->height(); }

    uint8_t* PixelAt(int x, int y) { return m_pBuffer->row_ptr(y) + 4 * x; }

    void blend_pixel(int x, int y, const color_type& c, agg::int8u cover) { Blender::Blend(PixelAt(x, y), c, cover); }

    void blend_hline(int x, int y, unsigned len, const color_type& c, agg::int8u cover)
    {
        uint8_t* p = PixelAt(x, y);
        for (unsigned i = 0; i < len; ++i, p += 4)
            Blender::Blend(p, c, cover);
    }

    void blend_vline(int x, int y, unsigned len, const color_type& c, agg::int8u cover)
    {
        for (unsigned i = 0; i < len; ++i)
            Blender::Blend(PixelAt(x, y + int(i)), c, cover);
    }

    // A null coverage array blends every pixel with the colour's alpha alone.
    void blend_solid_hspan(int x, int y, unsigned len, const color_type& c, const agg::int8u* covers)
    {
        uint8_t* p = PixelAt(x, y);
        if (!covers) {
            for (unsigned i = 0; i < len; ++i, p += 4)
                Blender::BlendNoCover(p, c);
            return;
        }
        for (unsigned i = 0; i < len; ++i, p += 4)
            Blender::Blend(p, c, covers[i]);
    }

    void blend_solid_vspan(int x, int y, unsigned len, const color_type& c, const agg::int8u* covers)
    {
        for (unsigned i = 0; i < len; ++i) {
            uint8_t* p = PixelAt(x, y + int(i));
            if (covers)
                Blender::Blend(p, c, covers[i]);
            else
                Blender::BlendNoCover(p, c);
        }
    }

private:
    agg::rendering_buffer* m_pBuffer;
};

using CShapePixfmtPlain = CShapePixfmt<CShapeBlendPlain>;
using CShapePixfmtAdditive = CShapePixfmt<CShapeBlendAdditive>;
using CShapePixfmtAlphaOver = CShapePixfmt<CShapeBlendAlphaOver>;
using CShapePixfmtAlphaAdditive = CShapePixfmt<CShapeBlendAlphaAdditive>;
