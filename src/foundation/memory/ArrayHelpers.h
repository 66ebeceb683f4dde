// Helpers over arrays that the engine shares between its containers: removal
// of a pointer by value, moving one element to a new position, and deleting
// every object of an owning pointer array.
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"

// Removes one element equal to value: the hinted index when it still holds
// the value, else the first equal element from the start. Returns false when
// the value is absent.
template <class T> bool RemoveFromPointerArray(CArrayPOD<T*>& array, T* value, uint32_t hint)
{
    if (hint < array.GetCount() && array[hint] == value) {
        array.RemoveAt(hint);
        return true;
    }
    for (uint32_t i = 0; i < array.GetCount(); ++i) {
        if (array[i] == value) {
            array.RemoveAt(i);
            return true;
        }
    }
    return false;
}

// In an array of stride-byte elements, moves the whole element at from to
// position to; the elements between shift one place towards from.
void MoveArrayElement(void* base, uint32_t stride, uint32_t to, uint32_t from);

// Deletes every object of an owning pointer array, last to first, through its
// (virtual) destructor. Each entry leaves the array before its object dies, so
// a destructor that unregisters itself from the same array finds nothing.
template <class T> void DeleteAllListObjects(CArrayPOD<T*>& array)
{
    while (array.GetCount() > 0) {
        uint32_t last = array.GetCount() - 1;
        T* object = array[last];
        array.RemoveAt(last);
        delete object;
    }
}
