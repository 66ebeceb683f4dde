// The object reader's line source: the next line that holds more than
// whitespace, its leading whitespace removed. Memory buffers take a path of
// their own; every kind must give what reading line by line and trimming
// gives, with the same line starts, positions and line count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/DiskFileBuf.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/files/ObjectStream.h"
#include "platform/TempFolder.h"

namespace {

struct Line {
    std::string text;
    uint32_t start;
    uint32_t positionAfter;
    uint32_t lineCount;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << testing::PrintToString(line.text) << " at " << line.start << ", then " << line.positionAfter
               << ", line " << line.lineCount;
}

// Line by line, as ReadLine gives them, skipping those that hold only
// whitespace and removing the leading whitespace of the rest.
std::vector<Line> ByReadLine(CFile& file)
{
    std::vector<Line> lines;
    CJString line;
    for (;;) {
        const uint32_t start = file.Tell();
        if (!file.ReadLine(line))
            break;
        const uint32_t lead = line.CountLeadingWhitespace();
        if (line.CharAt(lead) == 0)
            continue;
        line.Delete(0, lead);
        CJString narrow;
        lines.push_back({ line.ToEightBitText(narrow).GetCString(), start, file.Tell(), file.GetLineCount() });
    }
    lines.push_back({ "<end>", 0, file.Tell(), file.GetLineCount() });
    return lines;
}

std::vector<Line> ByObjectTextLine(CObjectStream& stream)
{
    std::vector<Line> lines;
    CJString line("reused buffer longer than most lines");
    uint32_t start = 0;
    while (ReadObjectTextLine(stream, line, &start)) {
        CJString narrow;
        lines.push_back({ line.ToEightBitText(narrow).GetCString(), start, stream.Tell(), stream.GetLineCount() });
    }
    lines.push_back({ "<end>", 0, stream.Tell(), stream.GetLineCount() });
    return lines;
}

// The same through the reading that hands out text in place where it can.
std::vector<Line> ByLineText(CObjectStream& stream)
{
    std::vector<Line> lines;
    CJString storage;
    const char* text = nullptr;
    uint32_t length = 0;
    uint32_t start = 0;
    while (stream.ReadNonBlankLineText(storage, text, length, &start)) {
        CJString narrow;
        std::string kept = text ? std::string(text, length) : storage.ToEightBitText(narrow).GetCString();
        lines.push_back({ kept, start, stream.Tell(), stream.GetLineCount() });
    }
    lines.push_back({ "<end>", 0, stream.Tell(), stream.GetLineCount() });
    return lines;
}

CMemFileBuf* MemoryOver(const std::string& bytes)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    return new CMemFileBuf(copy, static_cast<uint32_t>(bytes.size()), true);
}

class ObjectTextLine : public testing::Test {
protected:
    // Both readings over a memory buffer and over a disk file of the bytes.
    void ExpectSameLines(const std::string& bytes, bool utf16 = false)
    {
        const std::string path = m_Folder.File("lines.txt");
        TempFolder::Write(path, bytes);
        for (bool disk : { false, true }) {
            CObjectStream streams[3];
            for (CObjectStream& stream : streams) {
                stream.AttachBuffer(disk ? OpenDiskFileBuf(path.c_str(), kFileRead) : MemoryOver(bytes), kFileRead);
                if (utf16)
                    stream.DetectUtf16();
            }
            const std::vector<Line> expected = ByReadLine(streams[0]);
            EXPECT_EQ(ByObjectTextLine(streams[1]), expected) << (disk ? "disk " : "memory ") << testing::PrintToString(bytes);
            EXPECT_EQ(ByLineText(streams[2]), expected) << (disk ? "disk " : "memory ") << testing::PrintToString(bytes);
        }
    }

    TempFolder m_Folder;
};

std::string Utf16Of(const std::u16string& text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

} // namespace

TEST_F(ObjectTextLine, LineEndsBlankLinesAndLeadingWhitespace)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "CThing\r\n{\r\n\tName=a\r\n}\r\n",
        "a\nb\rc\r\nd\n\re\r\r\nf\r\n\ng",
        "\r\n\r\n\t \t\r\n  x = y \r\n\n",
        "no line end",
        "",
        "\t\t\t",
        "\r\r\r\n\n\n",
        "  \tindented\tinside\t",
        // text stops at a 0 byte; a line whose first kept byte is 0 is blank
        "ab\0cd\r\n  \0hidden\r\nlast"s,
        "\0"s,
        std::string(300, 'x') + "\r\n" + std::string(5000, ' ') + "long=" + std::string(70000, 'v'),
    };
    for (const std::string& bytes : cases)
        ExpectSameLines(bytes);
}

TEST_F(ObjectTextLine, RandomText)
{
    const char alphabet[] = { 'a', '=', '{', '}', ' ', '\t', '\r', '\n', '\r', '\n', '\0', 'C' };
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        std::string bytes;
        for (int i = length(random); i > 0; --i)
            bytes += alphabet[pick(random)];
        ExpectSameLines(bytes);
    }
}

TEST_F(ObjectTextLine, SixteenBitText)
{
    ExpectSameLines(Utf16Of(u"CThing\r\n{\r\n\t\r\n\tName=\u0416x\r\n  }"), true);
}
