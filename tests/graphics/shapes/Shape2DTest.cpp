/*
 * Checks a shape's verbs and points from building, through the text form and editing calls, to
 * lengths, bounds and the vertices handed to AGG. Most cases build a shape from text, make one
 * call, and compare the result with the one-line form from Describe, so a failure shows the whole
 * shape. Because of that, the editing tests depend on the text reader working. Curve results are
 * checked against dense sampling with EvaluateSegment instead of stored tables. The letters are
 * easy to misread: in the text form and in Describe, Q is the cubic with three points and C the
 * quadratic with two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/String.h"
#include "graphics/shapes/BlurRenderer.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"
#include "graphics/shapes/ShapeText.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"

namespace {

using Marolvent::CShape2D;
using Marolvent::CShape2DSegment;
using Marolvent::CShape2DSegmentWalker;

// One AGG path vertex with its command kept, so that tests can tell a move from a line as well as
// compare coordinates.
struct Vertex {
    unsigned command;
    double x, y;
};

// Reads a path out into a vector. The stop command ends the loop and is not stored, so the
// vector's size is the number of real vertices.
std::vector<Vertex> Vertices(agg::path_storage& path)
{
    std::vector<Vertex> out;
    // Resets the path's read position; without it a path that had been read before would go on
    // from where that reading stopped.
    path.rewind(0);
    double x = 0, y = 0;
    for (unsigned command = path.vertex(&x, &y); !agg::is_stop(command); command = path.vertex(&x, &y))
        out.push_back({command, x, y});
    return out;
}

CFPoint P(float x, float y)
{
    CFPoint p;
    p.x = x;
    p.y = y;
    return p;
}

std::string Text(const CShape2D& shape)
{
    CJString out;
    Marolvent::AppendShapeText(shape, out);
    return out.GetCString();
}

// Verbs and points as "M0,0 L10,0 ..." so a whole shape compares in one line.
std::string Describe(const CShape2D& shape)
{
    // p runs on across the verbs while i restarts in each, because points lie in one flat array
    // and a verb knows only how many it takes.
    std::string out;
    uint32_t p = 0;
    for (uint32_t v = 0; v < shape.GetVerbCount(); ++v) {
        const uint32_t n = CShape2D::PointsOfVerb(shape.GetVerb(v));
        // The mask keeps the index inside the four letters whatever the verb's value. The letters
        // follow the text form: a cubic gives Q and a quadratic C.
        out += "MLQC"[shape.GetVerb(v) & 3];
        // The check on p matters for shapes whose points were removed without their verb: such a
        // verb prints fewer points instead of reading past the array.
        for (uint32_t i = 0; i < n && p < shape.GetPointCount(); ++i, ++p) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s%g,%g", i ? " " : "", shape.GetPoint(p).x, shape.GetPoint(p).y);
            out += buffer;
        }
        out += v + 1 < shape.GetVerbCount() ? " | " : "";
    }
    return out;
}

TEST(Shape2D, BuildsAndAppendsAPath)
{
    // The constructor takes the fill rule first, then the point capacity.
    CShape2D shape(1, 10);
    shape.Close(); // no points: nothing
    EXPECT_EQ(shape.GetPointCount(), 0u);
    shape.MoveTo(1.5f, 2.0f);
    shape.LineTo(10.0f, 2.0f);
    shape.LineToPoint(P(10.0f, 8.25f));
    // Closing adds an ordinary line back to the first point, not a verb of its own. The three
    // points so far become four, and AGG later sees a plain fourth vertex.
    shape.Close();
    EXPECT_EQ(Describe(shape), "M1.5,2 | L10,2 | L10,8.25 | L1.5,2");

    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    ASSERT_EQ(v.size(), 4u); // no close or end-of-polygon command
    EXPECT_EQ(v[0].command, unsigned(agg::path_cmd_move_to));
    EXPECT_EQ(v[1].command, unsigned(agg::path_cmd_line_to));
    EXPECT_DOUBLE_EQ(v[2].y, 8.25);
    EXPECT_DOUBLE_EQ(v[3].x, 1.5);
}

TEST(Shape2D, CurvesAreFlattenedAndTheFirstStartsAtTheOrigin)
{
    CShape2D shape;
    // With no move before it the curve needs a start, so the path must open with a move to (0, 0)
    // that the shape itself does not hold.
    shape.QuadraticTo(50.0f, 100.0f, 100.0f, 0.0f); // no move: starts at (0, 0)
    shape.CubicTo(120.0f, 50.0f, 180.0f, 50.0f, 200.0f, 0.0f);
    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    ASSERT_GT(v.size(), 6u);
    EXPECT_EQ(v[0].command, unsigned(agg::path_cmd_move_to));
    EXPECT_EQ(v[0].x, 0.0);
    EXPECT_EQ(v[0].y, 0.0);
    bool reachedQuadraticEnd = false;
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_EQ(v[i].command, unsigned(agg::path_cmd_line_to));
        // Exact comparison is intended: flattening has to emit the quadratic's end point itself,
        // not a point near it, or the next curve would start with a small gap.
        reachedQuadraticEnd |= v[i].x == 100.0 && v[i].y == 0.0;
        // Flattened points stay on the hull of their curve.
        EXPECT_LE(v[i].y, 100.0);
    }
    EXPECT_TRUE(reachedQuadraticEnd);
    EXPECT_DOUBLE_EQ(v.back().x, 200.0);

    // An empty shape must add nothing, not even the move to the origin that a curve without a move
    // gets.
    agg::path_storage empty;
    CShape2D().AppendToPath(empty);
    EXPECT_EQ(empty.total_vertices(), 0u);
}

TEST(Shape2D, FlattenedCurvesStayWithinHalfAUnit)
{
    CShape2D shape;
    shape.MoveTo(10.0f, 10.0f);
    shape.CubicTo(60.0f, 200.0f, 180.0f, -90.0f, 230.0f, 40.0f);
    shape.QuadraticTo(300.0f, 140.0f, 240.0f, 150.0f);
    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    std::vector<CFPoint> dense;
    // Segment numbers are verb numbers: 0 is the move, 1 the cubic and 2 the quadratic.
    for (uint32_t segment : {1u, 2u}) {
        CShape2DSegment s;
        ASSERT_TRUE(shape.GetSegment(segment, s));
        // 20000 steps put neighbouring samples at most about 0.05 apart: the cubic's longest
        // control leg is about 314, and 3 * 314 / 20000 is 0.047. That is small beside the limits
        // of 0.25 and 0.5 below.
        for (int i = 0; i <= 20000; ++i)
            dense.push_back(CShape2D::EvaluateSegment(s, float(i) / 20000.0f));
    }
    // Brute force over both curves' samples. It gives the distance to the nearest sample, which is
    // never less than the distance to the curve itself, so sampling can only make the test
    // stricter.
    auto distanceToCurve = [&](double x, double y) {
        double best = 1e9;
        for (const CFPoint& p : dense)
            best = std::min(best, std::hypot(p.x - x, p.y - y));
        return best;
    };
    ASSERT_GT(v.size(), 20u);
    // Starts at 1 because each step also looks at the chord from the vertex before. The chord's
    // middle is tested since that is about where a chord strays furthest from its curve.
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_LT(distanceToCurve(v[i].x, v[i].y), 0.25) << i; // vertices lie near the curve
        // AGG's default subdivision keeps chords within half a unit.
        EXPECT_LT(distanceToCurve((v[i].x + v[i - 1].x) / 2, (v[i].y + v[i - 1].y) / 2), 0.5) << i;
    }
}

// Control points this far out would keep the subdivision going practically without end. Each such
// curve has to collapse into a single line to its end point, so one move and three curves give
// exactly four vertices.
TEST(Shape2D, HugeCurvesBecomeLinesInsteadOfEndlessFlattening)
{
    CShape2D shape;
    shape.MoveTo(1.0f, 2.0f);
    shape.CubicTo(3.0f, 4.0f, 5.0f, 1e38f, 7.0f, 8.0f);
    shape.QuadraticTo(-1e30f, 0.0f, 9.0f, 9.0f);
    // Infinity is tested apart from the large finite values, since arithmetic on it can yield NaN,
    // and comparisons with NaN are false.
    shape.QuadraticTo(INFINITY, 0.0f, 10.0f, 9.0f);
    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].x, 7.0);
    EXPECT_EQ(v[2].y, 9.0);
    EXPECT_EQ(v[3].x, 10.0);
    // A curve a million units across is still flattened.
    shape.Clear();
    // This guards the other side of the limit: a cutoff set too low would turn this curve into a
    // single line. The upper bound on the count below shows that the flattening still ends in
    // reasonable time.
    shape.QuadraticTo(5e5f, 1e6f, 1e6f, 0.0f);
    // AppendToPath adds to what the path holds, so the four vertices from before must go or they
    // would be counted again.
    path.remove_all();
    shape.AppendToPath(path);
    EXPECT_GT(path.total_vertices(), 100u);
    EXPECT_EQ(path.total_vertices() < 100000u, true);
}

// Equality covers fill rule, verbs and points but not capacity: b still has room for at least 50
// points after the assignment and yet equals a.
TEST(Shape2D, CopiesCompareAndKeepTheirCapacity)
{
    CShape2D a(0, 2);
    a.MoveTo(1, 2);
    a.CubicTo(3, 4, 5, 6, 7, 8);
    CShape2D b(1, 50);
    b.MoveTo(9, 9);
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.GetFillRule(), 0u);
    EXPECT_GE(b.GetPointCapacity(), 50u); // capacities only grow
    CShape2D c(a);
    // Point 3 is the cubic's end: the move takes point 0 and the cubic 1 to 3. Only its y changes,
    // from 8 to 8.5, and a must keep its own value.
    c.SetPoint(3, P(7, 8.5f));
    EXPECT_FALSE(a == c);
    c.SetPoint(99, P(0, 0)); // ignored
    EXPECT_EQ(c.GetPointCount(), 4u);
    c.Clear();
    EXPECT_EQ(c.GetVerbCount(), 0u);
    // Clear drops verbs and points but leaves the fill rule, here the 0 copied from a.
    EXPECT_EQ(c.GetFillRule(), 0u);
}

// --- text form ---------------------------------------------------------------------------------

TEST(ShapeText, RoundTripsEveryVerbExactly)
{
    CShape2D shape(1, 10);
    // The values cover the number forms: 0.002 stays decimal, 1e6 becomes 1e+06 and 123456 prints
    // in full. Numbers needing more digits than the text carries would not come back equal.
    shape.MoveTo(0.125f, -3.5f);
    shape.LineTo(100.0f, 2.0e-3f);
    shape.QuadraticTo(1.5f, 2.5f, 3.25f, 4.0f);
    shape.CubicTo(-1.0f, 1e6f, 123456.0f, 7.0f, 8.0f, 9.0f);
    shape.Close();
    const std::string text = Text(shape);
    EXPECT_EQ(text, "[ ] :M 0.125, -3.5 :L 100, 0.002 :C 1.5, 2.5, 3.25, 4 :Q -1, 1e+06, 123456, 7, 8, 9 :L 0.125, -3.5");
    // Starts with the other fill rule, so equality also proves that the head "[ ]" sets the rule
    // to 1.
    CShape2D back(0, 1);
    Marolvent::ReadShapeText(back, text.c_str());
    EXPECT_TRUE(back == shape);
    EXPECT_EQ(Text(back), text);
}

TEST(ShapeText, ReadsTheExamplesAndSkipsDamage)
{
    // Damage costs only the item it sits in, and reading goes on at the next colon. In the last
    // case "3 ,4" fails because the format wants the comma right after the first number, so that
    // line is dropped while "5, 6" is still read.
    struct Case {
        const char* text;
        uint32_t fillRule;
        const char* shape;
    } cases[] = {
        {"[EVEN_ODD] :M 1, 2 :Q 3, 4, 5, 6, 7, 8", 0, "M1,2 | Q3,4 5,6 7,8"},
        {"[ ] :M 0, 0 :L 1, 0 :L 0, 1 :L 0, 0", 1, "M0,0 | L1,0 | L0,1 | L0,0"},
        {"[ ] :M 1, 1 :L 5 :L 2, 2", 1, "M1,1 | L2,2"},           // one number adds nothing
        {"[ ] :M 1, 1 :L 4, 1 :X", 1, "M1,1 | L4,1 | L1,1"},      // X closes
        {"[ ] :Z 1, 1 :M 3, 3 :", 1, "M3,3"},                      // unknown letter, trailing ':'
        {"", 1, ""},
        {"[xEVEN_ODDy] :C 1, 2, 3, 4", 0, "C1,2 3,4"},
        {"[ EVEN_ODD]", 0, ""},                                    // white space before the word
        {"[ ] EVEN_ODD", 1, ""},                                   // not the head word
        {":M 1,2 :L 3 ,4 :L 5, 6", 1, "M1,2 | L5,6"},              // scanf's " %f, %f"
    };
    for (const Case& c : cases) {
        // Fill rule 7 and the point (9, 9) are leftovers that must not survive. Reading replaces
        // the shape, and even the empty text sets the rule to 1.
        CShape2D shape(7, 10);
        shape.MoveTo(9, 9);
        Marolvent::ReadShapeText(shape, c.text);
        EXPECT_EQ(shape.GetFillRule(), c.fillRule) << c.text;
        EXPECT_EQ(Describe(shape), c.shape) << c.text;
    }
    CShape2D shape;
    Marolvent::ReadShapeText(shape, "[EVEN_ODD] :M 1, 2 :Q 3, 4, 5, 6, 7, 8");
    EXPECT_EQ(Text(shape), "[EVEN_ODD] :M 1, 2 :Q 3, 4, 5, 6, 7, 8");
    EXPECT_EQ(Text(CShape2D(0, 1)), "[EVEN_ODD]");
}

TEST(ShapeText, AHugeHeadWordOrTextIsReadInBounds)
{
    // The head word is cut at 512 characters: EVEN_ODD past it is not seen.
    std::string head = "[" + std::string(600, 'a') + "EVEN_ODD]";
    CShape2D shape;
    Marolvent::ReadShapeText(shape, head.c_str());
    EXPECT_EQ(shape.GetFillRule(), 1u);
    // 500 letters and the eight of EVEN_ODD make 508, which still fits in the 512, so the word is
    // found.
    head = "[" + std::string(500, 'a') + "EVEN_ODD]";
    Marolvent::ReadShapeText(shape, head.c_str());
    EXPECT_EQ(shape.GetFillRule(), 0u);

    std::string many = "[ ]";
    for (int i = 0; i < 20000; ++i)
        many += " :L 1, 2";
    Marolvent::ReadShapeText(shape, many.c_str());
    EXPECT_EQ(shape.GetVerbCount(), 20000u);
}

// --- editing -----------------------------------------------------------------------------------

CShape2D MakeShape(const char* text)
{
    CShape2D shape;
    Marolvent::ReadShapeText(shape, text);
    return shape;
}

TEST(Shape2D, FindsSegmentsAndTheirPoints)
{
    // The points fall to the verbs as 0 for the move, 1 for the line, 2 to 4 for the cubic and 5
    // to 6 for the quadratic. Point 4 is therefore verb 2 at offset 2, and point 7 belongs to no
    // verb.
    CShape2D shape = MakeShape(":M 0, 0 :L 10, 0 :Q 11, 1, 12, 2, 13, 3 :C 14, 4, 15, 5");
    uint32_t offset = 9;
    EXPECT_EQ(shape.FindVerbOfPoint(0, &offset), 0);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(shape.FindVerbOfPoint(4, &offset), 2);
    EXPECT_EQ(offset, 2u);
    EXPECT_EQ(shape.FindVerbOfPoint(6, &offset), 3);
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(shape.FindVerbOfPoint(7), -1);

    CShape2DSegment s;
    ASSERT_TRUE(shape.GetSegment(2, s));
    EXPECT_EQ(s.kind, uint32_t(CShape2D::kCubicTo));
    EXPECT_EQ(s.start.x, 10.0f);
    EXPECT_EQ(s.control2.x, 12.0f);
    EXPECT_EQ(s.end.y, 3.0f);
    EXPECT_EQ(s.firstPoint, 2u);
    ASSERT_TRUE(shape.GetSegment(3, s));
    EXPECT_EQ(s.control1.x, 14.0f);
    EXPECT_EQ(s.end.x, 15.0f);
    EXPECT_FALSE(shape.GetSegment(4, s));

    // A point removed behind the verbs' back leaves the last verb short.
    shape.RemovePointAt(6);
    EXPECT_FALSE(shape.GetSegment(3, s));
    EXPECT_EQ(shape.FindVerbOfPoint(6), -1);
}

// Deleting a point lowers the degree of its segment: a cubic becomes a quadratic, a quadratic a
// line, and a line vanishes. When a curve's end goes, its last control point becomes the new end.
// A deleted move takes over the following point, and the shortening passes on to the next segment.
TEST(Shape2D, DeletePointReshapesSegments)
{
    struct Case {
        const char* text;
        uint32_t point;
        bool result;
        const char* after;
    } cases[] = {
        {":M 0, 0 :L 1, 1 :L 2, 2", 1, true, "M0,0 | L2,2"},
        {":M 0, 0 :L 1, 1 :L 2, 2", 0, true, "M1,1 | L2,2"},                      // the next point moves up
        {":M 0, 0 :M 5, 5 :L 2, 2", 0, true, "M5,5 | M2,2"},                      // through consecutive moves
        {":M 7, 7", 0, true, ""},                                                  // the last point: move removed
        {":M 0, 0 :Q 1, 1, 2, 2, 3, 3", 1, true, "M0,0 | C2,2 3,3"},              // cubic control
        {":M 0, 0 :Q 1, 1, 2, 2, 3, 3", 2, true, "M0,0 | C1,1 3,3"},
        {":M 0, 0 :Q 1, 1, 2, 2, 3, 3 :L 4, 4", 3, true, "M0,0 | C1,1 2,2"},      // end: the line goes too
        {":M 0, 0 :Q 1, 1, 2, 2, 3, 3 :C 5, 5, 6, 6", 3, true, "M0,0 | C1,1 2,2 | C5,5 6,6"},
        {":M 0, 0 :C 1, 1, 2, 2", 1, true, "M0,0 | L2,2"},                         // quadratic control
        {":M 0, 0 :C 1, 1, 2, 2 :L 4, 4", 2, true, "M0,0 | L1,1"},                 // end: the line goes too
        {":M 0, 0 :L 1, 1", 5, false, "M0,0 | L1,1"},
    };
    for (const Case& c : cases) {
        CShape2D shape = MakeShape(c.text);
        EXPECT_EQ(shape.DeletePoint(c.point), c.result) << c.text << " @" << c.point;
        EXPECT_EQ(Describe(shape), c.after) << c.text << " @" << c.point;
    }
}

// Raising the degree must not change the curve. For the quadratic with control (3, 6) and end (6,
// 0), each cubic control lies two thirds of the way from an end to that control: (2, 4) and (4,
// 4). The reverse case must give (3, 6) again. A line's cubic controls sit at its thirds.
TEST(Shape2D, ChangeSegmentTypeKeepsTheEnds)
{
    struct Case {
        const char* text;
        uint32_t kind;
        bool result;
        const char* after;
    } cases[] = {
        {":M 0, 0 :L 9, 3", CShape2D::kCubicTo, true, "M0,0 | Q3,1 6,2 9,3"},
        {":M 0, 0 :L 8, 4", CShape2D::kQuadraticTo, true, "M0,0 | C4,2 8,4"},
        {":M 0, 0 :C 3, 6, 6, 0", CShape2D::kCubicTo, true, "M0,0 | Q2,4 4,4 6,0"},
        {":M 0, 0 :Q 2, 4, 4, 4, 6, 0", CShape2D::kQuadraticTo, true, "M0,0 | C3,6 6,0"},
        {":M 0, 0 :Q 2, 4, 4, 4, 6, 0", CShape2D::kLineTo, true, "M0,0 | L6,0"},
        {":M 0, 0 :C 3, 6, 6, 0", CShape2D::kLineTo, true, "M0,0 | L6,0"},
        {":M 0, 0 :L 6, 0", CShape2D::kLineTo, true, "M0,0 | L6,0"},          // already that kind
        {":M 0, 0 :L 6, 0", CShape2D::kMoveTo, false, "M0,0 | L6,0"},         // moves are never a target
        {":M 0, 0 :L 6, 0", 7, false, "M0,0 | L6,0"},
    };
    for (const Case& c : cases) {
        CShape2D shape = MakeShape(c.text);
        EXPECT_EQ(shape.ChangeSegmentType(1, c.kind), c.result) << c.text;
        EXPECT_EQ(Describe(shape), c.after) << c.text;
    }
    CShape2D shape = MakeShape(":M 0, 0 :L 6, 0");
    // A move cannot be converted either, since it has no start point to draw from; an index past
    // the last verb is refused in the same way.
    EXPECT_FALSE(shape.ChangeSegmentType(0, CShape2D::kLineTo));
    EXPECT_FALSE(shape.ChangeSegmentType(5, CShape2D::kLineTo));
}

TEST(Shape2D, SplitSegmentKeepsTheCurve)
{
    // One text for each drawable kind, each with a move first, so the segment to split is verb 1
    // in all three.
    for (const char* text : {":M 0, 0 :L 10, 20", ":M 1, 2 :C 5, 9, 10, 0", ":M 1, 2 :Q 3, 9, 7, 9, 10, 0"}) {
        CShape2D shape = MakeShape(text);
        CShape2DSegment original;
        ASSERT_TRUE(shape.GetSegment(1, original));
        // 0.25 instead of 0.5, so that a split which mixed up the two halves or ignored the
        // parameter would show.
        ASSERT_TRUE(shape.SplitSegment(1, 0.25f)) << text;
        ASSERT_EQ(shape.GetVerbCount(), 3u);
        CShape2DSegment first, second;
        ASSERT_TRUE(shape.GetSegment(1, first));
        ASSERT_TRUE(shape.GetSegment(2, second));
        EXPECT_EQ(first.kind, original.kind);
        EXPECT_EQ(second.kind, original.kind);
        // Both halves trace the original: t in the first half is t / 4 of
        // the whole, in the second 1/4 + 3t / 4.
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            const CFPoint a = CShape2D::EvaluateSegment(first, t);
            const CFPoint b = CShape2D::EvaluateSegment(original, 0.25f * t);
            EXPECT_NEAR(a.x, b.x, 1e-4) << text;
            EXPECT_NEAR(a.y, b.y, 1e-4) << text;
            const CFPoint c = CShape2D::EvaluateSegment(second, t);
            const CFPoint d = CShape2D::EvaluateSegment(original, 0.25f + 0.75f * t);
            EXPECT_NEAR(c.x, d.x, 1e-4) << text;
            EXPECT_NEAR(c.y, d.y, 1e-4) << text;
        }
        EXPECT_FALSE(shape.SplitSegment(0, 0.5f)); // a move
        EXPECT_FALSE(shape.SplitSegment(9, 0.5f));
    }
}

// The t and best arguments are optional. best is read as the limit to beat and receives the new
// best distance, which lets a caller carry one limit through several shapes.
TEST(Shape2D, FindNearestSegment)
{
    CShape2D empty;
    EXPECT_EQ(empty.FindNearestSegment(P(0, 0)), -1);

    // (5, 5) is exactly 5 from both lines: the earlier one answers.
    CShape2D shape = MakeShape(":M 0, 0 :L 10, 0 :M 0, 10 :L 10, 10");
    float t = -1.0f;
    EXPECT_EQ(shape.FindNearestSegment(P(5, 5), &t), 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(shape.FindNearestSegment(P(2, 9)), 3);
    // Past a line's end the distance is to the end point and t is 1.
    EXPECT_EQ(shape.FindNearestSegment(P(14, 1), &t), 1);
    EXPECT_EQ(t, 1.0f);
    // A caller's best distance must be beaten.
    float best = 0.5f;
    EXPECT_EQ(shape.FindNearestSegment(P(5, 1), &t, &best), -1);
    best = 2.0f;
    EXPECT_EQ(shape.FindNearestSegment(P(5, 1), &t, &best), 1);
    EXPECT_FLOAT_EQ(best, 1.0f);

    // A curve is found by its chords; t is near the true parameter.
    CShape2D curve = MakeShape(":M 0, 0 :C 50, 100, 100, 0");
    CShape2DSegment s;
    ASSERT_TRUE(curve.GetSegment(1, s));
    const CFPoint onCurve = CShape2D::EvaluateSegment(s, 0.3f);
    EXPECT_EQ(curve.FindNearestSegment(onCurve, &t), 1);
    EXPECT_NEAR(t, 0.3f, 0.01f);
}

// The walker carries its point position along, while GetSegment is asked for each verb afresh;
// both must agree in every field. Verb 5 needs three points and has two left, so both must refuse
// it.
TEST(Shape2D, TheSegmentWalkGivesWhatGetSegmentGivesOneByOne)
{
    // Every kind, a second sub-path, and a last cubic that lost its end.
    CShape2D shape = MakeShape(":M 1, 2 :L 3, 4 :C 5, 6, 7, 8 :M 9, 10 :Q 11, 12, 13, 14, 15, 16 :Q 1, 1, 2, 2, 3, 3");
    shape.RemovePointAt(shape.GetPointCount() - 1);
    std::vector<uint32_t> walked;
    CShape2DSegmentWalker walk(shape);
    for (CShape2DSegment s; walk.Next(s);) {
        const uint32_t v = walk.GetVerbIndex();
        walked.push_back(v);
        CShape2DSegment one;
        ASSERT_TRUE(shape.GetSegment(v, one));
        EXPECT_EQ(s.kind, one.kind);
        EXPECT_EQ(s.firstPoint, one.firstPoint);
        for (const auto& [a, b] : { std::pair(s.start, one.start), std::pair(s.end, one.end),
                 std::pair(s.control1, one.control1), std::pair(s.control2, one.control2) }) {
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
        }
    }
    EXPECT_EQ(walked, std::vector<uint32_t>({ 0, 1, 2, 3, 4 })) << "the walk ends where the points run out";
    CShape2DSegment none;
    EXPECT_FALSE(shape.GetSegment(5, none));
}

// --- geometry ----------------------------------------------------------------------------------

TEST(Shape2D, LengthsAndPointsAlongThePath)
{
    CShape2D shape = MakeShape(":M 0, 0 :L 30, 40 :L 30, 0");
    EXPECT_FLOAT_EQ(shape.GetLength(), 90.0f);
    CFPoint p = shape.GetPointAtDistance(25.0f);
    EXPECT_FLOAT_EQ(p.x, 15.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);
    p = shape.GetPointAtDistance(50.0f); // exactly the first line's length
    EXPECT_FLOAT_EQ(p.x, 30.0f);
    EXPECT_FLOAT_EQ(p.y, 40.0f);
    p = shape.GetPointAtDistance(500.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_EQ(CShape2D().GetLength(), 0.0f);
    p = CShape2D().GetPointAtDistance(3.0f);
    EXPECT_EQ(p.x, 0.0f);

    // A curve's 40 chords come within 0.1 % of a fine measurement.
    CShape2D arc = MakeShape(":M -100, 0 :Q -100, 133.333, 100, 133.333, 100, 0");
    CShape2DSegment s;
    ASSERT_TRUE(arc.GetSegment(1, s));
    // Summed in double: adding 100000 tiny steps in float would pile up rounding errors and blur
    // the 0.1 % limit.
    double fine = 0.0;
    CFPoint previous = s.start;
    for (int i = 1; i <= 100000; ++i) {
        const CFPoint q = CShape2D::EvaluateSegment(s, float(i) / 100000.0f);
        fine += std::hypot(double(q.x) - previous.x, double(q.y) - previous.y);
        previous = q;
    }
    EXPECT_NEAR(arc.GetLength(), fine, fine * 1e-3);
    EXPECT_LT(arc.GetLength(), fine); // chords never exceed the curve
    // A quadratic with a straight hull is a line of its ends' distance.
    CShape2D straight = MakeShape(":M 0, 0 :C 5, 0, 10, 0");
    EXPECT_NEAR(straight.GetLength(), 10.0f, 1e-4f);
}

// The length and the points along a path as the segments one by one give
// them, to the bit: curves, a second sub-path and a cubic that lost its end.
TEST(Shape2D, LengthAndPointsAlongFollowTheSegmentsToTheBit)
{
    CShape2D shape = MakeShape(":M 1, 2 :L 30, 4 :C 5, 60, 70, 8 :M 9, 10 :Q 11, 120, 13, 14, 150, 16 :C 1, 1, 2, 2, 3, 3");
    shape.RemovePointAt(shape.GetPointCount() - 1);
    std::vector<std::pair<CShape2DSegment, float>> segments;
    float total = 0.0f;
    for (uint32_t v = 0; v < shape.GetVerbCount(); ++v) {
        CShape2DSegment s;
        if (shape.GetSegment(v, s)) {
            segments.emplace_back(s, CShape2D::SegmentLength(s));
            // Added in float and in verb order, as the exact comparison below requires; another
            // order or a wider type could change the last bits.
            total += segments.back().second;
        }
    }
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(shape.GetLength(), total);
    for (const float distance : { -1.0f, 0.0f, 12.5f, 29.0f, 100.0f, 250.0f, total * 0.999f, total, total + 5.0f }) {
        float remaining = distance;
        CFPoint expected;
        for (const auto& [s, length] : segments) {
            // Strictly less, so a distance equal to a segment's length passes on to the next one
            // with 0 remaining. The test for a positive length avoids dividing by zero when the
            // distance is negative. The loop does not clamp, so -1 gives a negative parameter.
            if (remaining < length && length > 0.0f) {
                expected = CShape2D::EvaluateSegment(s, remaining / length);
                break;
            }
            remaining -= length;
            expected = s.end;
        }
        const CFPoint p = shape.GetPointAtDistance(distance);
        EXPECT_EQ(p.x, expected.x) << distance;
        EXPECT_EQ(p.y, expected.y) << distance;
    }
}

TEST(Shape2D, TangentsBoundsAndClosure)
{
    CShape2DSegment s;
    s.kind = CShape2D::kQuadraticTo;
    s.start = P(0, 0);
    s.control1 = P(5, 10);
    s.end = P(10, 0);
    const CFPoint top = CShape2D::EvaluateSegment(s, 0.5f);
    EXPECT_FLOAT_EQ(top.y, 5.0f);
    // The tangent is the plain derivative, not a unit vector: at 0.5 it is (5, 10) + (5, -10) =
    // (10, 0), with length 10.
    const CFPoint tangent = CShape2D::SegmentTangent(s, 0.5f);
    EXPECT_FLOAT_EQ(tangent.y, 0.0f);
    EXPECT_FLOAT_EQ(tangent.x, 10.0f);

    CShape2D shape = MakeShape(":M 0, 0 :C 5, 10, 10, 0");
    CRect bounds;
    shape.GetBounds(bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.bottom, 10); // the control point counts
    // Bounds are whole numbers rounded outwards: left and top go down (-0.5 to -1, 1.25 to 1),
    // right and bottom go up (3.5 to 4), so no point falls outside.
    CShape2D fractional = MakeShape(":M -0.5, 1.25 :L 3.5, 2");
    fractional.GetBounds(bounds);
    EXPECT_EQ(bounds.left, -1);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 2);
    // An empty shape has no bounds and leaves the caller's rectangle as it was, so callers must
    // set it beforehand or check for points.
    CRect untouched;
    untouched.Set(1, 2, 3, 4);
    CShape2D().GetBounds(untouched);
    EXPECT_EQ(untouched.right, 3);

    // The ends need not match exactly: 0.1 off on both axes still counts as closed, 0.2 on one
    // does not. A lone move is not closed although its first and last point are the same.
    EXPECT_TRUE(MakeShape(":M 0, 0 :L 5, 5 :L 0.1, 0.1").EndsAtStart());
    EXPECT_FALSE(MakeShape(":M 0, 0 :L 5, 5 :L 0.2, 0.1").EndsAtStart());
    EXPECT_FALSE(MakeShape(":L 0, 0 :L 0, 0").EndsAtStart()); // first verb not a move
    EXPECT_FALSE(MakeShape(":M 0, 0").EndsAtStart());
}

TEST(ShapeRenderers, DefaultsAndClassRecords)
{
    CShape2DFillRenderer fill;
    EXPECT_EQ(fill.m_pShape, nullptr);
    EXPECT_EQ(fill.m_Scale, 1.0f);
    EXPECT_EQ(fill.m_Color.GetPixel32(), 0xFFFFFFFFu);
    CShape2DOutlineRenderer outline;
    EXPECT_EQ(outline.m_LineWidth, 1.0f);
    EXPECT_EQ(outline.m_Scale, 1.0f);
    CBlurRenderer blur(2.5f, 2);
    EXPECT_EQ(blur.m_Radius, 2.5f);
    EXPECT_EQ(blur.m_Mode, 2u);

    for (CClassInfo* info : {CShape2DFillRenderer::SGetClassInfo(), CShape2DOutlineRenderer::SGetClassInfo(),
                             CShape2DTexturedShapeRenderer::SGetClassInfo(), CBlurRenderer::SGetClassInfo()}) {
        EXPECT_TRUE(info->IsDerivedFrom(CRenderableObject::SGetClassInfo())) << info->GetName();
        // Creating through the class record must yield an object that reports that same record,
        // which shows the record's factory builds its own class and not a base. The caller owns
        // the object and deletes it through the base pointer.
        CObject* made = info->CreateObject();
        ASSERT_NE(made, nullptr) << info->GetName();
        EXPECT_EQ(made->GetClassInfo(), info);
        delete made;
    }
    EXPECT_EQ(fill.GetClassInfo(), CShape2DFillRenderer::SGetClassInfo());
}

} // namespace
