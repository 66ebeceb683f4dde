// The skins' test image set: frames made in code and entered in the frame
// library (entry 0 is a placeholder, since index 0 means "no image"), plus a
// drawing target wrapped in the offset-clipped proxy windows draw through.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/math/Color.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"

namespace skins_test {

// A 32-bit frame whose pixels come from pixel(x, y), hot spot at (hotX, hotY).
inline CStandAloneFrame* MakeFrame(int32_t width, int32_t height, std::function<CColor(int32_t, int32_t)> pixel,
    int16_t hotX = 0, int16_t hotY = 0)
{
    CStandAloneFrame* frame = new CStandAloneFrame();
    frame->Create(uint32_t(width), uint32_t(height), 32);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            frame->SetPixel(x, y, pixel(x, y));
    frame->SetOffset(int16_t(-hotX), int16_t(-hotY));
    return frame;
}

inline CStandAloneFrame* SolidFrame(int32_t width, int32_t height, const CColor& color, int16_t hotX = 0,
    int16_t hotY = 0)
{
    return MakeFrame(width, height, [color](int32_t, int32_t) { return color; }, hotX, hotY);
}

// Frame-library indexes of the set.
struct SkinImages {
    int32_t m_Texture = 0;        // 8 x 8, red = 16 x, green = 16 y, blue 200
    int32_t m_Segment = 0;        // 64 x 64, red = x, green = y, blue 50
    int32_t m_CornerAlpha = 0;    // 6 x 6, opaque where x + y >= 5, hot spot (0, 0)
    int32_t m_Highlight[8] = {};  // TL, TC, TR, CL, CR, BL, BC, BR: 4 x 4 solid, hot spot (2, 2)
    int32_t m_SpecialTopRight = 0; // 4 x 4 solid magenta, hot spot (2, 2)
    int32_t m_Decal = 0;          // 2 x 2 solid yellow, hot spot (1, 1)
};

inline CColor HighlightColor(int i)
{
    return CColor(uint32_t(30 * i + 20), uint32_t(250 - 25 * i), uint32_t(100 + 10 * i), 255);
}

class SkinSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        CFrameList& frames = GetFrameList();
        frames.RemoveAll();
        frames.AddEntry(SolidFrame(1, 1, CColor(0, 0, 0, 255)), "0 placeholder");
        m_Images.m_Texture = Add("Texture", MakeFrame(8, 8, [](int32_t x, int32_t y) {
            return CColor(uint32_t(16 * x), uint32_t(16 * y), 200, 255);
        }));
        m_Images.m_Segment = Add("Segment", MakeFrame(64, 64, [](int32_t x, int32_t y) {
            return CColor(uint32_t(x), uint32_t(y), 50, 255);
        }));
        m_Images.m_CornerAlpha = Add("CornerAlpha", MakeFrame(6, 6, [](int32_t x, int32_t y) {
            return x + y >= 5 ? CColor(255, 255, 255, 255) : CColor(0, 0, 0, 0);
        }));
        for (int i = 0; i < 8; ++i)
            m_Images.m_Highlight[i] = Add("Highlight" + std::to_string(i), SolidFrame(4, 4, HighlightColor(i), 2, 2));
        m_Images.m_SpecialTopRight = Add("Special", SolidFrame(4, 4, CColor(255, 0, 255, 255), 2, 2));
        m_Images.m_Decal = Add("Decal", SolidFrame(2, 2, CColor(255, 255, 0, 255), 1, 1));

        m_pScreen = std::make_unique<CStandAloneFrame>();
        m_pScreen->Create(kScreenWidth, kScreenHeight, 32);
        m_pScreen->FillWithColor(kPaper);
        m_pProxy = std::make_unique<COffsetClippedProxyFrame>(m_pScreen.get());
    }
    void TearDown() override
    {
        m_pProxy.reset();
        m_pScreen.reset();
        GetFrameList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }

    int32_t Add(const std::string& name, CStandAloneFrame* frame)
    {
        return int32_t(GetFrameList().AddEntry(frame, name.c_str()));
    }
    CColor Pixel(int32_t x, int32_t y) const
    {
        CColor color;
        m_pScreen->GetPixelColor(x, y, color);
        return color;
    }
    bool IsPaper(int32_t x, int32_t y) const { return Same(Pixel(x, y), kPaper); }
    static bool Same(const CColor& a, const CColor& b)
    {
        return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue();
    }

    static constexpr uint32_t kScreenWidth = 320;
    static constexpr uint32_t kScreenHeight = 240;
    inline static const CColor kPaper { 10, 20, 30, 255 };
    SkinImages m_Images;
    std::unique_ptr<CStandAloneFrame> m_pScreen;
    std::unique_ptr<COffsetClippedProxyFrame> m_pProxy;
    uint32_t m_SavedDepth = 32;
};

} // namespace skins_test
