// The skin themes of the data set: "Drova", the alpha theme the start-up
// game makes every window's look, cut from the images of
// SkinDrovaImages.h, and "!Classic", the placeholder that keeps index 0 of
// the theme library. Both are saved through the object model into
// "Resources/Interface/JWindowSkins/".
#pragma once

#include <memory>

class CJWindowAlphaTheme;

namespace skin_art {

inline constexpr const char* kSkinThemeFolder = "Resources/Interface/JWindowSkins";
inline constexpr const char* kDrovaThemeName = "Drova";
inline constexpr const char* kClassicThemeName = "!Classic";
inline constexpr const char* kHoverSoundName = "UI/Button Hover.wav";
inline constexpr const char* kLeaveSoundName = "UI/Button Leave.wav";
inline constexpr const char* kHeadingFontName = "Big White";

// The "Drova" theme. Its images, font and sounds are set by name, so the
// frame, font and sound libraries must be open over a folder that holds
// them (a missing name ends the build).
std::unique_ptr<CJWindowAlphaTheme> MakeDrovaTheme();

} // namespace skin_art
