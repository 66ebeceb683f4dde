/*
 * Encodes a frame in place as run-length layers, choosing the method by pixel format and, for
 * 32-bit pixels, by form and target depth. Apply passes 8-bit and 16-bit frames straight to the
 * encoder, widens 24-bit frames to 32 bits, and leaves 32-bit ones to EncodeOpacityBands or
 * EncodeAlphaLayers. Both of these copy the translucent pixels into separate frames before cutting
 * the frame down to its opaque ones, because layer 0 is built from the frame itself.
 */
#include "graphics/frames/filters/RunLengthFilter.h"

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/filters/ColorDitherer.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/RunLengthEncoder.h"

namespace {

// Moves an encoded band into a layer of frame, or makes the layer absent
// when the band has no visible pixel.
void PutBandLayer(CFrame& frame, uint32_t layer, const CFrame& band, ERunEncoding encoding)
{
    if (!band.HasVisiblePixels()) {
        frame.AdoptLayer(layer, nullptr, nullptr);
        return;
    }
    const CRunLayerBlocks blocks = EncodeRunLayer(band, encoding);
    frame.AdoptLayer(layer, blocks.m_pBlock, blocks.m_pRows);
}

} // namespace

CFrameFilter* CFilterRLEColor0::Clone() const
{
    return new CFilterRLEColor0(m_Form);
}

bool CFilterRLEColor0::DepthFilterDithers() const
{
    // Without a bit-depth filter to be found the cast gives null, which counts as no dithering.
    const auto* depth = dynamic_cast<const CFilterChangeBitDepth*>(FindFilter(kChangeBitDepth));
    return depth && depth->GetDither();
}

bool CFilterRLEColor0::Apply(CFrame& frame, const CRect&)
{
    // This comes before the test for compression, so while the switch is off even an already
    // encoded frame counts as success.
    if (!IsRLEColor0Enabled() || !frame.GetPixels())
        return true;
    if (frame.IsCompressed())
        return false;
    // The offset is read before any branch replaces the contents of the frame, and is put back
    // below whether or not the encoding succeeded.
    const int16_t hotX = frame.GetOffsetX();
    const int16_t hotY = frame.GetOffsetY();
    bool result = false;
    switch (frame.GetPixelFormat()) {
    case CFrame::kFormat8:
        result = EncodeFrameLayer(frame, ERunEncoding::Bytes8, CFrame::kCompressionRuns2);
        break;
    case CFrame::kFormat16:
        result = EncodeFrameLayer(frame, ERunEncoding::Words16, CFrame::kCompressionRuns4);
        break;
    case CFrame::kFormat24: {
        // The encoder reads 8, 16 and 32 bits only, so the pixels are first blitted into a 32-bit
        // frame that then replaces the original.
        CFrame wide;
        wide.Create(frame.GetWidth(), frame.GetHeight(), 32);
        CRect sourceRect, destRect;
        sourceRect.Set(0, 0, frame.GetWidth(), frame.GetHeight());
        destRect = sourceRect;
        wide.BlitUnclipped(&frame, &sourceRect, &destRect, &CBlitNormal::GetInstance());
        wide.SetOffset(hotX, hotY);
        frame.CopyFrom(&wide);
        const uint32_t target = GetTargetDepth();
        // Opacity bands are used here for palette targets only; with a 16-bit target both forms
        // take the alpha layers.
        if (target == 8 && m_Form == kOpacityBands)
            result = EncodeOpacityBands(frame);
        else if (target == 8 || target == 16)
            result = EncodeAlphaLayers(frame);
        break;
    }
    case CFrame::kFormat32:
        result = m_Form == kOpacityBands ? EncodeOpacityBands(frame) : EncodeAlphaLayers(frame);
        break;
    default:
        break;
    }
    frame.SetOffset(hotX, hotY);
    return result;
}

bool CFilterRLEColor0::EncodeOpacityBands(CFrame& frame)
{
    if (frame.IsCompressed() || frame.GetPixelFormat() != CFrame::kFormat32)
        return false;
    // Layers 4 to 1 hold the bands around alpha 204, 153, 102 and 51; the
    // faintest pixels are dropped.
    static constexpr int32_t kBands[4][3] = {{4, 178, 229}, {3, 127, 178}, {2, 76, 127}, {1, 25, 76}};
    CFrame bands[4];
    // Neighbouring bands share an edge that belongs to the lower one: alpha 178 goes to layer 3
    // and 179 to layer 4. Alphas up to 25 match no band.
    for (int i = 0; i < 4; ++i)
        ExtractAlphaBand(bands[i], frame, kBands[i][1], kBands[i][2]);
    // Must follow the loop above, since it clears every pixel with alpha 229 or less from the
    // frame the bands are read from.
    ExtractAlphaBand(frame, frame, 229, 255);
    // Dithering after the split changes the opaque pixels only; the bands keep their colours.
    if (DepthFilterDithers())
        DitherFrameToPalette(frame);
    EncodeFrameLayer(frame, ERunEncoding::PaletteIndex32, CFrame::kCompressionRuns2);
    for (int i = 0; i < 4; ++i)
        PutBandLayer(frame, uint32_t(kBands[i][0]), bands[i], ERunEncoding::PaletteIndex32);
    return true;
}

bool CFilterRLEColor0::EncodeAlphaLayers(CFrame& frame)
{
    if (frame.IsCompressed() || frame.GetPixelFormat() != CFrame::kFormat32)
        return false;
    const uint32_t target = GetTargetDepth();
    // These starting values serve an 8-bit target: opaque pixels are compared by palette index,
    // and translucent ones are not merged, so each keeps its own alpha.
    ERunEncoding opaque = ERunEncoding::PaletteIndex32;
    ERunEncoding translucent = ERunEncoding::LiteralOnly32;
    if (target == 16) {
        opaque = ERunEncoding::Rgb565Of32;
        translucent = ERunEncoding::Rgb565Alpha32;
    } else if (target == 24) {
        opaque = ERunEncoding::Rgb24Of32;
        translucent = ERunEncoding::Rgb24Alpha32;
    } else if (target != 8) {
        // No depth converts this form's 4-byte payloads for drawing: the
        // frame stays plain rather than lose its translucent pixels.
        return true;
    }
    CFrame semi;
    // Alphas 6 to 250 are copied out as translucent, then the frame keeps 251 to 255; 5 and below
    // vanish. The order matters because the second call overwrites the frame.
    ExtractAlphaBand(semi, frame, 5, 250);
    ExtractAlphaBand(frame, frame, 250, 255);
    if (DepthFilterDithers()) {
        if (target == 8)
            DitherFrameToPalette(frame);
        else if (target == 16)
            DitherFrameTo565(frame);
    }
    EncodeFrameLayer(frame, opaque, CFrame::kCompressionRuns4);
    // Layer 4 keeps the colours and layer 3 becomes their alpha stream when
    // the depth changes; both start as the same records. The translucent
    // pixels are never dithered.
    PutBandLayer(frame, 4, semi, translucent);
    PutBandLayer(frame, 3, semi, translucent);
    // Encoding layer 0 leaves the other layers as they were, so the two this form does not use are
    // cleared explicitly.
    frame.AdoptLayer(1, nullptr, nullptr);
    frame.AdoptLayer(2, nullptr, nullptr);
    return true;
}
