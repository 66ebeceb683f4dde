/*
 * Parses INI text into lines, answers lookups and edits on them, and joins them back into text.
 * Each line keeps its raw text beside the kind, name and value derived from it: lookups use the
 * derived parts, Serialize only the raw text. Lookups first find a section's header index, then
 * scan for the key up to the next header. Edits build their lines through ClassifyLine, so both
 * halves agree, and must rebuild the section index after inserting or erasing, since it holds
 * positions in the line list.
 */
#include "platform/IniDocument.h"

#include "platform/AsciiCrt.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kNone = static_cast<size_t>(-1);

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool NamesMatch(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiToLower(static_cast<unsigned char>(a[i])) != AsciiToLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

IniDocument::Line IniDocument::ClassifyLine(std::string text, bool firstLine)
{
    Line line;
    std::string_view body = text;
    // The mark is skipped only for classifying, so a header right behind it is recognised; m_Text
    // still keeps it.
    if (firstLine && body.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        body.remove_prefix(kByteOrderMark.size());
    body = Trim(body);
    if (!body.empty() && body.front() == '[') {
        body.remove_prefix(1);
        size_t close = body.find(']');
        line.m_Kind = LineKind::Section;
        // Without a ']' close is npos, and substr then takes the whole rest.
        line.m_Name = Trim(body.substr(0, close));
    } else if (!body.empty() && body.front() != ';') {
        size_t equals = body.find('=');
        std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(body.substr(0, equals));
        if (!key.empty()) {
            std::string_view value = Trim(body.substr(equals + 1));
            // The size check keeps a lone quote as a value of its own. One pair goes at most:
            // ""a"" becomes "a" with its quotes.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            line.m_Kind = LineKind::Key;
            line.m_Name = key;
            line.m_Value = value;
        }
    }
    // Must come last: body is a view into text, and the name and value are copied out of it above.
    line.m_Text = std::move(text);
    return line;
}

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    document.m_Lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // A final line break adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        document.m_Lines.push_back(ClassifyLine(std::string(raw), document.m_Lines.empty()));
    }
    // Keys ahead of the first section belong to none and can never be read.
    for (Line& line : document.m_Lines) {
        if (line.m_Kind == LineKind::Section)
            break;
        line.m_Kind = LineKind::Other;
    }
    document.IndexSections();
    return document;
}

std::string IniDocument::Serialize() const
{
    size_t total = 0;
    for (const Line& line : m_Lines)
        total += line.m_Text.size() + 2;
    std::string text;
    text.reserve(total);
    for (const Line& line : m_Lines) {
        text += line.m_Text;
        text += "\r\n";
    }
    return text;
}

// Indexes go in ascending order, which the binary search in SectionEnd relies on.
void IniDocument::IndexSections()
{
    m_SectionLines.clear();
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        if (m_Lines[i].m_Kind == LineKind::Section)
            m_SectionLines.push_back(i);
    }
}

size_t IniDocument::FindSection(std::string_view section) const
{
    section = Trim(section);
    for (const size_t i : m_SectionLines) {
        if (NamesMatch(m_Lines[i].m_Name, section))
            return i;
    }
    return kNone;
}

// Gives the index one past the section's last line. With headers at 0, 4 and 9, header 4 ends at
// 9, and header 9 ends at the line count.
size_t IniDocument::SectionEnd(size_t header) const
{
    const auto next = std::upper_bound(m_SectionLines.begin(), m_SectionLines.end(), header);
    return next == m_SectionLines.end() ? m_Lines.size() : *next;
}

size_t IniDocument::FindKey(size_t header, std::string_view key) const
{
    key = Trim(key);
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (m_Lines[i].m_Kind == LineKind::Key && NamesMatch(m_Lines[i].m_Name, key))
            return i;
    }
    return kNone;
}

std::optional<std::string_view> IniDocument::FindValue(std::string_view section, std::string_view key) const
{
    size_t header = FindSection(section);
    if (header == kNone)
        return std::nullopt;
    size_t line = FindKey(header, key);
    if (line == kNone)
        return std::nullopt;
    // The view points into the stored line, so it must not be used after that line is changed or
    // removed.
    return std::string_view(m_Lines[line].m_Value);
}

bool IniDocument::CanStore(std::string_view section, std::string_view key, std::string_view value)
{
    auto breaksLine = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value))
        return false;
    if (section.find(']') != std::string_view::npos)
        return false;
    // Trimmed before the tests because ClassifyLine also skips leading blanks: " ;a" would read
    // back as a comment.
    key = Trim(key);
    return !key.empty() && key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    size_t header = FindSection(section);
    if (header == kNone) {
        // Sets the new section off with one blank line, unless the file is empty or already ends
        // in one.
        if (!m_Lines.empty() && !Trim(m_Lines.back().m_Text).empty())
            m_Lines.push_back(ClassifyLine(std::string(), false));
        m_Lines.push_back(ClassifyLine("[" + std::string(section) + "]", m_Lines.empty()));
        m_Lines.push_back(ClassifyLine(std::string(key) + "=" + std::string(value), false));
        IndexSections();
        return true;
    }
    size_t existing = FindKey(header, key);
    if (existing != kNone) {
        std::string text = m_Lines[existing].m_Name + "=" + std::string(value);
        // Compares the whole line, not just the value: setting 5 over "Key = 5" rewrites it as
        // "Key=5" and counts as a change.
        if (text == m_Lines[existing].m_Text)
            return false;
        // No reindexing here: one key line replaces another, so no header moves.
        m_Lines[existing] = ClassifyLine(std::move(text), false);
        return true;
    }
    // Starts right below the header for a section without keys. With the header at 0, keys at 1
    // and 2, a blank at 3 and the next header at 4, the result is 3, so the blank still separates
    // the sections.
    size_t insertAt = header + 1;
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (m_Lines[i].m_Kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   ClassifyLine(std::string(key) + "=" + std::string(value), false));
    IndexSections();
    return true;
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    size_t header = FindSection(section);
    if (header == kNone)
        return false;
    bool removed = false;
    // Searches afresh after each erase, as later lines have moved up. The header index stays good
    // because the erased lines lie below it.
    for (size_t line = FindKey(header, key); line != kNone; line = FindKey(header, key)) {
        m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(line));
        IndexSections();
        removed = true;
    }
    return removed;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    bool removed = false;
    for (size_t header = FindSection(section); header != kNone; header = FindSection(section)) {
        m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_Lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
        // Needed before the next search, which would otherwise follow indexes from before the
        // erase.
        IndexSections();
        removed = true;
    }
    return removed;
}

}  // namespace platform
