// The music's instruments, synthesised per note: gated tones (bass, pad,
// lead, pluck) sound while their note is held and then release; the bell
// and the drums ring out on their own whatever the note's length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ETrackerInstrument : uint8_t { Bass, Pad, Lead, Pluck, Bell, Kick, Snare, Hat, OpenHat, Tom };

// False for a name that is no instrument.
bool FindTrackerInstrument(const std::string& name, ETrackerInstrument& out);
// Drums take hits ("x", "X"), the others notes.
bool IsDrum(ETrackerInstrument instrument);

// One note: its mono samples at the rate, the release or ring included.
// heldSeconds is how long the note is held; seed makes its noise.
std::vector<float> RenderTrackerNote(
    ETrackerInstrument instrument, double hz, double heldSeconds, uint32_t sampleRate, uint32_t seed);
