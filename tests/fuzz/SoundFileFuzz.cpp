// A sound file of the data folder is loaded and played as an effect (now or
// on first use, alone or through the effects library), streamed as music
// (directly or through the music player) or spoken as a voice-over, on the
// null output driven by hand. Byte 0 chooses: bit 0 the ".ogg" name (else
// ".wav"), bit 1 a looping effect, bit 2 a deferred load, bits 3 to 7 the
// way it is played (one of five, so each input pays for one). The rest is
// the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "FuzzWorkFolder.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/VoiceOverQueue.h"
#include "platform/DiskNames.h"
#include "platform/audio/AudioDevice.h"
#include "sound/MusicPlayer.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundFileList.h"
#include "sound/SoundList.h"
#include "sound/SoundStream.h"

namespace {

CSoundDevice& OpenDevice()
{
    static CSoundDevice& device = [] () -> CSoundDevice& {
        const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
        // The options the sound code reads at every call live in the work folder.
        GetOptionsIniSection().SetFileName((work.Path() + "/Fuzz.CFG").c_str());
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        CSoundDevice& opened = GetSoundDevice();
        opened.SetMasterLevel(0);
        opened.SetEffectsFactor(1.0f);
        if (!opened.Open())
            __builtin_trap();
        return opened;
    }();
    return device;
}

// Writes the input over the file the last run left at relative: writing
// over its bytes and cutting it to the new length costs far less than the
// new file (a new inode, the old one freed) that fuzz::WorkFolder::Write
// makes, and never truncates a file to nothing before writing it, which
// ext4 would flush at its close. The file holds the same bytes either way.
// The first time, Write makes the folders.
void WriteOver(const fuzz::WorkFolder& work, const std::string& relative, const uint8_t* data, size_t size)
{
    const int file = ::open((work.Path() + "/" + relative).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        work.Write(relative, data, size);
        return;
    }
    fuzz::WriteAllAndCut(file, data, size);
}

// Puts the input under every name the game reads it by (the effect, the
// music and the voice-over named as chosen, and the one-off voice-over);
// the names of the other extension are not there. The names are links to
// one file, so a run writes it once, and a change of extension renames
// them.
void WriteInputFiles(const fuzz::WorkFolder& work, const std::string& name, const std::string& other,
                     const uint8_t* data, size_t size)
{
    static std::string s_LinkedName;
    const char* const folders[] = {"Data/Sounds/", "Data/Music/", "Data/VO/"};
    const std::string first = std::string(folders[0]) + name;
    if (s_LinkedName.empty()) {
        for (const char* folder : folders)
            work.Remove(folder + other);
        WriteOver(work, first, data, size);
        for (const std::string& linked : {std::string(folders[1]) + name, std::string(folders[2]) + name,
                                         std::string("Data/VO/Other.wav")}) {
            work.Write(linked, "", 0);  // makes the folders
            work.Remove(linked);
            if (::link((work.Path() + "/" + first).c_str(), (work.Path() + "/" + linked).c_str()) != 0)
                __builtin_trap();
        }
        s_LinkedName = name;
    } else if (s_LinkedName != name) {
        for (const char* folder : folders) {
            const std::string from = work.Path() + "/" + folder + s_LinkedName;
            const std::string to = work.Path() + "/" + folder + name;
            if (::rename(from.c_str(), to.c_str()) != 0)
                __builtin_trap();
        }
        s_LinkedName = name;
    }
    WriteOver(work, first, data, size);
    platform::ClearDiskNameCache();
}

void Render(uint32_t frames)
{
    CSoundDeviceDS::GetOutput()->RenderFrames(frames);
}

void PlayEffect(CSoundDevice& device, const std::string& name, bool looping, bool deferred)
{
    CSound* sound = device.CreateSound();
    sound->Load(("Sounds/" + name).c_str(), looping, deferred ? kLoadDeferred : 0, 0);
    sound->EnsureLoaded();
    sound->Play(kPlayOnCopyWhenBusy);
    sound->Play(kPlayOnCopyWhenBusy);  // busy: a copy plays
    Render(512);
    DeleteSound(sound);
}

void PlayFromLibrary(const std::string& name)
{
    CSoundList library;
    library.Enumerate("Fuzz Sounds", "Sounds", "wav", "ogg");
    library.PlayByName(name.c_str());
    Render(512);
}

void Stream(const std::string& name)
{
    CSoundStream stream(false);
    if (stream.Open(("Music/" + name).c_str())) {
        for (int step = 0; step < 3 && stream.IsActive(); ++step) {
            Render(512);
            stream.Pump();
        }
    }
    stream.Stop();
}

void PlayMusic(const std::string& name)
{
    CSoundFileList playList;
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("Music/", "wav");
    options.AddExtension("ogg");
    playList.Fill(options, CFileList::kOrderByName, nullptr, 0);
    CMusicPlayer player(playList, false);
    player.PlayTrack(name.c_str());
    Render(512);
    player.Update();
    player.StartFade(0);
}

void Speak(const std::string& name)
{
    CVoiceOverQueue queue;
    queue.Queue(name.c_str());
    queue.Queue("Missing.wav");
    queue.Play(name.c_str());
    Render(512);
    queue.Update();
    queue.Play("Other.wav");  // the one-off sound
    queue.FreeSounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (256u << 10))
        return 0;
    CSoundDevice& device = OpenDevice();
    const uint8_t choice = data[0];
    const std::string name = choice & 1 ? "Fuzz.ogg" : "Fuzz.wav";
    const std::string other = choice & 1 ? "Fuzz.wav" : "Fuzz.ogg";
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    WriteInputFiles(work, name, other, data + 1, size - 1);

    switch ((choice >> 3) % 5) {
    case 0:
        PlayEffect(device, name, choice & 2, choice & 4);
        break;
    case 1:
        PlayFromLibrary(name);
        break;
    case 2:
        Stream(name);
        break;
    case 3:
        PlayMusic(name);
        break;
    default:
        Speak(name);
        break;
    }
    device.StopAllSounds();
    device.SetAttenuated(false);
    return 0;
}
