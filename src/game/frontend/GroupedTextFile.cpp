#include "game/frontend/GroupedTextFile.h"

#include <utility>

#include "foundation/files/File.h"
#include "foundation/math/Random.h"
#include "foundation/text/LocalizableString.h"
#include "game/frontend/CreditRoles.h"

namespace {

bool IsComment(const CJString& line)
{
    return line.CharAt(0) == '/' && line.CharAt(1) == '/';
}

// One marker character in front of a line is dropped (the credits use them
// for headings); a second one stays.
void CutMarker(CJString& line)
{
    const char16_t first = line.CharAt(0);
    if (first == '+' || first == '_')
        line.Delete(0, 1);
}

} // namespace

CGroupedTextFile::CGroupedTextFile(const char* fileName)
{
    if (fileName)
        Load(fileName);
}

CGroupedTextFile::~CGroupedTextFile()
{
    RemoveAllGroups();
}

void CGroupedTextFile::RemoveAllGroups()
{
    while (!m_Groups.empty())
        m_Groups.pop_back();
}

uint32_t CGroupedTextFile::CountGroupLines(CFile& file)
{
    const uint32_t start = file.Tell();
    uint32_t count = 0;
    CJString line;
    while (file.ReadLine(line) && !line.IsEmpty()) {
        if (!IsComment(line))
            ++count;
    }
    file.Seek(start);
    return count;
}

bool CGroupedTextFile::Load(const char* fileName)
{
    RemoveAllGroups();
    CFile file;
    // In memory: only memory files read UTF-16 lines.
    if (!fileName || !file.Open(fileName, kFileRead | kFileLoadIntoMemory))
        return false;
    LoadOpenFile(file);
    return true;
}

void CGroupedTextFile::LoadOpenFile(CFile& file)
{
    RemoveAllGroups();
    for (uint32_t count = CountGroupLines(file); count != 0; count = CountGroupLines(file))
        ReadGroup(file, count);
    if (m_Groups.size() > 2)
        ShuffleGroups(2, GetGroupCount() - 2);
}

void CGroupedTextFile::ReadGroup(CFile& file, uint32_t lineCount)
{
    // The first group is the title and stays as written.
    const bool translatesRoles = !m_Groups.empty();
    auto group = std::make_unique<CTextGroup>();
    group->m_Lines.reserve(lineCount);
    CJString line;
    while (file.ReadLine(line) && !line.IsEmpty()) {
        if (IsComment(line))
            continue;
        CutMarker(line);
        // The first line of a group of several is its heading, kept as
        // written; a group's other lines, and a group's only line, name
        // roles.
        const bool isHeading = group->m_Lines.empty() && lineCount != 1;
        if (translatesRoles && !isHeading) {
            if (const CLocalizableString* role = FindCreditRole(line))
                line = role->GetText();
        }
        group->m_Lines.push_back(line);
    }
    m_Groups.push_back(std::move(group));
}

void CGroupedTextFile::ShuffleGroups(uint32_t start, uint32_t count)
{
    const size_t size = m_Groups.size();
    if (start > size || count > size - start)
        return;
    for (uint32_t i = start; i < start + count; ++i)
        std::swap(m_Groups[i], m_Groups[start + EffectRandom.GetInt(count)]);
}
