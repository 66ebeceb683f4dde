// The TrueType face our own message dialogs are drawn with. It is read from
// the system's font folders, never from the game's data: a dialog often
// reports that the data is damaged or missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs/DialogPixels.h"

namespace platform {

class DialogFont {
public:
    DialogFont() = default;
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    // Opens the face at the size in pixels; false when the file is no font.
    bool Open(const std::string& path, int pixelSize);
    bool IsOpen() const { return m_pFace != nullptr; }

    int Ascent() const { return m_Ascent; }
    int LineHeight() const { return m_LineHeight; }
    // The advance of the text in pixels. The text is UTF-8; bytes that are
    // not read as Latin-1, control characters as spaces.
    int Measure(std::string_view text);
    // Draws the text with its baseline at y.
    void Draw(DialogPixels& target, int x, int baselineY, std::string_view text, uint32_t colour);

private:
    // FreeType's handles, kept opaque so its headers stay out of ours.
    void* m_pLibrary = nullptr;
    void* m_pFace = nullptr;
    int m_Ascent = 0;
    int m_LineHeight = 0;
};

// The next character of UTF-8 text from pos, which moves past it. A byte that
// starts no valid sequence is that byte's Latin-1 character.
char32_t NextDialogCharacter(std::string_view text, size_t& pos);

// The regular and bold faces of the first known system font that exists
// (bold is the regular face when the family has none); empty when there is
// none.
struct DialogFontFiles {
    std::string m_Regular;
    std::string m_Bold;
};
DialogFontFiles FindDialogFontFiles();

} // namespace platform
