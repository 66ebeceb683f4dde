/*
 * Both methods fold the name to lower case first, so Add stores the same key that Find probes. The
 * folded view points into the caller's buffer or spill string, which must outlive its use.
 */
#include "objects/libraries/ItemNameIndex.h"

#include <cstring>

#include "platform/AsciiCrt.h"

namespace {

// name folded into buffer when it fits, else into spill.
std::string_view Folded(const char* name, char (&buffer)[256], std::string& spill)
{
    const size_t length = std::strlen(name);
    char* out = buffer;
    // No terminator is stored, so 256 characters still fit the buffer and 257 go to spill.
    if (length > sizeof buffer) {
        spill.resize(length);
        out = spill.data();
    }
    for (size_t i = 0; i < length; ++i)
        out[i] = char(platform::AsciiToLower(static_cast<unsigned char>(name[i])));
    return std::string_view(out, length);
}

} // namespace

void CItemNameIndex::Add(const char* name, uint32_t index)
{
    if (!name || !*name)
        return;
    char buffer[256];
    std::string spill;
    const std::string_view folded = Folded(name, buffer, spill);
    // Probing first spares a string for duplicates and keeps the earliest index.
    if (m_First.find(folded) == m_First.end())
        m_First.emplace(std::string(folded), index);
}

int32_t CItemNameIndex::Find(const char* name) const
{
    if (!name || !*name)
        return -1;
    char buffer[256];
    std::string spill;
    const auto found = m_First.find(Folded(name, buffer, spill));
    return found == m_First.end() ? -1 : int32_t(found->second);
}
