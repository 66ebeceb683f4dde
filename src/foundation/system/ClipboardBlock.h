// The engine's side of the clipboard: blocks of bytes under named formats,
// the text, and the process-wide holder of the last block read.
#pragma once

#include <cstdint>
#include <memory>

class CJString;

// Holds the last block read from the clipboard; the previous one is freed on
// the next read and with the holder.
class CClipboardBlock {
public:
    CClipboardBlock() = default;
    CClipboardBlock(const CClipboardBlock&) = delete;
    CClipboardBlock& operator=(const CClipboardBlock&) = delete;

    // The clipboard's block of the named format, valid until the next read;
    // null (and size 0) when the clipboard holds none. size may be null. The
    // block is exactly size bytes: nothing guarantees a terminator.
    const uint8_t* Read(const char* format, uint32_t* size);

    // The clipboard text: "UnicodeText" first (narrowed when it holds only
    // narrow characters), else "Text". Either is read no further than its
    // block, and an odd last byte of 16-bit text is no character. False when
    // there is none.
    bool ReadText(CJString& out);

private:
    std::unique_ptr<uint8_t[]> m_pData;
};

// The process-wide holder, empty at first.
CClipboardBlock& GetClipboardBlock();

// Replaces the clipboard's contents with the bytes under the named format.
// False, with the old contents kept, when there is no format name, no data
// for a non-zero size, or no memory.
bool PutClipboardBytes(const char* format, const void* data, uint32_t size);
bool PutClipboardData(const char* format, const void* data, uint32_t size);

// A copy of the clipboard's block of the format (size written when size is
// not null); null when there is none.
std::unique_ptr<uint8_t[]> GetClipboardBytes(const char* format, uint32_t* size);

// Puts the string on the clipboard as text: 8-bit text as "Text" with its
// terminator (length + 1 bytes), 16-bit text as "UnicodeText" with a 2-byte
// terminator. Whether it was placed.
bool CopyTextToClipboard(const CJString& text);
