/*
 * Loads credit lines from a file and draws them at a place worked out afresh from the millisecond
 * clock on every Draw, so the scroll speed does not depend on the frame rate. Read fixes each
 * line's height once; Restart and Draw both build on those heights. Draw passes each visible
 * line's opacity to DrawLine through the shared CBlitTrans instance and also as a number, for the
 * underline's colour.
 */
#include "game/frontend/CreditsText.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/MillisecondClock.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "ui/windows/ToolkitFont.h"

namespace {

constexpr char16_t kColumnMark = u'~';
constexpr uint32_t kUnderlineLevel = 156;

// The prefix goes through uint8_t so that a byte above 127 would not be sign-extended before the
// comparison.
bool StartsWith(const CJString& text, const char* prefix)
{
    for (uint32_t i = 0; prefix[i]; ++i)
        if (text.CharAt(i) != char16_t(uint8_t(prefix[i])))
            return false;
    return true;
}

double Now()
{
    return double(GetMillisecondClock());
}

} // namespace

// In an area 200 high the bands are 25 pixels: a top at 10 gives 0.4, and so does a bottom at 190.
// The top is tested first, so a line reaching into both bands fades by its top. A negative y
// clamps to 0, which makes a tall picture invisible as soon as its top has left the area.
float CreditsLineOpacity(int32_t y, int32_t bottom, int32_t height)
{
    const float eighth = 0.125f * float(height);
    float opacity = 1.0f;
    if (y < height / 8)
        opacity = float(y) / eighth;
    else if (bottom > 7 * height / 8)
        opacity = 1.0f - (float(bottom) - 7.0f * eighth) / eighth;
    return std::clamp(opacity, 0.0f, 1.0f);
}

CCreditsText::CCreditsText(const char* fileName, CFont* font)
    : m_pFont(font)
    , m_Speed(kPixelsPerSecond / float(GetMillisecondClockFrequency()))
{
    CFile file;
    // Cleared before the open, so that a fault reported below belongs to this file.
    ClearDataFileFault();
    // In memory: only memory files read UTF-16 lines.
    if (fileName && file.Open(fileName, kFileRead | kFileLoadIntoMemory)) {
        const bool empty = file.GetSize() == 0;
        Read(file);
        // The credits roll on empty; the player learns which file to mend.
        if (m_Lines.empty())
            ReportBadDataFile(fileName, kFileRead,
                empty ? "the file is empty: there are no credits to show"
                      : "it holds only comments: there are no credits to show");
    } else if (fileName) {
        // A folder or an oversized file in its place (none is said for a
        // missing file: a build may ship without credits).
        ReportNotedDataFileFault();
    }
    // Must follow Read, since the start time depends on the first line's height.
    Restart();
}

CCreditsText::CCreditsText(CFile& file, CFont* font)
    : m_pFont(font)
    , m_Speed(kPixelsPerSecond / float(GetMillisecondClockFrequency()))
{
    Read(file);
    Restart();
}

void CCreditsText::Read(CFile& file)
{
    // A negative size is raised to 0 first; cast to unsigned it would become a huge height.
    const uint32_t textHeight = uint32_t(std::max(GetFontPointSizeInPixels(m_pFont), 0));
    CFrameList& frames = GetFrameList();
    CJString line;
    while (file.ReadLine(line)) {
        if (StartsWith(line, "//"))
            continue;
        CCreditsLine entry;
        if (StartsWith(line, "FRAME:")) {
            line.Mid(entry.m_Text, 6);
            const int32_t index = frames.Find(entry.m_Text, -1);
            entry.m_pFrame = index >= 0 ? frames.GetAt(uint32_t(index)) : nullptr;
        } else {
            entry.m_Text = line;
        }
        // Blank lines are kept as text lines of the font's height, so they leave a gap in the
        // roll.
        entry.m_Height = entry.m_pFrame ? entry.m_pFrame->GetHeight() : textHeight;
        m_Lines.push_back(entry);
    }
}

// Sets the start back by the time the first line needs to scroll its own height. At 20 pixels a
// second a 10-pixel line starts half a second ago, so in an area 200 high the next Draw puts it
// from 190 to 200.
void CCreditsText::Restart()
{
    const double firstHeight = m_Lines.empty() ? 0.0 : double(m_Lines.front().m_Height);
    m_StartTime = Now() - firstHeight / double(m_Speed);
}

void CCreditsText::Draw(CFrameInterface* target)
{
    const int32_t height = target->GetHeight();
    if (m_Lines.empty() || height <= 0)
        return;
    const int32_t cx = target->GetWidth() / 2;
    // 64 bits: a clock that jumped far ahead scrolls everything out of
    // sight without overflowing, and the restart below brings it back.
    const double scrolled = std::round(double(m_Speed) * (Now() - m_StartTime));
    // With a height of 200 and 50 pixels scrolled the first top is at 150; if that line is 10
    // high, the next starts at 162.
    int64_t y = int64_t(height) - int64_t(std::clamp(scrolled, -1e15, 1e15));
    int64_t bottom = y;
    CBlitType& trans = CBlitTrans::GetInstance();
    for (const CCreditsLine& line : m_Lines) {
        bottom = y + int64_t(line.m_Height);
        // Besides skipping hidden lines, this keeps y and bottom within reach of the area, so the
        // casts to int32_t below lose nothing.
        if (y <= height && bottom >= 0) {
            const float opacity = CreditsLineOpacity(int32_t(y), int32_t(bottom), height);
            trans.SetOpacity(opacity);
            DrawLine(target, line, cx, int32_t(y), opacity);
        }
        y += int64_t(line.m_Height) + kLineGap;
    }
    // The blit type is shared, so the last line's fade must not stay on it.
    trans.SetOpacity(1.0f);
    // After the loop bottom is the last line's, so the restart waits until the whole roll is above
    // the area.
    if (bottom < 0)
        Restart();
}

void CCreditsText::DrawLine(CFrameInterface* target, const CCreditsLine& line, int32_t cx, int32_t y, float opacity)
{
    if (line.m_pFrame) {
        target->BlitAt(line.m_pFrame, cx - int32_t(line.m_pFrame->GetWidth()) / 2, y, &CBlitTrans::GetInstance());
        return;
    }
    const CJString& text = line.m_Text;
    const int32_t column = text.FindChar(kColumnMark);
    // Above 0 rather than at least 0: a mark at the start leaves no role to draw. With cx at 160
    // and a role 60 wide, the role starts at 100 and the name at 160.
    if (column > 0) {
        CJString role;
        CJString name;
        text.MidN(role, 0, uint32_t(column));
        text.Mid(name, uint32_t(column));
        DrawFontString(m_pFont, target, cx - GetFontStringWidth(m_pFont, role), y, role);
        DrawFontString(m_pFont, target, cx, y, name);
        return;
    }
    const char16_t first = text.CharAt(0);
    if (first == u'_' || first == u'+') {
        CJString heading;
        // The mark is dropped before measuring, so it shifts neither the centring nor the
        // underline.
        text.Mid(heading, 1);
        const int32_t width = GetFontStringWidth(m_pFont, heading);
        const int32_t half = int32_t(uint32_t(width) >> 1);
        DrawFontString(m_pFont, target, cx - half, y, heading);
        const int32_t underline = y + GetFontTextHeight(m_pFont) + 1;
        CColor color;
        // With 8 bits the fade goes into the colour level and alpha stays 255; otherwise the level
        // stays and alpha fades. At opacity 0.5 that is level 78 with alpha 255, against level 156
        // with alpha 128.
        if (target->GetBitDepth() == 8) {
            const uint32_t level = uint32_t(std::lround(float(kUnderlineLevel) * opacity));
            color.InitRGBA(first == u'_' ? level : 0, first == u'+' ? level : 0, 0, 255);
        } else {
            const uint32_t alpha = uint32_t(std::lround(opacity * 255.0f));
            color.InitRGBA(first == u'_' ? kUnderlineLevel : 0, first == u'+' ? kUnderlineLevel : 0, 0, alpha);
        }
        target->FillRectangle(cx - half, underline, cx + half + 1, underline + 1, color);
        return;
    }
    DrawFontString(m_pFont, target, cx - int32_t(uint32_t(GetFontStringWidth(m_pFont, text)) >> 1), y, text);
}
