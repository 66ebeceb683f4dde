// Display lettering for the title pictures: the face it is cut from, and a
// text's outlines drawn in layers, bottom to top: a blurred drop shadow, a blurred glow of added
// light, a dark edge stroke, a vertical gradient fill and a thin rim of
// light along the outlines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/math/Color.h"

class CFrame;
class CLetteringFace;

namespace Marolvent {
class CShape2D;
}

namespace title {

// The Debian DejaVu file of that name (fonts-dejavu-core).
std::string DejaVuFile(const char* fileName);
// DejaVu Sans Bold, the face of all title lettering; a face that does not
// open ends the build.
std::unique_ptr<CLetteringFace> OpenTitleFace();

struct SLetteringStyle {
    CColor m_Shadow { 0, 0, 0, 200 };
    float m_ShadowBlur = 6.0f;
    int32_t m_ShadowDx = 3;
    int32_t m_ShadowDy = 5;
    CColor m_Glow { 0, 0, 0, 0 };
    float m_GlowBlur = 12.0f;
    CColor m_Edge { 0, 0, 0, 255 };
    float m_EdgeWidth = 3.0f;
    CColor m_FillTop { 255, 255, 255, 255 };
    CColor m_FillBottom { 200, 200, 200, 255 };
    CColor m_Rim { 255, 255, 255, 0 };
    float m_RimWidth = 1.0f;
};

// Draws the outlines of text (a shape made by CLetteringFace) in the style;
// a part whose colour has alpha 0 is left out.
void DrawStyledLettering(CFrame& target, const Marolvent::CShape2D& text, const SLetteringStyle& style);

} // namespace title
