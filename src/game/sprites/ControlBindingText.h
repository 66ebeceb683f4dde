// The settings-file form of a control binding: "key,second key,joystick
// buttons,mouse buttons", four decimal numbers.
#pragma once

#include <cstdint>

struct ControlBinding;

// Reads the numbers in order into the binding the way the format "%d,%d,%d,%d"
// is scanned: blanks before a number are skipped, the commas must follow the
// numbers at once, and reading stops at the first thing that does not fit,
// so the fields after it keep their values. Numbers beyond 32 bits are held
// at the nearest limit; negative button sets keep their two's-complement
// bits. Returns how many fields were read.
uint32_t ReadControlBinding(const char* text, ControlBinding& inOut);
