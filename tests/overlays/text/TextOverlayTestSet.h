// The text overlays' test set: DejaVu Sans (the toolkit's test font) in a
// private work folder, a font library of six fonts that differ in colour so
// a drawing shows which one was used, 26 letter pictures in the frame
// library, and a 32-bit target on opaque paper.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureLibraries.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/fonts/FontListTestSupport.h"

namespace text_test {

inline const CColor kPaper { 10, 20, 30, 255 };

// Font i of the library draws in this colour.
inline CColor FontColor(uint32_t index)
{
    return CColor(40 * index + 40, 255 - 30 * index, 100, 255);
}

// The colour of the letter picture of 'A' + i: the red level names it.
inline CColor LetterColor(uint32_t i)
{
    return CColor(8 * i + 20, 200, 60, 255);
}

constexpr int32_t kLetterWidth = 20;
constexpr int32_t kLetterHeight = 10;

// Fills the frame library with the placeholder, then letters A to Z
// (kLetterWidth x kLetterHeight, solid); answers the index of A.
inline uint32_t FillLetterPictures()
{
    pictures_test::ResetPictureLibraries();
    static const char* const kNames[] = { "Letters/A", "Letters/B", "Letters/C", "Letters/D", "Letters/E",
        "Letters/F", "Letters/G", "Letters/H", "Letters/I", "Letters/J", "Letters/K", "Letters/L",
        "Letters/M", "Letters/N", "Letters/O", "Letters/P", "Letters/Q", "Letters/R", "Letters/S",
        "Letters/T", "Letters/U", "Letters/V", "Letters/W", "Letters/X", "Letters/Y", "Letters/Z" };
    uint32_t first = 0;
    for (uint32_t i = 0; i < 26; ++i) {
        const uint32_t index = GetFrameList().AddEntry(
            pictures_test::SolidFrame(kLetterWidth, kLetterHeight, LetterColor(i)), kNames[i]);
        if (i == 0)
            first = index;
    }
    return first;
}

class TextOverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        fontlist_test::CopyDefaultFontHere();
        GetFontList().RemoveAll();
        static const char* const kFontNames[]
            = { "Fonts/Zero", "Fonts/One", "Fonts/Two", "Fonts/Three", "Fonts/Four", "Fonts/Five" };
        for (uint32_t i = 0; i < 6; ++i) {
            auto* font = new CFont;
            font->ResetToDefaults();
            font->SetPointSize(16.0f);
            font->SetGeneratedColor(FontColor(i));
            GetFontList().AddEntry(font, kFontNames[i]);
        }
        m_LetterA = FillLetterPictures();
        m_pTarget = std::make_unique<CStandAloneFrame>();
        m_pTarget->Create(kTargetWidth, kTargetHeight, 32);
        m_pTarget->FillWithColor(kPaper);
        m_Context.m_pTarget = m_pTarget.get();
    }
    void TearDown() override
    {
        GetFontList().RemoveAll();
        GetFrameList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }

    CColor Pixel(int32_t x, int32_t y) const { return PixelOf(*m_pTarget, x, y); }
    static CColor PixelOf(const CFrameInterface& frame, int32_t x, int32_t y)
    {
        CColor color;
        frame.GetPixelColor(x, y, color);
        return color;
    }
    static bool Same(const CColor& a, const CColor& b)
    {
        return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue();
    }
    // The bounds of every pixel that is not paper; empty when there is none.
    static CRect InkBounds(const CFrameInterface& frame)
    {
        CRect ink;
        bool any = false;
        for (int32_t y = 0; y < frame.GetHeight(); ++y)
            for (int32_t x = 0; x < frame.GetWidth(); ++x) {
                if (Same(PixelOf(frame, x, y), kPaper))
                    continue;
                if (!any)
                    ink.Set(x, y, x + 1, y + 1);
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
                any = true;
            }
        return ink;
    }
    static bool SamePixels(const CFrameInterface& a, const CFrameInterface& b)
    {
        for (int32_t y = 0; y < a.GetHeight(); ++y)
            for (int32_t x = 0; x < a.GetWidth(); ++x) {
                CColor pa = PixelOf(a, x, y);
                CColor pb = PixelOf(b, x, y);
                if (!Same(pa, pb) || pa.GetAlpha() != pb.GetAlpha())
                    return false;
            }
        return true;
    }
    std::unique_ptr<CStandAloneFrame> NewTarget() const
    {
        auto frame = std::make_unique<CStandAloneFrame>();
        frame->Create(kTargetWidth, kTargetHeight, 32);
        frame->FillWithColor(kPaper);
        return frame;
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

    static constexpr uint32_t kTargetWidth = 320;
    static constexpr uint32_t kTargetHeight = 240;
    zipfixture::ScopedWorkFolder m_Work;
    std::unique_ptr<CStandAloneFrame> m_pTarget;
    CFrameOverlayDrawContext m_Context;
    uint32_t m_LetterA = 0;
    uint32_t m_SavedDepth = 32;
};

} // namespace text_test
