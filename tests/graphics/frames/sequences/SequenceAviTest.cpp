#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceAvi.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

CSequenceAviJob g_job;
bool g_encoderAnswer = true;

bool RecordJob(const CSequenceAviJob& job)
{
    g_job = job;
    return g_encoderAnswer;
}

class SequenceAviTest : public SequenceDataFolder {
protected:
    void SetUp() override
    {
        SequenceDataFolder::SetUp();
        m_Sequence.ResetToDefaults();
        m_Sequence.AddFrame(MakeFrame(4, 3, -2, -1));
        m_Sequence.AddFrame(nullptr);
        m_Sequence.AddFrame(MakeFrame(6, 2, 0, 0));
        Hook(m_Sequence);
        g_job = {};
    }
    void TearDown() override
    {
        SetSequenceAviEncoder(nullptr);
        SequenceDataFolder::TearDown();
    }
    std::string Image(uint32_t i) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "AVIs/Sequences/-Fighter/%04u.TGA", i);
        return Disk(name);
    }

    CSequence m_Sequence;
};

} // namespace

TEST(SequenceAvi, FilmRateIsTheWholeRateAndAtLeastOne)
{
    const struct {
        float fps;
        uint32_t rate;
    } cases[] = {{15.5f, 15}, {1.9f, 1}, {0.5f, 1}, {2.0f, 2}, {-3.0f, 1}, {NAN, 1}, {1e20f, UINT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(GetAviFramesPerSecond(c.fps), c.rate) << c.fps;
}

TEST_F(SequenceAviTest, WithoutAnEncoderTheFrameImagesStayOnTheWholeBounds)
{
    m_Sequence.SaveAsAVI();
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(std::filesystem::exists(Image(i))) << i;
    // Every image has the sequence's bounds: (-2, -1) to (6, 2).
    const std::string image = TempFolder::Read(Image(1));
    ASSERT_GE(image.size(), 18u);
    EXPECT_EQ(uint8_t(image[12]) | uint8_t(image[13]) << 8, 8);
    EXPECT_EQ(uint8_t(image[14]) | uint8_t(image[15]) << 8, 3);
    EXPECT_FALSE(std::filesystem::exists(Disk("AVIs/Sequences/-Fighter.avi")));
}

TEST_F(SequenceAviTest, AnEncoderGetsTheImagesAndRateAndOnlyTheImagesAreRemovedAfterwards)
{
    SetSequenceAviEncoder(&RecordJob);
    std::filesystem::create_directories(Disk("AVIs/Sequences/-Fighter"));
    TempFolder::Write(Disk("AVIs/Sequences/-Fighter/keep.txt"), "mine");

    g_encoderAnswer = false;
    m_Sequence.SaveAsAVI();
    EXPECT_EQ(g_job.m_FramesPerSecond, 15u);
    EXPECT_EQ(g_job.m_FilmName, "AVIs/Sequences/-Fighter.avi");
    ASSERT_EQ(g_job.m_ImageFiles.size(), 3u);
    EXPECT_EQ(g_job.m_ImageFiles[0], "AVIs/Sequences/-Fighter/0000.TGA");
    EXPECT_TRUE(std::filesystem::exists(Image(2))); // a failed film keeps them

    g_encoderAnswer = true;
    m_Sequence.SaveAsAVI();
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(std::filesystem::exists(Image(i))) << i;
    EXPECT_TRUE(std::filesystem::exists(Disk("AVIs/Sequences/-Fighter/keep.txt")));
}

TEST_F(SequenceAviTest, ASequenceWithoutFramesOrSourceFolderWritesNothing)
{
    CSequence empty;
    empty.ResetToDefaults();
    Hook(empty);
    empty.SaveAsAVI();
    HookedSequence() = nullptr;
    m_Sequence.SaveAsAVI();
    EXPECT_FALSE(std::filesystem::exists(Disk("AVIs")));
}
