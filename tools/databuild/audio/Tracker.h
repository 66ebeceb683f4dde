// A small tracker: a song is an order of sections, each section a set of
// rows (one instrument each) of steps; a step starts a note or a chord
// ("C4", "A3+C4+E4", drums "x" or an accented "X"), holds the one before
// ("-") or lets it go ("."). A row shorter than its section repeats. The
// song renders to stereo with every row placed in the field and sent to a
// reverb; what rings past the end is folded onto the beginning, so the
// track loops without a seam.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/TrackerInstruments.h"

struct STrackerRow {
    ETrackerInstrument m_Instrument = ETrackerInstrument::Pad;
    double m_Volume = 0.5;
    double m_Pan = 0.0;  // -1 left .. 1 right
    double m_Send = 0.2; // to the reverb
    std::vector<std::string> m_Steps;
};

struct STrackerSection {
    std::vector<STrackerRow> m_Rows;
    // The longest row's step count.
    size_t GetLength() const;
};

struct STrackerSong {
    double m_BeatsPerMinute = 120.0;
    uint32_t m_StepsPerBeat = 4;
    std::map<std::string, STrackerSection> m_Sections;
    std::vector<std::string> m_Order;

    double GetStepSeconds() const { return 60.0 / m_BeatsPerMinute / m_StepsPerBeat; }
    size_t GetStepCount() const;
};

// A note name ("C4", "F#2", "Bb3") in Hz, A4 being 440; false when the
// text is no note.
bool ParseNoteHz(const std::string& text, double& hz);

// Ends the build, naming the song and the text, when the order names an
// unknown section or a step is no note, chord or drum hit.
void ValidateTrackerSong(const STrackerSong& song, const char* songName);

// Interleaved stereo at the rate, unscaled. The song must have passed
// ValidateTrackerSong: it may run on any thread.
std::vector<float> RenderTrackerSong(const STrackerSong& song, uint32_t sampleRate);
