// A frame with no cache yet is built from its source picture found through
// the image registry, then written to the cache (its colours as a JPEG body
// unless bit 3 says not) and read back from it as every later start will.
// Byte 0 chooses: bit 0 names the picture ".jpg" (not a source kind the
// registry takes: no frame may come of it) instead of ".png", bit 1 a 16-bit
// build (else 32), bit 2 the compressed frame kind, bit 3 no JPEG body in
// the cache. The rest is the picture file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size < 1 || size > (256u << 10))
        return 0;
    const uint8_t choice = data[0];
    const bool jpeg = choice & 1;
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    work.Remove("Data/Cache");
    work.Remove(jpeg ? "Data/Fuzz/Frame.png" : "Data/Fuzz/Frame.jpg");
    work.Write(jpeg ? "Data/Fuzz/Frame.jpg" : "Data/Fuzz/Frame.png", data + 1, size - 1);
    SetFrameBitDepth(choice & 2 ? 16 : 32);
    SetFrameCompression(choice & 4);
    SetFrameCacheNoJpeg(choice & 8);
    try {
        platform::RecoverableFatalScope scope;
        CFrameFilter chain(CFrameFilter::kHead);
        GetDefaultFrameFilters()->CopyInto(chain);
        std::unique_ptr<CFrame> frame(
            LoadFrameObject("Fuzz", "Frame", &chain, 1, 0, CStandAloneFrame::SGetClassInfo()));
        if (frame && jpeg)
            __builtin_trap();
        if (frame) {
            CStandAloneFrame target;
            target.Create(40, 30, 32);
            target.BlitAt(frame.get(), 3, 2, &CBlitTrans::GetInstance());
            CRect content;
            frame->FindContentBounds(content);
        }
    } catch (const platform::RecoverableFatal&) {
    }
    SetFrameCompression(false);
    SetFrameCacheNoJpeg(false);
    return 0;
}
