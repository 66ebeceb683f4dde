#include "foundation/system/ClipboardBlock.h"

#include "foundation/text/String.h"
#include "platform/Clipboard.h"

#include <cstring>
#include <string>
#include <vector>

void CClipboardBlock::Free()
{
    delete[] m_pData;
    m_pData = nullptr;
}

const uint8_t* CClipboardBlock::Read(const char* format, uint32_t* size)
{
    Free();
    *size = 0;
    std::vector<uint8_t> block;
    if (!platform::GetClipboardBlock(format, block) || block.size() > UINT32_MAX)
        return nullptr;
    // A block of 0 bytes is still a block: give it an address.
    m_pData = new uint8_t[block.size() + 1];
    if (!block.empty())
        std::memcpy(m_pData, block.data(), block.size());
    *size = static_cast<uint32_t>(block.size());
    return m_pData;
}

bool CClipboardBlock::ReadText(CJString& out)
{
    uint32_t size = 0;
    if (const uint8_t* data = Read(platform::kClipboardUnicodeTextFormat, &size)) {
        std::u16string units;
        for (uint32_t i = 0; i + 1 < size; i += 2) {
            const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        if (units.empty())
            out.Empty();
        else
            out.AssignWideCharsN(units.data(), static_cast<uint32_t>(units.size()));
        if (out.IsWide() && out.IsNarrowable())
            out.ConvertToNarrow();
        return true;
    }
    if (const uint8_t* data = Read(platform::kClipboardTextFormat, &size)) {
        uint32_t length = 0;
        while (length < size && data[length] != 0)
            ++length;
        out.AssignCharsN(reinterpret_cast<const char*>(data), length);
        return true;
    }
    out.Empty();
    return false;
}

void PutClipboardData(const char* format, const void* data, uint32_t size)
{
    platform::PutClipboardBlock(format, data, size);
}

void CopyTextToClipboard(const CJString& text)
{
    if (!text.IsWide()) {
        PutClipboardData(platform::kClipboardTextFormat, text.GetCString(), text.GetLength() + 1);
        return;
    }
    const uint32_t length = text.GetLength();
    const char16_t* units = text.GetWideCString();
    std::vector<uint8_t> bytes((static_cast<size_t>(length) + 1) * 2, 0);
    for (uint32_t i = 0; i < length; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
    PutClipboardData(platform::kClipboardUnicodeTextFormat, bytes.data(), static_cast<uint32_t>(bytes.size()));
}
