/*
 * Paints the mark from back to front, so that the ring seems to pass round the planet: glow, far
 * half of the ring, planet, near half, moon. The ring is cut into two half ellipses that share
 * centre, radii and tilt, and nearly all sizes follow scale.
 */
#include "art/TitleMark.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

void DrawCompanyMark(CFrame& frame, float centreX, float centreY, float scale)
{
    const CColor gold(242, 184, 84, 255);
    const CColor paleGold(255, 226, 160, 255);
    // With y running down the screen, a negative angle lifts the right end of the ring.
    const float tilt = -0.32f;
    const float planetRadius = 30.0f * scale;
    const float ringX = 66.0f * scale;
    const float ringY = 15.0f * scale;

    Marolvent::CShape2D planet;
    AppendCircle(planet, centreX, centreY, planetRadius);
    // Quarters 2 and 3 are the far side of the ring, 0 and 1 the near side.
    Marolvent::CShape2D ringBehind;
    AppendEllipse(ringBehind, centreX, centreY, ringX, ringY, tilt, 2, 2);
    Marolvent::CShape2D ringInFront;
    AppendEllipse(ringInFront, centreX, centreY, ringX, ringY, tilt, 0, 2);
    // The moon rides the near side of the ring.
    const float moonAt = 2.5f;
    // The point is found on the untilted ellipse and then turned by tilt, as the ring is. 2.5
    // radians lies between pi / 2 and pi, in quarter 1; at scale 1 the moon sits about 47 pixels
    // left of the centre and 25 below.
    const float ux = ringX * std::cos(moonAt);
    const float uy = ringY * std::sin(moonAt);
    Marolvent::CShape2D moon;
    AppendCircle(moon, centreX + ux * std::cos(tilt) - uy * std::sin(tilt),
        centreY + ux * std::sin(tilt) + uy * std::cos(tilt), 6.0f * scale);

    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    FillShape(*glow, planet, CColor(242, 160, 60, 150));
    OutlineShape(*glow, ringBehind, CColor(242, 160, 60, 200), 6.0f * scale);
    OutlineShape(*glow, ringInFront, CColor(242, 160, 60, 200), 6.0f * scale);
    BlurFrame(*glow, 10.0f * scale);
    LayOver(frame, *glow, ELayerBlend::Add);

    // Small marks keep a visible line: scale 0.3 would give 0.9, so 1 is used.
    const float band = std::max(1.0f, 3.0f * scale);
    OutlineShape(frame, ringBehind, gold, band);
    FillShapeVertically(
        frame, planet, paleGold, CColor(170, 96, 36, 255), centreY - planetRadius, centreY + planetRadius);
    OutlineShape(frame, planet, CColor(255, 236, 196, 200), std::max(1.0f, 1.5f * scale));
    // A dark gap sets the near side of the ring off the planet.
    OutlineShape(frame, ringInFront, CColor(16, 10, 20, 255), band + 4.0f * scale);
    // Narrower than the dark stroke beneath by 4 * scale, so a dark margin remains along the gold.
    OutlineShape(frame, ringInFront, gold, band);
    FillShape(frame, moon, paleGold);
}

} // namespace title
