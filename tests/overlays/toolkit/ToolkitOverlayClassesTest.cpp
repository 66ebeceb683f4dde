/*
 * Guards what stored layout files depend on: class names, property keys, the class table and the
 * layouts used as fuzz seeds. The first two tests query the class registry and the table directly.
 * The others share a fixture that fills the picture libraries, then builds an ordinary and an
 * extreme layout from the resulting indexes. Those layouts are written to text and read back,
 * drawn under several conditions, and compared with the corpus files, which the last test can also
 * rewrite.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ToolkitLayouts.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/OverlayClassTable.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/pictures/PictureOverlayTestSet.h"
#include "support/GoldenImage.h"

using namespace pictures_test;

namespace {

// Stored layouts name these classes, versions and keys: none may change.
TEST(ToolkitOverlayClasses, AreRegisteredWithTheNamesAndKeysOfStoredLayouts)
{
    // The keys are listed in registration order, and the vectors are compared in that order, so
    // swapping two properties fails as well as renaming one.
    const struct {
        const char* m_Name;
        std::vector<std::string> m_Keys;
    } classes[] = {
        { "CFrameOverlayJWindowOverlay",
            { "ID", "Opacity", "Skin Theme", "Position", "Size", "Transparent Background", "Title",
                "Icon Sequence" } },
        { "CFrameOverlayJButtonOverlay", { "ID", "Opacity", "Skin Theme", "Position", "Title" } },
        { "CFrameOverlayPositionMarker", { "ID", "Opacity", "Title", "Position", "Size", "Tool Tip" } },
    };
    for (const auto& c : classes) {
        CClassInfo* info = CClassInfoList::GetInstance().FindByName(c.m_Name);
        ASSERT_NE(info, nullptr) << c.m_Name;
        std::vector<std::string> keys;
        // Starts after the properties CObject itself has, so the list begins with the overlay's
        // own "ID".
        for (uint32_t i = CObject::SGetClassInfo()->GetPropertyCount(); i < info->GetPropertyCount(); ++i)
            keys.emplace_back(info->GetPropertyAt(i)->GetName());
        EXPECT_EQ(keys, c.m_Keys) << c.m_Name;
    }
}

// Every class the subsystem registers has its row (parent, version and
// abstract flag are checked row by row with the base's tests).
TEST(ToolkitOverlayClasses, TheClassTableHoldsEveryClassOfTheSubsystem)
{
    const std::set<std::string> subsystem = { "CFrameOverlay", "CFrameOverlayTextOverlay",
        "CFrameOverlayTextMadeOfImagesOverlay", "CFrameOverlayFrameOverlay", "CFrameOverlaySequenceOverlay",
        "CFrameOverlayPositionMarker", "CFrameOverlayButton", "CConditionalFrameOverlay",
        "CFrameOverlayJWindowOverlay", "CFrameOverlayJButtonOverlay", "CThermometerFrameOverlay",
        "CNestedFooFrameOverlay", "CBoxFrameOverlay", "COffsetScaledAmountFrameOverlay",
        "CArrayOfFramesFrameOverlayOverlay", "CArrayOfImagesFrameOverlayOverlay", "CArrayIndexFrameOverlay",
        "CFrameOverlayTimeline", "CFrameOverlayMilestoneABC", "CFrameOverlayOffsetMilestone",
        "CFrameOverlayScaleMilestone", "CFrameOverlayOpacityMilestone", "CFrameOverlayRotationMilestone",
        "CTextSubstitution", "CTextSubstitutionList", "CFrameOverlayOptions" };
    std::set<std::string> rows;
    for (const COverlayClassRow& row : GetOverlayClassTable())
        rows.insert(row.m_pName);
    // Comparing whole sets fails both for a class without a row and for a row not listed above;
    // the order of the rows does not matter.
    EXPECT_EQ(rows, subsystem);
}

class ToolkitSeeds : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        PictureOverlayTest::SetUp();
        // Must come before the layouts are built, because they store the library indexes returned
        // here.
        m_Set = FillPictureLibraries();
        // Theme 0 names no theme here, as in the fuzz target: the classic look.
        toolkit_layouts::BuildToolkitLayout(m_Layout, 0, m_Set.m_Dart);
        toolkit_layouts::BuildToolkitExtremesLayout(m_Extremes, m_Set.m_Dart, m_Set.m_Badge);
    }

    static std::string CorpusPath(const char* name)
    {
        return std::string(DROVA_TEST_DATA_DIR) + "/../fuzz/corpus/OverlayFileFuzz/" + name;
    }
    // A file that cannot be opened gives an empty string, so a missing seed fails the comparison
    // instead of stopping the test. Binary mode keeps line ends as they are stored.
    static std::string ReadWholeFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    CPictureSet m_Set;
    CFrameOverlayOptions m_Layout;
    CFrameOverlayOptions m_Extremes;
};

// Both layouts read back from their text form as they were written, and
// draw at any time, edited or not, leaving the context as they found it.
TEST_F(ToolkitSeeds, TheLayoutsReadBackAndDrawEveryWay)
{
    for (CFrameOverlayOptions* layout : { &m_Layout, &m_Extremes }) {
        const std::string text = overlaytest::TextFormOf(*layout);
        // The test owns the object read back, and the pointer deletes it at the end of each round.
        std::unique_ptr<CObject> again(overlaytest::ReadTextForm(text));
        ASSERT_NE(again, nullptr) << text;
        // Compares text with text, so a value lost or changed in reading shows up when the copy is
        // written again.
        EXPECT_EQ(overlaytest::TextFormOf(*again), text);
        for (const bool editing : { false, true })
            for (const float time : { 0.0f, 0.5f, 5.0f }) {
                m_Context.m_bEditing = editing;
                m_Context.m_Time = time;
                // Once the slide is at rest, 190,70 lies in the ordinary layout's "Start" marker,
                // which covers x 180 to 219 and y 60 to 89, so its tool tip path runs too.
                m_Context.m_PointerX = 190;
                m_Context.m_PointerY = 70;
                layout->DrawOverlays(m_Context);
                // One context serves all the draws, so an overlay that changed the target or the
                // opacity without restoring it would spoil the draws after it.
                EXPECT_EQ(m_Context.m_pTarget, m_pTarget.get());
                EXPECT_EQ(m_Context.m_Opacity, 1.0f);
            }
    }
}

// The fuzz target starts from these layouts: the seeds must be what the
// code builds (DROVA_UPDATE_GOLDEN=1 writes them again).
TEST_F(ToolkitSeeds, TheFuzzCorpusHoldsTheLayouts)
{
    const struct {
        const char* m_File;
        std::string m_Bytes;
    } seeds[] = {
        { "overlay-toolkit-layout.txt", overlaytest::TextFormOf(m_Layout) },
        { "overlay-toolkit-layout.bin", overlaytest::BinaryRecordOf(m_Layout) },
        { "overlay-toolkit-extremes.txt", overlaytest::TextFormOf(m_Extremes) },
        { "overlay-toolkit-extremes.bin", overlaytest::BinaryRecordOf(m_Extremes) },
    };
    for (const auto& seed : seeds) {
        if (golden::UpdatingGoldens()) {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the next seed. Nothing is compared in this mode.
            std::ofstream(CorpusPath(seed.m_File), std::ios::binary) << seed.m_Bytes;
            continue;
        }
        EXPECT_EQ(ReadWholeFile(CorpusPath(seed.m_File)), seed.m_Bytes) << seed.m_File;
    }
}

} // namespace
