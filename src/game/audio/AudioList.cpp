/*
 * Finds and plays audio events by name or by index. Set-up takes in the file events first and then
 * adds an event for each sound whose name is not found yet. Plays by name and from the item action
 * end in PlayAt, which checks the index and counts nesting before the event runs. An event that
 * refers to another comes back into PlayAt, so one shared depth covers the whole chain.
 */
#include "game/audio/AudioList.h"

#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileListList.h"
#include "game/audio/AudioSound.h"
#include "platform/ErrorLine.h"
#include "sound/SoundList.h"

namespace {

// The name without its extension; wide text is looked up as 8-bit text, as
// item names are.
CJString WithoutExtension(const CJString& name)
{
    CJString bare(name);
    bare.ConvertToNarrow();
    ReplaceFileExtension(bare, "");
    return bare;
}

// Counts one level of nesting for as long as it lives.
class CNestingLevel {
public:
    explicit CNestingLevel(uint32_t& depth)
        : m_Depth(++depth)
    {
    }
    ~CNestingLevel() { --m_Depth; }
    // A copy would lower the counter twice for a single raise.
    CNestingLevel(const CNestingLevel&) = delete;
    CNestingLevel& operator=(const CNestingLevel&) = delete;

private:
    uint32_t& m_Depth;
};

} // namespace

CAudioList::CAudioList()
    : CObjectArrayTemplate<CAudio>({ "Audio.txt", "", false })
{
}

void CAudioList::Initialise(const char* displayName, const char* folders, uint32_t modeFlags)
{
    // A null display name on a repeated set-up keeps the list from being registered twice.
    const bool registered = CFileListList::GetGlobal().FindItemByList(this) != nullptr;
    CObjectArrayTemplate<CAudio>::Initialise(registered ? nullptr : displayName, folders, modeFlags);
    // Must follow the base set-up, or file events could not hide the sounds of the same name.
    AddAutomaticEntries();
}

void CAudioList::AddAutomaticEntries()
{
    CSoundList& sounds = GetSoundList();
    const uint32_t count = sounds.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        CJString name(sounds.GetNameAt(i));
        name.StripSuffixNoCaseString(CJString(".ogg"));
        name.StripSuffixNoCaseString(CJString(".wav"));
        // The first lookup runs the pending enumeration of the files.
        if (Find(name, -1) >= 0)
            continue;
        auto* audio = new CAudioSound;
        audio->ResetToDefaults();
        // Set after the reset, which could otherwise put the index back to its default.
        audio->SetSound(i);
        AddEntry(audio, name.GetCString());
    }
}

int32_t CAudioList::Find(const CJString& name, int32_t hint) const
{
    return CObjectArrayTemplate<CAudio>::Find(WithoutExtension(name), hint);
}

int32_t CAudioList::Find(const char* name, int32_t hint) const
{
    if (!name)
        return -1;
    return CObjectArrayTemplate<CAudio>::Find(WithoutExtension(CJString(name)).GetCString(), hint);
}

void CAudioList::OnItemLoadFailed()
{
    CJString report;
    platform::WriteErrorLine(GetLastErrorReport(report).GetCString());
}

CAudioPlayParams& CAudioList::PlayByName(CAudioPlayParams& result, const char* name, CAudioPlayParams& params)
{
    const int32_t index = Find(name, -1);
    return index < 0 ? result : PlayAt(result, uint32_t(index), params);
}

CAudioPlayParams& CAudioList::PlayAt(CAudioPlayParams& result, uint32_t index, CAudioPlayParams& params)
{
    // The depth is tested before it is raised: in a cycle, sixteen events run and the seventeenth
    // call returns here, which unwinds the chain.
    if (index == 0 || index >= GetCount() || m_PlayDepth >= kMaxPlayNesting)
        return result;
    CAudio* audio = GetAt(index);
    if (!audio)
        return result;
    CNestingLevel level(m_PlayDepth);
    return audio->Play(result, params);
}

CAudio* CAudioList::GetAtByName(const char* name)
{
    return GetAt(uint32_t(FindOrFail(name, -1)));
}

void CAudioList::DoItemAction(uint32_t index)
{
    CAudioPlayParams params;
    CAudioPlayParams result;
    PlayAt(result, index, params);
}

CAudioList& GetAudioList()
{
    static CAudioList list;
    return list;
}

void InitialiseAudioList()
{
    GetAudioList().Initialise("Audio", "Resources", 0);
}
