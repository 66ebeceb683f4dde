// The clipboard: blocks of bytes under named formats, kept in the process.
// Putting a block replaces everything the clipboard held, as a copy does on
// the desktop.
//
// Two formats are text: "Text" (8-bit Latin-1 with its terminating 0) and
// "UnicodeText" (UTF-16LE with a terminating 0 unit). Either one can be read
// in the other form. Once there is a window, the window layer installs a
// text mirror: text put here goes to the desktop clipboard too, and text that
// another program put on the desktop clipboard is what the text formats read.
// Without a mirror (headless runs) the clipboard is this process's store only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr const char* kClipboardTextFormat = "Text";
constexpr const char* kClipboardUnicodeTextFormat = "UnicodeText";

// Empties the clipboard, then stores a copy of the bytes under the format.
// Format names compare without regard to ASCII case. False, with the old
// contents kept, when there is no format name, no data for a non-zero size,
// or no memory for the copy.
bool PutClipboardBlock(const char* format, const void* data, uint32_t size);

// The block stored under the format (a text format may be converted from the
// other one). False, with out empty, when the clipboard holds none.
bool GetClipboardBlock(const char* format, std::vector<uint8_t>& out);

bool ClipboardHasFormat(const char* format);
void EmptyClipboard();

// The desktop side of the text formats, in UTF-8.
struct ClipboardTextMirror {
    void (*m_SetText)(const char* utf8, void* context);
    // False when the desktop clipboard holds no text.
    bool (*m_GetText)(std::string& utf8, void* context);
    void* m_pContext;
};

// The window layer installs its mirror; null removes it. The structure is
// copied.
void SetClipboardTextMirror(const ClipboardTextMirror* mirror);

}  // namespace platform
