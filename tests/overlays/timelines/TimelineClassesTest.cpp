/*
 * Checks how the timeline and milestone classes appear through their class records and whether a
 * timeline survives being stored. OwnProperties walks a record and collects names and value texts,
 * and ExpectProperties resets an object and holds that list against a literal table. The second
 * test fills a timeline with values away from its defaults, sends it through the text form and the
 * binary record, and compares what comes back with IsEqual and a few direct looks at fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TimelineTestSupport.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

using namespace timeline_test;

namespace {

// A null default means that only the name is compared. The pointers are borrowed: from literals on
// the expected side, from the caller's storage on the seen side.
struct NamedDefault {
    const char* m_Name; // group/name as files spell it
    const char* m_Default;
};

// The class's own properties in order, by full name, with the text of
// their defaults.
std::vector<NamedDefault> OwnProperties(CObject& object, std::vector<std::string>& storage)
{
    // The result points into storage, so the caller has to keep storage alive and unchanged for as
    // long as it reads the result.
    std::vector<NamedDefault> out;
    const CClassInfo* record = object.GetClassInfo();
    storage.reserve(2 * record->GetPropertyCount());
    // The loop begins at the first own index, so properties taken over from base classes are left
    // out.
    for (uint32_t i = record->GetFirstOwnPropertyIndex(); i < record->GetPropertyCount(); ++i) {
        const CProperty& property = *record->GetPropertyAt(i);
        std::string name = property.GetGroup();
        // A property without a group goes by its bare name, as "Initial Offset" does; one with a
        // group becomes "Options/Use Motion Blur".
        if (!name.empty())
            name += "/";
        name += property.GetName();
        CJString value;
        property.GetValueText(&object, value);
        storage.push_back(name);
        storage.push_back(value.GetCString());
    }
    // Names and values alternate in storage, so pair k sits at 2k and 2k + 1. The pointers are
    // taken only now that storage has stopped growing, because a reallocation could leave earlier
    // c_str() results dangling.
    for (size_t i = 0; i + 1 < storage.size(); i += 2)
        out.push_back({ storage[i].c_str(), storage[i + 1].c_str() });
    return out;
}

// Compares by position, so the table has to follow the order of the class's properties, and a
// property added to a class fails the count check until it gets a row. The ASSERT leaves only this
// helper; the calling test goes on.
void ExpectProperties(CObject& object, const std::vector<NamedDefault>& expected)
{
    // The default texts are read back out of the object, so it has to hold its defaults first.
    object.ResetToDefaults();
    std::vector<std::string> storage;
    const std::vector<NamedDefault> seen = OwnProperties(object, storage);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_STREQ(seen[i].m_Name, expected[i].m_Name);
        if (expected[i].m_Default) {
            EXPECT_STREQ(seen[i].m_Default, expected[i].m_Default) << expected[i].m_Name;
        }
    }
}

TEST(TimelineClasses, PropertiesAreNamedAndDefaultedAsFilesSpellThem)
{
    CFrameOverlayTimeline timeline;
    // The long text of the last row comes from float precision: the float nearest 0.8 is
    // 0.800000011920929, shown with twelve digits, while 0.5 is exact and stays short.
    ExpectProperties(timeline,
        {
            { "Initial Offset", nullptr },
            { "Offset Milestones", nullptr },
            { "Initial Scale X", "1" },
            { "ScaleX Milestones", nullptr },
            { "Initial Scale Y", "1" },
            { "ScaleY Milestones", nullptr },
            { "Initial Opacity", "1" },
            { "Opacity Milestones", nullptr },
            { "Initial Rotation", "0" },
            { "Rotation Milestone List", nullptr },
            { "Overlays/Overlay List", nullptr },
            { "Options/Should Cache Frame", nullptr },
            { "Options/Should Use Timeline Center", nullptr },
            { "Options/Center Of Scale And Rotation", nullptr },
            { "Options/Use Motion Blur", nullptr },
            { "Options/Motion Blur Time Steps", "15" },
            { "Options/First Step Opacity", "0.5" },
            { "Options/Additional Step Opacity Multiplier", "0.800000011921" },
        });
    // The timeline has not drawn yet. Floats of this size lie 1024 apart, and 8999999488 is
    // 8789062 * 1024, so the value is held exactly and can be compared with EXPECT_EQ.
    EXPECT_EQ(timeline.GetCachedPictureTime(), 8999999488.0f);

    CFrameOverlayScaleMilestone scale;
    ExpectProperties(scale, { { "Scale", "1" } });
    CFrameOverlayOffsetMilestone offset;
    ExpectProperties(offset, { { "Offset", nullptr } });
    CFrameOverlayOpacityMilestone opacity;
    ExpectProperties(opacity, { { "Opacity", "1" } });
    CFrameOverlayRotationMilestone rotation;
    ExpectProperties(rotation, { { "Rotation", "0" } });
    EXPECT_STREQ(
        CFrameOverlayRotationMilestone::SGetClassInfo()->FindProperty("Rotation")->GetUnits(), "degrees");

    // The shared part: duration and the interpolation row, named by the table.
    const CClassInfo* base = CFrameOverlayMilestoneABC::SGetClassInfo();
    // The base class cannot be made by itself, so its two properties are read through a rotation
    // milestone: a property found in the base record works on a derived object.
    EXPECT_TRUE(base->IsAbstract());
    rotation.ResetToDefaults();
    CJString text;
    base->FindProperty("Time To Transition")->GetValueText(&rotation, text);
    EXPECT_STREQ(text.GetCString(), "1");
    CProperty& interpolation = *base->FindProperty("Interpolation Type");
    interpolation.GetValueText(&rotation, text);
    EXPECT_STREQ(text.GetCString(), "Linear");
    // Setting by name and reading back has to give the same name, which ties the text in files to
    // the number held in the field.
    for (const char* name : { "Linear", "Fast", "Slow" }) {
        interpolation.SetValueFromText(&rotation, CJString(name), nullptr);
        interpolation.GetValueText(&rotation, text);
        EXPECT_STREQ(text.GetCString(), name);
    }
    // The loop ended on "Slow", third in the order Linear, Fast, Slow; counted from 0 that is row
    // 2.
    EXPECT_EQ(rotation.m_Interpolation, 2u);
}

TEST(TimelineClasses, ATimelineReadsBackWithItsMilestonesAndOverlays)
{
    CFrameOverlayTimeline timeline;
    timeline.ResetToDefaults();
    timeline.m_ID = "Slide";
    // The fractions used in this test, such as 2.5, 0.75 and 0.25, are exact in binary, so a round
    // trip through text can be held to full equality.
    timeline.m_InitialOffset = { -40.0f, 2.5f };
    // Rows 1 and 2 are given here and on the next line so that "Fast" and "Slow" have to turn up
    // in the text below.
    timeline.AddOffsetMilestone(NewOffset(0.75f, { 12.0f, -3.0f }, 1));
    timeline.AddScaleXMilestone(NewScale(2.0f, 3.0f, 2));
    timeline.AddScaleYMilestone(NewScale(1.0f, 0.5f));
    timeline.AddOpacityMilestone(NewOpacity(0.5f, 0.25f));
    timeline.AddRotationMilestone(NewRotation(1.0f, 390.0f));
    timeline.AddOverlay(new COvTimeTestProbe("Inside", { 3, 4 }));
    timeline.m_bShouldCacheFrame = true;
    timeline.m_bShouldUseTimelineCenter = true;
    timeline.m_Center = { 400.0f, 300.0f };
    timeline.m_bUseMotionBlur = true;
    timeline.m_MotionBlurTimeSteps = 7;
    timeline.m_FirstStepOpacity = 0.25f;
    timeline.m_AdditionalStepOpacityMultiplier = 0.5f;

    const std::string text = overlaytest::TextFormOf(timeline);
    for (const char* key : { "Offset Milestone", "ScaleX Milestone", "Rotation Milestone", "Overlay List",
             "Should Use Timeline Center", "Additional Step Opacity Multiplier", "Fast", "Slow" })
        EXPECT_NE(text.find(key), std::string::npos) << key;
    std::unique_ptr<CObject> fromText(overlaytest::ReadTextForm(text));
    ASSERT_NE(fromText, nullptr);
    EXPECT_TRUE(fromText->IsEqual(timeline));

    CFrameOverlayTimeline fromBinary;
    // Unlike the text reader, which hands back a new object, this one fills a timeline that
    // already exists.
    ASSERT_TRUE(overlaytest::ReadBinaryRecord(overlaytest::BinaryRecordOf(timeline), fromBinary));
    EXPECT_TRUE(fromBinary.IsEqual(timeline));
    // The count is asserted before the list is indexed, since an empty list would make the next
    // line read past its end.
    ASSERT_EQ(fromBinary.m_RotationMilestoneList.GetCount(), 1u);
    // The angle comes back as 390 and is not wrapped to 30.
    EXPECT_EQ(fromBinary.m_RotationMilestoneList[0]->m_Rotation, 390.0f);
    EXPECT_EQ(fromBinary.m_OffsetMilestoneList[0]->m_Interpolation, 1u);
    ASSERT_EQ(fromBinary.m_ListOfOverlays.GetCount(), 1u);
    EXPECT_STREQ(fromBinary.m_ListOfOverlays[0]->m_ID.GetCString(), "Inside");
}

} // namespace
