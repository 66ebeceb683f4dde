// The music under "Music/": each track of data/music.txt is a song of the
// small tracker (audio/Tracker.h) whose sections come from its own pattern
// table in data/, rendered at 44.1 kHz in stereo and encoded to Ogg Vorbis
// at quality 3. Each track loops: what rings past its end is folded onto
// its beginning.
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "audio/Tracker.h"
#include "audio/VorbisEncoder.h"

namespace {

constexpr const char* kTable = "music.txt";
constexpr uint32_t kMusicRate = 44100;
constexpr float kMusicQuality = 0.3f;
// Below -1 dBFS with room for the codec's ripple.
constexpr float kPeak = 0.7f;
// What the menu and the levels expect of a track.
constexpr double kShortestSeconds = 60.0;
constexpr double kLongestSeconds = 120.0;

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// "intro a*2 b" gives intro, a, a, b.
std::vector<std::string> ParseOrder(const std::string& text)
{
    std::vector<std::string> order;
    for (const std::string& word : Words(text)) {
        const size_t star = word.find('*');
        const std::string name = word.substr(0, star);
        const int times = star == std::string::npos ? 1 : int(ParseTableNumber(kTable, word.substr(star + 1)));
        for (int i = 0; i < times; ++i)
            order.push_back(name);
    }
    return order;
}

void ReadSections(const std::string& table, STrackerSong& song)
{
    for (const DataTableRow& fields : ReadDataTable(table, 6)) {
        STrackerRow row;
        if (!FindTrackerInstrument(fields[1], row.m_Instrument))
            FailBuild("%s: unknown instrument \"%s\"", table.c_str(), fields[1].c_str());
        row.m_Volume = ParseTableNumber(table, fields[2]);
        row.m_Pan = ParseTableNumber(table, fields[3]);
        row.m_Send = ParseTableNumber(table, fields[4]);
        row.m_Steps = Words(fields[5]);
        if (row.m_Steps.empty())
            FailBuild("%s: section %s has a row without steps", table.c_str(), fields[0].c_str());
        song.m_Sections[fields[0]].m_Rows.push_back(row);
    }
}

// A track's song, read and checked.
STrackerSong ReadSong(const DataTableRow& row)
{
    STrackerSong song;
    song.m_BeatsPerMinute = ParseTableNumber(kTable, row[2]);
    song.m_StepsPerBeat = uint32_t(ParseTableNumber(kTable, row[3]));
    if (song.m_BeatsPerMinute < 40.0 || song.m_BeatsPerMinute > 240.0 || song.m_StepsPerBeat < 1)
        FailBuild("%s: %s: %s beats a minute of %s steps", kTable, row[0].c_str(), row[2].c_str(), row[3].c_str());
    song.m_Order = ParseOrder(row[4]);
    ReadSections(row[1], song);
    const double seconds = double(song.GetStepCount()) * song.GetStepSeconds();
    if (seconds < kShortestSeconds || seconds > kLongestSeconds)
        FailBuild("%s: %s lasts %.1f s (%.0f to %.0f)", kTable, row[0].c_str(), seconds, kShortestSeconds,
            kLongestSeconds);
    ValidateTrackerSong(song, row[0].c_str());
    return song;
}

// The track's Ogg Vorbis file.
std::vector<uint8_t> RenderTrack(const STrackerSong& song, const std::string& file)
{
    std::vector<float> samples = RenderTrackerSong(song, kMusicRate);
    float peak = 1e-6f;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    for (float& sample : samples)
        sample *= kPeak / peak;
    SVorbisSettings settings;
    settings.m_Channels = 2;
    settings.m_SampleRate = kMusicRate;
    settings.m_Quality = kMusicQuality;
    settings.m_Serial = VorbisSerialFor(("Music/" + file).c_str());
    return EncodeVorbis(samples, settings);
}

void WriteMusic(CDataWriter& writer)
{
    // The tracks render and encode side by side (each on its own, so the
    // bytes do not depend on the order they finish in) and are written in
    // the table's order.
    const std::vector<DataTableRow> rows = ReadDataTable(kTable, 5);
    std::vector<STrackerSong> songs;
    for (const DataTableRow& row : rows)
        songs.push_back(ReadSong(row));
    std::vector<std::future<std::vector<uint8_t>>> tracks;
    for (size_t i = 0; i < rows.size(); ++i)
        tracks.push_back(std::async(std::launch::async, &RenderTrack, std::cref(songs[i]), std::cref(rows[i][0])));
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<uint8_t> ogg = tracks[i].get();
        writer.WriteBytes("Music/" + rows[i][0], ogg.data(), ogg.size());
    }
}

const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 50, "music", &WriteMusic);

} // namespace
