/*
 * Plays another event at a changed volume. Each play scales the volume in a copy of the parameter
 * block and passes that copy on through the audio list. Factors of chained events multiply
 * unclamped on the way; only the sound at the end limits the product.
 */
#include "game/audio/AudioVolume.h"

#include <algorithm>

#include "foundation/math/Random.h"
#include "game/audio/AudioList.h"
#include "objects/properties/Formula.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"

DEFINE_CLASS_INFO(CAudioAdjustVolume, CAudio, 0)

BEGIN_CLASS_PROPERTIES(CAudioAdjustVolume)
classInfo.SetCategory("Volume");
classInfo.AddProperty(new CListProperty("Audio", PROPERTY_FIELD(m_Audio), &GetAudioList(), 1, nullptr));
auto* volume = new CFloatProperty(
    "Volume", "Percentage", PROPERTY_FIELD(m_Volume), 1, 1.0f, nullptr, 0.0f, 5.0f, 0.01f);
volume->SetFormula(&g_PercentFormula);
volume->SetHelpText("Change the volume of the Audio to be played.\n"
                    "NOTE: No sound will actually play louder than its recorded volume.");
classInfo.AddProperty(volume);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CAudioRandomVolume, CAudio, 0)

BEGIN_CLASS_PROPERTIES(CAudioRandomVolume)
classInfo.SetCategory("Volume");
classInfo.AddProperty(new CListProperty("Audio", PROPERTY_FIELD(m_Audio), &GetAudioList(), 1, nullptr));
classInfo.AddProperty(new CFloatProperty(
    "Lower Volume Ratio Limit", PROPERTY_FIELD(m_LowerLimit), 1, 1.0f, nullptr, 0.0f, 2.0f, 0.01f));
classInfo.AddProperty(new CFloatProperty(
    "Higher Volume Ratio Limit", PROPERTY_FIELD(m_HigherLimit), 1, 1.0f, nullptr, 0.0f, 2.0f, 0.01f));
END_CLASS_PROPERTIES()

CAudioPlayParams& CAudioAdjustVolume::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    // Scaling the caller's own block would make the change pile up if the caller played with it
    // again.
    CAudioPlayParams changed = params;
    // A factor above 1 can offset a lower one in the chain: 0.5 times 2.0 plays at the recorded
    // level, while 1.0 times 2.0 is cut back to 1.0.
    changed.m_Volume *= m_Volume;
    return GetAudioList().PlayAt(result, m_Audio, changed);
}

CAudioPlayParams& CAudioRandomVolume::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    // Ordering the limits here lets the data hold them either way round: 1.2 and 0.8 draw from 0.8
    // to 1.2.
    const float ratio = GetGlobalRandom().GetFloatInRange(
        std::min(m_LowerLimit, m_HigherLimit), std::max(m_LowerLimit, m_HigherLimit));
    CAudioPlayParams changed = params;
    changed.m_Volume *= ratio;
    return GetAudioList().PlayAt(result, m_Audio, changed);
}
