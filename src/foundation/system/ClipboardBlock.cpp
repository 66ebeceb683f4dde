/*
 * Moves bytes and text between the engine and the platform clipboard. Reads go through
 * GetClipboardBytes, which returns an owned copy; CClipboardBlock keeps the latest one alive for
 * its caller, and ReadText decodes from it. Writes end in PutClipboardBytes, with 16-bit text
 * first laid out as little-endian bytes.
 */
#include "foundation/system/ClipboardBlock.h"

#include "foundation/text/String.h"
#include "platform/Clipboard.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

const uint8_t* CClipboardBlock::Read(const char* format, uint32_t* size)
{
    // Freed before the fetch, so the old and new blocks are never held together; a failed read
    // leaves the holder empty.
    m_pData.reset();
    m_pData = GetClipboardBytes(format, size);
    return m_pData.get();
}

bool CClipboardBlock::ReadText(CJString& out)
{
    uint32_t size = 0;
    if (const uint8_t* data = Read(platform::kClipboardUnicodeTextFormat, &size)) {
        // Whole units only, up to the first 0 unit. Text from the desktop or
        // another format is mostly Latin-1: its low bytes are gathered as
        // the units are counted, and the 16-bit form is built only when a
        // unit needs it.
        std::string narrow(size / 2, '\0');
        char* chars = narrow.data();
        uint32_t count = 0;
        uint32_t highBytes = 0;
        // Both bytes of a unit must lie inside the block: with size 5 the count stops at 2 and the
        // fifth byte is never read.
        while (2 * count + 1 < size && (data[2 * count] | data[2 * count + 1]) != 0) {
            chars[count] = static_cast<char>(data[2 * count]);
            // Stays 0 only while every unit is below 256, so one test after the loop decides
            // whether the narrow copy is enough.
            highBytes |= data[2 * count + 1];
            ++count;
        }
        if (count == 0) {
            out.Empty();
        } else if (highBytes == 0) {
            out.AssignCharsN(chars, count);
        } else {
            std::u16string units(count, u'\0');
            for (uint32_t i = 0; i < count; ++i)
                units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
            out.AssignWideCharsN(units.data(), count);
        }
        return true;
    }
    if (const uint8_t* data = Read(platform::kClipboardTextFormat, &size)) {
        // The search is bounded by the block, as a terminator may be missing. An empty block gives
        // empty text and still counts as success.
        const void* terminator = size ? std::memchr(data, 0, size) : nullptr;
        const uint32_t length = terminator ? uint32_t(static_cast<const uint8_t*>(terminator) - data) : size;
        out.AssignCharsN(reinterpret_cast<const char*>(data), length);
        return true;
    }
    out.Empty();
    return false;
}

CClipboardBlock& GetClipboardBlock()
{
    // Never destroyed: a paste may run during the end of the process.
    static CClipboardBlock* holder = new CClipboardBlock;
    return *holder;
}

bool PutClipboardBytes(const char* format, const void* data, uint32_t size)
{
    return platform::PutClipboardBlock(format, data, size);
}

bool PutClipboardData(const char* format, const void* data, uint32_t size)
{
    return PutClipboardBytes(format, data, size);
}

std::unique_ptr<uint8_t[]> GetClipboardBytes(const char* format, uint32_t* size)
{
    // Cleared first, so every failure below reports size 0.
    if (size)
        *size = 0;
    std::vector<uint8_t> block;
    if (!platform::GetClipboardBlock(format, block) || block.size() > UINT32_MAX)
        return nullptr;
    // A block of 0 bytes is still a block: it gets an address.
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[block.size() + 1]);
    if (!copy)
        return nullptr;
    if (!block.empty())
        std::memcpy(copy.get(), block.data(), block.size());
    if (size)
        *size = static_cast<uint32_t>(block.size());
    return copy;
}

bool CopyTextToClipboard(const CJString& text)
{
    const uint32_t length = text.GetLength();
    if (!text.IsWide())
        return PutClipboardBytes(platform::kClipboardTextFormat, text.GetCString(), length + 1);
    const char16_t* units = text.GetWideCString();
    std::vector<uint8_t> bytes;
    try {
        // Widened before the arithmetic so that it cannot wrap in 32 bits. Three units take 8
        // bytes, and the zero fill supplies the 2-byte terminator.
        bytes.assign((static_cast<size_t>(length) + 1) * 2, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Also keeps the 32-bit index 2 * i + 1 below from wrapping.
    if (bytes.size() > UINT32_MAX)
        return false;
    for (uint32_t i = 0; i < length; ++i) {
        // Low byte first, the order ReadText expects: 0x20AC is stored as AC 20.
        bytes[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
    return PutClipboardBytes(platform::kClipboardUnicodeTextFormat, bytes.data(), static_cast<uint32_t>(bytes.size()));
}
