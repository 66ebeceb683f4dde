/*
 * Keeps one process-wide clipboard and keeps its text in step with a desktop clipboard through two
 * callbacks. Writers replace the stored contents and then push the text form out; readers first
 * pull, which swaps in desktop text that differs from the text last seen, and then search the
 * store. Text passes between 8-bit, UTF-16 and UTF-8 forms on the way, with a zero character
 * ending it in each. Without a mirror, push and pull do nothing and the store stands alone.
 */
#include "platform/Clipboard.h"

#include "platform/AsciiCrt.h"

#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

struct Block {
    std::string m_Format;
    std::vector<uint8_t> m_Data;
};

struct ClipboardState {
    // Holds at most one block: a put swaps in a one-element list, a pull clears before adding, and
    // emptying clears.
    std::vector<Block> m_Blocks;
    bool m_HasMirror = false;
    ClipboardTextMirror m_Mirror {};
    // The desktop text as this process last set or adopted it; a different
    // desktop text was copied by another program.
    std::string m_DesktopText;
};

ClipboardState& State()
{
    // Built on first use, so a call from another file's static initialiser still finds a
    // constructed state.
    static ClipboardState state;
    return state;
}

bool SameFormat(const std::string& a, const char* b)
{
    return AsciiStrICmp(a.c_str(), b) == 0;
}

bool IsText(const char* format)
{
    return AsciiStrICmp(format, kClipboardTextFormat) == 0;
}

bool IsUnicodeText(const char* format)
{
    return AsciiStrICmp(format, kClipboardUnicodeTextFormat) == 0;
}

// The pointer leads into the block list and is good until the list next changes, so callers pull
// from the desktop before they look a block up.
const Block* FindBlock(const char* format)
{
    for (const Block& block : State().m_Blocks) {
        if (SameFormat(block.m_Format, format))
            return &block;
    }
    return nullptr;
}

// --- text forms; a block's text ends at its first terminator or its end ---------------

std::u16string UnitsOf(const std::vector<uint8_t>& data)
{
    std::u16string units;
    // Units are read low byte first, 41 00 giving 0x0041. An odd last byte has no partner and is
    // ignored.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    return units;
}

std::string Latin1Of(const std::vector<uint8_t>& data)
{
    std::string text;
    for (uint8_t byte : data) {
        if (byte == 0)
            break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

std::vector<uint8_t> Utf16Block(const std::u16string& units)
{
    std::vector<uint8_t> data;
    data.reserve((units.size() + 1) * 2);
    for (char16_t unit : units) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Each range needs one more six-bit group than the one before. U+20AC falls in the three-byte case
// and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::string Utf8OfUnits(const std::u16string& units)
{
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step skips the low half, and a half without its partner takes the
            // replacement branch instead.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string Utf8OfLatin1(const std::string& text)
{
    std::string out;
    for (char c : text)
        AppendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

// Malformed sequences become U+FFFD, one per byte that cannot start a
// character.
std::u16string UnitsOfUtf8(const std::string& text)
{
    std::u16string units;
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        uint32_t code = kReplacement;
        size_t length = 1;
        // The smallest code that deserves this length. It rejects overlong forms such as E0 80 80,
        // which would otherwise decode to 0 and end the text.
        uint32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        if (length > 1) {
            // The length test comes first, so a sequence cut off by the end of the text is refused
            // before any byte past the end is read.
            bool valid = i + length <= size;
            for (size_t k = 1; valid && k < length; ++k) {
                const uint8_t next = static_cast<uint8_t>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
                code = kReplacement;
                // Advancing a single byte lets decoding resume inside the broken sequence: E2 82
                // 41 gives U+FFFD, U+FFFD, then 'A', so the valid letter is not swallowed.
                length = 1;
            }
        }
        if (code == 0)
            break;
        // Codes above the 16-bit range split into a surrogate pair: 0x1F600 less 0x10000 is
        // 0xF600, giving D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
}

// The desktop form of what the clipboard holds: its text, or "" when it
// holds no text.
std::string DesktopTextOfStore()
{
    if (const Block* unicode = FindBlock(kClipboardUnicodeTextFormat))
        return Utf8OfUnits(UnitsOf(unicode->m_Data));
    if (const Block* text = FindBlock(kClipboardTextFormat))
        return Utf8OfLatin1(Latin1Of(text->m_Data));
    return std::string();
}

void PushToDesktop()
{
    ClipboardState& state = State();
    if (!state.m_HasMirror)
        return;
    // Recorded so that the next pull recognises this text as our own. A block in a non-text format
    // records and sends "", which clears the desktop text as well.
    state.m_DesktopText = DesktopTextOfStore();
    state.m_Mirror.m_SetText(state.m_DesktopText.c_str(), state.m_Mirror.m_pContext);
}

// Text another program copied replaces whatever this process put there.
void PullFromDesktop()
{
    ClipboardState& state = State();
    if (!state.m_HasMirror)
        return;
    // No desktop text counts as "". After a non-text block was put, the recorded text is "" too,
    // so the two match and the block survives the pull.
    std::string text;
    if (!state.m_Mirror.m_GetText(text, state.m_Mirror.m_pContext))
        text.clear();
    if (text == state.m_DesktopText)
        return;
    state.m_DesktopText = text;
    // Blocks of every format go, since the other program's copy replaced them all. If the desktop
    // text was emptied, the store is left empty.
    state.m_Blocks.clear();
    if (!text.empty())
        state.m_Blocks.push_back({ kClipboardUnicodeTextFormat, Utf16Block(UnitsOfUtf8(text)) });
}

} // namespace

bool PutClipboardBlock(const char* format, const void* data, uint32_t size)
{
    if (!format || *format == 0 || (!data && size != 0))
        return false;
    // The new contents are built aside, so a failed copy leaves the old ones.
    std::vector<Block> blocks;
    try {
        Block block;
        block.m_Format = format;
        if (size != 0)
            block.m_Data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        blocks.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The swap cannot fail, and the old contents are freed with the local list on return. The push
    // must follow it, because it reads the store.
    State().m_Blocks.swap(blocks);
    PushToDesktop();
    return true;
}

bool GetClipboardBlock(const char* format, std::vector<uint8_t>& out)
{
    out.clear();
    if (!format)
        return false;
    PullFromDesktop();
    // A block stored under the requested format comes back byte for byte, with no terminator added
    // or checked; only the conversions below guarantee one.
    if (const Block* block = FindBlock(format)) {
        out = block->m_Data;
        return true;
    }
    // The text formats stand in for each other.
    if (IsText(format)) {
        if (const Block* unicode = FindBlock(kClipboardUnicodeTextFormat)) {
            // Written straight into the block: a paste asks for it often.
            const std::vector<uint8_t>& data = unicode->m_Data;
            out.reserve(data.size() / 2 + 1);
            for (size_t i = 0; i + 1 < data.size(); i += 2) {
                const uint32_t unit = data[i] | (uint32_t(data[i + 1]) << 8);
                if (unit == 0)
                    break;
                // Units outside Latin-1 become '?', so 41 00 AC 20 reads as "A?" and a terminator.
                // A surrogate pair yields two question marks.
                out.push_back(unit > 0xFF ? uint8_t('?') : static_cast<uint8_t>(unit));
            }
            out.push_back(0);
            return true;
        }
    } else if (IsUnicodeText(format)) {
        if (const Block* text = FindBlock(kClipboardTextFormat)) {
            // Each Latin-1 byte is the unit of the same value: its low byte.
            const std::vector<uint8_t>& bytes = text->m_Data;
            const void* terminator = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
            const size_t length = terminator ? size_t(static_cast<const uint8_t*>(terminator) - bytes.data())
                                             : bytes.size();
            // The zero fill supplies every high byte and the final zero unit, leaving only low
            // bytes to copy: "AB" becomes 41 00 42 00 00 00.
            out.assign((length + 1) * 2, 0);
            uint8_t* units = out.data();
            const uint8_t* source = bytes.data();
            for (size_t i = 0; i < length; ++i)
                units[2 * i] = source[i];
            return true;
        }
    }
    return false;
}

bool ClipboardHasFormat(const char* format)
{
    if (!format)
        return false;
    // Pulls first and then applies the same text fallback as GetClipboardBlock, so both answer
    // alike for the same contents. The pull may itself replace the stored block.
    PullFromDesktop();
    if (FindBlock(format))
        return true;
    if (IsText(format))
        return FindBlock(kClipboardUnicodeTextFormat) != nullptr;
    if (IsUnicodeText(format))
        return FindBlock(kClipboardTextFormat) != nullptr;
    return false;
}

void EmptyClipboard()
{
    State().m_Blocks.clear();
    PushToDesktop();
}

void SetClipboardTextMirror(const ClipboardTextMirror* mirror)
{
    ClipboardState& state = State();
    // A mirror lacking either callback counts as none, so push and pull can call both without
    // testing them.
    state.m_HasMirror = mirror && mirror->m_SetText && mirror->m_GetText;
    state.m_Mirror = state.m_HasMirror ? *mirror : ClipboardTextMirror {};
    // Forgetting the old text makes the next pull take any non-empty desktop text as new. The push
    // below records its own text instead.
    state.m_DesktopText.clear();
    // What this process copied before the window existed goes to the
    // desktop; with nothing copied yet, the desktop's text is the clipboard.
    if (state.m_HasMirror && !state.m_Blocks.empty())
        PushToDesktop();
}

}  // namespace platform
