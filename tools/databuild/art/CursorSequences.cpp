/*
 * Draws the two animated pointers, frame by frame, and writes each as a looping sequence under
 * "Cursors". Both draw functions depend only on the frame index, taken modulo the frame count, so
 * they can be called in any order and the last frame leads back into the first. The build step
 * renders the full set for one pointer, hands it to the writer, then does the same for the other.
 */
#include "art/CursorSequences.h"

#include <cmath>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

constexpr float kPi = 3.14159265f;

// 0..1..0 over the loop.
float Pulse(uint32_t index)
{
    // A raised cosine: with 8 frames, index 0 gives 0, index 2 gives 0.5, index 4 gives the peak
    // of 1 and index 6 is back at 0.5. The modulo makes index 8 the same as 0.
    return 0.5f - 0.5f * std::cos(2.0f * kPi * float(index % kCursorFrameCount) / float(kCursorFrameCount));
}

uint32_t Channel(float from, float to, float t)
{
    return uint32_t(std::lround(from + (to - from) * t));
}

} // namespace

std::unique_ptr<CFrame> DrawMouseCursorFrame(uint32_t index)
{
    const float pulse = Pulse(index);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kMouseCursorWidth, kMouseCursorHeight);
    // The black rim starts with a flat top one pixel wide, so the tip pixel
    // (0, 0) is fully covered rather than cut by the diagonal.
    const CShape2D rim = Polygon({ { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 13.6f, 12.6f }, { 8.4f, 12.6f },
        { 11.2f, 19.0f }, { 7.0f, 20.8f }, { 4.3f, 14.6f }, { 0.0f, 18.8f } });
    const CShape2D face = Polygon({ { 1.0f, 1.9f }, { 10.9f, 11.6f }, { 6.9f, 11.6f }, { 9.9f, 18.5f },
        { 7.5f, 19.5f }, { 4.6f, 12.9f }, { 1.0f, 16.4f } });
    title::FillShape(*frame, rim, CColor(6, 10, 18, 255));
    title::FillShapeVertically(*frame, face, CColor(255, 255, 255, 255),
        CColor(Channel(200, 150, pulse), Channel(225, 215, pulse), 255, 255), 1.0f, 19.5f);
    PaintGlowUnder(*frame, rim, CColor(70, 200, 255, Channel(60, 170, pulse)), 2.0f);
    return frame;
}

std::unique_ptr<CFrame> DrawDirCursorFrame(uint32_t index)
{
    // The half moves the centre from the corner of pixel 16 to its middle, at 16.5.
    const float c = float(kDirCursorSize / 2) + 0.5f;
    // The brackets sit a quarter turn apart, so turning by 90 degrees over the loop brings each to
    // its neighbour's place and the wrap is seamless. Each of the 8 frames adds 11.25 degrees.
    const float turn = 0.5f * kPi * float(index % kCursorFrameCount) / float(kCursorFrameCount);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kDirCursorSize, kDirCursorSize);
    std::vector<CShape2D> strokes;
    strokes.push_back(Ellipse(c, c, 8.0f, 8.0f));
    strokes.push_back(Line(c - 13.0f, c, c - 4.0f, c));
    strokes.push_back(Line(c + 4.0f, c, c + 13.0f, c));
    strokes.push_back(Line(c, c - 13.0f, c, c - 4.0f));
    strokes.push_back(Line(c, c + 4.0f, c, c + 13.0f));
    for (int bracket = 0; bracket < 4; ++bracket) {
        const float middle = turn + kPi / 4.0f + float(bracket) * kPi / 2.0f;
        strokes.push_back(Arc(c, c, 12.5f, middle - 0.35f, middle + 0.35f));
    }
    // A dark edge first, so the cross-hair reads over light and dark ground.
    for (const CShape2D& shape : strokes)
        title::OutlineShape(*frame, shape, CColor(0, 0, 0, 170), 3.2f);
    // A second pass over all strokes, so no dark edge covers a coloured line where strokes cross.
    // The width of 1.5 inside 3.2 leaves 0.85 of dark on either side.
    for (const CShape2D& shape : strokes)
        title::OutlineShape(*frame, shape, CColor(255, 110, 70, 255), 1.5f);
    title::FillShape(*frame, Ellipse(c, c, 1.6f, 1.6f), CColor(255, 230, 160, 255));
    return frame;
}

namespace {

void WriteCursors(CDataWriter& writer)
{
    // Owns the pictures while the parallel list holds plain pointers to them. Growth of the vector
    // moves only the owners, so those pointers stay valid until the clear.
    std::vector<std::unique_ptr<CFrame>> owned;
    std::vector<const CFrame*> frames;
    for (uint32_t i = 0; i < kCursorFrameCount; ++i) {
        owned.push_back(DrawMouseCursorFrame(i));
        frames.push_back(owned.back().get());
    }
    SSequenceOptions arrow;
    arrow.m_FramesPerSecond = kCursorFramesPerSecond;
    arrow.m_bCenterHotSpot = false;
    writer.WriteSequence("Cursors", kMouseCursorName, frames, arrow);

    // Frees the arrow's pictures, so this must follow their writing. The pointer list is emptied
    // too, or the cross-hair would start with dangling entries.
    owned.clear();
    frames.clear();
    for (uint32_t i = 0; i < kCursorFrameCount; ++i) {
        owned.push_back(DrawDirCursorFrame(i));
        frames.push_back(owned.back().get());
    }
    SSequenceOptions crossHair;
    crossHair.m_FramesPerSecond = kCursorFramesPerSecond;
    crossHair.m_bCenterHotSpot = true;
    writer.WriteSequence("Cursors", kDirCursorName, frames, crossHair);
}

// Initialising this constant registers the step during static initialisation.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 33, "cursors", &WriteCursors);

} // namespace
} // namespace skin_art
