// CFile text: "\r\n" line ends with tab indentation on writing, and line
// reading in 8-bit or UTF-16 text.
#include "foundation/files/File.h"

#include <cstring>
#include <vector>

void CFile::WriteWideText(const char* text, uint32_t length)
{
    // Each byte becomes one 16-bit little-endian unit; short texts (names,
    // values, line ends) are widened on the stack.
    uint8_t local[256];
    std::vector<uint8_t> block;
    uint8_t* units = local;
    if (size_t(length) * 2 > sizeof(local)) {
        block.resize(static_cast<size_t>(length) * 2);
        units = block.data();
    }
    for (uint32_t i = 0; i < length; ++i) {
        units[2 * i] = static_cast<uint8_t>(text[i]);
        units[2 * i + 1] = 0;
    }
    if (length != 0)
        Write(units, length * 2);
}

void CFile::WriteChar(char c)
{
    Write(&c, 1);
}

void CFile::WriteText(const char* text)
{
    if (!text)
        return;
    // GCC 12 at -O3 follows WriteString's inlined empty string into this
    // strlen and calls the terminated text a region of size 0 (a false
    // -Wstringop-overread): every CJString buffer holds its terminator.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    if (m_IsUtf16)
        WriteWideText(text, length);
    else if (length != 0)
        Write(text, length);
}

void CFile::WriteStringChars(const CJString& s)
{
    if (m_IsUtf16 && s.IsWide()) {
        const uint32_t length = s.GetLength();
        const char16_t* units = s.GetWideCString();
        std::vector<uint8_t> bytes(static_cast<size_t>(length) * 2);
        for (uint32_t i = 0; i < length; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(units[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
        }
        if (length != 0)
            Write(bytes.data(), length * 2);
        return;
    }
    if (s.IsWide()) {
        CJString narrow;
        s.ToEightBitText(narrow);
        WriteText(narrow.GetCString());
        return;
    }
    WriteText(s.GetCString());
}

void CFile::WriteString(const CJString& s)
{
    WriteStringChars(s);
}

void CFile::WriteLineEnd()
{
    // The line end and the next line's indentation go out together: object
    // files write one for every property, nested several levels deep.
    static constexpr char kLineEndAndTabs[] = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                              "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    constexpr uint32_t kMostTabs = sizeof(kLineEndAndTabs) - 3;
    uint32_t tabs = m_Indenting ? m_IndentLevel : 0;
    uint32_t now = tabs < kMostTabs ? tabs : kMostTabs;
    WriteTextN(kLineEndAndTabs, 2 + now);
    for (tabs -= now; tabs != 0; tabs -= now) {
        now = tabs < kMostTabs ? tabs : kMostTabs;
        WriteTextN(kLineEndAndTabs + 2, now);
    }
    ++m_LineCount;
}

void CFile::WriteTextN(const char* text, uint32_t length)
{
    if (m_IsUtf16)
        WriteWideText(text, length);
    else if (length != 0)
        Write(text, length);
}

void CFile::WriteLine(const char* text)
{
    WriteText(text);
    WriteLineEnd();
}

void CFile::WriteLineChars(const CJString& s)
{
    WriteStringChars(s);
    WriteLineEnd();
}

void CFile::WriteStringLine(const CJString& s)
{
    // A property's value line: a short 8-bit one goes out with its line end
    // and the next line's indentation in one write.
    if (!m_IsUtf16 && !s.IsWide()) {
        const char* text = s.GetCString();
        const size_t length = std::strlen(text);
        const uint32_t tabs = m_Indenting ? m_IndentLevel : 0;
        char line[256];
        if (length + 2 + tabs <= sizeof(line)) {
            std::memcpy(line, text, length);
            line[length] = '\r';
            line[length + 1] = '\n';
            std::memset(line + length + 2, '\t', tabs);
            Write(line, static_cast<uint32_t>(length + 2 + tabs));
            ++m_LineCount;
            return;
        }
    }
    WriteString(s);
    WriteLine("");
}

void CFile::WriteStringLineRepeated(const CJString& s, uint32_t times)
{
    if (times == 0)
        return;
    if (m_IsUtf16 || s.IsWide() || times == 1) {
        for (uint32_t i = 0; i < times; ++i)
            WriteStringLine(s);
        return;
    }
    // The line with its end and the next line's indentation, copied side by
    // side into a block that is written as often as it is needed.
    const char* text = s.GetCString();
    const size_t length = std::strlen(text);
    const uint32_t tabs = m_Indenting ? m_IndentLevel : 0;
    const size_t lineLength = length + 2 + tabs;
    char block[4096];
    if (lineLength > sizeof(block) / 2) {
        for (uint32_t i = 0; i < times; ++i)
            WriteStringLine(s);
        return;
    }
    std::memcpy(block, text, length);
    block[length] = '\r';
    block[length + 1] = '\n';
    std::memset(block + length + 2, '\t', tabs);
    const uint32_t perBlock = static_cast<uint32_t>(sizeof(block) / lineLength);
    const uint32_t copies = times < perBlock ? times : perBlock;
    for (uint32_t i = 1; i < copies; ++i)
        std::memcpy(block + i * lineLength, block, lineLength);
    for (uint32_t left = times; left != 0;) {
        const uint32_t now = left < copies ? left : copies;
        Write(block, static_cast<uint32_t>(now * lineLength));
        left -= now;
    }
    m_LineCount += times;
}

void CFile::IncreaseIndent()
{
    if (!m_Indenting)
        return;
    ++m_IndentLevel;
    WriteText("\t");  // the current line was indented by the previous line end
}

void CFile::DecreaseIndent()
{
    if (!m_Indenting || m_IndentLevel == 0)
        return;
    --m_IndentLevel;
    SeekRelative(m_IsUtf16 ? -2 : -1);  // the next text replaces the last tab
}

bool CFile::ReadLine(CJString& out)
{
    if (!m_pBuffer)
        return false;
    if (m_IsUtf16) {
        if (!m_pBuffer->ReadLineUtf16(out))
            return false;
        ++m_LineCount;
        if (out.IsWide() && out.IsNarrowable())
            out.ConvertToNarrow();
        return true;
    }
    if (!m_pBuffer->ReadLine8(out))
        return false;
    ++m_LineCount;
    return true;
}

bool CFile::ReadNonEmptyLine(CJString& out)
{
    while (ReadLine(out)) {
        if (!out.IsAllWhitespace())
            return true;
    }
    return false;
}

bool CFile::ReadNonBlankLine(CJString& out, uint32_t* lineStart)
{
    if (!m_pBuffer)
        return false;
    if (!m_IsUtf16) {
        uint32_t start = 0;
        uint32_t lines = 0;
        const bool found = m_pBuffer->ReadNonBlankLine8(out, start, lines);
        m_LineCount += lines;
        if (found && lineStart)
            *lineStart = start;
        return found;
    }
    for (;;) {
        const uint32_t position = Tell();
        if (!ReadLine(out))
            return false;
        const uint32_t lead = out.CountLeadingWhitespace();
        if (out.CharAt(lead) == 0)
            continue;
        if (lead != 0)
            out.Delete(0, lead);
        if (lineStart)
            *lineStart = position;
        return true;
    }
}

bool CFile::ReadNonBlankLineText(CJString& storage, const char*& text, uint32_t& length, uint32_t* lineStart)
{
    if (m_pBuffer && !m_IsUtf16 && m_pBuffer->ReadsLinesInPlace()) {
        uint32_t start = 0;
        uint32_t lines = 0;
        const bool found = m_pBuffer->ReadNonBlankLine8InPlace(text, length, start, lines);
        m_LineCount += lines;
        if (found && lineStart)
            *lineStart = start;
        return found;
    }
    if (!ReadNonBlankLine(storage, lineStart))
        return false;
    if (storage.IsWide()) {
        text = nullptr;
        length = 0;
    } else {
        text = storage.GetCString();
        length = storage.GetLength();
    }
    return true;
}

bool CFile::ReadLineInto(char* buffer, uint32_t size)
{
    static CJString line;
    if (!ReadLine(line))
        return false;
    CJString narrow;
    const CJString& text = line.IsWide() ? line.ToEightBitText(narrow) : line;
    const uint32_t length = text.GetLength();
    if (!buffer || length + 1 > size)
        return false;
    std::memcpy(buffer, text.GetCString(), length + 1);
    return true;
}
