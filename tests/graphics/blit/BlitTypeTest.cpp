/*
 * Exercises what the blit modes inherit from their base: the rows that map a pair of formats to a
 * routine, the remembered last choice, and the opacity with its derived index and level. Rows are
 * added by key and searched when the format pair changes; the result, even null, is then reused
 * until another pair comes. Setting or reading an opacity refreshes the index and level together.
 */
#include "graphics/blit/BlitType.h"

#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Supplying a destructor is enough to make the base class concrete, so the tests see its behaviour
// with no rows added by a real mode.
class CTestBlitType : public CBlitType {
public:
    ~CTestBlitType() override = default;
};

// The two routines are compared by address and not called, so their bodies can be empty.
void RoutineA(CFrameInterface*, CRect*, CFrameInterface*, CRect*, CBlitType*) {}
void RoutineB(CFrameInterface*, CRect*, CFrameInterface*, CRect*, CBlitType*) {}

// A frame that reports extra format bits beside its own.
class CFlaggedFrame : public CFrame {
public:
    explicit CFlaggedFrame(uint32_t extraFlags)
        : m_ExtraFlags(extraFlags)
    {
    }
    // Adds bits to the real format, which lets a test vary the flags without needing a frame that
    // truly has those properties.
    uint32_t GetFormatFlags() const override { return CFrame::GetFormatFlags() | m_ExtraFlags; }

private:
    uint32_t m_ExtraFlags;
};

TEST(BlitType, StartsOpaqueAndEmpty)
{
    CTestBlitType type;
    EXPECT_EQ(type.GetOpacity(), 1.0f);
    EXPECT_EQ(type.GetOpacityIndex(), 255u);
    EXPECT_EQ(type.GetOpacityLevel(), 0u);
    EXPECT_TRUE(type.IsOpaque());
    EXPECT_EQ(type.GetBlitFunctionCount(), 0u);
    // The palette object exists from the start, but holds no data until something allocates it.
    EXPECT_FALSE(type.GetPalette()->HasBlock());
    EXPECT_EQ(type.ReservedQuery(1, 2), 0u);
    EXPECT_TRUE(type.ReservedFlagQuery());
}

TEST(BlitType, RowsAreReplacedByTheirKeys)
{
    CTestBlitType type;
    type.AddBlitFunction(32, 0, 32, 0, RoutineA);
    type.AddBlitFunction(16, 4, 16, 0, RoutineA);
    type.AddBlitFunction(32, 0, 32, 0, RoutineB);
    EXPECT_EQ(type.GetBlitFunctionCount(), 2u) << "same keys replace the routine";
    EXPECT_EQ(type.FindBlitFunction(32, 0, 32, 0), &RoutineB);
    EXPECT_EQ(type.FindBlitFunction(16, 4, 16, 0), &RoutineA);
    // Flags must match exactly: the row added with source flags 4 does not serve a source with
    // flags 0.
    EXPECT_EQ(type.FindBlitFunction(16, 0, 16, 0), nullptr);
    EXPECT_EQ(type.FindBlitFunction(32, 0, 24, 0), nullptr);
}

TEST(BlitType, ChoiceIsCachedByFormatKey)
{
    CTestBlitType type;
    type.AddBlitFunction(32, 0, 24, 0, RoutineA);
    CFrame source, dest, dest16;
    source.Create(4, 4, 32);
    dest.Create(4, 4, 24);
    dest16.Create(4, 4, 16);

    // The first choice searches the rows and stores both the format key and the routine.
    EXPECT_EQ(type.ChooseBlitFunction(&source, &dest), &RoutineA);
    // A replaced row is not seen while the pair stays the same: the second
    // choice never searched the rows.
    type.AddBlitFunction(32, 0, 24, 0, RoutineB);
    EXPECT_EQ(type.ChooseBlitFunction(&source, &dest), &RoutineA);

    // Flags outside 0x1EE (0x4000: pixels not owned; 1 and 16) share the choice.
    CFlaggedFrame notOwned(0x4000 | 0x10 | 0x1);
    // None of the three extra bits lies in 0x1EE, so the key equals that of the plain 24-bit
    // frame. Getting RoutineA, although the row now holds RoutineB, proves the stored choice was
    // used.
    notOwned.Create(4, 4, 24);
    EXPECT_EQ(type.ChooseBlitFunction(&source, &notOwned), &RoutineA);

    // A pair without a row gives null, and null is remembered too.
    EXPECT_EQ(type.ChooseBlitFunction(&source, &dest16), nullptr);
    type.AddBlitFunction(32, 0, 16, 0, RoutineA);
    EXPECT_EQ(type.ChooseBlitFunction(&source, &dest16), nullptr);

    // Another pair searches again and finds the current rows.
    EXPECT_EQ(type.ChooseBlitFunction(&source, &dest), &RoutineB);
    // The source flags go in the high half and the destination flags in the low half, both masked:
    // 0x4100 loses 0x4000 and keeps 0x100.
    EXPECT_EQ(CBlitType::MakeFormatKey(0x4100, 0x80), (0x100u << 16) + 0x80u);
}

TEST(BlitType, OpacityIndexAndLevel)
{
    struct Case {
        float opacity;
        uint32_t index, level;
    } cases[] = {
        { 1.0f, 255, 0 },
        { 0.5f, 128, 2 }, // 127.5 rounds to the even 128
        { 0.0f, 0, 5 },
        { 0.4f, 102, 3 },
        { 0.6f, 153, 2 },
        { 2.0f, 255, 0 },
        { -1.0f, 0, 5 },
        { std::numeric_limits<float>::quiet_NaN(), 0, 5 },
        { std::numeric_limits<float>::infinity(), 255, 0 },
        { -std::numeric_limits<float>::infinity(), 0, 5 },
    };
    CTestBlitType type;
    for (const Case& c : cases) {
        // One object serves all the cases, so each call must replace the index and level left by
        // the one before. Out-of-range values clamp the index, and NaN gives index 0.
        type.SetOpacity(c.opacity);
        EXPECT_EQ(type.GetOpacityIndex(), c.index) << c.opacity;
        EXPECT_EQ(type.GetOpacityLevel(), c.level) << c.opacity;
        // NaN compares unequal to itself, so it needs its own check.
        if (std::isnan(c.opacity))
            EXPECT_TRUE(std::isnan(type.GetOpacity()));
        else
            EXPECT_EQ(type.GetOpacity(), c.opacity) << "the opacity is kept as given";
    }
    // Ties go to the even neighbour: 1.5 goes up and 2.5 goes down, where rounding halves up would
    // give 3 for the second.
    EXPECT_EQ(OpacityToIndex(1.5f / 255.0f), 2u) << "1.5 rounds to the even 2";
    EXPECT_EQ(OpacityToIndex(2.5f / 255.0f), 2u) << "2.5 rounds to the even 2";
    // 0.999 * 255 = 254.7 rounds to index 255, so the index alone cannot tell whether a mode is
    // opaque.
    type.SetOpacity(0.999f);
    EXPECT_FALSE(type.IsOpaque()) << "only exactly 1.0 is opaque";
    EXPECT_EQ(type.GetOpacityIndex(), 255u);
}

TEST(BlitType, OpacityRoundTripsThroughAFile)
{
    CTestBlitType writer;
    writer.SetOpacity(0.3f);
    CMemFileBuf file;
    writer.WriteOpacity(&file);
    ASSERT_EQ(file.GetSize(), 4u);
    // Four little-endian bytes of the float.
    uint32_t bits = 0;
    // Comparing bit patterns shows that the float is stored unchanged, not scaled or reduced to
    // its index.
    std::memcpy(&bits, file.GetData(), 4);
    uint32_t expectedBits;
    float opacity = 0.3f;
    std::memcpy(&expectedBits, &opacity, 4);
    EXPECT_EQ(bits, expectedBits);

    CTestBlitType reader;
    // Writing left the position at the end, so it must go back before the value can be read.
    file.Seek(0);
    reader.ReadOpacity(&file);
    EXPECT_EQ(reader.GetOpacity(), 0.3f);
    EXPECT_EQ(reader.GetOpacityIndex(), writer.GetOpacityIndex());
    EXPECT_EQ(reader.GetOpacityLevel(), writer.GetOpacityLevel());

    // A short read leaves the opacity alone.
    reader.ReadOpacity(&file);
    // The successful read consumed all four bytes, so the second one started at the end of the
    // file and found nothing.
    EXPECT_EQ(reader.GetOpacity(), 0.3f);
}

} // namespace
