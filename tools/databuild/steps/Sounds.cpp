// The interface sounds of data/sounds.txt: push buttons, switches, refused
// input and the "Drova" theme's hover ticks.
#include <map>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "WaveEncoder.h"
#include "steps/SoundSynth.h"

namespace {

constexpr const char* kTable = "sounds.txt";

ESynthWave ParseWave(const std::string& text)
{
    if (text == "sine")
        return ESynthWave::Sine;
    if (text == "square")
        return ESynthWave::Square;
    if (text == "saw")
        return ESynthWave::Saw;
    if (text == "noise")
        return ESynthWave::Noise;
    FailBuild("%s: unknown wave \"%s\"", kTable, text.c_str());
}

void WriteSounds(CDataWriter& writer)
{
    // Files in the table's order of first appearance, each with its layers.
    std::vector<std::string> files;
    std::map<std::string, std::vector<SSynthLayer>> layers;
    for (const DataTableRow& row : ReadDataTable(kTable, 9)) {
        SSynthLayer layer;
        layer.m_Wave = ParseWave(row[1]);
        layer.m_StartHz = ParseTableNumber(kTable, row[2]);
        layer.m_EndHz = ParseTableNumber(kTable, row[3]);
        layer.m_Seconds = ParseTableNumber(kTable, row[4]);
        layer.m_AttackSeconds = ParseTableNumber(kTable, row[5]);
        layer.m_Volume = ParseTableNumber(kTable, row[6]);
        layer.m_EchoSeconds = ParseTableNumber(kTable, row[7]);
        layer.m_EchoGain = ParseTableNumber(kTable, row[8]);
        if (layer.m_Seconds <= 0.0 || layer.m_Seconds > 10.0)
            FailBuild("%s: %s lasts %s s (above 0, at most 10)", kTable, row[0].c_str(), row[4].c_str());
        if (!layers.count(row[0]))
            files.push_back(row[0]);
        layers[row[0]].push_back(layer);
    }
    for (const std::string& file : files)
        writer.WriteWave(file, MixSynthLayers(layers[file], kWaveSampleRate));
}

const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 40, "sounds", &WriteSounds);

} // namespace
