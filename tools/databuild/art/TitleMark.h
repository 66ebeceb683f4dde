// The company's mark: a gold planet with a tilted ring passing in front of
// it and a small moon on the ring, with a soft glow. The logo draws it large
// above the name, the title badge small beside it.
#pragma once

class CFrame;

namespace title {

// Centred on (centreX, centreY); scale 1 is the logo's size (a planet of
// radius 30, a ring 132 pixels wide).
void DrawCompanyMark(CFrame& frame, float centreX, float centreY, float scale);

} // namespace title
