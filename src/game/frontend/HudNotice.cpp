/*
 * Shows an icon and a line of text for a limited time, then fades them out. Set or SetFromSequence
 * restarts the clock, Update runs it down and steps the icon, and Draw derives the opacity from
 * the time left. All notices share one static blit mode, so each Draw sets its opacity before
 * using it.
 */
#include "game/frontend/HudNotice.h"

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/fonts/Font.h"

CBlitType& CHudNotice::GetBlitType()
{
    static CBlitTrans s_NoticeMode;
    return s_NoticeMode;
}

void CHudNotice::Set(CFrame* frame, const char* text, CFont* font)
{
    m_pFrame = frame;
    // A sequence left from an earlier notice would make Update replace the new frame.
    m_pSequence = nullptr;
    m_pFont = font;
    m_Text = CJString(text ? text : "");
    m_TimeLeft = kShowSeconds;
    m_FadeTime = kFadeSeconds;
    m_Opacity = 1.0f;
    m_FramePosition = 0.0f;
    m_FrameRate = kFramesPerUpdate;
}

void CHudNotice::SetFromSequence(CSequence* sequence, const char* text, CFont* font)
{
    // Set clears m_pSequence, so it has to run before the sequence is stored, or the icon would
    // not animate.
    Set(sequence ? sequence->GetFrame(0) : nullptr, text, font);
    m_pSequence = sequence;
}

void CHudNotice::Update(float seconds)
{
    if (m_TimeLeft <= 0.0f)
        return;
    m_TimeLeft -= seconds;
    if (m_TimeLeft < 0.0f)
        m_TimeLeft = 0.0f;
    if (!m_pSequence)
        return;
    m_FramePosition += m_FrameRate;
    // The cast holds each frame for about three updates. With 4 frames, a position that reaches 4
    // returns to 0 before the fetch.
    if (uint32_t(m_FramePosition) >= m_pSequence->GetFrameCount())
        m_FramePosition = 0.0f;
    m_pFrame = m_pSequence->GetFrame(uint32_t(m_FramePosition));
}

void CHudNotice::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (m_TimeLeft <= 0.0f)
        return;
    // With 0.25 seconds left the opacity is 0.25 / 0.5 = 0.5.
    if (m_TimeLeft < m_FadeTime)
        m_Opacity = m_TimeLeft / m_FadeTime;
    CBlitType& mode = GetBlitType();
    mode.SetOpacity(m_Opacity);
    const int32_t top = y - (m_pFont ? m_pFont->GetPointSizeInPixels() / 2 : 0);
    if (m_pFrame)
        target->BlitAt(m_pFrame, x, top, &mode);
    if (!m_pFont)
        return;
    // The font's own mode is put back after the string, or later text in this font would take on
    // the notice's fading.
    CBlitType* own = m_pFont->GetBlitType();
    m_pFont->SetBlitType(&mode);
    m_pFont->DrawString(target, x, top + GetIconHeight() / 2 + 2, m_Text);
    m_pFont->SetBlitType(own);
}

int32_t CHudNotice::GetHeight() const
{
    if (m_TimeLeft <= 0.0f)
        return 0;
    return GetIconHeight() + (m_pFont ? m_pFont->GetPointSizeInPixels() : 0);
}

int32_t CHudNotice::GetIconHeight() const
{
    if (m_pSequence) {
        CRect bounds;
        m_pSequence->GetBounds(bounds);
        // A sequence without frames keeps its start values: no height.
        return bounds.bottom > bounds.top ? bounds.bottom - bounds.top : 0;
    }
    return m_pFrame ? int32_t(m_pFrame->GetHeight()) : 0;
}
