// Where mixed sound goes: one interface per output, one backend each (SDL
// audio, and the null outputs tests and headless runs use). A backend pulls
// frames from its mixer on its own schedule.
#pragma once

#include <cstdint>

namespace platform::audio {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // (Re)opens the output at this rate and channel count; false when the
    // output refuses it. Never called with the mixer's mutex held: SDL waits
    // for a running callback, which waits for that mutex.
    virtual bool Configure(uint32_t rate, uint16_t channels) = 0;
    virtual void SetRunning(bool running) = 0;
    // Frames mixed per pull: how far ahead of the play cursor the mixer reads.
    virtual uint32_t GetPeriodFrames() const = 0;
};

}  // namespace platform::audio
