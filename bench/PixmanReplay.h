// The drawing of one frame replayed with pixman, the baseline of the frame
// benchmarks: a proxy in front of the frame records every fill, blit and
// transformed blit as it reaches the frame, in frame coordinates; pixman
// then composites the same pictures with the same rectangles, transforms
// and weights into the same pixels. The frame benchmarks time a replay in
// turns with their own draw (InterleavedTimer.h).
#pragma once

#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/proxies/ProxyFrame.h"

namespace pixman_replay {

enum class OperationKind : uint8_t { kFill, kBlit, kTransformedBlit };

// One drawing operation as it reached the frame, in frame coordinates.
struct RecordedOperation {
    OperationKind m_Kind;
    CRect m_Rect; // filled, or drawn into
    CColor m_Color; // fill colour; a transformed blit's weight is its alpha
    CFrameInterface* m_pSource;
    CRect m_SourceRect; // plain blits
    // Transformed blits: the source's hot spot (h) lands at (x, y), turned
    // clockwise by rotation degrees and scaled along the frame's axes.
    float m_X = 0.0f, m_Y = 0.0f, m_Rotation = 0.0f, m_ScaleX = 1.0f, m_ScaleY = 1.0f;
    float m_HotSpotX = 0.0f, m_HotSpotY = 0.0f;
};

class RecordingProxyFrame : public CProxyFrame {
public:
    explicit RecordingProxyFrame(CFrameInterface* target)
        : CProxyFrame(target)
    {
    }
    void FillRect(const CRect& rect, const CColor& color) override
    {
        m_Operations.push_back({ OperationKind::kFill, rect, color, nullptr, {} });
        CProxyFrame::FillRect(rect, color);
    }
    void SetPixel(int32_t x, int32_t y, const CColor& color) override
    {
        m_Operations.push_back({ OperationKind::kFill, { x, y, x + 1, y + 1 }, color, nullptr, {} });
        CProxyFrame::SetPixel(x, y, color);
    }
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        m_Operations.push_back({ OperationKind::kBlit, *destRect, CColor(), source, *sourceRect });
        return CProxyFrame::Blit(source, sourceRect, destRect, type);
    }
    // Transformed blits are kept with the rectangle they drew; any other
    // renderer is only counted (the replay has no equivalent).
    bool Render(CRenderableObject* object) override
    {
        const bool result = CProxyFrame::Render(object);
        auto* blit = dynamic_cast<CBlitXParams*>(object);
        if (!blit) {
            ++m_Unreplayed;
            return result;
        }
        ++m_TransformedBlitsOf[blit->m_pSource];
        RecordedOperation op { OperationKind::kTransformedBlit, blit->GetDrawnRect(), blit->m_Color,
            blit->m_pSource, {} };
        op.m_X = blit->m_X;
        op.m_Y = blit->m_Y;
        op.m_Rotation = blit->m_Rotation;
        op.m_ScaleX = blit->m_ScaleX;
        op.m_ScaleY = blit->m_ScaleY;
        op.m_HotSpotX = blit->m_HotSpotX;
        op.m_HotSpotY = blit->m_HotSpotY;
        if (op.m_Rect.GetWidth() > 0 && op.m_Rect.GetHeight() > 0)
            m_Operations.push_back(op);
        return result;
    }

    std::vector<RecordedOperation> m_Operations;
    uint32_t m_Unreplayed = 0;
    // Every transformed blit asked for, by source, including those the
    // blitter culls as invisible (which draw nothing and are not replayed).
    std::map<CFrameInterface*, uint32_t> m_TransformedBlitsOf;
};

inline pixman_image_t* ImageOf(CFrameInterface& frame)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, frame.GetWidth(), frame.GetHeight(),
        reinterpret_cast<uint32_t*>(frame.GetPixels()), int(frame.GetRowPitch() * 4));
}

// Destination to source pixels of a transformed blit: the inverse of
// "turn about the hot spot, scale, move to (x, y)".
inline void SetInverseTransform(
    pixman_image_t* image, const RecordedOperation& op, const CFrameInterface& source)
{
    const double radians = double(op.m_Rotation) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double a = c / op.m_ScaleX, b = s / op.m_ScaleY;
    const double d = -s / op.m_ScaleX, e = c / op.m_ScaleY;
    pixman_f_transform inverse {};
    inverse.m[0][0] = a;
    inverse.m[0][1] = b;
    inverse.m[0][2] = op.m_HotSpotX - source.GetOffsetX() - (a * op.m_X + b * op.m_Y);
    inverse.m[1][0] = d;
    inverse.m[1][1] = e;
    inverse.m[1][2] = op.m_HotSpotY - source.GetOffsetY() - (d * op.m_X + e * op.m_Y);
    inverse.m[2][2] = 1.0;
    pixman_transform_t fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    pixman_image_set_transform(image, &fixed);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

// The pixman images of one recording, made once, and the replay of it into
// the frame the recording was made on.
class Replay {
public:
    Replay(const std::vector<RecordedOperation>& operations, CFrameInterface& frame)
        : m_Operations(operations)
        , m_pDestination(ImageOf(frame))
    {
        for (size_t i = 0; i < operations.size(); ++i) {
            const RecordedOperation& op = operations[i];
            if (op.m_Kind == OperationKind::kBlit && !m_Sources.count(op.m_pSource)) {
                pixman_image_t* image = ImageOf(*op.m_pSource);
                // Sources repeat, as the wrapping modes do.
                pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
                m_Sources[op.m_pSource] = image;
            } else if (op.m_Kind == OperationKind::kTransformedBlit) {
                // Each transformed blit has its own transform, so its own image.
                pixman_image_t* image = ImageOf(*op.m_pSource);
                SetInverseTransform(image, op, *op.m_pSource);
                m_Transformed[i] = image;
                const pixman_color_t weight = { 0, 0, 0, uint16_t(op.m_Color.GetAlpha() * 257) };
                m_Weights[i] = pixman_image_create_solid_fill(&weight);
            }
        }
        // Every operation's images looked up once: the replay itself only
        // composites.
        m_Steps.reserve(operations.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            const RecordedOperation& op = operations[i];
            SStep step { &op, nullptr, nullptr };
            if (op.m_Kind == OperationKind::kBlit) {
                step.m_pSource = m_Sources[op.m_pSource];
            } else if (op.m_Kind == OperationKind::kTransformedBlit) {
                step.m_pSource = m_Transformed[i];
                step.m_pMask = op.m_Color.GetAlpha() == 255 ? nullptr : m_Weights[i];
            }
            m_Steps.push_back(step);
        }
    }
    ~Replay()
    {
        for (auto& entry : m_Sources)
            pixman_image_unref(entry.second);
        for (auto& entry : m_Transformed)
            pixman_image_unref(entry.second);
        for (auto& entry : m_Weights)
            pixman_image_unref(entry.second);
        pixman_image_unref(m_pDestination);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    void Run()
    {
        for (const SStep& step : m_Steps) {
            const RecordedOperation& op = *step.m_pOperation;
            switch (op.m_Kind) {
            case OperationKind::kBlit:
                pixman_image_composite32(PIXMAN_OP_OVER, step.m_pSource, nullptr, m_pDestination,
                    op.m_SourceRect.left, op.m_SourceRect.top, 0, 0, op.m_Rect.left, op.m_Rect.top,
                    op.m_Rect.GetWidth(), op.m_Rect.GetHeight());
                break;
            case OperationKind::kTransformedBlit:
                pixman_image_composite32(PIXMAN_OP_OVER, step.m_pSource, step.m_pMask, m_pDestination,
                    op.m_Rect.left, op.m_Rect.top, 0, 0, op.m_Rect.left, op.m_Rect.top, op.m_Rect.GetWidth(),
                    op.m_Rect.GetHeight());
                break;
            case OperationKind::kFill: {
                const uint32_t a = op.m_Color.GetAlpha();
                const pixman_color_t color
                    = { uint16_t(op.m_Color.GetRed() * a), uint16_t(op.m_Color.GetGreen() * a),
                          uint16_t(op.m_Color.GetBlue() * a), uint16_t(a * 257) };
                pixman_rectangle16_t rect = { int16_t(op.m_Rect.left), int16_t(op.m_Rect.top),
                    uint16_t(op.m_Rect.GetWidth()), uint16_t(op.m_Rect.GetHeight()) };
                pixman_image_fill_rectangles(
                    a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, m_pDestination, &color, 1, &rect);
                break;
            }
            }
        }
    }

private:
    // One operation with its images.
    struct SStep {
        const RecordedOperation* m_pOperation;
        pixman_image_t* m_pSource;
        pixman_image_t* m_pMask;
    };

    const std::vector<RecordedOperation>& m_Operations;
    pixman_image_t* m_pDestination;
    std::map<CFrameInterface*, pixman_image_t*> m_Sources;
    std::map<size_t, pixman_image_t*> m_Transformed;
    std::map<size_t, pixman_image_t*> m_Weights;
    std::vector<SStep> m_Steps;
};

} // namespace pixman_replay
