// One settings file held in memory line by line, so that a write changes only
// the line it must and every other line, comment and blank survives byte for
// byte. The rules are those of the profile functions the engine was written
// against:
//  - a line whose first non-blank character is ';' is a comment;
//  - "[name]" (leading blanks allowed) starts a section; without a closing
//    ']' the rest of the line is the name; names are trimmed;
//  - "key=value" inside a section: the key is trimmed, the value trimmed and
//    then freed of one pair of matching surrounding quotes ('...' or "...");
//  - any other line (no '=', an empty key, keys before the first section)
//    is kept but holds nothing;
//  - section and key names compare case-insensitively (ASCII); the first
//    matching section, and in it the first matching key, answers.
// Text is split at "\n" with a trailing "\r" dropped; Serialize ends every
// line with "\r\n". A UTF-8 byte-order mark before the first line is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);
    std::string Serialize() const;

    bool IsEmpty() const { return m_Lines.empty(); }

    // The value of the key, or nothing when the section or key is missing.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // Whether the names and value can be written without changing the file's
    // structure: no CR or LF anywhere, no ']' in the section, and a key that is
    // not blank, holds no '=' and does not start with ';' or '['.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the first matching key's line with "key=value" (the key keeps
    // its stored spelling), or adds the key after the section's last key, or
    // adds the section at the end. The value is stored as given. Returns
    // whether the text changed. The caller checks CanStore first.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of the key in the first matching section.
    bool RemoveKey(std::string_view section, std::string_view key);

    // Removes every section of that name: its header and all its lines.
    bool RemoveSection(std::string_view section);

private:
    enum class LineKind : uint8_t { Other, Section, Key };

    struct Line {
        std::string m_Text;
        LineKind m_Kind = LineKind::Other;
        std::string m_Name;   // section or key name, trimmed
        std::string m_Value;  // key value, trimmed and unquoted
    };

    static Line ClassifyLine(std::string text, bool firstLine);
    size_t FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, std::string_view key) const;
    // Remakes m_SectionLines after lines were added or removed.
    void IndexSections();

    std::vector<Line> m_Lines;
    // The index of every section header line, in order: a lookup steps over
    // sections rather than over every line of a long file.
    std::vector<size_t> m_SectionLines;
};

}  // namespace platform
