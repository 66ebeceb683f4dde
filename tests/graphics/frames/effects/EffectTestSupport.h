// Small 32-bit frames for the frame effect tests, and what an effect drew
// into them, in frame coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/effects/FrameEffectLayer.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"

namespace effect_test {

using Offsets = std::set<std::pair<int, int>>;
using Bytes = std::array<uint8_t, 4>;

inline CRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CRect rect;
    rect.Set(left, top, right, bottom);
    return rect;
}

inline std::tuple<int32_t, int32_t, int32_t, int32_t> ToTuple(const CRect& rect)
{
    return { rect.left, rect.top, rect.right, rect.bottom };
}

inline std::unique_ptr<CFrame> MakeSolid(uint32_t width, uint32_t height, const CColor& color)
{
    auto frame = std::make_unique<CFrame>();
    frame->Create(width, height, 32);
    frame->FillWithColor(color);
    return frame;
}

// A transparent 32-bit frame covering (left, top) to (left + width, top + height).
inline std::unique_ptr<CFrame> MakeClear(int16_t left, int16_t top, uint32_t width, uint32_t height)
{
    std::unique_ptr<CFrame> frame = MakeSolid(width, height, CColor(0, 0, 0, 0));
    frame->SetOffset(left, top);
    return frame;
}

// Pixel (x, y) in pixel coordinates as blue, green, red, alpha.
inline Bytes PixelBytes(const CFrame& frame, uint32_t x, uint32_t y)
{
    const uint8_t* p = frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * 4;
    return { p[0], p[1], p[2], p[3] };
}

// Frame coordinates of every pixel with some alpha.
inline Offsets VisibleOffsets(const CFrame& frame)
{
    Offsets offsets;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            if (PixelBytes(frame, x, y)[3] != 0)
                offsets.insert({ int(x) + frame.GetOffsetX(), int(y) + frame.GetOffsetY() });
    return offsets;
}

inline size_t CountVisible(const CFrame& frame)
{
    return VisibleOffsets(frame).size();
}

// Where an effect drew a single opaque pixel at the hot spot, on a 7 x 7
// target centred on it.
template <class Effect> Offsets StampedOffsets(Effect& effect)
{
    std::unique_ptr<CFrame> source = MakeSolid(1, 1, CColor(255, 255, 255, 255));
    std::unique_ptr<CFrame> target = MakeClear(-3, -3, 7, 7);
    effect.Apply(source.get(), target.get());
    return VisibleOffsets(*target);
}

template <class Predicate> Offsets OffsetsInside(Predicate inside, int reach)
{
    Offsets offsets;
    for (int y = -reach; y <= reach; ++y)
        for (int x = -reach; x <= reach; ++x)
            if (inside(x, y))
                offsets.insert({ x, y });
    return offsets;
}

// Gives the layer's array the effects, in order, through its property.
inline void AppendLayers(CFrameEffectLayer& layer, std::vector<std::unique_ptr<CFrameEffect>> effects)
{
    auto* array = static_cast<CPropertyArrayProperty*>(
        CFrameEffectLayer::SGetClassInfo()->FindProperty("Layered Effects List"));
    const uint32_t first = layer.m_pLayeredEffects.GetCount();
    array->SetCount(&layer, first + uint32_t(effects.size()));
    for (size_t i = 0; i < effects.size(); ++i)
        layer.m_pLayeredEffects[first + uint32_t(i)].Reset(effects[i].release());
}

} // namespace effect_test
