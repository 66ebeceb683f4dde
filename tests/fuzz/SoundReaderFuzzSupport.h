// What the sound reader fuzz targets share: any bytes must give a reader or
// null, never a crash, a hang or an unjustified allocation; every read stays
// within what the reader announced, in whole pieces or split.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"
#include "sound/SoundReader.h"

namespace sound_fuzz {

inline CSoundReader* OpenCopy(const uint8_t* data, size_t size, const char* fileName)
{
    auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(block, data, size);
    auto* buffer = new CMemFileBuf(block, uint32_t(size), true);
    CJString name;
    MakeFileBufName(name, buffer, fileName);
    return OpenSoundReader(name.GetCString(), 0);
}

// Opens the bytes as a file of the given name and reads them all, in whole
// pieces and split.
inline int FuzzSoundReader(const uint8_t* data, size_t size, const char* fileName)
{
    if (size > (1u << 20))
        return 0;
    CSoundReader* reader = OpenCopy(data, size, fileName);
    if (!reader)
        return 0;
    // The piece size varies with the input so small and large reads both run.
    const uint32_t piece = size ? 1u + (uint32_t(data[size - 1]) << 6) : 4096u;
    const uint32_t limit = reader->GetDataSize() < (4u << 20) ? reader->GetDataSize() : (4u << 20);
    std::vector<uint8_t> out(piece * 2);
    uint32_t total = 0;
    for (int i = 0; total < limit && i < 4096; ++i) {
        const uint32_t got = (i & 1) ? reader->ReadSplit(out.data(), piece, out.data() + piece, piece)
                                     : reader->Read(out.data(), piece);
        if (got > 2 * piece)
            __builtin_trap();
        if (got == 0)
            break;
        total += got;
    }
    if (total > reader->GetDataSize() + 2 * piece)
        __builtin_trap();
    reader->Seek(0);
    reader->Tell();
    delete reader;
    return 0;
}

}  // namespace sound_fuzz
