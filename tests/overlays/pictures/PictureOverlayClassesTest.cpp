/*
 * Guards the stored form of the four picture overlay classes. One test looks each class up by name
 * and compares its parent, version and property keys with fixed lists. The other writes configured
 * objects as text, looks for expected lines, creates new objects from that text and writes them
 * again. Pictures are stored by library name instead of index, so the second test needs the
 * fixture's libraries filled before it writes or reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PictureOverlayTestSet.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/pictures/BoxFrameOverlay.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/pictures/FrameOverlaySequenceOverlay.h"
#include "overlays/pictures/ThermometerFrameOverlay.h"

using namespace pictures_test;

namespace {

std::string TextOf(CObject& object)
{
    uint32_t size = 0;
    // The block belongs to the caller and is released with free. The string is built from the
    // returned size, so it does not depend on a terminating zero.
    uint8_t* block = object.WriteToMemory(size);
    std::string text(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return text;
}

// Stored layouts name these classes, versions and keys (the misspelt
// "Positon" included): none of them may change.
TEST(PicturesClasses, AreRegisteredWithTheNamesAndKeysOfStoredLayouts)
{
    const struct {
        const char* m_Name;
        // The class's own version, before the property counts are folded in.
        float m_Version;
        std::vector<std::string> m_Keys;
    } classes[] = {
        { "CFrameOverlayFrameOverlay", 0, { "ID", "Opacity", "Image", "Position" } },
        { "CFrameOverlaySequenceOverlay", 0, { "ID", "Opacity", "Sequence", "Position", "Scale", "Rotate", "Tool Tip" } },
        { "CBoxFrameOverlay", 1, { "ID", "Opacity", "Positon", "Size", "Fill Color", "Outline Color", "Outline Width" } },
        { "CThermometerFrameOverlay", 1,
            { "ID", "Opacity", "Value", "Range", "Background Sequence", "Fill Sequence", "Positon", "Vertical",
                "Tool Tip" } },
    };
    for (const auto& c : classes) {
        CClassInfo* info = CClassInfoList::GetInstance().FindByName(c.m_Name);
        // These have to be ASSERTs, because the lines that follow dereference both the class info
        // and its parent.
        ASSERT_NE(info, nullptr) << c.m_Name;
        ASSERT_NE(info->GetParent(), nullptr);
        EXPECT_STREQ(info->GetParent()->GetName(), "CFrameOverlay") << c.m_Name;
        // The stored version folds in the property counts of the class.
        const double ownCount = info->GetPropertyCount() - info->GetFirstOwnPropertyIndex();
        // A class of version 1 with five properties of its own gives 1 + 7 * 5 = 36, plus three
        // times its parent's version. The comparison is exact, so the inner cast, which rounds the
        // first sum to float, matters. Adding or removing a property changes the result.
        EXPECT_EQ(info->GetVersion(),
            static_cast<float>(static_cast<float>(c.m_Version + 7.0 * ownCount) + 3.0 * info->GetParent()->GetVersion()))
            << c.m_Name;
        EXPECT_FALSE(info->IsAbstract()) << c.m_Name;
        // The keys after those every object has.
        std::vector<std::string> keys;
        // Inherited properties come first, so starting at CObject's count skips those common to
        // all objects. The order of the keys is compared too.
        for (uint32_t i = CObject::SGetClassInfo()->GetPropertyCount(); i < info->GetPropertyCount(); ++i)
            keys.emplace_back(info->GetPropertyAt(i)->GetName());
        EXPECT_EQ(keys, c.m_Keys) << c.m_Name;
    }
}

class PicturesFiles : public PictureOverlayTest {
};

// Each kind written as text reads back to the same text, with its values.
TEST_F(PicturesFiles, ReadBackWhatTheyWrite)
{
    // The fixture has already entered the placeholders as entry 0, so both additions become index
    // 1, which the objects below refer to.
    AddFrame("Pictures/Logo", SolidFrame(2, 2, kPaper));
    AddSequence("Bars/Fill", MakeSequence({ SolidFrame(2, 2, kPaper) }));

    CFrameOverlayFrameOverlay frame;
    frame.m_Image = 1;
    frame.m_Position = { -3, 7 };
    CFrameOverlaySequenceOverlay sequence;
    sequence.m_Sequence = 1;
    sequence.m_Scale = 2.5f;
    sequence.m_Rotation = -45.0f;
    sequence.SetToolTip(CJString("Pilot"));
    // Not reset to defaults: the expected position of 100,100 and the white outline come from the
    // constructor, as does the bar's range "%s[MaxValue]".
    CBoxFrameOverlay box;
    box.m_ID = "Frame Box";
    box.m_FillColor.SetRGBA(1, 2, 3, 4);
    box.m_OutlineWidth = 3;
    CThermometerFrameOverlay bar;
    bar.m_Value = "%s[Loaded]";
    bar.m_FillSequence = 1;
    bar.m_bVertical = true;
    bar.m_Position = { 4, 5 };

    const struct {
        CObject* m_pObject;
        std::vector<std::string> m_Lines;
    } cases[] = {
        { &frame, { "Image=Pictures/Logo", "Position=-3,7" } },
        { &sequence, { "Sequence=Bars/Fill", "Scale=2.5", "Rotate=-45", "Tool Tip=Pilot" } },
        { &box, { "ID=Frame Box", "Positon=100,100", "Fill Color=1,2,3,4", "Outline Color=255,255,255,255",
                      "Outline Width=3" } },
        { &bar, { "Value=%s[Loaded]", "Range=%s[MaxValue]", "Fill Sequence=Bars/Fill", "Positon=4,5",
                      "Vertical=1" } },
    };
    for (const auto& c : cases) {
        const std::string text = TextOf(*c.m_pObject);
        // The leading tab and the closing line break pin the whole line, so "Scale=2.5" cannot
        // match inside a longer value or key.
        for (const std::string& line : c.m_Lines)
            EXPECT_NE(text.find("\t" + line + "\r\n"), std::string::npos) << line << " in\n" << text;
        std::unique_ptr<CObject> again(CreateObjectFromMemory(text.data(), uint32_t(text.size())));
        ASSERT_NE(again, nullptr) << text;
        EXPECT_EQ(again->GetClassInfo(), c.m_pObject->GetClassInfo());
        // Comparing the complete text also covers the properties that m_Lines does not list.
        EXPECT_EQ(TextOf(*again), text);
    }
}

} // namespace
