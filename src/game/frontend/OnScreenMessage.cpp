/*
 * Keeps a text with a countdown and paints it over a filled box while time remains. Show replaces
 * text, time and box; Update runs the time down; Draw derives its fade from the time left. The
 * font pointer is refreshed only in Access, so drawing through Get uses whatever the last Access
 * found.
 */
#include "game/frontend/OnScreenMessage.h"

#include "graphics/blit/BlitType.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"

namespace {

constexpr const char* kFontName = "Big White";
constexpr uint32_t kBackgroundAlpha = 128;

} // namespace

COnScreenMessage::COnScreenMessage()
    : m_Background(0, 0, 0, kBackgroundAlpha)
{
}

COnScreenMessage& COnScreenMessage::Get()
{
    static COnScreenMessage s_Message;
    return s_Message;
}

COnScreenMessage& COnScreenMessage::Access()
{
    COnScreenMessage& message = Get();
    // Asked every draw: the place found last time is tried first.
    static int32_t s_FontHint = -1;
    CFontList& fonts = GetFontList();
    const int32_t index = fonts.Find(kFontName, s_FontHint);
    s_FontHint = index;
    message.m_pFont = index >= 0 ? fonts.GetAt(uint32_t(index)) : nullptr;
    return message;
}

void COnScreenMessage::Show(const CJString& text, float seconds, const CRect& textBox)
{
    m_Text = text;
    m_SecondsLeft = seconds;
    m_TextBox = textBox;
}

void COnScreenMessage::Update(float seconds)
{
    m_SecondsLeft -= seconds;
    if (m_SecondsLeft < 0.0f) {
        m_Text = CJString();
        m_SecondsLeft = 0.0f;
    }
}

float COnScreenMessage::GetOpacity() const
{
    // Doubling the time meets 1.0 exactly at the half second, so the fade starts without a jump:
    // 0.25 seconds left gives 0.5.
    return m_SecondsLeft < kFadeSeconds ? m_SecondsLeft * 2.0f : 1.0f;
}

void COnScreenMessage::Draw(CFrameInterface* target)
{
    if (!m_pFont || !(m_SecondsLeft > 0.0f))
        return;
    if (m_Area.right == m_Area.left)
        target->GetRect(m_Area);
    const float opacity = GetOpacity();
    CBlitType* mode = m_pFont->GetBlitType();
    if (mode)
        mode->SetOpacity(opacity);
    CColor background = m_Background;
    // At opacity 0.5 the alpha of 128 becomes 64. Scaling a copy keeps the fade from piling up
    // from draw to draw.
    background.SetRGBA(background.GetRed(), background.GetGreen(), background.GetBlue(),
        uint32_t(float(background.GetAlpha()) * opacity));
    target->FillRectangle(m_TextBox.left - kBoxMargin, m_TextBox.top - kBoxMargin, m_TextBox.right + kBoxMargin,
        m_TextBox.bottom + kBoxMargin, background);
    m_pFont->DrawMultiLineString(target, m_TextBox.left + m_TextBox.GetWidth() / 2, m_TextBox.top, m_Text,
        kLineSpacing, CFont::kCentered, nullptr);
    // The mode comes from the font, so other text drawn with it would otherwise inherit the fade.
    if (mode)
        mode->SetOpacity(1.0f);
}
