/*
 * Draws the ordinary and the extreme timeline layout at a range of times, and holds their text and
 * binary forms against the seed files of the fuzz target. The fixture fills the picture libraries
 * and builds both layouts from the resulting set before each test. In update mode the seed files
 * are written instead of compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TimelineLayouts.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/pictures/PictureOverlayTestSet.h"
#include "support/GoldenImage.h"

using namespace pictures_test;
using namespace timeline_layouts;

namespace {

std::string CorpusPath(const char* name)
{
    return std::string(DROVA_TEST_DATA_DIR) + "/../fuzz/corpus/OverlayFileFuzz/" + name;
}

// Binary mode keeps line ends as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string, so a missing seed shows up as a mismatch.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TimelineSeeds : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the libraries, because both layouts are built from the
        // pictures in m_Set.
        PictureOverlayTest::SetUp();
        m_Set = FillPictureLibraries();
        BuildTimelineLayout(m_Layout, m_Set);
        BuildTimelineExtremesLayout(m_Extremes, m_Set);
    }

    CPictureSet m_Set;
    CFrameOverlayOptions m_Layout;
    CFrameOverlayOptions m_Extremes;
};

// Both layouts draw at any time, edited or not, and leave the context as
// they found it; the extreme one within the trail's cap.
TEST_F(TimelineSeeds, TheLayoutsDrawAtEveryTime)
{
    // The layouts are not rebuilt between rounds, so the time falls from 1e30 back to -1 when
    // editing is switched on, and anything kept from late draws has to cope with that.
    for (CFrameOverlayOptions* layout : { &m_Layout, &m_Extremes })
        for (const bool editing : { false, true })
            for (const float time : { -1.0f, 0.0f, 0.3f, 0.6f, 1.0f, 600.0f, 1.0e30f }) {
                m_Context.m_bEditing = editing;
                m_Context.m_Time = time;
                layout->DrawOverlays(m_Context);
                // The time is put back and not recomputed, so exact equality holds even at 1e30.
                EXPECT_EQ(m_Context.m_Time, time);
                EXPECT_EQ(m_Context.m_pTarget, m_pTarget.get());
                EXPECT_EQ(m_Context.m_Opacity, 1.0f);
            }
    // The cached group sits inside the slide and is named "Cached", so the search has to go down a
    // level and ignore case.
    EXPECT_NE(m_Layout.FindById(CJString("cached"), nullptr, nullptr), nullptr);
}

// The fuzz target starts from these layouts: the seeds must be what the
// code builds (DROVA_UPDATE_GOLDEN=1 writes them again).
TEST_F(TimelineSeeds, TheFuzzCorpusHoldsTheLayouts)
{
    const struct {
        const char* m_File;
        std::string m_Bytes;
    } seeds[] = {
        { "overlay-timeline-layout.txt", overlaytest::TextFormOf(m_Layout) },
        { "overlay-timeline-layout.bin", overlaytest::BinaryRecordOf(m_Layout) },
        { "overlay-timeline-extremes.txt", overlaytest::TextFormOf(m_Extremes) },
        { "overlay-timeline-extremes.bin", overlaytest::BinaryRecordOf(m_Extremes) },
    };
    for (const auto& seed : seeds) {
        // A run in this mode compares nothing; a run without it is needed to check the files.
        if (golden::UpdatingGoldens()) {
            std::ofstream(CorpusPath(seed.m_File), std::ios::binary) << seed.m_Bytes;
            continue;
        }
        EXPECT_EQ(ReadWholeFile(CorpusPath(seed.m_File)), seed.m_Bytes) << seed.m_File;
    }
}

} // namespace
