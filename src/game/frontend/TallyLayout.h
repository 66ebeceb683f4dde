// Where the tally screen puts what it shows: the panel, each line of text
// (centred on its point, its top at the point's y), the EZT counter block
// and the extra lives earned. The tally draws it; tests read it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"

class CDrovaGame;

struct CTallyLine {
    CJString m_Text;
    CPoint m_At;
};

struct CTallyLayout {
    CPoint m_PanelAt;
    std::vector<CTallyLine> m_Lines;
    CPoint m_CounterAt;
    uint32_t m_EztCarried = 0;
    std::vector<CPoint> m_Lives;
};

// The tally on a screen of width x height, from the game as it is now.
CTallyLayout ComputeTallyLayout(CDrovaGame& game, uint32_t width, uint32_t height);
// The time bonus left: "0:00" when none is, else minutes and seconds of the
// rounded seconds ("%d:%02d").
CJString GetTallyTimeText(uint32_t bonusSeconds, float levelTime);
