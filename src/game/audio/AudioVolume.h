// Events that change the volume of the event they refer to ("Audio"): by a
// fixed ratio, or by a ratio drawn anew for every play. No sound plays
// louder than recorded: the volume is clamped when the sound starts.
#pragma once

#include <cstdint>

#include "game/audio/Audio.h"

class CAudioAdjustVolume : public CAudio {
    DECLARE_CLASS_INFO(CAudioAdjustVolume)
public:
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;

    uint32_t m_Audio = 0; // index in the audio list
    float m_Volume = 1.0f; // 1 keeps the volume; shown as a percentage
};

class CAudioRandomVolume : public CAudio {
    DECLARE_CLASS_INFO(CAudioRandomVolume)
public:
    // The ratio is uniform between the two limits, which may come in either
    // order.
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;

    uint32_t m_Audio = 0;
    float m_LowerLimit = 1.0f;
    float m_HigherLimit = 1.0f;
};
