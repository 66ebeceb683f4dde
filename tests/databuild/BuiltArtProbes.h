// Reading the art of the data folder the build made, by pixel: a
// sequence's folder and frames, the direction of a colour from the centred
// hot spot, the box of the visible pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/math/Color.h"
#include "support/GoldenImage.h"

namespace built_art {

namespace fs = std::filesystem;

inline constexpr float kPi = 3.14159265358979f;

// The one file or folder of that name under the built data folder (empty
// when there is none); the layout below Resources is the art's own choice.
inline fs::path FindInData(const std::string& name)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DROVA_BUILT_DATA_DIR)) {
        if (entry.path().filename() == name)
            return entry.path();
    }
    return {};
}

inline golden::Picture ReadSequenceFrame(const fs::path& folder, uint32_t index)
{
    char file[16];
    std::snprintf(file, sizeof(file), "%04u.PNG", index);
    golden::Picture picture;
    EXPECT_TRUE(golden::ReadPng((folder / file).string(), picture)) << folder / file;
    return picture;
}

inline uint32_t CountFrames(const fs::path& folder)
{
    uint32_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".PNG" ? 1 : 0;
    return count;
}

inline uint32_t AlphaAt(const golden::Picture& picture, int x, int y)
{
    return picture.pixels[size_t(y * picture.width + x)] >> 24;
}

// The direction from the canvas centre (a centred hot spot) to the
// centroid of the pixels of one colour (opaque, within 30 of it summed
// over the channels), or of every visible pixel weighted by its alpha.
inline std::optional<float> CentroidAngle(const golden::Picture& picture, const std::optional<CColor>& color)
{
    double sumX = 0.0, sumY = 0.0, weight = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t argb = picture.pixels[size_t(y * picture.width + x)];
            const int a = int(argb >> 24), r = int((argb >> 16) & 255), g = int((argb >> 8) & 255), b = int(argb & 255);
            if (color) {
                const int distance = std::abs(r - color->GetRed()) + std::abs(g - color->GetGreen())
                    + std::abs(b - color->GetBlue());
                if (a < 200 || distance > 30)
                    continue;
            } else if (a < 8) {
                continue;
            }
            const double w = color ? 1.0 : a / 255.0;
            sumX += w * (x + 0.5);
            sumY += w * (y + 0.5);
            weight += w;
        }
    }
    if (weight == 0.0)
        return std::nullopt;
    return float(std::atan2(sumY / weight - picture.height / 2.0, sumX / weight - picture.width / 2.0));
}

// The smaller angle between two directions, in [0, pi].
inline float AngleBetween(float a, float b)
{
    float d = std::fmod(a - b, 2.0f * kPi);
    if (d > kPi)
        d -= 2.0f * kPi;
    if (d < -kPi)
        d += 2.0f * kPi;
    return std::abs(d);
}

} // namespace built_art
