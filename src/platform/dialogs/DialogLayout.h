// Where the parts of a message dialog go: the title and the text wrapped to
// the dialog's width, and the OK button below them. Kept apart from drawing
// so the rules can be checked with any measure of text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The advance of a line of text in pixels.
using MeasureDialogText = std::function<int(std::string_view)>;

// Breaks the text into lines no wider than maxWidth: at its line breaks
// ("\n" or "\r\n"; an empty line stays), between words, and inside a word
// (between characters) that is wider than a line on its own. Spaces that
// start a line of the text are kept; spaces where a line is broken are not.
std::vector<std::string> WrapDialogText(
    std::string_view text, int maxWidth, const MeasureDialogText& measure);

struct DialogRect {
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;

    bool Contains(int x, int y) const
    {
        return x >= m_X && y >= m_Y && x < m_X + m_Width && y < m_Y + m_Height;
    }
};

struct DialogTextStyle {
    int m_Ascent = 0;
    int m_LineHeight = 0;
    MeasureDialogText m_Measure;
};

struct MessageDialogLayout {
    int m_Width = 0;
    int m_Height = 0;
    // Lines start at m_TextLeft; each list's first baseline is given and the
    // next ones follow a line height apart.
    int m_TextLeft = 0;
    std::vector<std::string> m_TitleLines;
    int m_TitleBaseline = 0;
    std::vector<std::string> m_TextLines;
    int m_TextBaseline = 0;
    DialogRect m_Button;
    int m_ButtonBaseline = 0;
};

inline constexpr const char* kDialogButtonLabel = "OK";

// Lays the dialog out no taller than maxHeight where the text allows: text
// that does not fit is cut after the last line that does, which ends in
// "..." (the whole text is on stderr as well).
MessageDialogLayout LayOutMessageDialog(std::string_view title, std::string_view text,
    const DialogTextStyle& titleStyle, const DialogTextStyle& textStyle, int maxHeight);

} // namespace platform
