// The golden-image check of the toolkit's tests: a scene is compared with
// the committed picture tests/data/golden/NAME.png. It passes when at most
// 0.5% of its pixels differ by more than 2 levels in any channel (alpha
// included), which absorbs rounding between the software and the screen
// path but not a glyph moved by a pixel. A failure writes NAME.actual.png
// and NAME.diff.png (differences in red, the rest dimmed) into the output
// folder: $DROVA_TEST_OUTPUT_DIR, or golden-output/ in the working folder.
// With DROVA_UPDATE_GOLDEN=1 the scene is written as the golden instead;
// look at every golden before committing it.
//
//   EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrame(frame), "ui/text_sheet"));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class CFrameInterface;

namespace golden {

// Straight (not premultiplied) pixels, 0xAARRGGBB, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Every pixel of the frame's rectangle, through GetPixelColor (any depth).
Picture PictureOfFrame(const CFrameInterface& frame);
// The frame as the screen would show it: its colours with alpha 255, so one
// golden serves a scene drawn into a frame and onto the screen.
Picture PictureOfFrameColors(const CFrameInterface& frame);
// A read-back 0x??RRGGBB buffer (the screen's back buffer), made opaque.
Picture PictureOfOpaquePixels(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height);

// DROVA_UPDATE_GOLDEN=1: MatchesGolden writes goldens instead of comparing.
bool UpdatingGoldens();

bool ReadPng(const std::string& path, Picture& out);
bool WritePng(const Picture& picture, const std::string& path);

// name is the golden's path below tests/data/golden without ".png". When one
// golden serves several scenes (a frame and the screen), variant tells their
// output files apart: NAME.VARIANT.actual.png.
testing::AssertionResult MatchesGolden(const Picture& picture, const std::string& name,
                                       const std::string& variant = "");

} // namespace golden
