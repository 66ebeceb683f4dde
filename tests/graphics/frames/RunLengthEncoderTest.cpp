/*
 * Checks the run-length encoder at three levels: the exact bytes of one row, the choice of layer
 * by alpha, and the whole filter chain read back through the frame. An encoded block starts with
 * its own size in four little-endian bytes, followed by records that each open with a control
 * byte. The fixture sets the global switch and repeat threshold that the encoder depends on. Some
 * tests call EncodeRunLayer or one encoding step directly, where the payload still has the source
 * depth, while others run the chain up to the 16-bit result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/ColorConversion.h"
#include "foundation/math/Rect.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"
#include "graphics/frames/filters/RunLengthLayer.h"
#include "graphics/frames/FilterTestSupport.h"

namespace {

using filtertest::Put32;

// Copies a block out by the size in its first four bytes. That size counts itself, so a block
// holding 10 bytes of records says 14. The pointer must not be null.
std::vector<uint8_t> Block(const uint8_t* block)
{
    return std::vector<uint8_t>(block, block + LoadLittleU32(block));
}

// Switches encoding on and restores the threshold for one test.
class RunLengthTest : public testing::Test {
protected:
    // A repeat must be longer than the threshold, so the expected bytes in the tests hold for 8
    // and would change with another value.
    void SetUp() override
    {
        SetRLEColor0Enabled(true);
        SetRLERepeatThreshold(8);
    }
    // Both settings outlive a test, and one test changes the threshold per case, so they are put
    // back here even when an assertion ends the test early.
    void TearDown() override
    {
        SetRLEColor0Enabled(false);
        SetRLERepeatThreshold(8);
    }
};

TEST_F(RunLengthTest, EightBitFrameEncodesToTheDocumentedBytes)
{
    CFrame frame;
    frame.Create(4, 2, 8);
    const uint8_t pixels[8] = {0, 5, 5, 0, 7, 8, 9, 0};
    std::memcpy(frame.GetPixels(), pixels, 8);
    frame.SetOffset(-2, -1);
    CFilterRLEColor0 filter(1);
    CRect context;
    EXPECT_TRUE(filter.Apply(frame, context));
    EXPECT_EQ(frame.GetFormatFlags(), CFrame::kFormat8 | CFrame::kCompressionRuns2);
    // Row 0 (0, 5, 5, 0) becomes 0x81, 0x42 5 5, 0x81 and row 1 (7, 8, 9, 0) becomes 0x43 7 8 9,
    // 0x81. With the size word that makes 4 + 5 + 5 = 14, the 0x0E in front.
    EXPECT_EQ(Block(frame.GetPixels()),
              (std::vector<uint8_t>{0x0E, 0, 0, 0, 0x81, 0x42, 5, 5, 0x81, 0x43, 7, 8, 9, 0x81}));
    // Row offsets of an encoded frame are bytes from the start of the block, so the first row
    // begins behind the size word at 4 and the second at 4 + 5 = 9.
    EXPECT_EQ(frame.GetRowOffsets()[0], 4u);
    EXPECT_EQ(frame.GetRowOffsets()[1], 9u);
    EXPECT_EQ(frame.GetOffsetX(), -2);
    // Coordinates are relative to the hot spot: with offset (-2, -1) this is column 1 of row 0, a
    // stored pixel, and (-2, -1) is column 0, which lies in a transparent run and reads as 0.
    EXPECT_EQ(frame.GetPixel(-1, -1), 0xFFFFFFFFu);
    EXPECT_EQ(frame.GetPixel(-2, -1), 0u);

    // Encoded once only.
    EXPECT_FALSE(filter.Apply(frame, context));
    EXPECT_EQ(LoadLittleU32(frame.GetPixels()), 14u);
}

// One row to encode and the records it must give. The expected bytes leave out the size word,
// which the test strips before comparing.
struct RowCase {
    const char* name;
    uint32_t depth;
    uint32_t threshold;
    std::vector<uint32_t> row; // pixel values; 32-bit values are ARGB words
    std::vector<uint8_t> expected;
};

std::vector<uint8_t> Repeat(std::vector<uint8_t> v, size_t n)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < n; ++i)
        out.insert(out.end(), v.begin(), v.end());
    return out;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(RunLengthTest, RowRecordsFollowTheThresholdAndTheCountLimits)
{
    const std::vector<uint8_t> px = {0x10, 0x20, 0x30, 0xFF};
    // Neighbours differ and none is 0, so neither a repeat nor a transparent run can form and the
    // row has to be split by the literal limit alone.
    std::vector<uint32_t> alternating;
    for (int i = 0; i < 70; ++i)
        alternating.push_back(i % 2 ? 3 : 4);
    std::vector<uint8_t> alternatingBytes;
    for (uint32_t v : alternating)
        alternatingBytes.push_back(uint8_t(v));
    // The control byte is 0x80 + n for n transparent pixels (n up to 127), 0x40 + n for n literal
    // pixels and plain n for one value repeated n times (both up to 63). So 300 zeros split into
    // 127 + 127 + 46, giving 0xFF 0xFF 0xAE, and 100 equal bytes into repeats of 63 and 37. Eight
    // equal pixels stay literal at threshold 8 and nine become a repeat. Threshold 64 exceeds the
    // longest repeat, which leaves literals throughout.
    const RowCase cases[] = {
        {"transparent 300", 8, 8, std::vector<uint32_t>(300, 0), {0xFF, 0xFF, 0xAE}},
        {"100 equal", 8, 8, std::vector<uint32_t>(100, 6), {0x3F, 6, 0x25, 6}},
        {"20 equal 32-bit", 32, 8, std::vector<uint32_t>(20, 0xFF302010), Cat({{0x14}, px})},
        {"8 equal 32-bit", 32, 8, std::vector<uint32_t>(8, 0xFF302010), Cat({{0x48}, Repeat(px, 8)})},
        {"9 equal 32-bit", 32, 8, std::vector<uint32_t>(9, 0xFF302010), Cat({{0x09}, px})},
        {"threshold 64", 8, 64, std::vector<uint32_t>(100, 6),
         Cat({{0x7F}, std::vector<uint8_t>(63, 6), {0x40 + 37}, std::vector<uint8_t>(37, 6)})},
        {"literal before a run", 8, 8, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0},
         {0x42, 1, 2, 0x09, 3, 0x81}},
        {"literal of 63", 8, 8, alternating,
         Cat({{0x7F}, std::vector<uint8_t>(alternatingBytes.begin(), alternatingBytes.begin() + 63), {0x47},
              std::vector<uint8_t>(alternatingBytes.begin() + 63, alternatingBytes.end())})},
        {"16-bit words", 16, 8, {0x1234, 0, 0x1234}, {0x41, 0x34, 0x12, 0x81, 0x41, 0x34, 0x12}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRLERepeatThreshold(c.threshold);
        CFrame frame;
        frame.Create(uint32_t(c.row.size()), 1, c.depth);
        // Writes the value low byte first, so 0xFF302010 lands as 10 20 30 FF and 0x1234 as 34 12,
        // the order the expected records use.
        for (size_t x = 0; x < c.row.size(); ++x)
            for (uint32_t b = 0; b < c.depth / 8; ++b)
                frame.GetPixels()[x * (c.depth / 8) + b] = uint8_t(c.row[x] >> (8 * b));
        // Rgb565Of32 compares pixels at 565 precision but still stores 4 bytes for each, which is
        // why the 32-bit cases expect the full px bytes.
        const ERunEncoding encoding = c.depth == 8    ? ERunEncoding::Bytes8
                                      : c.depth == 16 ? ERunEncoding::Words16
                                                      : ERunEncoding::Rgb565Of32;
        CRunLayerBlocks layer = EncodeRunLayer(frame, encoding);
        ASSERT_NE(layer.m_pBlock, nullptr);
        std::vector<uint8_t> records = Block(layer.m_pBlock);
        records.erase(records.begin(), records.begin() + 4);
        EXPECT_EQ(records, c.expected);
        EXPECT_EQ(layer.m_pRows[0], 4u);
        // The block and its row table are two separate malloc allocations that belong to the
        // caller.
        std::free(layer.m_pBlock);
        std::free(layer.m_pRows);
    }
}

TEST_F(RunLengthTest, RunsAreFormedByEqualityInTheTargetDepth)
{
    // Two colours that differ in 32 bits but agree in RGB565.
    CFrame frame;
    frame.Create(10, 1, 32);
    for (uint32_t x = 0; x < 10; ++x)
        Put32(frame, x, 0, uint8_t(0x40 + (x & 1)), 0x80, 0xC0, 255);
    // 0x40 and 0x41 both give 8 after dropping three low bits, so the ten pixels are equal in
    // RGB565 and exceed the threshold of 8. At 24 bits they alternate and become one literal of
    // ten.
    CRunLayerBlocks as565 = EncodeRunLayer(frame, ERunEncoding::Rgb565Of32);
    EXPECT_EQ(as565.m_pBlock[4], 10); // one repeat
    CRunLayerBlocks as24 = EncodeRunLayer(frame, ERunEncoding::Rgb24Of32);
    EXPECT_EQ(as24.m_pBlock[4], 0x40 + 10); // one literal
    // Alphas agree in their top 5 bits (0xF8) or not.
    for (uint32_t x = 0; x < 10; ++x)
        frame.GetPixels()[4 * x + 3] = uint8_t(x < 5 ? 0x80 : 0x87);
    CRunLayerBlocks alike = EncodeRunLayer(frame, ERunEncoding::Rgb565Alpha32);
    EXPECT_EQ(alike.m_pBlock[4], 10);
    // 0x80 and 0x87 share the top five bits, but 0x88 does not. The last pixel therefore drops out
    // of the run, leaving nine, which is still just long enough for a repeat.
    frame.GetPixels()[4 * 9 + 3] = 0x88;
    CRunLayerBlocks differ = EncodeRunLayer(frame, ERunEncoding::Rgb565Alpha32);
    EXPECT_EQ(differ.m_pBlock[4], 9);
    CRunLayerBlocks literal = EncodeRunLayer(frame, ERunEncoding::LiteralOnly32);
    EXPECT_EQ(literal.m_pBlock[4], 0x40 + 10);
    for (CRunLayerBlocks* l : {&as565, &as24, &alike, &differ, &literal}) {
        std::free(l->m_pBlock);
        std::free(l->m_pRows);
    }
}

// Which layers (0 = pixel block, 1..4) hold a visible pixel at x.
std::vector<uint32_t> LayersHolding(const CFrame& frame, uint32_t x)
{
    std::vector<uint32_t> out;
    // Index 0 is the pixel block and 1 to 4 are the layers, so the index itself is the number
    // reported. The alpha form leaves layers 1 and 2 null, and the test expects them not to be
    // reported.
    const uint8_t* blocks[5] = {frame.GetPixels(), frame.GetLayer1Data(), frame.GetLayer2Data(),
                                frame.GetLayer3Data(), frame.GetLayer4Data()};
    const uint32_t* rows[5] = {frame.GetRowOffsets(), frame.GetLayer1Rows(), frame.GetLayer2Rows(),
                               frame.GetLayer3Rows(), frame.GetLayer4Rows()};
    for (uint32_t layer = 0; layer < 5; ++layer) {
        CRunPixel run;
        if (FindRunPixel(blocks[layer], rows[layer], 0, x, 4, run))
            out.push_back(layer);
    }
    return out;
}

TEST_F(RunLengthTest, AlphaDecidesTheLayerOfEachForm)
{
    filtertest::CScopedTestPalette palette;
    struct Case {
        uint8_t alpha;
        std::vector<uint32_t> bands;
        std::vector<uint32_t> alphaLayer;
    } cases[] = {
        {255, {0}, {0}},   {251, {0}, {0}}, {250, {0}, {3, 4}}, {230, {0}, {3, 4}}, {229, {4}, {3, 4}},
        {179, {4}, {3, 4}}, {178, {3}, {3, 4}}, {127, {2}, {3, 4}}, {76, {1}, {3, 4}}, {26, {1}, {3, 4}},
        {25, {}, {3, 4}},   {6, {}, {3, 4}},   {5, {}, {}},         {0, {}, {}},
    };
    const uint32_t count = uint32_t(std::size(cases));
    CFrame source;
    source.Create(count, 1, 32);
    for (uint32_t x = 0; x < count; ++x)
        Put32(source, x, 0, 90, 60, 30, cases[x].alpha);
    for (uint32_t form : {0u, 1u}) {
        CFrameFilter head(0);
        head.Insert(new CFilterRLEColor0(form));
        head.Insert(new CFilterChangeBitDepth(false, form ? 16 : 8));
        // The encoding step is called on the filter itself instead of through ApplyAll, so the bit
        // depth filter does not run and the frame keeps kFormat32.
        auto* filter = static_cast<CFilterRLEColor0*>(head.FindFilter(8));
        CFrame frame;
        frame.CopyFrom(&source);
        // Encoded, not yet converted: every payload is still 4 bytes.
        if (form == 0) {
            EXPECT_TRUE(filter->EncodeOpacityBands(frame));
            EXPECT_EQ(frame.GetFormatFlags(), CFrame::kFormat32 | CFrame::kCompressionRuns2);
        } else {
            EXPECT_TRUE(filter->EncodeAlphaLayers(frame));
            EXPECT_EQ(frame.GetFormatFlags(), CFrame::kFormat32 | CFrame::kCompressionRuns4);
            EXPECT_EQ(frame.GetLayer1Data(), nullptr);
            EXPECT_EQ(frame.GetLayer2Data(), nullptr);
        }
        // A frame that is already encoded is refused, whichever form encoded it, and the loop
        // below shows that its layers are still intact.
        EXPECT_FALSE(filter->EncodeAlphaLayers(frame));
        for (uint32_t x = 0; x < count; ++x)
            EXPECT_EQ(LayersHolding(frame, x), form ? cases[x].alphaLayer : cases[x].bands)
                << "form " << form << " alpha " << int(cases[x].alpha);
    }
}

TEST_F(RunLengthTest, FilterSwitchEmptyFramesAndHotSpots)
{
    CFilterRLEColor0 filter(1);
    CRect context;
    CFrame frame;
    frame.Create(3, 1, 8);
    frame.GetPixels()[1] = 4;
    SetRLEColor0Enabled(false);
    // Switched off, the filter still answers true but leaves the frame uncompressed. An already
    // encoded frame is what makes it answer false.
    EXPECT_TRUE(filter.Apply(frame, context));
    EXPECT_FALSE(frame.IsCompressed());

    SetRLEColor0Enabled(true);
    CFrame empty;
    EXPECT_TRUE(filter.Apply(empty, context));
    EXPECT_EQ(empty.GetPixels(), nullptr);

    // 24-bit frames are widened to 32 bits and keep their hot spot.
    CFrameFilter head(0);
    head.Insert(new CFilterRLEColor0(1));
    head.Insert(new CFilterChangeBitDepth(false, 16));
    CFrame rgb;
    rgb.Create(2, 2, 24);
    rgb.SetOffset(-7, 3);
    rgb.GetPixels()[0] = 0xFF;
    EXPECT_TRUE(head.ApplyAll(rgb));
    EXPECT_EQ(rgb.GetFormatFlags(), CFrame::kFormat16 | CFrame::kCompressionRuns4);
    EXPECT_EQ(rgb.GetOffsetX(), -7);
    EXPECT_EQ(rgb.GetOffsetY(), 3);
    CColor color;
    // (-7, 3) is the top-left pixel, whose blue byte was set above. The source has no alpha, so
    // the widening must supply 255.
    EXPECT_TRUE(rgb.GetPixelColor(-7, 3, color));
    EXPECT_EQ(color.GetBlue(), 255);
    EXPECT_EQ(color.GetAlpha(), 255);
}

TEST_F(RunLengthTest, AlphaLayerSpriteAt16BitsKeepsColoursAndAlpha)
{
    // A disc whose edge fades out, with a colour gradient across it.
    const uint32_t size = 48;
    CFrame sprite;
    sprite.Create(size, size, 32);
    sprite.SetOffset(-24, -24);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x) {
            const float dx = float(x) - 23.5f, dy = float(y) - 23.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque within 14 pixels of the centre and gone beyond 22, with a straight fade
            // between: at d = 18 the alpha is 255 * 4 / 8 = 127.
            const float a = d < 14.0f ? 255.0f : d > 22.0f ? 0.0f : 255.0f * (22.0f - d) / 8.0f;
            // The x * 5 channel changes its 5-bit value at least every second pixel, so no run of
            // equal colours outgrows the threshold. Each faded pixel thus keeps an alpha byte of
            // its own, and the exact alpha comparison below can hold.
            Put32(sprite, x, y, uint8_t(x * 5), uint8_t(y * 5), uint8_t(200 - x * 2), uint8_t(a));
        }
    CFrame encoded;
    encoded.CopyFrom(&sprite);
    CFrameFilter head(0);
    head.Insert(new CFilterRLEColor0(1));
    head.Insert(new CFilterChangeBitDepth(false, 16));
    EXPECT_TRUE(head.ApplyAll(encoded));
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat16 | CFrame::kCompressionRuns4);
    EXPECT_EQ(encoded.GetOffsetX(), -24);

    // Layer 3 is the alpha stream: one byte per payload pixel of layer 4.
    uint32_t payloadPixels = 0;
    const uint8_t* layer4 = encoded.GetLayer4Data();
    ASSERT_NE(layer4, nullptr);
    // Walks the records from behind the size word. A transparent run has no payload, a literal has
    // n pixels and a repeat has one, at 2 bytes each after the conversion to 16 bits.
    for (uint32_t at = 4; at < LoadLittleU32(layer4);) {
        const uint8_t c = layer4[at++];
        if (c & 0x80)
            continue;
        const uint32_t n = c & 0x40 ? c & 0x3F : 1;
        payloadPixels += n;
        at += 2 * n;
    }
    EXPECT_EQ(LoadLittleU32(encoded.GetLayer3Data()), 4 + payloadPixels);

    // Every pixel reads back to RGB565 precision with its alpha.
    for (int32_t y = -24; y < 24; ++y)
        for (int32_t x = -24; x < 24; ++x) {
            const uint32_t original = sprite.GetPixel(x, y);
            const uint32_t alpha = original >> 24;
            CColor color;
            ASSERT_TRUE(encoded.GetPixelColor(x, y, color));
            // Alpha 5 or less was dropped by the encoder, so the colour is gone too and the pixel
            // reads as a full zero.
            if (alpha <= 5) {
                EXPECT_EQ(encoded.GetPixel(x, y), 0u) << x << "," << y;
                continue;
            }
            EXPECT_EQ(color.GetAlpha(), alpha > 250 ? 255u : alpha) << x << "," << y;
            // Red and blue keep 5 bits, with steps of about 8, and green keeps 6, with steps of
            // about 4. Rounding to the nearest step is thus off by at most 4 and 2.
            EXPECT_NEAR(color.GetRed(), (original >> 16) & 0xFF, 4) << x << "," << y;
            EXPECT_NEAR(color.GetGreen(), (original >> 8) & 0xFF, 2) << x << "," << y;
            EXPECT_NEAR(color.GetBlue(), original & 0xFF, 4) << x << "," << y;
        }

}

} // namespace
