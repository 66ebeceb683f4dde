/*
 * Draws the shown parts of one credit group, each as text or as a logo. DrawCreditGroup changes
 * the font's blit type while it draws and restores the former one at the end, so any early return
 * must come before the change. LineIs decides between text and logo, and DrawLogo picks the frame
 * from the update count.
 */
#include "game/frontend/CreditGroupDrawing.h"

#include "game/frontend/GroupedTextFile.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/fonts/Font.h"

namespace {

void DrawLogo(CFrameInterface* target, CSequence* logo, const CPoint& at, uint32_t updateCount)
{
    if (!logo || logo->GetFrameCount() == 0)
        return;
    // Update 25 of a 10-frame logo shows frame 5; the test for zero frames above keeps the modulo
    // valid.
    CFrame* frame = logo->GetFrame(updateCount % logo->GetFrameCount());
    if (frame)
        target->BlitAt(frame, at.x, at.y, &CBlitTrans::GetInstance());
}

bool LineIs(const CTextGroup& group, size_t index, const char* text)
{
    return index < group.m_Lines.size() && group.m_Lines[index] == text;
}

} // namespace

void DrawCreditGroup(CFrameInterface* target, const CTextGroup& group, CFont* font, const CCreditLogos& logos,
    uint32_t updateCount)
{
    if (!target || !font || group.m_Lines.empty())
        return;
    CBlitType* previous = font->GetBlitType();
    font->SetBlitType(&CBlitTrans::GetInstance());
    const int32_t pixelSize = font->GetPointSizeInPixels();
    if (group.m_bPartAShown) {
        const CPoint& a = group.m_PointA;
        if (LineIs(group, 0, kCompanyLogoLine))
            DrawLogo(target, logos.m_pCompanyLogo, a, updateCount);
        else
            font->DrawString(target, a.x, a.y - pixelSize / 2, group.m_Lines[0], CFont::kCentered);
    }
    if (group.m_bPartBShown) {
        const CPoint& b = group.m_PointB;
        const int32_t n = int32_t(group.m_Lines.size());
        if (LineIs(group, 1, kGameLogoLine)) {
            DrawLogo(target, logos.m_pGameLogo, b, updateCount);
        } else {
            // With four lines, 20-pixel text and b.y at 100, the three tops are 70, 90 and 110, so
            // the stack spans 70 to 130 around the point.
            for (int32_t k = 1; k < n; ++k)
                font->DrawString(target, b.x, b.y - pixelSize * (n - 1) / 2 + pixelSize * (k - 1),
                    group.m_Lines[size_t(k)], CFont::kCentered);
        }
    }
    font->SetBlitType(previous);
}
