// The title of the main menu, and of the options menu it opens.
#pragma once

inline constexpr const char* kMainMenuTitle = "Main Menu";
