// The pictures the game's option menus dress their controls in, from the
// frame library by name (the fatal not-found report for a missing name).
#pragma once

class CFrame;

CFrame* GetMenuImage(const char* name);

// The slider track and thumb, and the mute box's two looks.
inline constexpr const char* kMenuSliderTrack = "MenuScreen_Slider";
inline constexpr const char* kMenuSliderThumb = "MenuScreen_SliderBar";
inline constexpr const char* kMenuSelectBox = "MenuScreen_SelectBox";
inline constexpr const char* kMenuSelectBoxRed = "MenuScreen_SelectBoxRed";
