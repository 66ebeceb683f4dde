// Sounds and music may be stored as WAVE or Ogg Vorbis under the same name;
// a lookup that misses tries the other file type.
#pragma once

class CJString;

// out becomes name with ".ogg" for a ".wav" ending and the other way round
// (any case); false, with out untouched, for any other name.
bool SwapSoundExtension(const char* name, CJString& out);
