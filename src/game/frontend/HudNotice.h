// CHudNotice: the pickup notice of the heads-up display, an icon with a line
// of text that shows for five seconds when the ship takes a goody and fades
// out over its last half second. It draws through a transparent blit mode
// of its own, so its fading never touches what the sprites and fonts use.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CBlitType;
class CFont;
class CFrame;
class CFrameInterface;
class CSequence;

class CHudNotice {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.5f;
    // Icon frames advance per update, not per second.
    static constexpr float kFramesPerUpdate = 1.0f / 3.0f;

    // Shows nothing until Set.
    CHudNotice() = default;

    // Shows the icon frame and a copy of the text for five seconds, opaque.
    void Set(CFrame* frame, const char* text, CFont* font);
    // Set with the sequence's first frame; the icon then animates through
    // the sequence.
    void SetFromSequence(CSequence* sequence, const char* text, CFont* font);
    // Shows nothing from now on (a new level starts without a notice).
    void Stop() { m_TimeLeft = 0.0f; }
    // While shown: the time falls by the seconds (to 0), and the icon moves
    // on by a third of a frame, back to the first after the last.
    void Update(float seconds);
    // Only while shown: the icon at (x, y - half the font's pixel size) and
    // the text under it, both at the notice's opacity (1, then falling to 0
    // over the last half second).
    void Draw(CFrameInterface* target, int32_t x, int32_t y);
    // The icon's height plus the font's pixel size while shown, else 0: the
    // heads-up display stacks notices by it.
    int32_t GetHeight() const;

    bool IsShown() const { return m_TimeLeft > 0.0f; }
    float GetTimeLeft() const { return m_TimeLeft; }
    // As the last Draw set it.
    float GetOpacity() const { return m_Opacity; }
    CFrame* GetIconFrame() const { return m_pFrame; }
    const CJString& GetText() const { return m_Text; }

    // The notices' own "Transparent Mask" mode.
    static CBlitType& GetBlitType();

private:
    // The icon's height: the sequence's bounds, or the frame alone.
    int32_t GetIconHeight() const;

    CFrame* m_pFrame = nullptr;
    CSequence* m_pSequence = nullptr;
    CFont* m_pFont = nullptr;
    CJString m_Text;
    float m_TimeLeft = 0.0f;
    float m_FadeTime = 0.0f;
    float m_Opacity = 0.0f;
    float m_FramePosition = 0.0f;
    float m_FrameRate = 0.0f;
};
