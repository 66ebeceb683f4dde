// CHelpPane: the page area of the help window. It shows one page: the
// page's picture (a frame of the "Help Panes" sequence) standing on the
// pane's bottom edge, the page title centred at the top and the page text
// word-wrapped below it. The sequence's frame count is the number of pages.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"

class CFont;
class CFrameInterface;
class CSequence;

class CHelpPane : public CJWindow {
public:
    // The pane's size in dialog units.
    static constexpr int32_t kWidthUnits = 260;
    static constexpr int32_t kHeightUnits = 130;
    // The client rectangle the pane draws in is inset this much.
    static constexpr int32_t kInsetX = 15;
    static constexpr int32_t kInsetY = 4;
    // Lines of the text are this many pixels further apart than the font's
    // pixel size.
    static constexpr int32_t kLineGap = 2;

    // pictures is not owned and may be null (no pages).
    CHelpPane(CJWindow* themeParent, CSequence* pictures);

    uint32_t GetPage() const { return m_Page; }
    void SetPage(uint32_t page) { m_Page = page; }
    uint32_t GetPageCount() const { return m_PageCount; }

    void Draw(CFrameInterface* frame) override;

private:
    void DrawText(CFrameInterface* frame, CFont& font, const CRect& client, int32_t y, const CJString& text);

    CSequence* m_pPictures;
    uint32_t m_Page = 0;
    uint32_t m_PageCount = 0;
};

// The next line of text from start for a pane whose lines may be width
// pixels wide, into line; answers where the rest starts. A line ends at a
// newline, or at the last blank that lets it fit; the newline or blank
// that ended it is skipped. A word wider than the pane is broken at the
// width, so every call moves on by at least one character while text is
// left.
uint32_t TakeHelpLine(CFont& font, const CJString& text, uint32_t start, int32_t width, CJString& line);
