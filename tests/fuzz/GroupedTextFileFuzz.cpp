// The credits file is data anyone can edit, read as 8-bit text or, after a
// byte-order mark, UTF-16. Whatever the bytes, the reader must end, keep no
// empty group and no more lines than the input holds, and its groups must
// stay whole through further shuffles, including ranges past the end.
#include <cstddef>
#include <cstdint>

#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/math/Random.h"
#include "game/frontend/GroupedTextFile.h"

namespace {

uint32_t CountLines(const CGroupedTextFile& text)
{
    uint32_t lines = 0;
    for (uint32_t g = 0; g < text.GetGroupCount(); ++g) {
        const uint32_t count = text.GetLineCount(g);
        if (count == 0)
            __builtin_trap();
        for (uint32_t l = 0; l < count; ++l)
            text.GetLine(g, l).GetLength();
        lines += count;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (256u << 10))
        return 0;
    EffectRandom.Seed(uint32_t(size));
    CFile file;
    file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
    file.DetectUtf16();
    CGroupedTextFile text;
    text.LoadOpenFile(file);
    const uint32_t groups = text.GetGroupCount();
    const uint32_t lines = CountLines(text);
    // Each group ends at a line end, so no more lines than the input has.
    if (lines > size)
        __builtin_trap();
    text.ShuffleGroups(0, groups);
    text.ShuffleGroups(groups, 1);
    text.ShuffleGroups(1, 0xFFFFFFFFu);
    if (text.GetGroupCount() != groups || CountLines(text) != lines)
        __builtin_trap();
    return 0;
}
