// Key codes: the PC set-1 scan code of a key position, with bit 8 set for
// the extended keys. The game stores its key bindings as these numbers, so
// the table behind KeyCodeOfScancode must never change.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kExtendedKey = 0x100;

// The code of an SDL scancode (a physical key position); 0 for keys the PC
// keyboard does not have.
uint32_t KeyCodeOfScancode(int scancode);

} // namespace platform
