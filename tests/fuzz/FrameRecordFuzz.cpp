// Frame records and image blobs come from compiled sequences and frame
// caches, which players can install in archives. The first byte picks the
// reader; a damaged record's fatal report is caught as a clean failure, and
// a frame that was read must write a record of its own again.
#include <cstddef>
#include <cstdint>

#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"
#include "platform/FatalExit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (256u << 10))
        return 0;
    CFile file;
    file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data + 1), uint32_t(size - 1), false), kFileRead);
    CFrame frame;
    bool read = false;
    try {
        platform::RecoverableFatalScope scope;
        read = data[0] & 1 ? frame.ReadRecord(file) : frame.ReadImageBlob(file);
    } catch (const platform::RecoverableFatal&) {
        return 0;
    }
    if (read && frame.GetPixels()) {
        CFile copy;
        copy.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
        frame.WriteRecord(copy);
    }
    return 0;
}
