// Events that change the pitch of the event they refer to ("Audio"): by a
// fixed ratio, or by a ratio drawn anew for every play.
#pragma once

#include <cstdint>

#include "game/audio/Audio.h"

class CAudioAdjustFrequency : public CAudio {
    DECLARE_CLASS_INFO(CAudioAdjustFrequency)
public:
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;

    uint32_t m_Audio = 0; // index in the audio list
    float m_PitchRatio = 1.0f;
};

class CAudioRandomFrequency : public CAudio {
    DECLARE_CLASS_INFO(CAudioRandomFrequency)
public:
    // The ratio is uniform between the two limits, which may come in either
    // order.
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;

    uint32_t m_Audio = 0;
    float m_LowerLimit = 1.0f;
    float m_HigherLimit = 1.0f;
};
