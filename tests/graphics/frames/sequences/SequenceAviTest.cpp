/*
 * Saves a small sequence as a film and checks both the film and the numbered images it is made
 * from. The fixture builds and hooks a sequence of two frames with a null one between them;
 * SaveAsAVI then writes the images and starts the film. WaitForFilms has to return before the film
 * or the images are looked at, since its outcome decides whether the images go or stay. The film
 * is decoded back to raw pixels and compared with pictures built here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceAvi.h"
#include "SequenceTestSupport.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "platform/film/FilmMaker.h"
#include "platform/film/FilmProbe.h"

using namespace sequence_test;

namespace {

// The frames cover (-2, -1) to (2, 2) and (0, 0) to (6, 2), so their union is 8 x 3.
class SequenceAviTest : public SequenceDataFolder {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the data folder has to be set up by this call
        // before anything uses it.
        SequenceDataFolder::SetUp();
        m_Sequence.ResetToDefaults();
        m_Sequence.AddFrame(MakeFrame(4, 3, -2, -1));
        m_Sequence.AddFrame(nullptr);
        m_Sequence.AddFrame(MakeFrame(6, 2, 0, 0));
        Hook(m_Sequence);
    }
    // Image numbers start at 0 and have four digits, so frame 2 is 0002.BMP.
    std::string Image(uint32_t i) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "AVIs/Sequences/-Fighter/%04u.BMP", i);
        return Disk(name);
    }
    std::string Film() const { return Disk("AVIs/Sequences/-Fighter.avi"); }

    CSequence m_Sequence;
};

// Rows of red, green, blue: the frame's colour where (x, y) lies in the
// rectangle, black elsewhere.
std::string Picture(int width, int height, const CRect& inside, CColor colour)
{
    std::string rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Right and bottom are exclusive, so an empty rectangle gives an all-black picture.
            const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
            rgb += char(in ? colour.GetRed() : 0);
            rgb += char(in ? colour.GetGreen() : 0);
            rgb += char(in ? colour.GetBlue() : 0);
        }
    return rgb;
}

} // namespace

TEST(SequenceAvi, FilmRateIsTheWholeRateAndAtLeastOne)
{
    // The fraction is dropped, and values below 1 and NaN become 1. 1e20 does not fit 32 bits and
    // must be limited before the conversion, which is undefined for such a float.
    const struct {
        float fps;
        uint32_t rate;
    } cases[] = {{15.5f, 15}, {1.9f, 1}, {0.5f, 1}, {2.0f, 2}, {-3.0f, 1}, {NAN, 1}, {1e20f, UINT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(GetAviFramesPerSecond(c.fps), c.rate) << c.fps;
}

// Every frame fills the sequence's whole bounds, (-2, -1) to (6, 2), on
// black; a null frame is a black picture. Other files beside the images stay.
TEST_F(SequenceAviTest, TheFilmShowsEveryFrameOnTheWholeBoundsAndOnlyTheImagesGo)
{
    ASSERT_TRUE(film_test::HaveFilmTools()) << "package ffmpeg is missing";
    std::filesystem::create_directories(Disk("AVIs/Sequences/-Fighter"));
    TempFolder::Write(Disk("AVIs/Sequences/-Fighter/keep.txt"), "mine");
    m_Sequence.SaveAsAVI();
    ASSERT_TRUE(platform::WaitForFilms());

    // A missing entry is read as an empty string, so it fails its own expectation instead of
    // throwing from at().
    const auto facts = film_test::ProbeFilm(Film());
    EXPECT_EQ(facts.count("nb_read_frames") ? facts.at("nb_read_frames") : "", "3");
    EXPECT_EQ(facts.count("width") ? facts.at("width") : "", "8");
    EXPECT_EQ(facts.count("height") ? facts.at("height") : "", "3");
    EXPECT_EQ(facts.count("r_frame_rate") ? facts.at("r_frame_rate") : "", "15/1");
    const CColor shade(200, 55, 40, 255);
    // Rectangles are relative to the bounds' corner (-2, -1): the last frame, at (0, 0), lands at
    // (2, 1) and ends at (8, 3).
    EXPECT_EQ(film_test::DecodeFilmFrame(Film(), 0), Picture(8, 3, { 0, 0, 4, 3 }, shade));
    EXPECT_EQ(film_test::DecodeFilmFrame(Film(), 1), Picture(8, 3, { 0, 0, 0, 0 }, shade));
    EXPECT_EQ(film_test::DecodeFilmFrame(Film(), 2), Picture(8, 3, { 2, 1, 8, 3 }, shade));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(std::filesystem::exists(Image(i))) << i;
    EXPECT_TRUE(std::filesystem::exists(Disk("AVIs/Sequences/-Fighter/keep.txt")));
}

TEST_F(SequenceAviTest, AFilmThatCannotBeWrittenKeepsTheImages)
{
    std::filesystem::create_directories(Film());  // a folder in the film's place
    // Capturing starts before the save and ends after the wait, so a message from either is
    // caught.
    testing::internal::CaptureStderr();
    m_Sequence.SaveAsAVI();
    EXPECT_FALSE(platform::WaitForFilms());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("-Fighter.avi\" was not made"), std::string::npos);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::filesystem::exists(Image(i))) << i;
}

TEST_F(SequenceAviTest, ASequenceWithoutFramesOrSourceFolderWritesNothing)
{
    CSequence empty;
    empty.ResetToDefaults();
    Hook(empty);
    empty.SaveAsAVI();
    // Now the sequence has frames but no hooked source. One check at the end covers both saves, as
    // neither may create the folder.
    HookedSequence() = nullptr;
    m_Sequence.SaveAsAVI();
    EXPECT_FALSE(std::filesystem::exists(Disk("AVIs")));
}
