// Frame records: every plain depth and every encoded form reads back into a
// frame that writes the same bytes again; damaged records end in the fatal
// report before any block reaches the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/File.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/FilterTestSupport.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameFileTestSupport.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"

using namespace framefiles;

namespace {

// EXPECT_EXIT takes this as a regular expression, so the star and the dot are escaped to match
// literally.
constexpr const char* kDamaged = "The \\*\\.frm file is corrupt";

// Writes the frame into a fresh memory file and returns its bytes. A failed write is only
// reported, not fatal to the test, so callers then compare whatever bytes were produced.
std::string RecordOf(CFrame& frame)
{
    CFile file;
    OpenMemory(file);
    EXPECT_TRUE(frame.WriteRecord(file));
    return Contents(file);
}

// A sprite with opaque, half and faint pixels and transparent space, so
// that every layer of both encoded forms has records.
void MakeSprite(CFrame& frame)
{
    frame.Create(40, 6, 32);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 40; ++x) {
            // Columns 12 to 19 climb from 40 to 215 in steps of 25, giving eight different partial
            // alphas. Columns 0 to 4 and 30 to 39 are transparent, so each row starts and ends
            // with empty space.
            const uint8_t alpha = x < 5 ? 0 : x < 12 ? 255 : x < 20 ? uint8_t(40 + (x - 12) * 25) : x < 30 ? 255 : 0;
            filtertest::Put32(frame, x, y, uint8_t(x * 6), uint8_t(y * 40), uint8_t(x < 20 ? 90 : 200), alpha);
        }
    frame.SetOffset(-7, 3);
}

// Encodes the frame in place. The encoding switch is global state: it goes on before the filter is
// made and off again after it has run, so that it does not leak into later steps.
void Encode(CFrame& frame, uint32_t form)
{
    SetRLEColor0Enabled(true);
    CFilterRLEColor0 filter(form);
    // The rectangle counts from the first pixel and ignores the offset that MakeSprite sets.
    CRect context{0, 0, int32_t(frame.GetWidth()), int32_t(frame.GetHeight())};
    EXPECT_TRUE(filter.Apply(frame, context));
    SetRLEColor0Enabled(false);
}

// make receives a default-constructed frame and must size, fill and, where wanted, encode it.
struct RecordCase {
    const char* name;
    std::function<void(CFrame&)> make;
};

TEST(FrameRecord, EveryFormReadsBackToTheSameRecord)
{
    filtertest::CScopedTestPalette palette;
    const RecordCase cases[] = {
        {"plain 32", [](CFrame& f) { MakePattern(f, 5, 3); f.SetOffset(-2, -1); }},
        {"plain 24, one row", [](CFrame& f) { MakePattern(f, 3, 1); CFilterChangeBitDepth::ConvertTo24(f); }},
        {"plain 16", [](CFrame& f) { MakePattern(f, 4, 2); CFilterChangeBitDepth::ConvertTo16(f, false); }},
        {"plain 8", [](CFrame& f) { MakePattern(f, 4, 2); CFilterChangeBitDepth::ConvertTo8(f, false); }},
        {"opacity bands", [](CFrame& f) { MakeSprite(f); Encode(f, CFilterRLEColor0::kOpacityBands); }},
        {"alpha layer", [](CFrame& f) { MakeSprite(f); Encode(f, CFilterRLEColor0::kAlphaLayer); }},
        {"alpha layer at 16", [](CFrame& f) {
             MakeSprite(f);
             Encode(f, CFilterRLEColor0::kAlphaLayer);
             CFilterChangeBitDepth::ConvertTo16(f, false);
         }},
        {"bands at 8", [](CFrame& f) {
             MakeSprite(f);
             Encode(f, CFilterRLEColor0::kOpacityBands);
             CFilterChangeBitDepth::ConvertTo8(f, false);
         }},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFrame original;
        c.make(original);
        const std::string record = RecordOf(original);
        // The leading byte is the record's version. AnotherVersionIsRefusedSilently writes 52 here
        // to get a refusal.
        ASSERT_EQ(uint8_t(record[0]), 53);

        CFile file;
        OpenMemory(file, record);
        CFrame read;
        ASSERT_TRUE(read.ReadRecord(file));
        // The reader must stop exactly at the end of the record, neither leaving bytes behind nor
        // running on.
        EXPECT_EQ(file.Tell(), record.size());
        EXPECT_EQ(read.GetFormatFlags(), original.GetFormatFlags());
        EXPECT_EQ(read.GetOffsetX(), original.GetOffsetX());
        EXPECT_EQ(read.GetOffsetY(), original.GetOffsetY());
        EXPECT_EQ(read.GetRowPitch(), original.GetRowPitch());
        EXPECT_EQ(RecordOf(read), record);
        // Pixels are compared directly for plain frames only; for encoded ones the byte comparison
        // of the rewritten record has to do.
        if (!original.IsCompressed()) {
            EXPECT_EQ(DescribeDifference(read, original), "");
        }
    }
}

TEST(FrameRecord, APlainFramesExtraLayersAreNotStored)
{
    CFrame frame;
    MakePattern(frame, 4, 2);
    CFilterChangeBitDepth::ConvertTo16(frame, false);
    // One byte for each of the 4 x 2 pixels. The buffer is handed to the frame, so the test does
    // not free it.
    auto* alpha = static_cast<uint8_t*>(std::calloc(8, 1));
    frame.AdoptLayer(1, alpha, nullptr);
    const std::string record = RecordOf(frame);
    // The word at 16 is the size of the pixel block, and the words at 20, 24, 28 and 32 are those
    // of layers 1 to 4. A zero means that the layer was left out.
    for (uint32_t i = 1; i < 5; ++i)
        EXPECT_EQ(LoadLittleU32(reinterpret_cast<const uint8_t*>(record.data()) + 16 + 4 * i), 0u);
    // A header of 36 bytes, 16 bytes of 16-bit pixels and two row offsets of 4 bytes: 60 in all.
    EXPECT_EQ(record.size(), 36u + 4 * 2 * 2 + 2 * 4);
}

TEST(FrameRecord, AnotherVersionIsRefusedSilently)
{
    CFrame frame;
    MakePattern(frame, 2, 2);
    std::string record = RecordOf(frame);
    // Unlike the damage in the next test, a foreign version makes ReadRecord return false and the
    // program goes on.
    record[0] = 52;
    CFile file;
    OpenMemory(file, record);
    CFrame read;
    EXPECT_FALSE(read.ReadRecord(file));
}

// Each damage turns a good record into one the blitters could not survive.
TEST(FrameRecordDeathTest, DamagedRecordsAreFatal)
{
    CFrame plain;
    MakePattern(plain, 4, 3);
    const std::string good = RecordOf(plain);
    CFrame encoded;
    MakeSprite(encoded);
    Encode(encoded, CFilterRLEColor0::kAlphaLayer);
    const std::string goodEncoded = RecordOf(encoded);

    // Takes the record by value, so each case damages its own copy and the good record stays
    // whole.
    auto withU32 = [](std::string record, size_t at, uint32_t value) {
        StoreLittleU32(reinterpret_cast<uint8_t*>(record.data()) + at, value);
        return record;
    };
    // The row table follows the 36-byte header and the 48 bytes of pixels, so it starts at 84. Its
    // entries count pixels: the third one, at rowTable + 8, is normally 8, and 100 lies past the
    // block's 12 pixels.
    const uint32_t rowTable = 36 + 4 * 3 * 4;
    // Each case breaks one thing. The encoded cases find the row table by adding the block size
    // stored at 16 to the header's 36 bytes; the word at 36 is the block's own size, which must
    // agree with that header word.
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"block above the limit", withU32(good, 16, 16000001)},
        {"block smaller than the frame", withU32(good, 16, 4 * 3 * 4 - 4)},
        {"row offset past the block", withU32(good, rowTable + 8, 100)},
        {"depth unlike the flags", [&] { std::string r = good; r[1] = 24; return r; }()},
        {"cut short", good.substr(0, good.size() - 3)},
        {"header cut short", good.substr(0, 20)},
        {"encoded row starting past its block", withU32(goodEncoded, 36 + LoadLittleU32(
            reinterpret_cast<const uint8_t*>(goodEncoded.data()) + 16), 0xFFFF)},
        {"encoded block size unlike its header", withU32(goodEncoded, 36, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The body runs in a process of its own. Should ReadRecord return, the exit with 0 fails
        // the expected 255, so a damaged record that is merely refused does not pass.
        EXPECT_EXIT(
            {
                CFile file;
                OpenMemory(file, c.record);
                CFrame read;
                read.ReadRecord(file);
                std::exit(0);
            },
            testing::ExitedWithCode(255), kDamaged);
    }
}

}  // namespace
