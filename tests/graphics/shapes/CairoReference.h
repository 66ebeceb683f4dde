// The independent renderer the shape tests compare with: cairo draws the
// same geometry into an image, and a comparison counts the pixels whose
// channels differ by more than a tolerance. A failed comparison (or any,
// with DROVA_SHAPE_PICTURES=1) writes both pictures and their difference as
// PNG files into shape-pictures/ in the working directory.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFrame;

// Straight (not premultiplied) pixels, 0xAARRGGBB.
struct CTestPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Paints background, then lets draw use the context; the result
// unpremultiplied. cairo's own rasteriser samples 15 rows per pixel, so the
// picture is drawn supersample times larger and box-filtered down (in
// premultiplied form), which makes its coverage an area coverage fine
// enough to compare with and its curves flat to within 0.1 / supersample.
CTestPicture DrawWithCairo(int width, int height, uint32_t background, const std::function<void(cairo_t*)>& draw,
                           int supersample = 8);

// A 32-bit frame's pixels (any depth is turned into 8-bit channels through
// GetPixelColor).
CTestPicture PictureOfFrame(const CFrame& frame);

struct CComparison {
    double fractionWithin = 0.0; // pixels whose every channel is within tolerance
    int largestDifference = 0;
    // Over the pixels either picture changed (ours: differs from its corner
    // pixel, where the tests never draw).
    double meanDifference = 0.0;
    std::string pictures;        // where the PNG files went, if written
};

// Compares channel by channel (alpha included). Writes the PNG files named
// after name when fewer than minimumFraction of the pixels are within
// tolerance, or when DROVA_SHAPE_PICTURES is set.
CComparison ComparePictures(const CTestPicture& ours, const CTestPicture& reference, int tolerance,
                            double minimumFraction, const std::string& name, uint32_t background);
