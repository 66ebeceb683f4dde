// The sound device on the output layer. The output device and its primary
// buffer are process-wide, one of each. The backend is SDL audio unless a
// test or a headless run picks another before Open.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"

class CSoundDeviceDS : public CSoundDevice {
public:
    CSoundDeviceDS() = default;
    ~CSoundDeviceDS() override;

    // Empties the playing list; creates the output, the primary buffer (each
    // creation tried twice) and sets the primary format.
    bool Open() override;
    void Close() override;
    CSound* CreateSound() override;
    bool SetStereo(bool stereo) override;

    static void SetBackendKind(platform::audio::BackendKind kind);
    // Null while closed.
    static platform::audio::AudioDevice* GetOutput();
    static platform::audio::SoundBuffer* GetPrimaryBuffer();

private:
    void SetPrimaryFormat();
};
