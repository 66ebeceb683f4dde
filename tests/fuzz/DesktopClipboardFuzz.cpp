// Another program on the desktop decides what the clipboard's text is: any
// bytes, valid UTF-8 or not. Once the window has installed its mirror, that
// text is what the clipboard's text formats read, what an edit box pastes
// and what an object paste falls back to. Reading it must stay inside the
// blocks, give well-formed text in both formats, change only what was not
// valid UTF-8, and survive a copy back to the desktop.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitFuzzSupport.h"
#include "foundation/system/ClipboardBlock.h"
#include "foundation/text/String.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/Object.h"
#include "platform/Clipboard.h"
#include "ui/controls/edit/Edit.h"

namespace {

struct Desktop {
    std::string m_Text;
    bool m_bHasText = false;
    std::string m_Received;
};

Desktop g_Desktop;

// What this process copies becomes the desktop's text.
void SetDesktopText(const char* utf8, void*)
{
    g_Desktop.m_Received = utf8;
    g_Desktop.m_Text = utf8;
    g_Desktop.m_bHasText = true;
}

bool GetDesktopText(std::string& utf8, void*)
{
    utf8 = g_Desktop.m_Text;
    return g_Desktop.m_bHasText;
}

// UTF-8 of U+FFFD: what a byte that starts no character becomes.
bool HoldsReplacement(const std::string& text)
{
    return text.find("\xEF\xBF\xBD") != std::string::npos;
}

// The UnicodeText block: whole units, one terminator at its end only.
void CheckUnicodeBlock(const std::vector<uint8_t>& block)
{
    if (block.size() < 2 || block.size() % 2 != 0 || block[block.size() - 1] != 0 || block[block.size() - 2] != 0)
        __builtin_trap();
    for (size_t i = 0; i + 2 < block.size(); i += 2)
        if (block[i] == 0 && block[i + 1] == 0)
            __builtin_trap();
}

void CheckTextBlock(const std::vector<uint8_t>& block, size_t units)
{
    if (block.size() != units + 1 || block.back() != 0)
        __builtin_trap();
    for (size_t i = 0; i + 1 < block.size(); ++i)
        if (block[i] == 0)
            __builtin_trap();
}

void PasteIntoEdits(const CJString& text)
{
    fuzz::ResetToolkitForFuzzing();
    fuzz::RootWindow root;
    auto* single = new CJEdit(&root, CJString("before"));
    root.AddChild(single, kPlaceTopLeft);
    single->SelectAll();
    single->ClipboardPaste(kClipboardCarryOut);
    auto* lines = new CJEdit(&root, CJString(""));
    lines->SetLineCount(3);
    lines->SetAcceptsReturn(true);
    lines->SetMaximumLength(40);
    root.AddChild(lines, kPlaceBelow, single);
    lines->ClipboardPaste(kClipboardCarryOut);
    // What was pasted is text: at most what the clipboard held, no control
    // character but the line feed.
    for (const CJEdit* edit : { single, lines }) {
        const CJString& title = edit->GetTitle();
        if (title.GetLength() > text.GetLength() + 6)
            __builtin_trap();
        for (uint32_t i = 0; i < title.GetLength(); ++i)
            if (title.GetAtChecked(i) < 32 && title.GetAtChecked(i) != '\n')
                __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const platform::ClipboardTextMirror s_Mirror { &SetDesktopText, &GetDesktopText, nullptr };
    // Pasting types each character into a copy of the text: beyond a few
    // kilobytes a run only measures that.
    if (size > 4096)
        return 0;
    platform::SetClipboardTextMirror(nullptr);
    platform::EmptyClipboard();
    g_Desktop.m_Text.assign(reinterpret_cast<const char*>(data), size);
    g_Desktop.m_bHasText = true;
    platform::SetClipboardTextMirror(&s_Mirror);

    // The desktop's text up to its first terminator, as it was given.
    const std::string given = g_Desktop.m_Text.substr(0, g_Desktop.m_Text.find('\0'));
    std::vector<uint8_t> unicode;
    std::vector<uint8_t> narrow;
    const bool hasUnicode = platform::GetClipboardBlock(platform::kClipboardUnicodeTextFormat, unicode);
    const bool hasText = platform::GetClipboardBlock(platform::kClipboardTextFormat, narrow);
    if (hasUnicode != hasText || hasUnicode != (size != 0)
        || platform::ClipboardHasFormat(platform::kClipboardTextFormat) != hasText)
        __builtin_trap();

    if (hasUnicode) {
        CheckUnicodeBlock(unicode);
        CheckTextBlock(narrow, unicode.size() / 2 - 1);
        CJString text;
        if (!GetClipboardBlock().ReadText(text) && !given.empty())
            __builtin_trap();
        if (text.GetLength() != unicode.size() / 2 - 1)
            __builtin_trap();

        // The text goes back to the desktop as it came, unless part of it
        // was no UTF-8.
        CopyTextToClipboard(text);
        if (g_Desktop.m_Received != given && !HoldsReplacement(g_Desktop.m_Received))
            __builtin_trap();

        std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(GetClipboardBlock(), true));
        if (!pasted && !given.empty())
            __builtin_trap();
        PasteIntoEdits(text);
    }

    // The desktop clipboard emptied by another program empties ours (an
    // empty text we copied ourselves looks the same as none and stays).
    g_Desktop.m_bHasText = false;
    if (!given.empty() && platform::ClipboardHasFormat(platform::kClipboardUnicodeTextFormat))
        __builtin_trap();
    platform::SetClipboardTextMirror(nullptr);
    platform::EmptyClipboard();
    return 0;
}
