/*
 * Moves one array element by rotating the bytes between its two positions.
 */
#include "foundation/memory/ArrayHelpers.h"

#include <algorithm>

void MoveArrayElement(void* base, uint32_t stride, uint32_t to, uint32_t from)
{
    if (to == from || stride == 0)
        return;
    unsigned char* bytes = static_cast<unsigned char*>(base);
    size_t width = stride;
    // Moving 1 to 3 turns A B C D into A C D B.
    if (from < to)
        std::rotate(bytes + from * width, bytes + (from + 1) * width, bytes + (to + 1) * width);
    else
        std::rotate(bytes + to * width, bytes + from * width, bytes + (from + 1) * width);
}
