// CCreditsText: the credits that scroll up over the end-game picture. Lines
// come from a text file, one credit line each, and move up at 20 pixels a
// second from the bottom of the area; they fade in over the bottom eighth
// and out over the top eighth, and once the last line has left the top the
// first comes back at the bottom.
//
// The file's lines:
//   //...          a comment, skipped;
//   FRAME:<name>   the picture of that name from the frame library, or the
//                  name as a text line when the library has none;
//   Role~Name      two columns meeting at the middle: "Role" ends there,
//                  "~Name" starts there (a "~" at the very start does not
//                  split the line);
//   _Heading       centred, underlined in red;
//   +Heading       centred, underlined in green;
//   anything else  centred.
// A file with no line to show draws nothing.
//
// Text is measured and drawn through the toolkit's font services, as the
// toolkit control that shows the credits draws its other text.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/text/String.h"

class CFile;
class CFont;
class CFrame;
class CFrameInterface;

struct CCreditsLine {
    CJString m_Text;
    // Null for a text line.
    CFrame* m_pFrame = nullptr;
    // Pixels.
    uint32_t m_Height = 0;
};

class CCreditsText {
public:
    // Pixels a second.
    static constexpr float kPixelsPerSecond = 20.0f;
    // Lines are this far apart, besides their heights.
    static constexpr int32_t kLineGap = 2;

    // Reads the named file (8-bit text, or UTF-16 after a byte-order mark);
    // a file that does not open gives no lines. The font is not owned.
    CCreditsText(const char* fileName, CFont* font);
    // The same over a file the caller opened.
    CCreditsText(CFile& file, CFont* font);

    // The lines from the top of the target down, scrolled for the clock's
    // time, faded through the "Transparent Mask" blit type (whose opacity
    // is 1 again afterwards). Once the last line has left the top the
    // scroll starts again.
    void Draw(CFrameInterface* target);
    // The first line back at the bottom edge, fully showing.
    void Restart();

    uint32_t GetLineCount() const { return uint32_t(m_Lines.size()); }
    const CCreditsLine& GetLine(uint32_t index) const { return m_Lines[index]; }
    // In millisecond-clock ticks.
    double GetStartTime() const { return m_StartTime; }

private:
    void Read(CFile& file);
    void DrawLine(CFrameInterface* target, const CCreditsLine& line, int32_t cx, int32_t y, float opacity);

    std::vector<CCreditsLine> m_Lines;
    double m_StartTime = 0.0;
    CFont* m_pFont;
    // Pixels per millisecond-clock tick.
    float m_Speed;
};

// The opacity of a line whose top is at y and bottom at bottom in an area
// height pixels high: rising from 0 to 1 down the top eighth, falling to 0
// down the bottom eighth, 1 between; clamped to 0..1.
float CreditsLineOpacity(int32_t y, int32_t bottom, int32_t height);
