#include "sound/SoundFileList.h"

#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

namespace {

bool SwapMusicExtension(const char* name, CJString& out)
{
    const char* dot = FindFileExtension(name);
    if (!dot || *dot != '.')
        return false;
    const char* other;
    if (platform::AsciiStrICmp(dot, ".wav") == 0)
        other = ".ogg";
    else if (platform::AsciiStrICmp(dot, ".ogg") == 0)
        other = ".wav";
    else
        return false;
    out = name;
    ReplaceFileExtension(out, other);
    return true;
}

} // namespace

CSoundFileList& GetMusicFileList()
{
    static CSoundFileList list;
    return list;
}

int32_t CSoundFileList::FindIndexByName(const char* name) const
{
    if (!name)
        return -1;
    const int32_t found = CFileList::Find(name, -1);
    if (found != -1)
        return found;
    CJString other;
    if (SwapMusicExtension(name, other)) {
        const int32_t again = CFileList::Find(other.GetCString(), -1);
        if (again != -1)
            return again;
    }
    return m_RemapList.FindIndex(name);
}

int32_t CSoundFileList::Find(const CJString& name, int32_t) const
{
    CJString narrow;
    return FindIndexByName(name.IsWide() ? name.ToEightBitText(narrow).GetCString() : name.GetCString());
}

int32_t CSoundFileList::Find(const char* name, int32_t) const
{
    return FindIndexByName(name);
}
