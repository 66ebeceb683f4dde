// The sound effects of data/sounds.txt (the interface's: push buttons,
// switches, refused input, the "Drova" theme's hover ticks) and of
// data/game-sounds.txt (the game's), synthesised into "Sounds/<file>":
// ".wav" files as 16-bit mono PCM, ".ogg" files as mono Ogg Vorbis at the
// same rate.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "WaveEncoder.h"
#include "audio/VorbisEncoder.h"
#include "steps/SoundSynth.h"

namespace {

// WriteSounds reads the tables in this order, so the sounds of the first are written before those
// that only the second names. A file named in both gets the layers of both.
constexpr const char* kTables[] = { "sounds.txt", "game-sounds.txt" };
// WriteSounds indexes the columns 0 to 9: file, wave, start and end pitch, length, attack, volume,
// echo time, echo gain, effects.
constexpr size_t kFields = 10;
// Short effects keep more of their attack at a higher quality.
constexpr float kEffectQuality = 0.5f;

// Matches the exact lower-case word. The lookup result is dereferenced after the check, so this
// relies on FailBuild not returning.
ESynthWave ParseWave(const char* table, const std::string& text)
{
    static const std::map<std::string, ESynthWave> kWaves = {
        { "sine", ESynthWave::Sine },
        { "square", ESynthWave::Square },
        { "saw", ESynthWave::Saw },
        { "noise", ESynthWave::Noise },
        { "triangle", ESynthWave::Triangle },
        { "crunch", ESynthWave::Crunch },
    };
    const auto wave = kWaves.find(text);
    if (wave == kWaves.end())
        FailBuild("%s: unknown wave \"%s\"", table, text.c_str());
    return wave->second;
}

// "A>B" (a sweep) or "A" (fixed).
void ParseSweep(const char* table, const std::string& text, double& from, double& to)
{
    const size_t arrow = text.find('>');
    // Without an arrow, substr takes the whole text: "800>200" gives 800 and 200, "800" gives 800
    // twice.
    from = ParseTableNumber(table, text.substr(0, arrow));
    to = arrow == std::string::npos ? from : ParseTableNumber(table, text.substr(arrow + 1));
}

// What the effects field says about the whole file.
struct SFileEffects {
    // A seamless loop of this many seconds (0: plays once).
    double m_LoopSeconds = 0.0;
};

// The effects field: "-", or blank-separated words (see data/sounds.txt).
void ParseEffects(const char* table, const std::string& text, SSynthLayer& layer, SFileEffects& file)
{
    if (text == "-")
        return;
    std::istringstream words(text);
    std::string word;
    // Words apply from left to right, so a repeated key overrides the earlier one; what no word
    // sets keeps the default from SSynthLayer.
    while (words >> word) {
        const size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        // "hold" takes no value: "hold=1" fails this test and ends as an unknown effect.
        if (key == "hold" && value.empty()) {
            layer.m_bHold = true;
        } else if (key == "fade") {
            layer.m_FadeSeconds = ParseTableNumber(table, value);
        } else if (key == "at") {
            layer.m_DelaySeconds = ParseTableNumber(table, value);
        } else if (key == "lp" || key == "hp" || key == "bp") {
            // A layer has a single filter, so the last of lp, hp and bp decides both its kind and
            // its cutoff sweep.
            layer.m_Filter = key == "lp" ? EFilterKind::LowPass
                : key == "hp"            ? EFilterKind::HighPass
                                         : EFilterKind::BandPass;
            ParseSweep(table, value, layer.m_FilterStartHz, layer.m_FilterEndHz);
        } else if (key == "q") {
            layer.m_Resonance = ParseTableNumber(table, value);
        } else if (key == "ring") {
            layer.m_RingHz = ParseTableNumber(table, value);
        } else if (key == "trem") {
            // "trem=6:0.4" dips the level by 0.4 six times a second; "trem=6" has depth 1 and dips
            // to silence.
            const size_t colon = value.find(':');
            layer.m_TremoloHz = ParseTableNumber(table, value.substr(0, colon));
            layer.m_TremoloDepth = colon == std::string::npos ? 1.0 : ParseTableNumber(table, value.substr(colon + 1));
        } else if (key == "loop") {
            // This belongs to the file, not the layer: one row is enough to set it, and a later
            // row that gives it again wins.
            file.m_LoopSeconds = ParseTableNumber(table, value);
        } else {
            FailBuild("%s: unknown effect \"%s\"", table, word.c_str());
        }
    }
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void WriteSound(CDataWriter& writer, const std::string& file, const std::vector<SSynthLayer>& layers,
    const SFileEffects& effects)
{
    std::vector<int16_t> samples = MixSynthLayers(layers, kWaveSampleRate);
    // Looping follows the mix so that all layers share one seam. The layers should outlast the
    // loop: 2.5 s of sound with loop=2 has its last 0.5 s faded into its first 0.5 s, while a
    // sound of 2 s or less has nothing left to fade in.
    if (effects.m_LoopSeconds > 0.0)
        samples = MakeSeamlessLoop(samples, effects.m_LoopSeconds, kWaveSampleRate);
    if (EndsWith(file, ".wav")) {
        writer.WriteWave(file, samples);
        return;
    }
    if (!EndsWith(file, ".ogg"))
        FailBuild("sounds: \"%s\" is neither a .wav nor an .ogg file", file.c_str());
    std::vector<float> floats(samples.size());
    // The Ogg file is made from the same limited and looped 16-bit samples as a .wav would be;
    // dividing by 32768 keeps them from -1 to just below 1.
    for (size_t i = 0; i < samples.size(); ++i)
        floats[i] = float(samples[i]) / 32768.0f;
    SVorbisSettings settings;
    settings.m_SampleRate = kWaveSampleRate;
    settings.m_Quality = kEffectQuality;
    settings.m_Serial = VorbisSerialFor(("Sounds/" + file).c_str());
    const std::vector<uint8_t> ogg = EncodeVorbis(floats, settings);
    writer.WriteBytes("Sounds/" + file, ogg.data(), ogg.size());
}

void WriteSounds(CDataWriter& writer)
{
    // Files in the tables' order of first appearance, each with its layers.
    std::vector<std::string> files;
    // The maps sort by name, so the order of writing is kept in the list above.
    std::map<std::string, std::vector<SSynthLayer>> layers;
    std::map<std::string, SFileEffects> effects;
    for (const char* table : kTables) {
        for (const DataTableRow& row : ReadDataTable(table, kFields)) {
            SSynthLayer layer;
            layer.m_Wave = ParseWave(table, row[1]);
            layer.m_StartHz = ParseTableNumber(table, row[2]);
            layer.m_EndHz = ParseTableNumber(table, row[3]);
            layer.m_Seconds = ParseTableNumber(table, row[4]);
            layer.m_AttackSeconds = ParseTableNumber(table, row[5]);
            layer.m_Volume = ParseTableNumber(table, row[6]);
            layer.m_EchoSeconds = ParseTableNumber(table, row[7]);
            layer.m_EchoGain = ParseTableNumber(table, row[8]);
            if (layer.m_Seconds <= 0.0 || layer.m_Seconds > 10.0)
                FailBuild("%s: %s lasts %s s (above 0, at most 10)", table, row[0].c_str(), row[4].c_str());
            // Tested before the layer is added below, since that insertion creates the entry and
            // the file would then never be listed.
            if (!layers.count(row[0]))
                files.push_back(row[0]);
            // The file's effects are created on its first row and shared by its later ones, while
            // each row starts a fresh layer.
            ParseEffects(table, row[9], layer, effects[row[0]]);
            layers[row[0]].push_back(layer);
        }
    }
    // Writing waits until both tables are read, because a file's rows may lie apart or in
    // different tables.
    for (const std::string& file : files)
        WriteSound(writer, file, layers[file], effects[file]);
}

// The constant exists for its initialiser, which registers the step without any call from
// elsewhere.
const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 40, "sounds", &WriteSounds);

} // namespace
