// The picture overlays' test set: frames and sequences made in code and
// entered in the process-wide libraries (entry 0 of each is a placeholder in
// a colour no test expects), a 32-bit target on opaque paper, a fixed
// millisecond tick and the editor window closed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/math/Color.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/Clock.h"

namespace pictures_test {

inline bool SameColor(const CColor& a, const CColor& b)
{
    return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue();
}

// Within tolerance in every channel, alpha included: for pictures that went
// through a filtered transform.
inline bool NearColor(const CColor& a, const CColor& b, int32_t tolerance = 3)
{
    return std::abs(a.GetRed() - b.GetRed()) <= tolerance && std::abs(a.GetGreen() - b.GetGreen()) <= tolerance
        && std::abs(a.GetBlue() - b.GetBlue()) <= tolerance && std::abs(a.GetAlpha() - b.GetAlpha()) <= tolerance;
}

inline std::string Describe(const CColor& c)
{
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue()) + ","
        + std::to_string(c.GetAlpha());
}

class PictureOverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        s_Tick = 0;
        platform::SetTickSource(&Tick);
        m_SavedEditorQuery = SetGameEditorOpenQuery(nullptr);
        ResetPictureLibraries();
        m_pTarget = std::make_unique<CStandAloneFrame>();
        m_pTarget->Create(kTargetWidth, kTargetHeight, 32);
        m_pTarget->FillWithColor(kPaper);
        m_Context.m_pTarget = m_pTarget.get();
    }
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        GetSequenceList().RemoveAll();
        SetGameEditorOpenQuery(m_SavedEditorQuery);
        platform::SetTickSource(nullptr);
        SetFrameBitDepth(m_SavedDepth);
    }

    static uint32_t Tick() { return s_Tick; }
    static uint32_t AddFrame(const char* name, CFrame* frame) { return GetFrameList().AddEntry(frame, name); }
    static uint32_t AddSequence(const char* name, CSequence* sequence)
    {
        return GetSequenceList().AddEntry(sequence, name);
    }
    CColor Pixel(int32_t x, int32_t y) const
    {
        CColor color;
        m_pTarget->GetPixelColor(x, y, color);
        return color;
    }
    bool IsPaper(int32_t x, int32_t y) const { return SameColor(Pixel(x, y), kPaper); }
    // The pixels in a row (or column) from start on that have the colour,
    // until the first that has not.
    int32_t RunLength(int32_t x, int32_t y, int32_t dx, int32_t dy, const CColor& color) const
    {
        int32_t count = 0;
        while (x >= 0 && y >= 0 && x < int32_t(kTargetWidth) && y < int32_t(kTargetHeight)
            && SameColor(Pixel(x, y), color)) {
            ++count;
            x += dx;
            y += dy;
        }
        return count;
    }
    // Draws and checks that the context's transform fields came back.
    void Draw(CFrameOverlay& overlay)
    {
        const CFrameOverlayDrawContext before = m_Context;
        overlay.Draw(m_Context);
        EXPECT_EQ(m_Context.m_pTarget, before.m_pTarget);
        EXPECT_EQ(m_Context.m_Opacity, before.m_Opacity);
        EXPECT_EQ(m_Context.m_Rotation, before.m_Rotation);
        EXPECT_EQ(m_Context.m_ScaleX, before.m_ScaleX);
        EXPECT_EQ(m_Context.m_OffsetX, before.m_OffsetX);
    }

    static constexpr uint32_t kTargetWidth = 200;
    static constexpr uint32_t kTargetHeight = 160;
    inline static const CColor kPaper { 10, 20, 30, 255 };
    inline static uint32_t s_Tick = 0;
    std::unique_ptr<CStandAloneFrame> m_pTarget;
    CFrameOverlayDrawContext m_Context;
    uint32_t m_SavedDepth = 32;
    GameEditorOpenQuery m_SavedEditorQuery = nullptr;
};

} // namespace pictures_test
