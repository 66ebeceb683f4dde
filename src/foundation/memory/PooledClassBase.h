// Empty base for the engine's many small objects: their memory comes from the
// process-wide small-block pool instead of the heap. No fields and no virtual
// functions; a class whose objects are deleted through a base pointer gives
// that base a virtual destructor, so the release carries the most-derived
// size back to the right bin.
#pragma once

#include <cstddef>

class CPooledClassBase {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Declaring a class-level new hides the global placement form; keep it.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept { }
};
