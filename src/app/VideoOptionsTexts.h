// The localisable texts of the video options window: globals, so they are
// registered at start-up with the others and translated in place.
#pragma once

class CLocalizableString;

namespace video_options_texts {

const CLocalizableString& Title();
const CLocalizableString& General();
const CLocalizableString& Info();
const CLocalizableString& Brightness();
const CLocalizableString& PixelFormat();
const CLocalizableString& BackBuffers();
const CLocalizableString& InVideoMemory();
const CLocalizableString& InSystemMemory();
const CLocalizableString& Done();

} // namespace video_options_texts
