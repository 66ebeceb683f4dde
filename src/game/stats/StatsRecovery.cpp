/*
 * Salvages the readable blocks of a damaged statistics file and keeps a copy of the damaged bytes.
 * RecoverStatsRecords decodes the bytes into 16-bit units, splits them into lines and looks for
 * record header lines; the brace lines after a header bound a block, which is encoded again in the
 * file's form and read through a stream of its own. The lines are views into the decoded text, so
 * that text must stay alive and unchanged during the whole walk. KeepDamagedCopy works on the raw
 * bytes and needs none of the decoding.
 */
#include "game/stats/StatsRecovery.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "foundation/files/MemFileBuf.h"
#include "game/stats/GameStats.h"
#include "game/stats/PlayerStats.h"
#include "objects/files/ObjectStream.h"

namespace {

// The text as code units: bytes, or 16-bit units of a UTF-16 file.
struct SUnits {
    std::u16string m_Text;
    bool m_bUtf16 = false;
};

// The bytes are read in place (through data(), not the checked accessors):
// a statistics file is walked several times whole.
SUnits Decode(const std::string& bytes)
{
    SUnits units;
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size >= 2 && byte[0] == 0xFF && byte[1] == 0xFE) {
        units.m_bUtf16 = true;
        // An odd last byte is dropped: 7 bytes are the mark and two units, (7 - 2) / 2 = 2.
        units.m_Text.resize((size - 2) / 2);
        char16_t* text = units.m_Text.data();
        for (size_t k = 0, count = units.m_Text.size(); k < count; ++k)
            text[k] = static_cast<char16_t>(byte[2 + 2 * k] | byte[3 + 2 * k] << 8);
        return units;
    }
    // Fewer than three bytes compare unequal, so short input starts at 0. UTF-8 sequences are not
    // decoded: each byte becomes one unit of the same value, which Encode turns back unchanged.
    const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    units.m_Text.resize(size - start);
    char16_t* text = units.m_Text.data();
    for (size_t k = 0, count = size - start; k < count; ++k)
        text[k] = byte[start + k];
    return units;
}

// Reverses Decode for a piece of the text. UTF-16 output gets a mark of its own, because a block
// cut from the middle of the file has none; a UTF-8 mark is not put back.
std::string Encode(const std::u16string& text, bool utf16)
{
    const size_t head = utf16 ? 2 : 0;
    std::string bytes(head + text.size() * (utf16 ? 2 : 1), '\0');
    char* out = bytes.data();
    const char16_t* units = text.data();
    if (utf16) {
        out[0] = '\xFF';
        out[1] = '\xFE';
        for (size_t k = 0, count = text.size(); k < count; ++k) {
            out[2 + 2 * k] = static_cast<char>(units[k] & 0xFF);
            out[3 + 2 * k] = static_cast<char>(units[k] >> 8);
        }
    } else {
        for (size_t k = 0, count = text.size(); k < count; ++k)
            out[k] = static_cast<char>(units[k] & 0xFF);
    }
    return bytes;
}

bool IsBlank(char16_t unit) { return unit == ' ' || unit == '\t' || unit == '\r'; }

struct SLine {
    size_t m_Start = 0; // in the text, including the line's break
    size_t m_End = 0;
    std::u16string_view m_Trimmed; // into the text, which outlives the lines
};

bool IsBlankOrBreak(char16_t unit) { return IsBlank(unit) || unit == '\n'; }

// The lines meet without gaps, each m_End being the next m_Start, so BlockAfter can cut the
// untrimmed text between two of them. A last line without a break ends at the text's end, and an
// empty text gives no lines.
std::vector<SLine> SplitLines(const std::u16string& text)
{
    std::vector<SLine> lines;
    const char16_t* units = text.data();
    const std::u16string_view view(text);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(u'\n', start);
        end = end == std::u16string::npos ? text.size() : end + 1;
        size_t first = start;
        size_t last = end;
        while (first < last && IsBlankOrBreak(units[first]))
            ++first;
        while (last > first && IsBlankOrBreak(units[last - 1]))
            --last;
        lines.push_back({ start, end, view.substr(first, last - first) });
        start = end;
    }
    return lines;
}

bool SameAscii(std::u16string_view line, const char* text)
{
    const size_t length = std::strlen(text);
    if (line.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        // Units from 128 up are compared as they are: std::tolower takes only values that fit an
        // unsigned char, and a UTF-16 unit may not.
        const char16_t a = line[i] < 128 ? static_cast<char16_t>(std::tolower(line[i])) : line[i];
        if (a != static_cast<char16_t>(std::tolower(static_cast<unsigned char>(text[i]))))
            return false;
    }
    return true;
}

// The block after the line at index header: its "{" line through its
// matching "}" line, or nothing when it does not close before a line that
// starts another record (restart).
std::optional<std::u16string> BlockAfter(const std::u16string& text, const std::vector<SLine>& lines, size_t header,
    const char* restart)
{
    size_t open = header + 1;
    while (open < lines.size() && lines[open].m_Trimmed.empty())
        ++open;
    if (open >= lines.size() || !SameAscii(lines[open].m_Trimmed, "{"))
        return std::nullopt;
    // Only a line that is a lone brace counts, so a brace inside a value changes nothing. The
    // lines "{", "{", "}", "}" take depth through 1, 2, 1, 0, and the block ends with the fourth.
    int depth = 0;
    for (size_t i = open; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i].m_Trimmed;
        // Reaching the next player's header means this block lost its closing line; going on would
        // swallow the intact record that follows.
        if (i > open && SameAscii(line, restart))
            return std::nullopt;
        if (SameAscii(line, "{"))
            ++depth;
        else if (SameAscii(line, "}") && --depth == 0)
            return text.substr(lines[open].m_Start, lines[i].m_End - lines[open].m_Start);
    }
    return std::nullopt;
}

// Reads one block into the object; a block that does not read leaves the
// object at its defaults.
bool ReadBlock(CObject& object, const std::u16string& block, bool utf16)
{
    const std::string bytes = Encode(block, utf16);
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size()));
    if (!copy)
        return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(bytes.size()), true), kFileRead);
    stream.DetectUtf16();
    // Reading starts after the two-byte mark that Encode wrote.
    if (utf16)
        stream.Seek(2);
    stream.SetQuiet(true);
    // An error on the stream fails the block even when ReadTextBody reports success.
    const bool read = object.ReadTextBody(stream) && !stream.HasError();
    // Values read before the failure must not stay behind: totals and best belong to the caller,
    // who would otherwise see a half-filled object.
    if (!read)
        object.ResetToDefaults();
    return read;
}

constexpr const char* kPlayerLine = "Player=CPlayerStats";

} // namespace

SStatsRecovery RecoverStatsRecords(const std::string& bytes, CGameStats& totals, CGameStats& best)
{
    SStatsRecovery recovery;
    const SUnits units = Decode(bytes);
    const std::vector<SLine> lines = SplitLines(units.m_Text);
    constexpr std::u16string_view kCurrent = u"Current Player=";
    uint32_t records = 0;
    // The walk goes on with the line after a header, not after its block, so a header that follows
    // an unclosed block is still found.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i].m_Trimmed;
        if (SameAscii(line, kPlayerLine)) {
            if (std::optional<std::u16string> block = BlockAfter(units.m_Text, lines, i, kPlayerLine)) {
                auto player = std::make_unique<CPlayerStats>();
                if (ReadBlock(*player, *block, units.m_bUtf16)) {
                    // Both lists grow together, so the same position in each refers to one player.
                    recovery.m_Players.push_back(std::move(player));
                    recovery.m_RecordIndices.push_back(records);
                }
            }
            // Counted whether or not the record was read. With the second of three records
            // damaged, m_RecordIndices holds 0 and 2 and m_RecordCount is 3.
            ++records;
            recovery.m_RecordCount = records;
        } else if (SameAscii(line, "All Players Totals=CGameStats") && !recovery.m_bTotalsFound) {
            // Set before the block is read, so a header whose block fails counts as damage. It
            // also makes the first header the one that matters: a later one cannot overwrite
            // totals.
            recovery.m_bTotalsFound = true;
            if (std::optional<std::u16string> block = BlockAfter(units.m_Text, lines, i, kPlayerLine))
                recovery.m_bTotalsRead = ReadBlock(totals, *block, units.m_bUtf16);
        } else if (SameAscii(line, "All Players Best=CGameStats") && !recovery.m_bBestFound) {
            recovery.m_bBestFound = true;
            if (std::optional<std::u16string> block = BlockAfter(units.m_Text, lines, i, kPlayerLine))
                recovery.m_bBestRead = ReadBlock(best, *block, units.m_bUtf16);
        } else if (line.size() > kCurrent.size() && line.substr(0, kCurrent.size()) == kCurrent) {
            uint32_t value = 0;
            bool digits = true;
            for (size_t d = kCurrent.size(); d < line.size() && digits; ++d) {
                // The bound is tested before the digit is added, so value reaches at most 99999999
                // * 10 + 9 = 999999999 and fits 32 bits. A failed test ends the loop, and the
                // spoiled value is discarded below.
                digits = line[d] >= '0' && line[d] <= '9' && value < 100000000;
                value = value * 10 + (line[d] - '0');
            }
            if (digits)
                recovery.m_CurrentPlayer = value;
        }
    }
    return recovery;
}

// The files are read and written whole by one unbuffered call each: a
// stream's own buffer would only be filled and copied out of (or into) once.
bool ReadStatsFileInto(const std::string& name, std::string& out)
{
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in)
        return false;
    std::setvbuf(in, nullptr, _IONBF, 0);
    // The caller's size is the limit of the read; an empty out reads nothing.
    out.resize(std::fread(out.data(), 1, out.size(), in));
    std::fclose(in);
    return true;
}

namespace {

// Creates or truncates the file with the bytes; false when any step fails.
bool WriteWhole(const std::string& name, const std::string& bytes)
{
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (!out)
        return false;
    std::setvbuf(out, nullptr, _IONBF, 0);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The file is closed first, so a short write does not leave it open, and a failure reported by
    // the close counts too.
    return std::fclose(out) == 0 && written;
}

} // namespace

std::string KeepDamagedCopy(const std::string& path, const std::string& bytes)
{
    namespace fs = std::filesystem;
    constexpr int kMaxCopies = 100;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string name = path + ".damaged-" + std::to_string(n);
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone still occupies its
        // name and is not written through.
        if (fs::exists(fs::symlink_status(name, error))) {
            // Only a copy of the same size is read to compare.
            if (fs::file_size(name, error) != bytes.size() || error)
                continue;
            // The read stops at this size, so the size check above is what keeps a longer file
            // with the same beginning from passing as a match.
            std::string kept(bytes.size(), '\0');
            if (ReadStatsFileInto(name, kept) && kept == bytes)
                return name;
            continue;
        }
        if (WriteWhole(name, bytes))
            return name;
        // A failed write ends the search instead of trying the next number, and the partial file
        // is removed so that it does not pass for a copy.
        fs::remove(name, error);
        return "";
    }
    return "";
}
