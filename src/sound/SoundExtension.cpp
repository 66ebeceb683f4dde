/*
 * Turns a sound's file name into its counterpart in the other format; the ending is checked first,
 * so out is written only when a swap applies.
 */
#include "sound/SoundExtension.h"

#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

bool SwapSoundExtension(const char* name, CJString& out)
{
    const char* dot = FindFileExtension(name);
    if (!dot || *dot != '.')
        return false;
    const char* other;
    if (platform::AsciiStrICmp(dot, ".ogg") == 0)
        other = ".wav";
    else if (platform::AsciiStrICmp(dot, ".wav") == 0)
        other = ".ogg";
    else
        return false;
    out = name;
    ReplaceFileExtension(out, other);
    return true;
}
