// The end-game credits file ("Credits.txt") is data anyone can edit, read as
// 8-bit text or, after a byte-order mark, UTF-16, with "FRAME:" lines that
// name pictures. Whatever the bytes, the reader must keep no more lines than
// the input holds, and drawing must stay inside the target at every scroll
// position: before the first line shows, while lines cross the fades, after
// the last has left (which restarts the scroll), and with a clock that
// jumps far ahead. Text is measured and drawn with fixed metrics; the frame
// library holds one picture, "Logo", so picture lines draw too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ToolkitFuzzSupport.h"
#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "game/frontend/CreditsText.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/Clock.h"

namespace {

uint32_t g_Tick = 0;

uint32_t Tick()
{
    return g_Tick;
}

void PrepareOnce()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    platform::SetTickSource(&Tick);
    pictures_test::ResetPictureLibraries();
    GetFrameList().AddEntry(pictures_test::SolidFrame(30, 20, CColor(0, 200, 80, 255)), "Logo");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (256u << 10))
        return 0;
    fuzz::ResetToolkitForFuzzing();
    PrepareOnce();
    static fuzz::FixedFont s_Font { 12, 6 };

    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    CFile file;
    file.AttachBuffer(new CMemFileBuf(copy, uint32_t(size), true), kFileRead);
    file.DetectUtf16();
    CCreditsText text(file, fuzz::AsFont(s_Font));
    // Every line ends at a line end or the input's end.
    if (text.GetLineCount() > size + 1)
        __builtin_trap();

    CStandAloneFrame target;
    target.Create(96, 64, 32);
    // A sweep through the whole scroll in steps that land lines on the
    // fades' edges, then a clock far ahead.
    const uint32_t steps[] = { 0, 1, 250, 600, 999, 1000, 3000, 10000, 60000 };
    for (uint32_t step : steps) {
        g_Tick += step;
        text.Draw(&target);
    }
    g_Tick += 0x7FFFFFFFu;
    text.Draw(&target);
    text.Draw(&target);
    return 0;
}
