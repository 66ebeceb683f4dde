#include "game/audio/AudioSound.h"

#include <cmath>

#include "objects/properties/ListProperty.h"
#include "sound/Sound.h"
#include "sound/SoundList.h"

namespace {

// An index into the process-wide sound list, which is only asked for when a
// value is read or written: the list builds the sound device, and a device
// built while classes register at start-up would be destroyed at exit after
// the output it plays through.
class CSoundIndexProperty : public CListPropertyABC {
public:
    CSoundIndexProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level)
        : CListPropertyABC(name, fieldOffset, fieldSize, level, nullptr)
    {
    }
    CProperty* Clone() const override { return new CSoundIndexProperty(*this); }
    CVirtualArray* GetList(const void*) const override { return &GetSoundList(); }
};

} // namespace

DEFINE_CLASS_INFO(CAudioSound, CAudio, 0)

BEGIN_CLASS_PROPERTIES(CAudioSound)
classInfo.SetCategory("Automatic");
classInfo.AddProperty(new CSoundIndexProperty("Sound", PROPERTY_FIELD(m_Sound), 1));
END_CLASS_PROPERTIES()

namespace {

// The value clamped to low..high; NaN (from a damaged file) gives ifNaN.
float Clamp(float value, float low, float high, float ifNaN)
{
    if (std::isnan(value))
        return ifNaN;
    return value < low ? low : (value > high ? high : value);
}

} // namespace

uint32_t AudioFrequencyHz(uint32_t baseHz, float ratio)
{
    const float hz = static_cast<float>(baseHz) * ratio;
    // The sound ignores rates it cannot play, 0 among them.
    if (!(hz >= 1.0f))
        return 0;
    if (hz >= 4294967040.0f) // the largest float below 2^32
        return UINT32_MAX;
    return static_cast<uint32_t>(hz);
}

int32_t AudioVolumeLevel(float volume)
{
    const float v = Clamp(volume, 0.0f, 1.0f, 0.0f);
    return static_cast<int32_t>(3333.0f * v - 3333.0f);
}

int32_t AudioPanValue(float pan)
{
    return static_cast<int32_t>(Clamp(pan, -1.0f, 1.0f, 0.0f) * 10000.0f);
}

void PlaySoundWithParams(CSound& sound, const CAudioPlayParams& params)
{
    CSound* instance = sound.GetPlayableInstance();
    if (!instance)
        return;
    instance->SetFrequency(AudioFrequencyHz(instance->GetBaseFrequency(), params.m_FrequencyRatio));
    instance->SetVolume(AudioVolumeLevel(params.m_Volume));
    instance->SetPan(AudioPanValue(params.m_Pan));
    instance->Play(0);
}

CAudioPlayParams& CAudioSound::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    CSound* sound = GetSoundList().GetSound(m_Sound);
    params.m_pSound = sound;
    if (sound && !params.m_bSilent)
        PlaySoundWithParams(*sound, params);
    result = params;
    return result;
}
