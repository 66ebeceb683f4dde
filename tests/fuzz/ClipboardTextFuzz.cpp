// Another program decides what the clipboard's text blocks hold: no
// terminator, an odd number of bytes, stray surrogates. Reading them as text
// must stay inside the block, whichever text format carries them.
#include <cstddef>
#include <cstdint>

#include "foundation/system/ClipboardBlock.h"
#include "foundation/text/String.h"
#include "platform/Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    for (const char* format : { platform::kClipboardTextFormat, platform::kClipboardUnicodeTextFormat }) {
        if (!PutClipboardBytes(format, data, static_cast<uint32_t>(size)))
            __builtin_trap();
        CJString text;
        if (!GetClipboardBlock().ReadText(text) || text.GetLength() > size)
            __builtin_trap();
    }
    platform::EmptyClipboard();
    return 0;
}
