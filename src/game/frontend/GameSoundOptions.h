// CGameSoundOptions: the game's "Sound Options", the engine's sound window
// in the game's dress: image sliders, and picture check boxes in place of
// the three "Mute" boxes, each row nudged to fit the pictures.
#pragma once

#include <cstdint>

#include "ui/dialogs/SoundOptions.h"

class CGameSoundOptions : public CSoundOptions {
public:
    // The window's change of place and size.
    static constexpr int32_t kMoveLeft = 50;
    static constexpr int32_t kExtraWidth = 100;
    static constexpr int32_t kLessHeight = 20;

    explicit CGameSoundOptions(CJWindow* parent);

private:
    // Closes the box and puts a picture box titled "Mute" at its place,
    // moved by (dx, dy); the new box takes the old one's check.
    CJCheckBox* ReplaceMuteBox(CJCheckBox* box, int32_t dx, int32_t dy);
};
