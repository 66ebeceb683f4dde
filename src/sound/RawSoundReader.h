// Headerless sound files: 16-bit little-endian mono at 22050 Hz.
#pragma once

#include "sound/SoundReader.h"

class CRawSoundReader : public CSoundReader {
public:
    bool Open(CFile* file) override;
};
