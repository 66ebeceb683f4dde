// The memory FreeType works in: the C heap, with the large blocks a face
// and its sizes ask for kept when freed and handed back to the next request
// they hold that is at least half their size (the smallest such block).
// Opening a face and readying a size allocate arrays as long as the font's
// own maxima (points, stack, storage, functions), zeroed each time; a font
// opened again, or another size of it, asks for the same lengths, another
// font for lengths near them, and a kept block is zeroed in memory already
// mapped rather than in pages the system must supply and later take back.
#pragma once

#include <cstddef>

#include <ft2build.h>
#include FT_SYSTEM_H

// The one memory record, for the life of the process.
FT_Memory GetFreeTypeMemory();

// How many freed blocks are kept now, and their bytes.
size_t GetKeptFreeTypeBlockCount();
size_t GetKeptFreeTypeBytes();
// Gives every kept block back to the heap.
void ReleaseKeptFreeTypeBlocks();
