// The per-frame points a sequence carries as its "Sequence of Coordinates":
// made on first request, only on sequences, and kept in the sequence's
// settings file.
#include <gtest/gtest.h>

#include <string>

#include "foundation/math/Point.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFrameInfo.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/frames/sequences/SequenceOfCoordinates.h"
#include "objects/files/ObjectFiles.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

using SequenceOfCoordinatesTest = SequenceDataFolder;

// The list is created by GetSequenceCoordinates itself; the same pointer on a second call shows
// that it is not replaced.
TEST(SequenceOfCoordinates, OnlySequencesCarryAListAndItIsMadeOnce)
{
    EXPECT_EQ(GetSequenceCoordinates(nullptr), nullptr);
    CFrameInfo notASequence;
    EXPECT_EQ(GetSequenceCoordinates(&notASequence), nullptr);
    // A refused request must leave nothing behind on the object, not even an empty value.
    EXPECT_FALSE(notASequence.HasDynamicPropertyValue(GetSequenceCoordinatesProperty()));

    CSequence sequence;
    sequence.ResetToDefaults();
    // GetDynamicPointer only looks and does not create, so it still gives null before the first
    // request.
    EXPECT_EQ(GetSequenceCoordinatesProperty().GetDynamicPointer(sequence), nullptr);
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(&sequence);
    ASSERT_NE(coordinates, nullptr);
    EXPECT_EQ(coordinates->GetCount(), 0u);
    EXPECT_EQ(GetSequenceCoordinates(&sequence), coordinates);
    EXPECT_EQ(sequence.GetDynamicPropertyRegistry().FindByName("Sequence of Coordinates"),
        &GetSequenceCoordinatesProperty());
}

// GrowTo sets a minimum length: growing from 2 to 4 keeps the point at index 1 and fills indices 2
// and 3 with zeros.
TEST(SequenceOfCoordinates, GrowingAddsZeroPointsAndNeverShortens)
{
    CSequenceOfCoordinates coordinates;
    ASSERT_TRUE(coordinates.GrowTo(2));
    coordinates.SetAt(1, CPoint {7, -3});
    ASSERT_TRUE(coordinates.GrowTo(4));
    ASSERT_EQ(coordinates.GetCount(), 4u);
    EXPECT_EQ(coordinates.GetAt(0).x, 0);
    EXPECT_EQ(coordinates.GetAt(1).y, -3);
    EXPECT_EQ(coordinates.GetAt(3).x, 0);
    // Asking for fewer points than are held still counts as success and changes nothing.
    EXPECT_TRUE(coordinates.GrowTo(1));
    EXPECT_EQ(coordinates.GetCount(), 4u);
}

TEST_F(SequenceOfCoordinatesTest, ThePointsAreSavedWithTheSequenceSettings)
{
    CSequence sequence;
    sequence.ResetToDefaults();
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(&sequence);
    ASSERT_NE(coordinates, nullptr);
    ASSERT_TRUE(coordinates->GrowTo(3));
    coordinates->SetAt(0, CPoint {1, 2});
    // Index 1 is left at zero on purpose. The file has to keep that point too, or the third point
    // would come back as the second.
    coordinates->SetAt(2, CPoint {5, -2});
    ASSERT_TRUE(sequence.SaveToFile(kProperties, 0));
    const std::string text = TempFolder::Read(Disk(kProperties));
    EXPECT_NE(text.find("Sequence of Coordinates=CSequenceOfCoordinates"), std::string::npos) << text;
    EXPECT_NE(text.find("Coordinate=5,-2"), std::string::npos) << text;

    std::unique_ptr<CObject> read(LoadObjectFromFile(kProperties, 0));
    ASSERT_NE(read, nullptr);
    // The loaded object is known only as a CObject; a non-null list also shows that it was read
    // back as a sequence. The list belongs to that object, so read must stay alive while the
    // points are checked.
    CSequenceOfCoordinates* reread = GetSequenceCoordinates(read.get());
    ASSERT_NE(reread, nullptr);
    ASSERT_EQ(reread->GetCount(), 3u);
    EXPECT_EQ(reread->GetAt(0).x, 1);
    EXPECT_EQ(reread->GetAt(0).y, 2);
    EXPECT_EQ(reread->GetAt(1).x, 0);
    EXPECT_EQ(reread->GetAt(2).x, 5);
    EXPECT_EQ(reread->GetAt(2).y, -2);
}

} // namespace
