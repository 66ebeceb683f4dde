// Fills, outlines and anti-aliased lines compared with the same geometry
// drawn by cairo. Set DROVA_SHAPE_PICTURES=1 to get every picture pair as
// PNG files in shape-pictures/ (failed comparisons always write them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CairoReference.h"
#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/AALine.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/ShapeText.h"

namespace {

using Marolvent::CShape2D;
using Marolvent::CShape2DSegment;

// A star with curved points, self-overlapping (non-zero fills the middle),
// a separate quadratic lens and a cubic loop.
const char* const kFillShape =
    "[ ] :M 80, 6 :L 97, 52 :L 150, 52 :L 108, 80 :Q 130, 110, 110, 118, 80, 92 :L 35, 116 :L 52, 72"
    " :L 10, 46 :L 64, 46 :L 80, 6 :M 12, 8 :C 40, 40, 60, 8 :C 30, -10, 12, 8"
    " :M 120, 10 :Q 170, 0, 120, 40, 135, 5";

// Open polylines and curves for the outlines.
const char* const kOutlineShape =
    "[ ] :M 8, 10 :L 60, 14 :L 30, 40 :L 70, 62 :L 20, 70"
    " :M 80, 20 :L 140, 20 :L 140, 70 :L 80, 70 :L 80, 20"
    " :M 90, 100 :Q 110, 70, 130, 130, 150, 95 :M 10, 90 :C 40, 120, 70, 90";

void AddPathToCairo(cairo_t* cr, const CShape2D& shape, double scale, double dx, double dy)
{
    CShape2DSegment s;
    auto X = [&](float v) { return v * scale + dx; };
    auto Y = [&](float v) { return v * scale + dy; };
    cairo_move_to(cr, dx, dy); // a first curve starts at (0, 0)
    for (uint32_t v = 0; v < shape.GetVerbCount(); ++v) {
        if (!shape.GetSegment(v, s))
            continue;
        switch (s.kind) {
        case CShape2D::kMoveTo:
            cairo_move_to(cr, X(s.end.x), Y(s.end.y));
            break;
        case CShape2D::kLineTo:
            cairo_line_to(cr, X(s.end.x), Y(s.end.y));
            break;
        case CShape2D::kCubicTo:
            cairo_curve_to(cr, X(s.control1.x), Y(s.control1.y), X(s.control2.x), Y(s.control2.y), X(s.end.x),
                           Y(s.end.y));
            break;
        case CShape2D::kQuadraticTo: {
            // The cubic that traces the same quadratic.
            const double qx = s.control1.x, qy = s.control1.y;
            cairo_curve_to(cr, X(float(s.start.x + 2.0 / 3.0 * (qx - s.start.x))),
                           Y(float(s.start.y + 2.0 / 3.0 * (qy - s.start.y))),
                           X(float(s.end.x + 2.0 / 3.0 * (qx - s.end.x))), Y(float(s.end.y + 2.0 / 3.0 * (qy - s.end.y))),
                           X(s.end.x), Y(s.end.y));
            break;
        }
        }
    }
}

// The shape as the renderers see it: AGG's flattened curves.
void AddFlattenedPathToCairo(cairo_t* cr, const CShape2D& shape, double dx, double dy)
{
    agg::path_storage path;
    shape.AppendToPath(path);
    path.rewind(0);
    double x = 0, y = 0;
    for (unsigned command = path.vertex(&x, &y); !agg::is_stop(command); command = path.vertex(&x, &y)) {
        if (agg::is_move_to(command))
            cairo_move_to(cr, x + dx, y + dy);
        else if (agg::is_vertex(command))
            cairo_line_to(cr, x + dx, y + dy);
    }
}

void SetCairoColor(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                          (argb >> 24) / 255.0);
}

CColor ColorOf(uint32_t argb)
{
    return CColor((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24);
}

void ReportAndCheck(const CComparison& c, double minimumFraction, int tolerance, const std::string& name)
{
    testing::Test::RecordProperty(name + "_within", std::to_string(c.fractionWithin));
    EXPECT_GE(c.fractionWithin, minimumFraction)
        << name << ": largest difference " << c.largestDifference << ", mean " << c.meanDifference << "; pictures "
        << c.pictures;
    // Where the pictures differ at all, they differ little on average.
    EXPECT_LT(c.meanDifference, tolerance) << name << "; pictures " << c.pictures;
}

struct FillCase {
    const char* name;
    uint32_t flags;
    uint32_t background;
    uint32_t color;
    cairo_operator_t op;
};

TEST(ShapeCairoComparison, FillsMatchCairo)
{
    const FillCase cases[] = {
        {"fill-plain", 0, 0xFF203040, 0xFFF0C020, CAIRO_OPERATOR_OVER},
        {"fill-plain-translucent", 0, 0xFF203040, 0xA040E0FF, CAIRO_OPERATOR_OVER},
        {"fill-additive", 1, 0xFF604020, 0xC0C08060, CAIRO_OPERATOR_ADD},
        {"fill-alpha-over", 2, 0x90406080, 0xB0FFE040, CAIRO_OPERATOR_OVER},
    };
    CShape2D shape;
    Marolvent::ReadShapeText(shape, kFillShape);
    for (const FillCase& c : cases) {
        for (const double scale : {1.0, 1.37}) {
            const float x = scale == 1.0 ? 2.0f : -7.3f, y = scale == 1.0 ? 1.0f : 3.6f;
            CFrame frame;
            frame.Create(170, 140, 32);
            frame.SetOffset(-5, 2); // shape coordinates are the frame's
            frame.FillWithColor(ColorOf(c.background));
            CShape2DFillRenderer fill;
            fill.m_pShape = &shape;
            fill.m_Flags = c.flags;
            fill.m_Color = ColorOf(c.color);
            fill.m_Scale = float(scale);
            fill.m_X = x;
            fill.m_Y = y;
            ASSERT_TRUE(frame.Render(&fill));
            const CTestPicture ours = PictureOfFrame(frame);
            const CTestPicture reference = DrawWithCairo(170, 140, c.background, [&](cairo_t* cr) {
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                AddPathToCairo(cr, shape, scale, x + 5.0, y - 2.0);
                SetCairoColor(cr, c.color);
                cairo_set_operator(cr, c.op);
                cairo_fill(cr);
            });
            const std::string name = std::string(c.name) + (scale == 1.0 ? "" : "-scaled");
            ReportAndCheck(ComparePictures(ours, reference, 4, 0.99, name, c.background), 0.99, 4, name);
        }
    }
}

TEST(ShapeCairoComparison, OutlinesMatchCairo)
{
    CShape2D shape;
    Marolvent::ReadShapeText(shape, kOutlineShape);
    for (const float width : {1.0f, 2.5f, 6.0f}) {
        for (const uint32_t color : {0xFFFFFFFFu, 0x9020E0A0u}) {
            const uint32_t background = 0xFF102040;
            CFrame frame;
            frame.Create(160, 140, 32);
            frame.FillWithColor(ColorOf(background));
            CShape2DOutlineRenderer outline;
            outline.m_pShape = &shape;
            outline.m_LineWidth = width;
            outline.m_Color = ColorOf(color);
            outline.m_X = 0.5f;
            ASSERT_TRUE(frame.Render(&outline));
            const CTestPicture ours = PictureOfFrame(frame);
            // The same flattened polylines: AGG flattens curves to within
            // half a pixel, which would dominate the comparison of strokes.
            const CTestPicture reference = DrawWithCairo(160, 140, background, [&](cairo_t* cr) {
                AddFlattenedPathToCairo(cr, shape, 0.5, 0.0);
                SetCairoColor(cr, color);
                cairo_set_line_width(cr, width);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                cairo_stroke(cr);
            });
            char name[64];
            std::snprintf(name, sizeof name, "outline-w%g-%s", width, color == 0xFFFFFFFFu ? "white" : "translucent");
            ReportAndCheck(ComparePictures(ours, reference, 8, 0.99, name, background), 0.99, 8, name);
        }
    }
}

// What a one-pixel line of the frames covers: whole pixels along the major
// axis from the first end's pixel to the last end's, and in each of them a
// box one pixel high across the line whose near edge is the line's exact
// minor coordinate at that pixel (pixel coordinates count from a pixel's
// top-left corner, so a line at y = 10 fills row 10 and one at 10.5 halves
// rows 10 and 11). The boxes are computed here in doubles from the ends;
// cairo turns them into coverage.
void AddLineBoxes(cairo_t* cr, float x1, float y1, float x2, float y2, bool wholePixels)
{
    auto fixed = [wholePixels](float v) {
        const int32_t f = int32_t(v * 65536.0f);
        return (wholePixels ? (f & ~0xFFFF) : f) / 65536.0;
    };
    double ax = fixed(x1), ay = fixed(y1), bx = fixed(x2), by = fixed(y2);
    const bool yMajor = std::fabs(bx - ax) < std::fabs(by - ay);
    if (yMajor) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double slope = bx == ax ? 0.0 : (by - ay) / (bx - ax);
    const int first = int(std::floor(ax)), last = int(std::floor(bx));
    for (int major = first; major <= last; ++major) {
        // The line's position is taken once per step, from the first end.
        const double minor = ay + (major - first) * slope;
        if (yMajor)
            cairo_rectangle(cr, minor, major, 1.0, 1.0);
        else
            cairo_rectangle(cr, major, minor, 1.0, 1.0);
    }
}

struct Line {
    float x1, y1, x2, y2;
};

const Line kLines[] = {
    {3.3f, 5.7f, 90.2f, 20.4f},   {10.5f, 60.25f, 80.75f, 8.5f}, {40.2f, 2.3f, 55.7f, 70.1f},
    {70.0f, 66.6f, 60.5f, 30.0f}, {5.0f, 30.0f, 45.0f, 70.0f},   {88.5f, 3.0f, 88.5f, 50.0f},
    {2.0f, 40.5f, 30.0f, 40.5f},
};

class AALineCairoComparison : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedPalette.CopyFrom(CurrentPalette);
        m_SavedMap.CopyFrom(Rgb555IndexMap);
        // Grey palette for the 8-bit lines: index i is grey i.
        CurrentPalette.Allocate(CColorTable::Palette);
        uint8_t* palette = CurrentPalette.GetData();
        for (int i = 0; i < 256; ++i)
            palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
        Rgb555IndexMap.Allocate(CColorTable::Inverse555);
        uint8_t* map = Rgb555IndexMap.GetData();
        for (uint32_t p = 0; p < 0x8000; ++p)
            map[p] = uint8_t((((p >> 5) & 31) * 255 + 15) / 31);
    }
    void TearDown() override
    {
        if (m_SavedPalette.HasBlock())
            CurrentPalette.CopyFrom(m_SavedPalette);
        else
            CurrentPalette.Allocate(CColorTable::NoTable);
        if (m_SavedMap.HasBlock())
            Rgb555IndexMap.CopyFrom(m_SavedMap);
        else
            Rgb555IndexMap.Allocate(CColorTable::NoTable);
    }
    CColorTable m_SavedPalette;
    CColorTable m_SavedMap;
};

TEST_F(AALineCairoComparison, LinesMatchCairoInEveryDepth)
{
    struct Depth {
        uint32_t bits;
        // The depth's own precision: 5-6-5 blends weigh in 32nds and round
        // down (two 5-bit steps), 8-bit lines land on 5-bit greys.
        int tolerance;
    } depths[] = {{32, 3}, {24, 3}, {16, 17}, {8, 9}};
    for (const Depth& depth : depths) {
        const bool grey = depth.bits == 8;
        const uint32_t background = grey ? 0xFF282828u : 0xFF203040u;
        const uint32_t color = grey ? 0xFFF0F0F0u : 0xFFF0C070u;
        CFrame frame;
        frame.Create(96, 72, depth.bits);
        frame.SetOffset(7, -3);
        CColor fillColor = ColorOf(background), lineColor = ColorOf(color);
        if (grey) {
            fillColor.SetPaletteIndex(0x28);
            lineColor.SetPaletteIndex(0xF0);
        }
        frame.FillWithColor(fillColor);
        for (const Line& l : kLines)
            DrawAALine(&frame, l.x1 + 7.0f, l.y1 - 3.0f, l.x2 + 7.0f, l.y2 - 3.0f, &lineColor);
        const CTestPicture ours = PictureOfFrame(frame);
        // cairo draws with the colours as the frame stores them (5-6-5
        // rounds them), so only the drawing is compared.
        CFrame stored;
        stored.Create(2, 1, depth.bits);
        stored.SetPixel(0, 0, fillColor);
        stored.SetPixel(1, 0, lineColor);
        const CTestPicture storedColors = PictureOfFrame(stored);
        const uint32_t storedBackground = storedColors.At(0, 0) | 0xFF000000u;
        const uint32_t storedColor = storedColors.At(1, 0) | 0xFF000000u;
        const CTestPicture reference = DrawWithCairo(96, 72, storedBackground, [&](cairo_t* cr) {
            SetCairoColor(cr, storedColor);
            for (const Line& l : kLines) {
                AddLineBoxes(cr, l.x1, l.y1, l.x2, l.y2, grey);
                cairo_fill(cr); // one at a time: crossings blend twice, as in the frame
            }
        });
        const std::string name = "aaline-" + std::to_string(depth.bits);
        ReportAndCheck(ComparePictures(ours, reference, depth.tolerance, 0.99, name, storedBackground), 0.99,
                       depth.tolerance, name);
    }
}

} // namespace
