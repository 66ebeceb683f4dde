// WAVE files come from the data folders and archives, so the reader is fed
// arbitrary bytes under a ".wav" name.
#include <cstddef>
#include <cstdint>

#include "SoundReaderFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return sound_fuzz::FuzzSoundReader(data, size, "fuzz.wav");
}
