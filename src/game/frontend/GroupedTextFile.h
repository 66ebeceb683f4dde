// CGroupedTextFile: a text file of groups of lines, the groups separated by
// one empty line, read into a list of groups. The credits run reads its
// credits with it, one group per credit, and keeps beside each group what
// it shows of it and where.
//
// The format:
//   - an empty line (no character at all) ends a group; a second one right
//     after it ends the file, as does an empty line after a group made only
//     of comment lines;
//   - lines that begin with "//" are comments: neither counted nor kept;
//   - one leading '+' or '_' is cut off a line;
//   - after the first group, a line that names a credit role is replaced by
//     the role's current (translated) text, unless it is the first line of
//     a group of several lines (that line is a heading as written);
//   - groups 0 and 1 keep their places; the others are shuffled with
//     EffectRandom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"

class CFile;

// One group: its lines and what the user keeps about showing it. The reader
// never touches the flags and points; the user clears both flags when it
// starts to show the group and sets each point with its flag.
struct CTextGroup {
    std::vector<CJString> m_Lines;
    uint8_t m_bPartAShown = 0; // the first line is on screen
    uint8_t m_bPartBShown = 0; // the other lines are on screen
    CPoint m_PointA;
    CPoint m_PointB;
};

class CGroupedTextFile {
public:
    // Starts empty; with a name, loads it at once (its result ignored).
    explicit CGroupedTextFile(const char* fileName = nullptr);
    ~CGroupedTextFile();
    CGroupedTextFile(const CGroupedTextFile&) = delete;
    CGroupedTextFile& operator=(const CGroupedTextFile&) = delete;

    // Replaces the groups by the named file's (8-bit text, or UTF-16 after
    // a byte-order mark); false, and no groups, when it cannot be opened.
    bool Load(const char* fileName);
    // The same over a file the caller opened (its UTF-16 flag set).
    void LoadOpenFile(CFile& file);

    // The non-comment lines from the file's position up to the end or the
    // next empty line; the position is put back.
    static uint32_t CountGroupLines(CFile& file);
    // For each position i from start on, count times: swaps group i with
    // group start + EffectRandom.GetInt(count). (Swap-with-any: not uniform,
    // but a seeded generator gives a fixed order.) A range past the groups
    // does nothing.
    void ShuffleGroups(uint32_t start, uint32_t count);
    // Deletes every group, the last first.
    void RemoveAllGroups();

    // The accessors leave the indices to the caller, who keeps them below
    // the counts.
    uint32_t GetGroupCount() const { return uint32_t(m_Groups.size()); }
    CTextGroup& GetGroup(uint32_t group) { return *m_Groups[group]; }
    uint32_t GetLineCount(uint32_t group) const { return uint32_t(m_Groups[group]->m_Lines.size()); }
    const CJString& GetLine(uint32_t group, uint32_t line) const { return m_Groups[group]->m_Lines[line]; }
    uint8_t& GetPartAShown(uint32_t group) { return m_Groups[group]->m_bPartAShown; }
    uint8_t& GetPartBShown(uint32_t group) { return m_Groups[group]->m_bPartBShown; }
    CPoint& GetPointA(uint32_t group) { return m_Groups[group]->m_PointA; }
    CPoint& GetPointB(uint32_t group) { return m_Groups[group]->m_PointB; }

private:
    // Reads the group of lineCount lines that starts at the file's position
    // and the empty line after it.
    void ReadGroup(CFile& file, uint32_t lineCount);

    std::vector<std::unique_ptr<CTextGroup>> m_Groups;
};
