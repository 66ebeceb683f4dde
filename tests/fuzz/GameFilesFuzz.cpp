// The game's own object files, read the way the game reads them: the
// players' "Stats.dat", an audio event file played on the null output
// through the audio list, a general object through its library, and the
// frame and sequence libraries over a folder of fuzzed item files, loaded
// on demand and all at once. Byte 0 chooses the file (its value mod 5):
// 0 "Stats.dat", 1 "Resources/Fuzz.Audio.txt", 2 "Resources/Fuzz.Object.txt",
// 3 a frame's option file and source picture, 4 a sequence's
// "Properties.txt" and first picture. For 3 and 4, byte 1 splits the rest
// between the two files (byte 1 / 256 of it goes to the first). The
// libraries are strict: their designed fatal report ends the input cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "ToneWave.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/AudioList.h"
#include "game/audio/AudioPlayParams.h"
#include "game/core/GeneralObjectList.h"
#include "game/stats/Stats.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"

namespace {

CSoundDevice& OpenDevice()
{
    static CSoundDevice& device = []() -> CSoundDevice& {
        const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
        GetOptionsIniSection().SetFileName((work.Path() + "/Fuzz.CFG").c_str());
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        CSoundDevice& opened = GetSoundDevice();
        if (!opened.Open())
            __builtin_trap();
        for (const char* name : {"Tone", "Other", "UI/Click"})
            work.Write(std::string("Data/Sounds/") + name + ".wav", ToneWave());
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        return opened;
    }();
    return device;
}

void ReadStats()
{
    CStats stats;
    stats.Load("Stats.dat");
    // What the player list, the level select and the player dialog show.
    const uint32_t count = stats.GetPlayerCount();
    if (count && stats.GetCurrentPlayerIndex() >= count)
        __builtin_trap();
    for (uint32_t i = 0; i < count; ++i) {
        const CPlayerStats* player = stats.GetPlayer(i);
        if (!player)
            __builtin_trap();  // empty records are dropped by the load
        player->GetName().GetLength();
        player->GetDifficultyName();
        player->GetCareerTotals();
        player->GetGameCount();
    }
    if (count)
        stats.IsNameTaken(stats.GetPlayer(0)->GetName(), nullptr);
}

void PlayAudioEvent(CSoundDevice& device)
{
    CAudioList& list = GetAudioList();
    list.Initialise("Audio", "Resources", 0);
    CAudioPlayParams params;
    CAudioPlayParams result;
    list.PlayByName(result, "Fuzz", params);
    params.m_bSilent = true;
    list.PlayByName(result, "Fuzz", params);
    for (uint32_t i = 0; i < list.GetCount() && i < 8; ++i) {
        CAudioPlayParams again;
        list.PlayAt(result, i, again);
    }
    CSoundDeviceDS::GetOutput()->RenderFrames(256);
    device.StopAllSounds();
    device.NextFrame();
    list.RemoveAll();
}

void LoadGeneralObject()
{
    CGeneralObjectList& list = GetGeneralObjectList();
    // Registered once, as the game does; each input enumerates the folder
    // again. A name given on every input would add the library to the
    // registry once per input.
    const bool registered = CFileListList::GetGlobal().FindItemByList(&list) != nullptr;
    list.Initialise(registered ? nullptr : "General Objects", "Resources", 0);
    const int32_t index = list.Find("Fuzz", 0);
    if (index >= 0) {
        list.LoadItem(uint32_t(index));
        list.GetAtObject(uint32_t(index));
    }
    list.LoadAll();
    list.RemoveAll();
}

template <class List> void LoadLibrary(List& list, const char* folder)
{
    list.Initialise(nullptr, folder, 0);
    list.EnumerateFiles(folder, 0);
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        list.LoadEntry(i);
        list.GetAtObject(i);
    }
    list.LoadAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size < 2 || size > (256u << 10))
        return 0;
    CSoundDevice& device = OpenDevice();
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    const uint8_t way = data[0] % 5;
    const uint8_t* body = data + 1;
    const size_t bodySize = size - 1;
    const size_t split = size_t(data[1]) * (bodySize - 1) / 256;
    try {
        platform::RecoverableFatalScope scope;
        switch (way) {
        case 0:
            work.Write("Stats.dat", body, bodySize);
            ReadStats();
            // Each input meets a folder without copies of earlier damage.
            work.Remove("Stats.dat.damaged-1");
            break;
        case 1:
            work.Write("Data/Resources/Fuzz.Audio.txt", body, bodySize);
            PlayAudioEvent(device);
            break;
        case 2:
            work.Write("Data/Resources/Fuzz.Object.txt", body, bodySize);
            LoadGeneralObject();
            break;
        case 3: {
            work.Remove("Data/FuzzFrames");
            work.Remove("Data/Cache");
            work.Write("Data/FuzzFrames/Fuzz.txt", body + 1, split);
            work.Write("Data/FuzzFrames/Fuzz.png", body + 1 + split, bodySize - 1 - split);
            CFrameList frames(CStandAloneFrame::SGetClassInfo());
            LoadLibrary(frames, "FuzzFrames");
            break;
        }
        default: {
            work.Remove("Data/FuzzSequences");
            work.Remove("Data/Cache");
            work.Write("Data/FuzzSequences/-Fuzz/Properties.txt", body + 1, split);
            work.Write("Data/FuzzSequences/-Fuzz/0001.png", body + 1 + split, bodySize - 1 - split);
            CSequenceList sequences;
            LoadLibrary(sequences, "FuzzSequences");
            break;
        }
        }
    } catch (const platform::RecoverableFatal&) {
    }
    GetAudioList().RemoveAll();
    GetGeneralObjectList().RemoveAll();
    device.StopAllSounds();
    return 0;
}
