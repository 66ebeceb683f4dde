// The key commands that the pump puts in the typed queue for keys without a
// character: navigation keys, function keys and Ctrl+Tab.
#pragma once

#include <cstdint>

// The key command of a virtual key, 0 for none. Tab gives its command only
// while a Ctrl key (code 29 or 285) is down; F3 and F12 give none.
uint32_t MapVirtualKeyToKeyCommand(uint32_t virtualKey);
