// A frame of the frame library is its option file ("<folder>/<name>.txt",
// an object file of the library's frame class) and its cache
// ("Cache/<folder>/<name>.Frame": the hot spot, then an image blob), both
// read from the data folder or an installed archive. The input holds both:
// bytes 0-1 give the option file's length L (little-endian; 0 for no option
// file), the next L bytes are the option file and the rest is the cache (no
// cache when nothing is left). An odd input size builds at 16 bits, an even
// one at 32. The frame is loaded as the library loads it and drawn at a few
// places, whole and in part. A prescribed fatal report is caught as a clean
// failure.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

void DrawFrame(CFrame& frame)
{
    CStandAloneFrame target;
    target.Create(48, 32, 32);
    for (const CPoint at : { CPoint { 0, 0 }, CPoint { 20, 10 }, CPoint { -5, 30 } }) {
        target.BlitAt(&frame, at.x, at.y, &CBlitTrans::GetInstance());
        target.BlitAt(&frame, at.x, at.y, &CBlitNormal::GetInstance());
    }
    CRect source;
    frame.GetRect(source);
    // A part of the frame, moved: both rectangles have the same size.
    source.right = source.left + (source.right - source.left + 1) / 2;
    CRect destination { source.left - 3, source.top + 2, source.right - 3, source.bottom + 2 };
    target.Blit(&frame, &source, &destination, &CBlitTrans::GetInstance());
    CColor color;
    frame.GetPixelColor(0, 0, color);
    CRect content;
    frame.FindContentBounds(content);
}

void Load()
{
    CFrameFilter chain(CFrameFilter::kHead);
    GetDefaultFrameFilters()->CopyInto(chain);
    std::unique_ptr<CFrame> frame(
        LoadFrameObject("Fuzz", "Frame", &chain, 1, 0, CStandAloneFrame::SGetClassInfo()));
    if (frame)
        DrawFrame(*frame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size < 2 || size > (256u << 10))
        return 0;
    const size_t optionSize = size_t(data[0]) | size_t(data[1]) << 8;
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    const size_t optionsEnd = 2 + optionSize < size ? 2 + optionSize : size;
    if (optionSize)
        work.Write("Data/Fuzz/Frame.txt", data + 2, optionsEnd - 2);
    else
        work.Remove("Data/Fuzz/Frame.txt");
    if (optionsEnd < size)
        work.Write("Data/Cache/Fuzz/Frame.Frame", data + optionsEnd, size - optionsEnd);
    else
        work.Remove("Data/Cache/Fuzz/Frame.Frame");
    SetFrameBitDepth(size % 2 ? 16 : 32);
    try {
        platform::RecoverableFatalScope scope;
        Load();
    } catch (const platform::RecoverableFatal&) {
    }
    return 0;
}
