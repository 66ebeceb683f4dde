// Item 0 of a library means "none" in many places, and items sort by name:
// each library gets one item whose name begins with '!' directly in its root
// folder, so that it sorts first and index 0 never hides a real item. The
// font placeholder is written with the fonts, the theme "!Classic" with the
// skin themes.
#include <memory>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "WaveEncoder.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "overlays/base/FrameOverlayOptions.h"

namespace {

constexpr uint32_t kPlaceholderSide = 4;
constexpr uint8_t kPlaceholderGrey = 128;

// Opaque: an image without a pixel of alpha 8 or more would build into an
// empty frame, which the frame library refuses.
std::unique_ptr<CFrame> MakeGreySquare()
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kPlaceholderSide, kPlaceholderSide);
    frame->FillWithColor(CColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, 255));
    return frame;
}

void WriteFilePlaceholders(CDataWriter& writer)
{
    const std::unique_ptr<CFrame> grey = MakeGreySquare();
    writer.WriteFrame("!None", *grey);
    writer.WriteSequence("", "!None", { grey.get() });
    // A tenth of a second of silence.
    writer.WriteWave("!Silence.wav", std::vector<int16_t>(kWaveSampleRate / 10, 0));
}

void WriteObjectPlaceholders(CDataWriter& writer)
{
    CFrameOverlayOptions none;
    none.ResetToDefaults();
    writer.SaveObject("Resources/!None.FOO", none);
}

const bool g_files = RegisterBuildStep(EBuildPhase::Files, 0, "placeholders", &WriteFilePlaceholders);
const bool g_objects = RegisterBuildStep(EBuildPhase::Objects, 0, "placeholder overlay options", &WriteObjectPlaceholders);

} // namespace
