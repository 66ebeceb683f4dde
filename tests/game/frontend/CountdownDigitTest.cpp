// The countdown of a time-out level's last seconds: which digit shows at a
// time left, and how stretched and how opaque it is.
#include <gtest/gtest.h>

#include "game/frontend/CountdownDigit.h"

TEST(CountdownDigit, EachDigitBurstsInStretchedThenFadesOverHalfASecond)
{
    const struct {
        float timeLeft;
        uint32_t digit;
        float scaleX;
        float opacity;
    } cases[] = {
        // 0.10 s before its second: 1 + 10 x 0.10 / 0.13 wide, 0.35 x 0.03 / 0.13.
        { 3.10f, 3, 8.6923f, 0.0808f },
        // 0.4 s after: its own width, 0.35 x (1 - 0.4 / 0.5).
        { 2.6f, 3, 1.0f, 0.07f },
        // Exactly on the second: the peak.
        { 2.0f, 2, 1.0f, 0.35f },
        { 2.129f, 2, 10.923f, 0.0027f },
        { 0.51f, 1, 1.0f, 0.007f },
        // Between the windows, at their open ends and outside them: nothing.
        { 2.3f, 0, 0.0f, 0.0f },
        { 3.13f, 0, 0.0f, 0.0f },
        { 2.5f, 0, 0.0f, 0.0f },
        { 0.5f, 0, 0.0f, 0.0f },
        { 12.0f, 0, 0.0f, 0.0f },
        { -1.0f, 0, 0.0f, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        const uint32_t digit = FindCountdownDigit(c.timeLeft);
        EXPECT_EQ(digit, c.digit);
        if (digit == 0)
            continue;
        const CCountdownDigitLook look = ComputeCountdownDigitLook(c.timeLeft - float(digit));
        EXPECT_NEAR(look.m_ScaleX, c.scaleX, 1e-3f);
        EXPECT_EQ(look.m_ScaleY, 1.0f);
        EXPECT_NEAR(look.m_Opacity, c.opacity, 1e-4f);
    }
}
