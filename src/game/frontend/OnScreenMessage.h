// COnScreenMessage: the game's one on-screen message, a text shown for a
// number of seconds in a translucent black box and faded out over its last
// half second. The game ticks it in its update and draws it after the
// heads-up display; anything in the game may post one (a screenshot's file
// name, a typed code's name).
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"

class CFont;
class CFrameInterface;

class COnScreenMessage {
public:
    static constexpr float kFadeSeconds = 0.5f;
    // The box reaches this far beyond the text box on every side.
    static constexpr int32_t kBoxMargin = 5;
    static constexpr int32_t kLineSpacing = 2;

    // The process's message, built on first use, with its font looked up
    // again: "Big White" of the font library, or none (the message then
    // draws nothing).
    static COnScreenMessage& Access();
    // The same message as it stands, without the font's lookup: for the
    // game's update, which ticks the time and never reads the font. Every
    // reader of the font goes through Access first.
    static COnScreenMessage& Get();

    // Shows text for the seconds, laid out from the top of the text box and
    // centred across it.
    void Show(const CJString& text, float seconds, const CRect& textBox);
    // The time falls by the seconds; once below 0 the text is gone and the
    // time is 0.
    void Update(float seconds);
    // While time is left and there is a font: the box (the text box grown
    // by 5 pixels) filled with the background at its alpha times the
    // opacity, then the text at the opacity. The opacity is 1, or twice the
    // time left in the last half second.
    void Draw(CFrameInterface* target);

    // The region the message belongs to; an empty one becomes the target's
    // rectangle when drawn. The game sets it to the screen's at set-up.
    void SetArea(const CRect& area) { m_Area = area; }
    const CRect& GetArea() const { return m_Area; }
    const CJString& GetText() const { return m_Text; }
    float GetSecondsLeft() const { return m_SecondsLeft; }
    CFont* GetFont() const { return m_pFont; }
    // The opacity the next Draw uses.
    float GetOpacity() const;
    const CColor& GetBackground() const { return m_Background; }

private:
    COnScreenMessage();

    CFont* m_pFont = nullptr;
    CJString m_Text;
    float m_SecondsLeft = 0.0f;
    CRect m_Area {};
    CRect m_TextBox {};
    CColor m_Background;
};
