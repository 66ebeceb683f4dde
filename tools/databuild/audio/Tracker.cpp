/*
 * Checks step-sequenced songs and renders them to stereo. Checker and renderer both split rows
 * with RowNotes and chords with SplitChord, so they agree on what a note is. Rendering makes each
 * distinct note once, mixes it into the mono channel of its row's settings, pans the channels,
 * adds the reverb and folds the tail onto the start.
 */
#include "audio/Tracker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "DataWriter.h"
#include "audio/Reverb.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// What rings past the last step at most: the longest release and the reverb.
constexpr double kTailSeconds = 4.0;

struct SNote {
    // Counted from the start of the section, not of the song.
    size_t m_Start = 0;     // step
    size_t m_Length = 0;    // steps held
    std::string m_Text;
};

// The notes of one row over its section's steps.
std::vector<SNote> RowNotes(const STrackerRow& row, size_t length)
{
    std::vector<SNote> notes;
    if (row.m_Steps.empty())
        return notes;
    // Tells whether a "-" has a note to lengthen. At the row's start or after a "." it has none
    // and stays silent: "C4", "-", ".", "-" gives one note of two steps.
    bool holding = false;
    for (size_t step = 0; step < length; ++step) {
        // A four-step row in a sixteen-step section plays four times. The holding state survives
        // the wrap, so a row that opens with "-" lengthens its own last note from the second pass
        // on.
        const std::string& token = row.m_Steps[step % row.m_Steps.size()];
        if (token == "-") {
            if (holding)
                ++notes.back().m_Length;
            continue;
        }
        if (token == ".") {
            holding = false;
            continue;
        }
        notes.push_back({ step, 1, token });
        holding = true;
    }
    return notes;
}

// "A3+C4+E4" gives three names, a single note gives one and an empty text none.
std::vector<std::string> SplitChord(const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, '+'))
        parts.push_back(part);
    return parts;
}

// Rows that share an instrument, a level, a place and a send play into one
// mono channel, which is placed in the field and sent to the reverb once.
using ChannelKey = std::tuple<ETrackerInstrument, double, double, double>;

// Adds to what the channel already holds; whatever would run past its end is cut.
void AddNote(std::vector<float>& channel, const std::vector<float>& note, size_t at, double gain)
{
    if (at >= channel.size())
        return;
    const size_t count = std::min(note.size(), channel.size() - at);
    float* out = channel.data() + at;
    const float level = float(gain);
    for (size_t i = 0; i < count; ++i)
        out[i] += note[i] * level;
}

void PlaceChannel(const ChannelKey& key, const std::vector<float>& channel, std::vector<float>& dry,
    std::vector<float>& send)
{
    const auto& [instrument, volume, pan, sendLevel] = key;
    // Equal-power panning.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // In the centre the angle is a quarter of pi and each side gets about 0.707 of the volume; at
    // -1 all of it goes left. The squares of both gains sum to the squared volume at every place,
    // so panning keeps the power.
    const float left = float(std::cos(angle) * volume);
    const float right = float(std::sin(angle) * volume);
    const float toReverb = float(volume * sendLevel);
    for (size_t i = 0; i < channel.size(); ++i) {
        dry[i * 2] += channel[i] * left;
        dry[i * 2 + 1] += channel[i] * right;
        send[i] += channel[i] * toReverb;
    }
}

} // namespace

size_t STrackerSection::GetLength() const
{
    size_t length = 0;
    for (const STrackerRow& row : m_Rows)
        length = std::max(length, row.m_Steps.size());
    return length;
}

// A section counts as often as the order names it. Unknown names add nothing, just as
// RenderTrackerSong skips them; the two must agree, because this count sizes the buffers.
size_t STrackerSong::GetStepCount() const
{
    size_t steps = 0;
    for (const std::string& name : m_Order) {
        const auto section = m_Sections.find(name);
        if (section != m_Sections.end())
            steps += section->second.GetLength();
    }
    return steps;
}

bool ParseNoteHz(const std::string& text, double& hz)
{
    // Semitones above the C of the same octave. Octave numbers change at C, so A4 lies nine above
    // C4.
    static const int kSemitones[7] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return false;
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must remain, which refuses "C#" and "C10".
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8')
        return false;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz.
    const int midi = 12 * (text[at] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

void ValidateTrackerSong(const STrackerSong& song, const char* songName)
{
    // Sections that the order never names go unchecked; they are not rendered either.
    for (const std::string& name : song.m_Order) {
        const auto found = song.m_Sections.find(name);
        if (found == song.m_Sections.end())
            FailBuild("music %s: no section \"%s\"", songName, name.c_str());
        for (const STrackerRow& row : found->second.m_Rows) {
            for (const SNote& note : RowNotes(row, found->second.GetLength())) {
                if (IsDrum(row.m_Instrument)) {
                    if (note.m_Text != "x" && note.m_Text != "X")
                        FailBuild("music %s: a drum takes \"x\" or \"X\", not \"%s\"", songName, note.m_Text.c_str());
                    continue;
                }
                for (const std::string& pitch : SplitChord(note.m_Text)) {
                    double hz = 0.0;
                    if (!ParseNoteHz(pitch, hz))
                        FailBuild("music %s: \"%s\" is no note", songName, pitch.c_str());
                }
            }
        }
    }
}

std::vector<float> RenderTrackerSong(const STrackerSong& song, uint32_t sampleRate)
{
    const double stepSeconds = song.GetStepSeconds();
    const size_t songFrames = size_t(std::llround(double(song.GetStepCount()) * stepSeconds * sampleRate));
    const size_t tailFrames = size_t(kTailSeconds * sampleRate);
    std::map<ChannelKey, std::vector<float>> channels;
    // Sections repeat, and so do their notes: like a tracker's samples,
    // each distinct note (instrument, pitch, length) is made once.
    std::map<std::tuple<ETrackerInstrument, double, size_t>, std::vector<float>> made;
    // Returns a reference into the map, which stays valid because later insertions into a std::map
    // do not move its elements.
    const auto note = [&](ETrackerInstrument instrument, double hz, size_t steps) -> const std::vector<float>& {
        auto& samples = made[{ instrument, hz, steps }];
        // An empty vector marks a new entry. It is already in the map, so the first note's seed
        // uses a size of 1. Seeds follow the order of first use, which makes a song render with
        // the same noise each time.
        if (samples.empty())
            samples = RenderTrackerNote(instrument, hz, double(steps) * stepSeconds, sampleRate,
                uint32_t(made.size()) * 7919u + uint32_t(instrument));
        return samples;
    };
    size_t sectionStart = 0;
    for (const std::string& name : song.m_Order) {
        const auto found = song.m_Sections.find(name);
        if (found == song.m_Sections.end())
            continue;
        const STrackerSection& section = found->second;
        const size_t length = section.GetLength();
        for (const STrackerRow& row : section.m_Rows) {
            std::vector<float>& channel = channels[{ row.m_Instrument, row.m_Volume, row.m_Pan, row.m_Send }];
            // Only the first row with this key allocates; later rows find the size right and mix
            // on top.
            channel.resize(songFrames + tailFrames, 0.0f);
            for (const SNote& hit : RowNotes(row, length)) {
                // Rounded from the song's start, so errors cannot add up. At 120 beats a minute,
                // four steps a beat and 22050 Hz, a step is 2756.25 frames: step 4 starts at
                // 11025, where four rounded steps would give 11024.
                const size_t at = size_t(std::llround(double(sectionStart + hit.m_Start) * stepSeconds * sampleRate));
                // Pitch and length are constant for drums, so all hits of one kind share a single
                // rendered sample, and the accent is only a gain.
                if (IsDrum(row.m_Instrument)) {
                    // Drums ring their own length; toms take a fixed low pitch.
                    AddNote(channel, note(row.m_Instrument, 110.0, 1), at, hit.m_Text == "X" ? 1.0 : 0.65);
                    continue;
                }
                for (const std::string& pitch : SplitChord(hit.m_Text)) {
                    double hz = 0.0;
                    if (ParseNoteHz(pitch, hz))
                        AddNote(channel, note(row.m_Instrument, hz, hit.m_Length), at, 1.0);
                }
            }
        }
        sectionStart += length;
    }
    std::vector<float> dry((songFrames + tailFrames) * 2, 0.0f);
    std::vector<float> send(songFrames + tailFrames, 0.0f);
    for (const auto& [key, channel] : channels)
        PlaceChannel(key, channel, dry, send);
    // The reverb goes in while the tail is still attached, so its ring is folded onto the start
    // along with the notes'.
    AddReverb(send, dry, sampleRate, SReverbSettings {});
    // The tail sounds over the beginning, as it does when the track repeats.
    for (size_t i = 0; i < tailFrames * 2 && i < songFrames * 2; ++i)
        dry[i] += dry[songFrames * 2 + i];
    // A song shorter than the tail has folded only as many tail frames as it has itself; the rest
    // is dropped here.
    dry.resize(songFrames * 2);
    return dry;
}
