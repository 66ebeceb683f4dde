// The engine's side of the clipboard: reading a block or the text, putting a
// block under a named format, and copying a string as text.
#pragma once

#include <cstdint>

class CJString;

// Holds the last block read from the clipboard; the previous one is freed on
// the next read and with the holder.
class CClipboardBlock {
public:
    CClipboardBlock() = default;
    ~CClipboardBlock() { Free(); }
    CClipboardBlock(const CClipboardBlock&) = delete;
    CClipboardBlock& operator=(const CClipboardBlock&) = delete;

    // The clipboard's block of the named format, valid until the next read;
    // null (and *size 0) when the clipboard holds none. The block is exactly
    // *size bytes: nothing guarantees a terminator.
    const uint8_t* Read(const char* format, uint32_t* size);

    // The clipboard text: "UnicodeText" first (narrowed when it holds only
    // narrow characters), else "Text". False when there is none.
    bool ReadText(CJString& out);

private:
    void Free();

    uint8_t* m_pData = nullptr;
};

// Replaces the clipboard's contents with the bytes under the named format.
void PutClipboardData(const char* format, const void* data, uint32_t size);

// Puts the string on the clipboard as text: 16-bit text as "UnicodeText",
// 8-bit text as "Text".
void CopyTextToClipboard(const CJString& text);
