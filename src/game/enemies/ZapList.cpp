/*
 * Keeps one fixed-size list of lightning strikes and draws each as random zig-zags. Clearing
 * resets only the count, and later strikes overwrite the old records. DrawZaps works out a
 * direction and length for each record, then starts the recursive DrawLightningBolt once for each
 * strand. The random numbers are drawn while drawing, so the same record looks different each
 * time.
 */
#include "game/enemies/ZapList.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/math/Point.h"
#include "foundation/math/Random.h"
#include "game/world/VirtualFrame.h"

namespace {

CZapList g_Zaps;

// The world's diagonal with room to spare. A longer bolt would only come
// from a caller's mistake, and every halving doubles the lines drawn.
constexpr float kLongestBolt = 8192.0f;

} // namespace

bool CZapList::Add(const CFPoint& start, const CFPoint& end, const CColor& color, uint32_t strands)
{
    if (!HasRoom())
        return false;
    ZapRecord& record = m_Records[m_Count++];
    record.m_StartX = start.x;
    record.m_StartY = start.y;
    record.m_EndX = end.x;
    record.m_EndY = end.y;
    record.m_Color = color;
    record.m_StrandCount = strands;
    return true;
}

CZapList& GetZapList()
{
    return g_Zaps;
}

void ClearZapList()
{
    g_Zaps.m_Count = 0;
}

void DrawAllZaps(CVirtualFrame* target)
{
    DrawZaps(g_Zaps.m_Count, g_Zaps.m_Records, target);
}

void DrawZaps(uint32_t count, const ZapRecord* records, CVirtualFrame* target)
{
    if (!target || !records)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        const ZapRecord& zap = records[i];
        const CFPoint start { zap.m_StartX, zap.m_StartY };
        const CFPoint end { zap.m_EndX, zap.m_EndY };
        float squared = 0.0f;
        // A quarter turn from the bolt's direction gives the perpendicular: 6.0 becomes 7.57, then
        // 1.29 after the wrap.
        float across = target->GetDirectionAndDistance(start, end, &squared) + kHalfPi;
        if (across > kTwoPi)
            across -= kTwoPi;
        const CFPoint perpendicular { std::cos(across), std::sin(across) };
        const float length = FastSqrt(squared);
        for (uint32_t strand = 0; strand < zap.m_StrandCount; ++strand)
            DrawLightningBolt(target, start, end, perpendicular, length, zap.m_Color);
    }
}

void DrawLightningBolt(CVirtualFrame* target, const CFPoint& a, const CFPoint& b, const CFPoint& perpendicular,
    float amplitude, const CColor& color)
{
    // The negated test also catches a value that is not a number, which becomes 0 and draws one
    // straight line. An infinite amplitude would never fall below the cutoff by halving.
    if (!(amplitude <= kLongestBolt))
        amplitude = std::isnan(amplitude) ? 0.0f : kLongestBolt;
    const float shortest = float(5 + EffectRandom.GetInt(5));
    if (shortest > amplitude) {
        target->DrawLineF(a.x, a.y, b.x, b.y, color, 1.0f);
        return;
    }
    // The amplitude is at least 5 here, so the random bound is never zero. An amplitude of 100
    // gives offsets from 50 down to -49.
    const float offset = amplitude * 0.5f - float(EffectRandom.GetInt(uint32_t(std::nearbyint(amplitude))));
    const CFPoint middle { (a.x + b.x) * 0.5f + perpendicular.x * offset,
        (a.y + b.y) * 0.5f + perpendicular.y * offset };
    // Halving the amplitude, whatever the real length of each half, ends the recursion: 100
    // reaches 3.125 after five halvings, below every cutoff, so at most 32 lines are drawn.
    DrawLightningBolt(target, a, middle, perpendicular, amplitude * 0.5f, color);
    DrawLightningBolt(target, middle, b, perpendicular, amplitude * 0.5f, color);
}
