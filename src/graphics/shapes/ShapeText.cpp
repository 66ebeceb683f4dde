/*
 * Turns a CShape2D into text and back. Writing walks the verbs while a running index consumes the
 * points that belong to each. Reading clears the shape, takes the fill rule from the head, then
 * hops from colon to colon and replays each readable token as a call on the shape, so the order of
 * tokens is the order of the outline.
 */
#include "graphics/shapes/ShapeText.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/text/String.h"
#include "graphics/shapes/Shape2D.h"

namespace Marolvent {

namespace {

// The head word after '[' is read as scanf's "%512s" would: white space
// skipped, then at most 512 characters up to the next white space.
constexpr size_t kHeadWordLimit = 512;

bool IsScanfSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool HeadSaysEvenOdd(const char* text)
{
    if (text[0] != '[')
        return false;
    const char* p = text + 1;
    while (IsScanfSpace(*p))
        ++p;
    size_t length = 0;
    while (length < kHeadWordLimit && p[length] && !IsScanfSpace(p[length]))
        ++length;
    // The search looks anywhere in the word, so the closing bracket of "[EVEN_ODD]" does no harm.
    // For "[ ]" the space is skipped and the word is "]", which does not match.
    return std::string(p, length).find("EVEN_ODD") != std::string::npos;
}

} // namespace

void AppendShapeText(const CShape2D& shape, CJString& out)
{
    out.AppendCharsNoNullCheck(shape.GetFillRule() == 0 ? "[EVEN_ODD]" : "[ ]");
    const uint32_t pointCount = shape.GetPointCount();
    uint32_t p = 0;
    for (uint32_t v = 0; v < shape.GetVerbCount(); ++v) {
        const uint32_t kind = shape.GetVerb(v);
        const uint32_t n = CShape2D::PointsOfVerb(kind);
        // A verb without points writes no token and leaves the point index where it is.
        if (n == 0)
            continue;
        // Stops before reading past the point list; the tokens already appended stay in out.
        if (p + n > pointCount)
            return;
        auto x = [&](uint32_t i) { return double(shape.GetPoint(p + i).x); };
        auto y = [&](uint32_t i) { return double(shape.GetPoint(p + i).y); };
        switch (kind) {
        case CShape2D::kMoveTo:
            out.AppendFormat(" :M %g, %g", x(0), y(0));
            break;
        case CShape2D::kLineTo:
            out.AppendFormat(" :L %g, %g", x(0), y(0));
            break;
        case CShape2D::kCubicTo:
            out.AppendFormat(" :Q %g, %g, %g, %g, %g, %g", x(0), y(0), x(1), y(1), x(2), y(2));
            break;
        case CShape2D::kQuadraticTo:
            out.AppendFormat(" :C %g, %g, %g, %g", x(0), y(0), x(1), y(1));
            break;
        }
        p += n;
    }
}

void ReadShapeText(CShape2D& shape, const char* text)
{
    shape.Clear();
    // Fill rule 1 holds unless the head says otherwise, also for null text, which leaves an empty
    // shape.
    shape.SetFillRule(1);
    if (!text)
        return;
    if (HeadSaysEvenOdd(text))
        shape.SetFillRule(0);

    std::string token;
    // A colon that ends the text has no letter after it and ends the loop. The search resumes
    // right after the current colon, so in "::M 1, 2" the second colon is still found.
    for (const char* colon = std::strchr(text, ':'); colon && colon[1]; colon = std::strchr(colon + 1, ':')) {
        const char letter = colon[1];
        if (letter == 'X') {
            shape.Close();
            continue;
        }
        if (letter != 'M' && letter != 'L' && letter != 'Q' && letter != 'C')
            continue;
        // The numbers never reach the next ':'. Scanning a copy that ends
        // there keeps a long text linear (sscanf measures its whole input).
        const char* start = colon + 2;
        const char* next = std::strchr(start, ':');
        token.assign(start, next ? size_t(next - start) : std::strlen(start));
        float f[6];
        switch (letter) {
        case 'M':
            // The count must be complete before the shape is touched: ":M 5" converts one number
            // and adds nothing, so unset entries of f are not used.
            if (std::sscanf(token.c_str(), " %f, %f", &f[0], &f[1]) == 2)
                shape.MoveTo(f[0], f[1]);
            break;
        case 'L':
            if (std::sscanf(token.c_str(), " %f, %f", &f[0], &f[1]) == 2)
                shape.LineTo(f[0], f[1]);
            break;
        case 'Q':
            if (std::sscanf(token.c_str(), " %f, %f, %f, %f, %f, %f", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]) == 6)
                shape.CubicTo(f[0], f[1], f[2], f[3], f[4], f[5]);
            break;
        case 'C':
            if (std::sscanf(token.c_str(), " %f, %f, %f, %f", &f[0], &f[1], &f[2], &f[3]) == 4)
                shape.QuadraticTo(f[0], f[1], f[2], f[3]);
            break;
        }
    }
}

} // namespace Marolvent
