// The sequence library over a data folder: every "-Name" folder an item,
// loads that build once and then read the compiled files, the settings file
// that decides the object, new items, look-ups by name and the browser hook.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceFrameInfo.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

// Lists the ids behind the head in chain order; a chain that has not been filled yet gives an
// empty vector.
std::vector<int32_t> IdsOf(const CFrameFilter& chain)
{
    std::vector<int32_t> ids;
    for (const CFrameFilter* filter = chain.GetNext(); filter; filter = filter->GetNext())
        ids.push_back(filter->GetId());
    return ids;
}

// Each test image has its own width, so the widths show both which frames were loaded and in what
// order.
std::vector<uint32_t> WidthsOf(CSequence& sequence)
{
    std::vector<uint32_t> widths;
    // The frame count can include entries without a frame; such an entry is listed as width 0
    // instead of being dereferenced.
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
        widths.push_back(sequence.GetFrame(i) ? sequence.GetFrame(i)->GetWidth() : 0);
    return widths;
}

// The steady clock cannot jump when the system time is set. The result is only printed, so a slow
// machine fails no test.
double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class SequenceListTest : public SequenceDataFolder {
protected:
    // Sequences/-Fighter/{A,b,c}.png and Sequences/Ships/-Scout/x.png.
    void WriteSampleTree()
    {
        WriteFighterImages();
        std::filesystem::create_directories(Disk("Sequences/Ships/-Scout"));
        WriteImage("Sequences/Ships/-Scout/x.png", 6, 2);
        // A fixed, old time keeps the image older than the settings and compiled files, whose
        // times are set to 1500000 and 2000000 later on.
        SetWriteTime(Disk("Sequences/Ships/-Scout/x.png"), 1000000);
    }
    // Settings older than the compiled files, images older than both.
    void MakeCompiledFilesCurrent()
    {
        // Both groups of files must already exist, so this is called after a first load has
        // written them. The times then run 1000000 for the Scout image, 1500000 for settings and
        // 2000000 for compiled files, which makes the compiled files the newest.
        for (const char* properties : kPropertiesFiles)
            SetWriteTime(Disk(properties), 1500000);
        for (const char* compiled : kCompiledFiles)
            SetWriteTime(Disk(compiled), 2000000);
    }
    // A settings file holding object, written as the system writes one.
    void WriteSettings(const char* sequenceFolder, CObject& object)
    {
        // The folder has to exist before the save. Disk() gives the real path that std::filesystem
        // needs, while SaveToFile takes the path relative to the data folder.
        std::filesystem::create_directories(Disk(sequenceFolder));
        const std::string path = std::string(sequenceFolder) + "/Properties.txt";
        ASSERT_TRUE(object.SaveToFile(path.c_str(), 0)) << path;
    }
    // Looks the property up by its text name in the object's own class, so it serves every CObject
    // type. A failed ASSERT leaves only this helper; the calling test goes on.
    static void SetProperty(CObject& object, const char* name, const char* text)
    {
        CProperty* property = object.GetClassInfo()->FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        object.SetPropertyFromText(*property, CJString(text), nullptr);
    }

    // The compiled path mirrors the item name: the dash of the folder is dropped and the subfolder
    // kept, so "Sequences/Ships/-Scout" becomes "Cache/Sequences/Ships/Scout.Sequence".
    static constexpr const char* kCompiledFiles[] = {
        "Cache/Sequences/Fighter.Sequence", "Cache/Sequences/Ships/Scout.Sequence"};
    static constexpr const char* kPropertiesFiles[] = {
        "Sequences/-Fighter/Properties.txt", "Sequences/Ships/-Scout/Properties.txt"};
};

TEST_F(SequenceListTest, LoadAllBuildsTheTreeOnceAndTheNextLoadReadsTheCompiledFiles)
{
    WriteSampleTree();
    {
        // The block destroys the first list before the second is made, so the second load cannot
        // draw on objects the first one still holds.
        CSequenceList list;
        list.Initialise(nullptr, "Sequences", 0);
        // Initialise alone leaves the filter chain empty; it is compared again after LoadAll, when
        // the filters are there.
        EXPECT_EQ(IdsOf(list.GetFilterChain()), std::vector<int32_t> {});
        const auto start = std::chrono::steady_clock::now();
        list.LoadAll();
        std::printf("[   INFO   ] sequence tree built in %.1f ms\n", MillisecondsSince(start));

        ASSERT_EQ(list.GetCount(), 2u);
        EXPECT_STREQ(list.GetItemName(0), "Fighter");
        EXPECT_STREQ(list.GetItemName(1), "Ships/Scout");
        CSequence* fighter = list.GetAt(0);
        ASSERT_NE(fighter, nullptr);
        EXPECT_EQ(WidthsOf(*fighter), (std::vector<uint32_t> {3, 5, 7})); // A, b, c
        CSequence* scout = list.GetAt(1);
        ASSERT_NE(scout, nullptr);
        EXPECT_EQ(WidthsOf(*scout), (std::vector<uint32_t> {6}));
        // The default chain, filled once at the first load.
        EXPECT_EQ(IdsOf(list.GetFilterChain()), (std::vector<int32_t> {3, 6, 7, 8, 11}));

        // "Ships/Scout" is the folder "Sequences/Ships" and the name "Scout".
        for (const char* compiled : kCompiledFiles)
            EXPECT_TRUE(std::filesystem::exists(Disk(compiled))) << compiled;
        // The Scout folder was given an image and nothing else, so its settings file, with the
        // default rate of 15, can only come from the load.
        for (const char* properties : kPropertiesFiles) {
            const std::string text = TempFolder::Read(Disk(properties));
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the text begins with the class name.
            EXPECT_EQ(text.rfind("CSequence", 0), 0u) << properties;
            EXPECT_NE(text.find("Frames Per Second=15"), std::string::npos) << properties << "\n" << text;
        }
        CJString path;
        EXPECT_EQ(list.GetItemFilePath(1, path), "Sequences/Ships/-Scout/Properties.txt");
        EXPECT_TRUE(list.GetObjectFilePath(scout, &path));
        EXPECT_EQ(path, "Sequences/Ships/-Scout/Properties.txt");
        // An object that is not in the list has no file path, even though it is of the right
        // class.
        CSequence stranger;
        EXPECT_FALSE(list.GetObjectFilePath(&stranger, &path));
    }

    // Without this step the second load could find the compiled files out of date and build them
    // again. It also gives them a known time to compare with afterwards.
    MakeCompiledFilesCurrent();
    CSequenceList again;
    again.Initialise(nullptr, "Sequences", 0);
    const auto start = std::chrono::steady_clock::now();
    again.LoadAll();
    std::printf("[   INFO   ] sequence tree read from compiled files in %.1f ms\n", MillisecondsSince(start));
    ASSERT_EQ(again.GetCount(), 2u);
    EXPECT_EQ(WidthsOf(*again.GetAt(0)), (std::vector<uint32_t> {3, 5, 7}));
    EXPECT_EQ(WidthsOf(*again.GetAt(1)), (std::vector<uint32_t> {6}));
    // A rebuild would write the compiled file and so change its time; an unchanged 2000000 shows
    // that it was only read.
    for (const char* compiled : kCompiledFiles)
        EXPECT_EQ(GetWriteTime(Disk(compiled)), 2000000) << compiled << " was built again";
}

TEST_F(SequenceListTest, TheSettingsFileDecidesTheObject)
{
    // Own settings are read and kept by the build.
    CSequence slow;
    slow.ResetToDefaults();
    SetProperty(slow, "Frames Per Second", "30");
    WriteSettings("Sequences/-Slow", slow);
    WriteImage("Sequences/-Slow/a.png", 4, 4);
    // A folder with neither settings nor images: a default sequence.
    std::filesystem::create_directories(Disk("Sequences/-Empty"));
    // Settings of another class: no object, and the reason.
    CFrameInfo wrong;
    // CFrameInfo is saved as a valid settings file of its own class, so the load fails on the
    // class and not on the format.
    WriteSettings("Sequences/-Wrong", wrong);

    CSequenceList list;
    list.Initialise(nullptr, "Sequences", 0);
    // One item here is meant to fail; the test goes on afterwards to read the error text, so the
    // list must not be strict.
    list.SetStrict(false);
    // Fighter is counted although this test does not write it: the fixture's data folder already
    // holds that item.
    ASSERT_EQ(list.GetCount(), 4u); // Empty, Fighter, Slow, Wrong

    // Turned on by hand to show two things: the load still builds the one frame, and it leaves the
    // switch off afterwards instead of putting the earlier value back.
    SequenceRebuildSuppressed() = true;
    CSequence* loaded = list.GetAt(uint32_t(list.Find("Slow", -1)));
    EXPECT_FALSE(SequenceRebuildSuppressed());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFramesPerSecond(), 30.0f);
    EXPECT_EQ(loaded->GetFrameCount(), 1u);

    CSequence* empty = list.GetAt(uint32_t(list.Find("Empty", -1)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFramesPerSecond(), 15.0f);
    EXPECT_EQ(empty->GetFrameCount(), 0u);

    const uint32_t wrongIndex = uint32_t(list.Find("Wrong", -1));
    // A failed item gives null and stays unloaded, but it keeps its place in the list; the reason
    // is read from the list's last error text.
    EXPECT_EQ(list.GetAt(wrongIndex), nullptr);
    EXPECT_EQ(list.GetLastErrorText(), "File contains invalid class type of CFrameInfo");
    EXPECT_FALSE(list.IsItemLoaded(wrongIndex));
}

TEST_F(SequenceListTest, NewItemsGetTheirOwnFolderAndNoNewFileOptions)
{
    CSequenceList list;
    list.Initialise("Sequence list test", "Sequences", 0);
    EXPECT_EQ(list.GetNewFileOptions(), nullptr);

    // The trailing dot is dropped from the item name, so "Blast." becomes "Blast" with its
    // settings in the folder "-Blast".
    const int32_t blast = list.AddItem("Blast.");
    ASSERT_GE(blast, 0);
    EXPECT_STREQ(list.GetItemName(uint32_t(blast)), "Blast");
    CJString path;
    EXPECT_EQ(list.GetItemFilePath(uint32_t(blast), path), "Sequences/-Blast/Properties.txt");
    EXPECT_TRUE(std::filesystem::exists(Disk("Sequences/-Blast/Properties.txt")));
    EXPECT_EQ(list.GetAt(uint32_t(blast))->GetFramesPerSecond(), 15.0f);
    // A name that climbs out of the library folder is refused with -1.
    EXPECT_EQ(list.AddItem("../Escape."), -1);

    // A rate of 24 differs from the default 15, so finding it in the new item proves that the
    // template was used.
    CSequence original;
    original.ResetToDefaults();
    SetProperty(original, "Frames Per Second", "24");
    CNewFileOptions options;
    options.m_pTemplate = &original;
    options.m_FileName = "Copy.";
    const int32_t copy = list.AddNewFile(&options);
    ASSERT_GE(copy, 0);
    EXPECT_STREQ(list.GetItemName(uint32_t(copy)), "Copy");
    // The dot is removed for the item only; the caller's options keep the name as it was given.
    EXPECT_EQ(options.m_FileName, "Copy.");
    EXPECT_NE(TempFolder::Read(Disk("Sequences/-Copy/Properties.txt")).find("Frames Per Second=24"), std::string::npos);
    CSequence* made = list.GetAt(uint32_t(copy));
    ASSERT_NE(made, nullptr);
    // The item must be an object of its own. The template lives on this test's stack and would be
    // gone while the list still pointed to it.
    EXPECT_NE(made, &original);
    EXPECT_EQ(made->GetFramesPerSecond(), 24.0f);
}

TEST_F(SequenceListTest, LookUpsByNameFindTheItemAndAnUnknownNameIsFatal)
{
    WriteSampleTree();
    CSequenceList list;
    list.Initialise("Sequence list test", "Sequences", 0);
    // The item is named "Ships/Scout", so the look-up has to ignore case.
    CSequence* scout = GetSequenceByName(list, "ships/scout");
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout, list.GetAt(1));
    // The statement runs in a child process, which must end with exit code 255 and print the name
    // to stderr; the test process itself carries on.
    EXPECT_EXIT(GetSequenceByName(list, "Nonexistent Ship"), testing::ExitedWithCode(255),
        "Nonexistent Ship");
}

TEST_F(SequenceListTest, TheBrowserHookPreviewsTheItemsSequence)
{
    WriteSampleTree();
    CSequenceList list;
    list.Initialise(nullptr, "Sequences", 0);
    BrowserItemFactory factory = list.GetBrowserHook();
    ASSERT_NE(factory, nullptr);
    // The test owns the item that the factory returns. It is declared after the list and so
    // destroyed first, while the sequence it previews still exists.
    std::unique_ptr<CImageBrowserItemBridge> item(factory(list.GetTree(), 1));
    auto* preview = dynamic_cast<CSequenceBrowserItem*>(item.get());
    ASSERT_NE(preview, nullptr);
    // Index 1 is "Ships/Scout". The preview shows the list's own sequence object and not a second
    // copy.
    EXPECT_EQ(preview->GetSequence(), list.GetAt(1));
    EXPECT_TRUE(preview->IsPlaying());
}

TEST_F(SequenceListTest, TheEngineLibraryIsRegisteredAsSequencesOverResources)
{
    // The library is called "Sequences" but reads the folder "Resources", so only this folder's
    // item is counted and the fixture's Fighter is not.
    std::filesystem::create_directories(Disk("Resources/-Logo"));
    WriteImage("Resources/-Logo/a.png", 3, 3);
    InitialiseSequenceList();
    CSequenceList& sequences = GetSequenceList();
    CJString name;
    EXPECT_EQ(sequences.GetListName(name), "Sequences");
    ASSERT_EQ(sequences.GetCount(), 1u);
    EXPECT_EQ(GetSequenceByName(sequences, "Logo")->GetFrameCount(), 1u);
    // GetSequenceList returns a list that outlives this test, so it is emptied before the fixture
    // goes.
    sequences.RemoveAll();
}

} // namespace
