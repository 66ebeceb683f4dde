#include "art/Lettering.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include "graphics/shapes/Shape2D.h"

namespace {

// The largest distance, in pixels, between a glyph's curve and the lines
// that stand for it. The shape renderers flatten curves much more coarsely
// (up to a quarter of a pixel), which shows on the edges of large
// lettering, so the outlines are flattened here and handed over as lines,
// by the rule of FreeType's own rasteriser: halve the curve until each
// piece bends less than this. Lettering and FreeType's glyph images then
// agree to a few levels of coverage.
constexpr double kFlatness = 1.0 / 16.0;
// Enough for any curve of a glyph a frame can hold.
constexpr int kMaxCurvePieces = 1024;

struct SPoint {
    double x, y;
};

// Where the outline walker puts the points of one glyph: font units scaled
// to pixels, y turned downwards, moved to the glyph's origin. It keeps the
// current point, where the next segment starts.
struct SGlyphPlacement {
    Marolvent::CShape2D* shape;
    double scale;
    double originX;
    double baselineY;
    SPoint current { 0.0, 0.0 };

    SPoint Place(const FT_Vector* v) const
    {
        return { originX + double(v->x) * scale, baselineY - double(v->y) * scale };
    }
    void LineTo(const SPoint& to)
    {
        shape->LineTo(float(to.x), float(to.y));
        current = to;
    }
};

// How many equal parameter steps keep a curve within the flatness: the
// smallest power of two n with bend / n^2 <= flatness, where bend bounds
// the curve's distance from its chord (a quarter of the largest second
// difference of a quadratic's points, three quarters for a cubic's).
int PiecesFor(double bend)
{
    int pieces = 1;
    while (bend > kFlatness && pieces < kMaxCurvePieces) {
        bend /= 4.0;
        pieces *= 2;
    }
    return pieces;
}

// The larger of the two coordinates' magnitudes of a second difference.
double LargerPart(double x, double y)
{
    return std::max(std::fabs(x), std::fabs(y));
}

int MoveTo(const FT_Vector* to, void* user)
{
    auto* p = static_cast<SGlyphPlacement*>(user);
    p->current = p->Place(to);
    p->shape->MoveTo(float(p->current.x), float(p->current.y));
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* p = static_cast<SGlyphPlacement*>(user);
    p->LineTo(p->Place(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* p = static_cast<SGlyphPlacement*>(user);
    const SPoint a = p->current, b = p->Place(control), c = p->Place(to);
    const int pieces = PiecesFor(LargerPart(a.x - 2.0 * b.x + c.x, a.y - 2.0 * b.y + c.y) / 4.0);
    for (int i = 1; i < pieces; ++i) {
        const double t = double(i) / pieces, u = 1.0 - t;
        p->LineTo(
            { u * u * a.x + 2.0 * u * t * b.x + t * t * c.x, u * u * a.y + 2.0 * u * t * b.y + t * t * c.y });
    }
    p->LineTo(c);
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    auto* p = static_cast<SGlyphPlacement*>(user);
    const SPoint a = p->current, b = p->Place(control1), c = p->Place(control2), d = p->Place(to);
    const double bend = std::max(LargerPart(a.x - 2.0 * b.x + c.x, a.y - 2.0 * b.y + c.y),
        LargerPart(b.x - 2.0 * c.x + d.x, b.y - 2.0 * c.y + d.y));
    const int pieces = PiecesFor(bend * 0.75);
    for (int i = 1; i < pieces; ++i) {
        const double t = double(i) / pieces, u = 1.0 - t;
        const double wa = u * u * u, wb = 3.0 * u * u * t, wc = 3.0 * u * t * t, wd = t * t * t;
        p->LineTo({ wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y });
    }
    p->LineTo(d);
    return 0;
}

bool IsUsableSize(float pixelSize)
{
    return std::isfinite(pixelSize) && pixelSize >= CLetteringFace::kMinPixelSize
        && pixelSize <= CLetteringFace::kMaxPixelSize;
}

} // namespace

struct CLetteringFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    double ScaleFor(float pixelSize) const { return double(pixelSize) / double(face->units_per_EM); }

    // Walks text glyph by glyph; visit(glyphIndex, penUnits) sees each glyph
    // with the pen's position in font units, kerning applied. Returns the
    // pen's final position in font units.
    template <typename Visit> long WalkGlyphs(std::string_view text, Visit&& visit) const
    {
        long pen = 0;
        FT_UInt previous = 0;
        const bool kerning = FT_HAS_KERNING(face);
        for (unsigned char c : text) {
            FT_UInt glyph = FT_Get_Char_Index(face, c);
            if (kerning && previous != 0 && glyph != 0) {
                FT_Vector delta { 0, 0 };
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &delta) == 0)
                    pen += delta.x;
            }
            visit(glyph, pen);
            FT_Fixed advance = 0;
            if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
                pen += long(advance);
            previous = glyph;
        }
        return pen;
    }
};

CLetteringFace::CLetteringFace(const std::string& fontFile)
    : m_pImpl(std::make_unique<Impl>())
{
    if (FT_Init_FreeType(&m_pImpl->library) != 0) {
        m_pImpl->library = nullptr;
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(m_pImpl->library, fontFile.c_str(), 0, &face) != 0)
        return;
    // Only outline faces can be lettered; a bitmap-only face has no units.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return;
    }
    m_pImpl->face = face;
}

CLetteringFace::~CLetteringFace() = default;

bool CLetteringFace::IsOpen() const
{
    return m_pImpl->face != nullptr;
}

float CLetteringFace::AppendText(
    Marolvent::CShape2D& shape, std::string_view text, float pixelSize, float x, float baselineY) const
{
    if (!IsOpen() || !IsUsableSize(pixelSize))
        return 0.0f;
    FT_Face face = m_pImpl->face;
    const double scale = m_pImpl->ScaleFor(pixelSize);
    const FT_Outline_Funcs walker { MoveTo, LineTo, ConicTo, CubicTo, 0, 0 };
    long pen = m_pImpl->WalkGlyphs(text, [&](FT_UInt glyph, long penUnits) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0
            || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return;
        SGlyphPlacement placement { &shape, scale, double(x) + double(penUnits) * scale, double(baselineY) };
        FT_Outline_Decompose(&face->glyph->outline, &walker, &placement);
    });
    return float(double(pen) * scale);
}

float CLetteringFace::MeasureAdvance(std::string_view text, float pixelSize) const
{
    if (!IsOpen() || !IsUsableSize(pixelSize))
        return 0.0f;
    long pen = m_pImpl->WalkGlyphs(text, [](FT_UInt, long) {});
    return float(double(pen) * m_pImpl->ScaleFor(pixelSize));
}

SLetteringBounds CLetteringFace::MeasureInk(std::string_view text, float pixelSize) const
{
    SLetteringBounds bounds;
    Marolvent::CShape2D shape;
    AppendText(shape, text, pixelSize, 0.0f, 0.0f);
    if (shape.GetPointCount() > 0)
        shape.GetBoundsF(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return bounds;
}

float CLetteringFace::GetAscender(float pixelSize) const
{
    if (!IsOpen() || !IsUsableSize(pixelSize))
        return 0.0f;
    return float(double(m_pImpl->face->ascender) * m_pImpl->ScaleFor(pixelSize));
}

float CLetteringFace::GetDescender(float pixelSize) const
{
    if (!IsOpen() || !IsUsableSize(pixelSize))
        return 0.0f;
    return float(-double(m_pImpl->face->descender) * m_pImpl->ScaleFor(pixelSize));
}
