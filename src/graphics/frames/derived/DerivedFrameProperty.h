// The dynamic properties through which a frame keeps what is derived from
// its pixels (its largest alpha, mip levels, transformed copies, its device
// texture). They are made again on demand, so they are never written to an
// object file.
#pragma once

#include <cstdint>

class CClassInfo;
class CPObjectProperty;

// Registers, at start-up, an object property of every frame that holds a
// valueClass object and is never saved; level is the editor's visibility
// level. Call it once and keep the answer (a function-local static).
CPObjectProperty& RegisterDerivedFrameProperty(const char* name, CClassInfo* valueClass, int32_t level);
