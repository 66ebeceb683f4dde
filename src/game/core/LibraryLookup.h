// Looking up the game's data by name at set-up: every name must exist. A
// missing name is the library's "not found" report, which names it; an item
// that failed to load answers null at the first access, and asking again is
// the strict library's fatal report with the reason.
#pragma once

#include <cstdint>

template <class Library> auto* FindLoadedOrFail(Library& library, const char* name)
{
    const uint32_t index = uint32_t(library.FindOrFail(name, -1));
    auto* item = library.GetAt(index);
    return item ? item : library.GetAt(index);
}
