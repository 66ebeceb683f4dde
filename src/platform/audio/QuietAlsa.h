// ALSA prints its own error lines ("ALSA lib ...") straight to standard
// error whenever SDL asks it for a sound card, so a machine without one got
// a screenful of them at every start. They go to the developer output
// instead. ALSA is not linked: its library is the one SDL loads at run time,
// and the handler is installed through it before SDL opens the audio.
#pragma once

namespace platform::audio {

// True when ALSA is installed and takes the handler. Safe to call again.
bool QuietenAlsaErrors();

// Gives ALSA its own printer back (tests).
void RestoreAlsaErrors();

} // namespace platform::audio
