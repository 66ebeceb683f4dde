// The one-line text form of a shape inside object files: a head "[EVEN_ODD]"
// (fill rule 0) or "[ ]", then one token per verb: " :M x, y", " :L x, y",
// " :Q c1x, c1y, c2x, c2y, x, y" for a cubic and " :C cx, cy, x, y" for a
// quadratic (the letters are the other way round from what one might guess;
// files depend on it). Numbers are written with "%g".
#pragma once

class CJString;

namespace Marolvent {

class CShape2D;

// Appends the text form of shape to out.
void AppendShapeText(const CShape2D& shape, CJString& out);

// Replaces shape with what text describes; never fails. Unreadable tokens
// are skipped, so damaged text gives a partial shape. ":X" closes the shape.
void ReadShapeText(CShape2D& shape, const char* text);

} // namespace Marolvent
