// The spoken lines under "VO/": each line of data/voice-overs.txt is spoken
// by espeak-ng (a build-time tool, started with an argument vector, never
// through a shell) with the table's voice, speed and pitch, then made to
// sound like a cockpit radio: resampled to the sound list's rate, trimmed,
// band-passed to the speech band, driven a little, framed by squelch
// bursts and encoded to Ogg Vorbis. Without espeak-ng the build stops
// rather than ship different lines.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "WaveEncoder.h"
#include "audio/DecodedSound.h"
#include "audio/Resample.h"
#include "audio/Speech.h"
#include "audio/SynthFilter.h"
#include "audio/VorbisEncoder.h"

namespace {

constexpr const char* kTable = "voice-overs.txt";
constexpr const char* kSpeaker = "espeak-ng";
// The radio's band: what a small loudspeaker and a narrow channel pass.
constexpr double kLowCutHz = 320.0;
constexpr double kHighCutHz = 3200.0;
// Silence below this level at either end of the speech is cut away...
constexpr float kTrimLevel = 0.01f;
// ...leaving this much before and after it.
constexpr double kPadSeconds = 0.08;
constexpr double kSquelchSeconds = 0.05;
constexpr double kDrive = 2.5;
// Below -1 dBFS with room for the codec's ripple.
constexpr float kPeak = 0.7f;
constexpr float kQuality = 0.4f;

// Whether any sample reaches the level below which the ends are trimmed.
bool HasSound(const SDecodedSound& speech)
{
    const int16_t level = int16_t(kTrimLevel * 32768.0f);
    for (const int16_t sample : speech.m_Samples)
        if (sample >= level || sample <= -level)
            return true;
    return false;
}

std::vector<float> Trimmed(const std::vector<float>& samples, uint32_t rate)
{
    const auto loud = [](float s) { return std::fabs(s) >= kTrimLevel; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const size_t pad = size_t(kPadSeconds * rate);
    std::vector<float> out(pad, 0.0f);
    out.insert(out.end(), first, last);
    out.resize(out.size() + pad, 0.0f);
    return out;
}

// A short hiss of radio static, as when the channel opens or closes.
void AddSquelch(std::vector<float>& samples, size_t at, uint32_t rate, float level, uint32_t seed)
{
    const size_t count = std::min(samples.size() - std::min(samples.size(), at), size_t(kSquelchSeconds * rate));
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float fade = 1.0f - float(i) / float(count);
        samples[at + i] += level * fade * (float(int32_t(seed)) / 2147483648.0f);
    }
}

void RadioBand(std::vector<float>& samples, uint32_t rate)
{
    // The low end goes first, then the drive (a small speaker's grit), then
    // the top: so the drive's overtones do not reach above the band. Two
    // sections each side: steep enough to sound like a small speaker.
    CStateVariableFilter high1(EFilterKind::HighPass, 0.707), high2(EFilterKind::HighPass, 0.707);
    CStateVariableFilter low1(EFilterKind::LowPass, 0.707), low2(EFilterKind::LowPass, 0.707);
    for (CStateVariableFilter* filter : { &high1, &high2 })
        filter->SetCutoff(kLowCutHz, rate);
    for (CStateVariableFilter* filter : { &low1, &low2 })
        filter->SetCutoff(kHighCutHz, rate);
    float peak = 1e-6f;
    for (float& sample : samples) {
        sample = float(high2.Process(high1.Process(sample)));
        peak = std::max(peak, std::fabs(sample));
    }
    const double norm = std::tanh(kDrive);
    for (float& sample : samples)
        sample = float(low2.Process(low1.Process(std::tanh(kDrive * sample / peak) / norm)));
}

void Normalise(std::vector<float>& samples)
{
    float peak = 1e-6f;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    for (float& sample : samples)
        sample *= kPeak / peak;
}

// The radio line of the speech, encoded; runs on any thread (no engine
// state, no build failures).
std::vector<uint8_t> MakeRadioLine(const SDecodedSound& speech, const std::string& file)
{
    std::vector<float> samples(speech.m_Samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(speech.m_Samples[i]) / 32768.0f;
    samples = Trimmed(ResampleMono(samples, speech.m_Format.samplesPerSec, kWaveSampleRate), kWaveSampleRate);
    const uint32_t seed = uint32_t(VorbisSerialFor(file.c_str()));
    AddSquelch(samples, 0, kWaveSampleRate, 0.25f, seed);
    AddSquelch(samples, samples.size() - size_t(kSquelchSeconds * kWaveSampleRate), kWaveSampleRate, 0.15f, ~seed);
    RadioBand(samples, kWaveSampleRate);
    Normalise(samples);
    SVorbisSettings settings;
    settings.m_SampleRate = kWaveSampleRate;
    settings.m_Quality = kQuality;
    settings.m_Serial = VorbisSerialFor(("VO/" + file).c_str());
    return EncodeVorbis(samples, settings);
}

void WriteVoiceOvers(CDataWriter& writer)
{
    // The speech is written beside its line, so the folder comes first.
    std::error_code error;
    std::filesystem::create_directories(writer.GetFullPath("VO"), error);
    const std::vector<DataTableRow> rows = ReadDataTable(kTable, 5);
    // Every line is spoken at once; each is read here as its speaker ends
    // (the engine's readers stay on this thread), then made into a radio
    // line beside the others, and the files are written in the table's
    // order.
    std::vector<SSpeaking> speaking;
    for (const DataTableRow& row : rows) {
        SSpokenLine line;
        line.m_Voice = row[1];
        line.m_WordsPerMinute = row[2];
        line.m_Pitch = row[3];
        line.m_Text = row[4];
        speaking.push_back(StartSpeaking(kSpeaker, line, writer.GetFullPath("VO/" + row[0])));
    }
    std::vector<SDecodedSound> speech(rows.size());
    std::vector<std::future<std::vector<uint8_t>>> lines;
    for (size_t i = 0; i < rows.size(); ++i) {
        speech[i] = FinishSpeaking(speaking[i]);
        if (!HasSound(speech[i]))
            FailBuild("voice-overs: %s speaks nothing for %s", kSpeaker, rows[i][0].c_str());
        lines.push_back(std::async(std::launch::async, &MakeRadioLine, std::cref(speech[i]), std::cref(rows[i][0])));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<uint8_t> ogg = lines[i].get();
        writer.WriteBytes("VO/" + rows[i][0], ogg.data(), ogg.size());
    }
}

const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 60, "voice-overs", &WriteVoiceOvers);

} // namespace
