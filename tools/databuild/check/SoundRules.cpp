// The sound folders as the game hears them: every sound, track and line
// decodes with the engine's own readers in its folder's form, nothing
// reaches full scale, the loops join at zero crossings, the lines are
// speech of a sensible length, and every audio event file reads. The
// effects and the lines are also strung together into one file for a
// listener.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "CheckedLibraries.h"
#include "DataRequirements.h"
#include "QuietObjectLoad.h"
#include "WaveEncoder.h"
#include "audio/DecodedSound.h"
#include "audio/Resample.h"
#include "audio/SynthFilter.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "game/audio/AudioList.h"

namespace fs = std::filesystem;

namespace {

// -1 dBFS: a louder sample is too close to clipping once mixed.
constexpr int kPeakLimit = 29205;
// A loop's first and last samples lie this close to zero, on either side.
constexpr int kZeroCrossingLimit = 400;
constexpr double kShortestLine = 1.0, kLongestLine = 8.0;
constexpr double kShortestTrack = 60.0, kLongestTrack = 120.0;
// The speech band, and the share of a line's energy that must lie in it.
constexpr double kSpeechLowHz = 300.0, kSpeechHighHz = 3400.0;
constexpr double kSpeechShare = 0.5;
// The game takes voice-over names of up to 63 characters.
constexpr size_t kLongestLineName = 63;
constexpr double kListenGapSeconds = 0.3;

struct SFolderRule {
    EDataLibrary m_Library;
    const char* m_pFolder;
};

const char* FormName(ESoundForm form)
{
    switch (form) {
    case ESoundForm::Effect:
        return "16-bit mono PCM WAVE at 22,050 Hz";
    case ESoundForm::Loop:
        return "a 16-bit mono PCM WAVE loop at 22,050 Hz";
    case ESoundForm::OggEffect:
        return "mono Ogg Vorbis at 22,050 Hz";
    case ESoundForm::Music:
        return "stereo Ogg Vorbis at 44,100 Hz";
    case ESoundForm::VoiceOver:
        return "mono Ogg Vorbis at 22,050 Hz";
    case ESoundForm::Any:
        break;
    }
    return "a sound";
}

// Whether text ends with end, ASCII letters of either case alike.
bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = std::char_traits<char>::length(end);
    if (text.size() < length)
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < length; ++i)
        if (lower(text[text.size() - length + i]) != lower(end[i]))
            return false;
    return true;
}

// The form every file of a folder has: effects by extension, then music
// and lines.
ESoundForm FolderForm(EDataLibrary library, const std::string& name)
{
    switch (library) {
    case EDataLibrary::Music:
        return ESoundForm::Music;
    case EDataLibrary::VoiceOvers:
        return ESoundForm::VoiceOver;
    default:
        return EndsWith(name, ".ogg") ? ESoundForm::OggEffect : ESoundForm::Effect;
    }
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// "PCM WAVE, 1 channel, 22050 Hz".
std::string Describe(const SDecodedSound& sound)
{
    const char* coding = "headerless samples";
    switch (sound.m_Coding) {
    case ESoundCoding::Wave:
        coding = "PCM WAVE";
        break;
    case ESoundCoding::ConvertedWave:
        coding = "compressed WAVE";
        break;
    case ESoundCoding::Vorbis:
        coding = "Ogg Vorbis";
        break;
    case ESoundCoding::Raw:
        break;
    }
    const uint32_t channels = sound.GetChannels();
    return std::string(coding) + ", " + std::to_string(channels) + (channels == 1 ? " channel, " : " channels, ")
        + std::to_string(sound.m_Format.samplesPerSec) + " Hz";
}

// What is wrong with the sound for the form; empty when nothing is.
std::string FormProblem(const SDecodedSound& sound, ESoundForm form)
{
    const bool vorbis = sound.m_Coding == ESoundCoding::Vorbis;
    const uint32_t channels = sound.GetChannels();
    const uint32_t rate = sound.m_Format.samplesPerSec;
    bool right = true;
    switch (form) {
    case ESoundForm::Effect:
    case ESoundForm::Loop:
        right = sound.m_Coding == ESoundCoding::Wave && channels == 1 && rate == kWaveSampleRate;
        break;
    case ESoundForm::OggEffect:
    case ESoundForm::VoiceOver:
        right = vorbis && channels == 1 && rate == kWaveSampleRate;
        break;
    case ESoundForm::Music:
        right = vorbis && channels == 2 && rate == 44100;
        break;
    case ESoundForm::Any:
        break;
    }
    if (!right)
        return "is " + Describe(sound) + "; wanted: " + FormName(form);
    if (sound.m_Samples.empty())
        return "holds no samples";
    const double seconds = sound.GetSeconds();
    if (form == ESoundForm::Music && (seconds < kShortestTrack || seconds > kLongestTrack))
        return "lasts " + Seconds(seconds) + " s, not 60 to 120";
    if (form == ESoundForm::VoiceOver && (seconds < kShortestLine || seconds > kLongestLine))
        return "lasts " + Seconds(seconds) + " s, not 1 to 8";
    if (form == ESoundForm::Loop) {
        const int first = sound.m_Samples.front();
        const int last = sound.m_Samples.back();
        if (first < 0 || last > 0 || first > kZeroCrossingLimit || -last > kZeroCrossingLimit)
            return "does not start and end at a zero crossing (first sample " + std::to_string(first) + ", last "
                + std::to_string(last) + ")";
    }
    return {};
}

// The share of the sound's energy in the speech band.
double SpeechShare(const SDecodedSound& sound)
{
    const double rate = sound.m_Format.samplesPerSec;
    CStateVariableFilter high(EFilterKind::HighPass, 0.707), low(EFilterKind::LowPass, 0.707);
    high.SetCutoff(kSpeechLowHz, rate);
    low.SetCutoff(kSpeechHighHz, rate);
    double total = 0.0, band = 0.0;
    for (const int16_t sample : sound.m_Samples) {
        const double value = sample / 32768.0;
        const double filtered = low.Process(high.Process(value));
        total += value * value;
        band += filtered * filtered;
    }
    return total > 0.0 ? band / total : 0.0;
}

int Peak(const SDecodedSound& sound)
{
    int peak = 0;
    for (const int16_t sample : sound.m_Samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

// What the listener hears: mono at the effects' rate.
void AppendForListener(std::vector<int16_t>& listen, const SDecodedSound& sound)
{
    const uint32_t channels = sound.GetChannels();
    std::vector<float> mono(sound.m_Samples.size() / channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (uint32_t c = 0; c < channels; ++c)
            sum += sound.m_Samples[i * channels + c];
        mono[i] = sum / float(channels);
    }
    for (const float sample : ResampleMono(mono, sound.m_Format.samplesPerSec, kWaveSampleRate))
        listen.push_back(int16_t(std::clamp(std::lround(sample), -32768L, 32767L)));
    listen.resize(listen.size() + size_t(kListenGapSeconds * kWaveSampleRate), 0);
}

void CheckAudioEventFiles(const fs::path& dataRoot, CCheckReport& report)
{
    CAudioList& events = GetAudioList();
    for (uint32_t i = 0; i < events.GetCount(); ++i) {
        CJString file;
        events.GetItemFilePath(i, file);
        const std::string path = file.GetCString();
        // The automatic events have no file of their own.
        std::error_code error;
        if (path.empty() || !fs::is_regular_file(dataRoot / path, error))
            continue;
        SQuietLoadResult result = LoadObjectQuietly(path);
        const std::string label = "audio event " + Quoted(events.GetItemName(i)) + " (" + path + ")";
        if (!result.m_MissingName.empty())
            report.List("names: " + label + " names " + Quoted(result.m_MissingName) + ", which its list does not hold");
        else if (!result.m_pObject)
            report.List("unreadable: " + label + ": " + result.m_Error);
        else if (!result.m_pObject->IsKindOf(events.GetObjectClassInfo()))
            report.List("unreadable: " + label + " holds a " + std::string(result.m_pObject->GetClassInfo()->GetName())
                + ", which is no audio event");
    }
}

// Every file of one sound folder, decoded; effects and lines go to listen.
void CheckSoundFolder(const fs::path& dataRoot, const SFolderRule& folder, CCheckReport& report,
    std::vector<int16_t>& listen)
{
    CVirtualArray& library = GetCheckedLibrary(folder.m_Library);
    for (uint32_t i = 0; i < library.GetCount(); ++i) {
        const std::string name = library.GetItemName(i);
        const std::string path = std::string(folder.m_pFolder) + "/" + name;
        const std::string label = std::string(GetCheckedLibraryName(folder.m_Library)) + " " + Quoted(name) + " ("
            + path + ")";
        SDecodedSound sound;
        std::string error;
        if (!DecodeSoundFile((dataRoot / path).string(), sound, error)) {
            report.List("sound: " + label + " does not decode: " + error);
            continue;
        }
        const ESoundForm form = FolderForm(folder.m_Library, name);
        if (const std::string problem = FormProblem(sound, form); !problem.empty()) {
            report.List("sound: " + label + " " + problem);
            continue;
        }
        if (const int peak = Peak(sound); peak > kPeakLimit)
            report.List("sound: " + label + " peaks at " + std::to_string(peak) + " of 32767, above -1 dBFS");
        if (form == ESoundForm::VoiceOver) {
            if (name.size() > kLongestLineName)
                report.List("sound: " + label + " has a name longer than 63 characters");
            if (SpeechShare(sound) < kSpeechShare)
                report.List("sound: " + label + " carries less than half its energy in the speech band");
        }
        if (folder.m_Library != EDataLibrary::Music && name[0] != '!')
            AppendForListener(listen, sound);
    }
}

// A named sound whose row asks more than its folder's form (a loop, or a
// given coding) is decoded again against that.
void CheckRequiredForms(const fs::path& dataRoot, CCheckReport& report)
{
    for (const SDataRequirement& requirement : GetDataRequirements()) {
        if (requirement.m_SoundForm == ESoundForm::Any)
            continue;
        CVirtualArray& library = GetCheckedLibrary(requirement.m_Library);
        const int32_t index = library.Find(requirement.m_pName, -1);
        if (index < 0)
            continue; // listed by the names check
        const std::string name = library.GetItemName(uint32_t(index));
        // The folder's own rule has decoded it against this form already.
        if (FolderForm(requirement.m_Library, name) == requirement.m_SoundForm)
            continue;
        const char* folder = requirement.m_Library == EDataLibrary::Music ? "Music"
            : requirement.m_Library == EDataLibrary::VoiceOvers           ? "VO"
                                                                          : "Sounds";
        const std::string path = std::string(folder) + "/" + name;
        SDecodedSound sound;
        std::string error;
        if (!DecodeSoundFile((dataRoot / path).string(), sound, error))
            continue; // listed by the folder's check
        if (const std::string problem = FormProblem(sound, requirement.m_SoundForm); !problem.empty())
            report.List("sound: " + Quoted(requirement.m_pName) + " (" + path + "), asked for by "
                + requirement.m_pAsker + ", " + problem);
    }
}

} // namespace

void CheckSounds(const fs::path& dataRoot, CCheckReport& report, const fs::path& listenPath)
{
    CheckAudioEventFiles(dataRoot, report);
    std::vector<int16_t> listen;
    for (const SFolderRule& folder : { SFolderRule { EDataLibrary::Sounds, "Sounds" },
             SFolderRule { EDataLibrary::VoiceOvers, "VO" }, SFolderRule { EDataLibrary::Music, "Music" } })
        CheckSoundFolder(dataRoot, folder, report, listen);
    CheckRequiredForms(dataRoot, report);
    if (listenPath.empty())
        return;
    const std::vector<uint8_t> wave = EncodeWave(listen);
    std::ofstream out(listenPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    out.close();
    if (!out)
        report.List("listen: " + listenPath.string() + " cannot be written");
}
