/*
 * Sends both Find overrides through FindIndexByName, which takes no hint and stops at the first of
 * three lookups that matches.
 */
#include "sound/SoundFileList.h"

#include "foundation/text/String.h"
#include "sound/SoundExtension.h"

CSoundFileList& GetMusicFileList()
{
    static CSoundFileList list;
    return list;
}

int32_t CSoundFileList::FindIndexByName(const char* name) const
{
    if (!name)
        return -1;
    // Named with its class on purpose: a plain Find would come back to the override and recurse
    // without end.
    const int32_t found = CFileList::Find(name, -1);
    if (found != -1)
        return found;
    CJString other;
    if (SwapSoundExtension(name, other)) {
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
