/*
 * Plays another event at a changed pitch. Each play copies the caller's block, multiplies the
 * copy's frequency ratio and hands it to the audio list with the stored index. The list's checks
 * on index and nesting then decide whether anything plays.
 */
#include "game/audio/AudioFrequency.h"

#include <algorithm>

#include "foundation/math/Random.h"
#include "game/audio/AudioList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"

DEFINE_CLASS_INFO(CAudioAdjustFrequency, CAudio, 0)

BEGIN_CLASS_PROPERTIES(CAudioAdjustFrequency)
classInfo.SetCategory("Frequency");
classInfo.AddProperty(new CListProperty("Audio", PROPERTY_FIELD(m_Audio), &GetAudioList(), 1, nullptr));
classInfo.AddProperty(
    new CFloatProperty("Pitch Ratio", PROPERTY_FIELD(m_PitchRatio), 1, 1.0f, nullptr, 0.0f, 2.0f, 0.01f));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CAudioRandomFrequency, CAudio, 0)

BEGIN_CLASS_PROPERTIES(CAudioRandomFrequency)
classInfo.SetCategory("Frequency");
classInfo.AddProperty(new CListProperty("Audio", PROPERTY_FIELD(m_Audio), &GetAudioList(), 1, nullptr));
classInfo.AddProperty(new CFloatProperty(
    "Lower Pitch Ratio Limit", PROPERTY_FIELD(m_LowerLimit), 1, 1.0f, nullptr, 0.0f, 2.0f, 0.01f));
classInfo.AddProperty(new CFloatProperty(
    "Higher Pitch Ratio Limit", PROPERTY_FIELD(m_HigherLimit), 1, 1.0f, nullptr, 0.0f, 2.0f, 0.01f));
END_CLASS_PROPERTIES()

CAudioPlayParams& CAudioAdjustFrequency::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    // The change stays in a copy so that the caller can reuse its block; the sound reached comes
    // back in result only. Ratios multiply along a chain: 1.5 followed by 0.5 gives 0.75.
    CAudioPlayParams changed = params;
    changed.m_FrequencyRatio *= m_PitchRatio;
    return GetAudioList().PlayAt(result, m_Audio, changed);
}

CAudioPlayParams& CAudioRandomFrequency::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    // A silent query draws a number too, so it also advances the global generator.
    const float ratio = GetGlobalRandom().GetFloatInRange(
        std::min(m_LowerLimit, m_HigherLimit), std::max(m_LowerLimit, m_HigherLimit));
    CAudioPlayParams changed = params;
    changed.m_FrequencyRatio *= ratio;
    return GetAudioList().PlayAt(result, m_Audio, changed);
}
