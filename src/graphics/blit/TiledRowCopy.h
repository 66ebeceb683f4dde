// One row of a horizontal tiling, copied in a few calls instead of one per
// tile: a destination row repeats every tile width, so one tile's width is
// read from the source (in two spans when the row starts inside the tile)
// and the rest of the row copied from its own start in doubling runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Fills rowBytes of destination with the tileBytes of tileRow repeated,
// starting startBytes into the tile (less than tileBytes). The two must
// not overlap.
inline void CopyTiledRow(uint8_t* destination, const uint8_t* tileRow, size_t rowBytes, size_t tileBytes,
    size_t startBytes)
{
    size_t done = std::min(rowBytes, tileBytes - startBytes);
    std::memcpy(destination, tileRow + startBytes, done);
    const size_t wrapped = std::min(rowBytes - done, startBytes);
    std::memcpy(destination + done, tileRow, wrapped);
    done += wrapped;
    // done is a whole number of tiles whenever the row goes on.
    while (done < rowBytes) {
        const size_t run = std::min(done, rowBytes - done);
        std::memcpy(destination + done, destination, run);
        done += run;
    }
}
