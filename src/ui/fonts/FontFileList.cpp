/*
 * Keeps a font file list that fills itself on demand: the queries pass through LoadOnce before the
 * base array answers, and GetFilePath gets there through GetCount and GetItemName. Enumerate does
 * the filling under two flags, which stop a second fill and a fill within a fill. Names are cut to
 * their part below kFolder on the way in, and GetFilePath puts the folder back in front.
 */
#include "ui/fonts/FontFileList.h"

#include <cstring>

#include "foundation/files/EnumerateFiles.h"
#include "platform/AsciiCrt.h"

namespace {

// The result points into name itself, so it lives only as long as name. Case is ignored:
// "resources/Extra/Mono.ttf" gives "Extra/Mono.ttf". Null and names outside the folder come back
// unchanged.
const char* RelativeToFolder(const char* name)
{
    const size_t length = std::strlen(CFontFileList::kFolder);
    if (name && platform::AsciiStrNICmp(name, CFontFileList::kFolder, length) == 0)
        return name + length;
    return name;
}

} // namespace

// Asks the base class for the count, because this class's own GetCount calls LoadOnce and would
// recurse without end.
void CFontFileList::LoadOnce()
{
    // A search that found no font at all is repeated: it ran before the
    // data folder was in place, and every font needs "!default.ttf".
    if (!m_bEnumerating && (!m_bLoaded || CFileNameArray::GetCount() == 0))
        Enumerate();
}

uint32_t CFontFileList::Enumerate()
{
    // The enumeration asks the list about its items: no second fill then.
    m_bLoaded = true;
    // Needed besides m_bLoaded: until the first font arrives the count is 0, which alone would
    // make LoadOnce start again.
    m_bEnumerating = true;
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension(kFolder, "ttf");
    const uint32_t count = Fill(options, 0);
    m_bEnumerating = false;
    return count;
}

uint32_t CFontFileList::GetCount() const
{
    const_cast<CFontFileList*>(this)->LoadOnce();
    return CFileNameArray::GetCount();
}

const char* CFontFileList::GetItemName(uint32_t index) const
{
    const_cast<CFontFileList*>(this)->LoadOnce();
    return CFileNameArray::GetItemName(index);
}

CJString& CFontFileList::GetItemNameString(CJString& out, uint32_t index) const
{
    const_cast<CFontFileList*>(this)->LoadOnce();
    return CFileNameArray::GetItemNameString(out, index);
}

int32_t CFontFileList::Find(const CJString& name, int32_t hint) const
{
    const_cast<CFontFileList*>(this)->LoadOnce();
    return CFileNameArray::Find(name, hint);
}

int32_t CFontFileList::Find(const char* name, int32_t hint) const
{
    const_cast<CFontFileList*>(this)->LoadOnce();
    return CFileNameArray::Find(name, hint);
}

void CFontFileList::AddEnumeratedFile(const char* name, const FileInfo* info)
{
    CFileNameArray::AddEnumeratedFile(RelativeToFolder(name), info);
}

bool CFontFileList::ContainsEnumeratedFile(const char* name) const
{
    // Cut the same way as in AddEnumeratedFile, or a full path would never match a stored name.
    return CFileNameArray::ContainsEnumeratedFile(RelativeToFolder(name));
}

CJString& CFontFileList::GetFilePath(CJString& out, uint32_t index) const
{
    out.Empty();
    if (index < GetCount()) {
        out = kFolder;
        out.AppendChars(GetItemName(index));
    }
    return out;
}

CFontFileList& GetFontFileList()
{
    static CFontFileList list;
    return list;
}

void LoadFontFileList()
{
    GetFontFileList().LoadOnce();
}
