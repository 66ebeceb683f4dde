// CSoundFileList: the music play list, the files of the music folder in a
// shuffled pick order. A track asked for as ".wav" is found as ".ogg" and
// the other way round, so the game can name its music either way.
#pragma once

#include <cstdint>

#include "foundation/lists/FileList.h"
#include "foundation/lists/RemapList.h"

class CSoundFileList : public CFileList {
public:
    CSoundFileList() = default;
    ~CSoundFileList() override = default;

    // The list's own lookup; then the name with ".wav" and ".ogg" swapped;
    // then the renamed tracks. -1 when none matches.
    int32_t FindIndexByName(const char* name) const;

    // The pick order finds preferred names through these.
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;

    CRemapList& GetRemapList() { return m_RemapList; }

private:
    CRemapList m_RemapList;
};

// The process-wide play list that the music player fills.
CSoundFileList& GetMusicFileList();
