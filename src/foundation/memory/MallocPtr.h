// Ownership of blocks from the C heap (malloc, calloc, and the blocks the
// file layer and codecs hand out), freed with free on every way out.
#pragma once

#include <cstdlib>
#include <memory>

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

template <typename T>
using MallocPtr = std::unique_ptr<T, FreeDeleter>;
