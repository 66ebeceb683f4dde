// The sound list over a folder of .wav and .ogg files on disk and in an
// archive: enumeration, lookups by name, playing by name and index, copies
// handed out and reloaded items.
#include <gtest/gtest.h>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualTree.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

using namespace soundtest;

namespace {

// Checks a sound list filled from a scratch folder and a mounted archive, with the device on the
// null output. Setup writes the files and mounts the archive before Enumerate, since the items are
// gathered at that point and their files are read later, on first use. The indices 0 to 3 in the
// tests follow the sorted names: Boom, Laser, UI/Button Action, Zap. Teardown empties the list
// before the device closes, because the list object itself is destroyed only after TearDown.
class SoundListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolder("Data");
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
        const std::string wav = PcmWave(1, 22050, Sine(440, 22050, 2205, 0.5));
        m_Work.Write("Data/Sounds/Boom.wav", wav);
        m_Work.Write("Data/Sounds/UI/Button Action.wav", wav);
        m_Work.Write("Data/Sounds/Laser.ogg", ReadFixture("sine440_mono.ogg"));
        m_Work.Write("Data/Sounds/Notes.txt", "not a sound");
        // The same name in another case in an archive: one item, from disk.
        m_Work.Write("pack.zip", zipfixture::Build({ { "Sounds/BOOM.WAV", wav }, { "Sounds/Zap.wav", wav } }));
        ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
        SetArchivesMounted(true);
        m_List.Enumerate("Sounds", "Sounds", ".wav", ".ogg");
    }
    void TearDown() override
    {
        m_List.RemoveAll();
        m_Device.StopAllSounds();
        m_Device.Close();
    }

    int32_t Index(const char* name) const { return m_List.FindIndexByName(name, -1); }

    CSoundDevice& m_Device = GetSoundDevice();
    zipfixture::ScopedWorkFolder m_Work;
    CSoundList m_List;
};

TEST_F(SoundListTest, EnumeratesSortedDeferredItemsOncePerNameAndRegistersItself)
{
    // Three sounds on disk plus Zap from the archive; Notes.txt has neither extension, and
    // BOOM.WAV falls together with Boom.wav.
    ASSERT_EQ(m_List.GetCount(), 4u);
    const char* expected[] = { "Boom.wav", "Laser.ogg", "UI/Button Action.wav", "Zap.wav" };
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(m_List.GetNameAt(i), expected[i]);
        EXPECT_FALSE(m_List.IsItemLoaded(i)) << "no file is read before first use";
        EXPECT_EQ(m_List.GetItemMemorySize(i), 0u);
    }
    EXPECT_TRUE(m_List.IsSorted());
    const CFileListListItem* entry = CFileListList::GetGlobal().FindItemByList(&m_List);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->m_Name.GetCString(), "Sounds");
    CJString text;
    EXPECT_STREQ(m_List.GetListName(text).GetCString(), "Sound List");
    EXPECT_STREQ(m_List.GetItemActionName(), "Play");
    ASSERT_NE(m_List.GetTree(), nullptr);
    EXPECT_EQ(m_List.GetTree()->GetSourceArray(), &m_List);

    // Filling again replaces the items and keeps one registration.
    const uint32_t registered = CFileListList::GetGlobal().GetCount();
    // The extension works without its dot too, and with no second one Laser.ogg drops out, leaving
    // three.
    m_List.Enumerate("Sounds", "Sounds", "wav", nullptr);
    EXPECT_EQ(m_List.GetCount(), 3u);
    EXPECT_EQ(CFileListList::GetGlobal().GetCount(), registered);

    // A list that dies takes its entry with it: no dangling pointer stays.
    {
        CSoundList shortLived;
        shortLived.Enumerate("Short", "Sounds", "wav", nullptr);
        EXPECT_EQ(CFileListList::GetGlobal().GetCount(), registered + 1);
    }
    EXPECT_EQ(CFileListList::GetGlobal().GetCount(), registered);
    EXPECT_NE(CFileListList::GetGlobal().FindItemByList(&m_List), nullptr);
}

TEST_F(SoundListTest, FindsByNameWithTheOtherExtensionAndByFileName)
{
    // A name is tried without regard to case, with the other sound extension, and by its file name
    // alone, so Other/Zap.wav finds Zap.wav. The last two do not combine: Button Action.ogg finds
    // nothing. A name without an extension, an empty one and null all give -1.
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {
        { "Boom.wav", 0 }, { "boom.WAV", 0 }, { "Boom.ogg", 0 }, { "Laser.wav", 1 }, { "Laser.ogg", 1 },
        { "UI/Button Action.wav", 2 }, { "Button Action.wav", 2 }, { "Button Action.ogg", -1 }, { "Other/Zap.wav", 3 }, { "Zap", -1 },
        { "Missing.wav", -1 }, { "Boom.txt", -1 }, { "", -1 }, { nullptr, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Index(c.name), c.index) << (c.name ? c.name : "null");
    EXPECT_EQ(m_List.Find("laser.wav", -1), 1);
    // Renamed items answer through the library's remap list.
    m_List.GetRemapList().Add(new CRemapListItem(CJString("Old Boom.wav"), 0));
    EXPECT_EQ(Index("Old Boom.wav"), 0);
}

TEST_F(SoundListTest, PlaysByNameAndIndexMarksUseAndHonoursTheEnabledFlag)
{
    EXPECT_TRUE(m_List.PlayByName("UI/Button Action.wav"));
    CSound* sound = m_List.GetSound(2);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(m_List.IsItemLoaded(2));
    EXPECT_EQ(m_List.GetItemMemorySize(2), 2205u * 2);
    EXPECT_EQ(sound->GetListIndex(), 2);
    // Asking for the loaded state or the memory size adds no use.
    EXPECT_EQ(m_List.GetItemInfo(2)->m_TotalUses, 2u);  // the play and the GetSound
    EXPECT_FALSE(m_List.PlayByName("Missing.wav"));
    EXPECT_EQ(m_List.GetSoundByName("Missing.wav"), nullptr);
    EXPECT_EQ(m_List.GetSound(4), nullptr);
    EXPECT_FALSE(m_List.Play(4));
    EXPECT_TRUE(m_List.Play(1));
    EXPECT_TRUE(m_List.GetSound(1)->IsPlaying()) << "the Ogg item plays too";

    m_Device.StopAllSounds();
    m_List.SetEnabled(false);
    EXPECT_TRUE(m_List.PlayByName("Boom.wav"));
    // While the list is disabled even an unknown name answers true, so true is no proof that the
    // sound exists; CreateInstance answers null instead.
    EXPECT_TRUE(m_List.PlayByName("Missing.wav"));
    EXPECT_TRUE(m_List.Play(0));
    EXPECT_EQ(m_Device.CountPlaying(), 0u) << "accepted and ignored";
    EXPECT_EQ(m_List.CreateInstance(0), nullptr);
}

TEST_F(SoundListTest, ThreePlaysInOneUpdateStartTheSoundAndOneCopy)
{
    m_Device.NextFrame();
    // The first call starts the sound itself, the second a copy, and the third finds this update's
    // copy already given out.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_List.Play(0));
    EXPECT_EQ(m_Device.CountPlaying(), 2u);
    m_Device.NextFrame();
    // The sound and its first copy are both busy, so the first call adds a second copy and the
    // second call nothing: 2 + 1 = 3.
    m_List.Play(0);
    m_List.Play(0);
    EXPECT_EQ(m_Device.CountPlaying(), 3u) << "one more copy in the next update";
}

TEST_F(SoundListTest, InstancesAreCountedAndOutliveTheirItemsSound)
{
    EXPECT_EQ(m_List.CreateInstance(7), nullptr);
    // The caller owns the copies and deletes them. Making one loads the item, although nothing has
    // played it.
    CSound* copy = m_List.CreateInstance(0);
    ASSERT_NE(copy, nullptr);
    CSound* second = m_List.CreateInstance(0);
    EXPECT_EQ(m_List.GetInstanceCount(0), 2u);
    EXPECT_EQ(copy->GetPendingSource(), nullptr) << "the copy waits on nothing";
    EXPECT_TRUE(m_List.IsItemLoaded(0));

    // The item's sound goes back to a deferred load; the copies keep the data.
    m_List.ReloadItem(0);
    EXPECT_FALSE(m_List.IsItemLoaded(0));
    EXPECT_EQ(m_List.GetItemInfo(0)->m_UnloadCount, 1u);
    EXPECT_TRUE(copy->Play(0));
    // 2000 output frames use 1000 of the 2205 source frames, so the copy sounds throughout; a sine
    // of half amplitude has an RMS near 11585, far above the limit.
    const std::vector<int16_t> out = CSoundDeviceDS::GetOutput()->RenderFrames(2000);
    EXPECT_GT(Rms(out, 2, 0), 1000.0);
    m_List.RemoveAll();
    EXPECT_TRUE(second->Play(0));
    DeleteSound(copy);
    // Asked of an index that is gone, since the list is already empty; the call has to cope with
    // it.
    m_List.ReleaseInstance(0);
    DeleteSound(second);
}

TEST_F(SoundListTest, BrowserOperationsLoadReloadAndPlay)
{
    m_List.LoadItemWithoutMarking(3);
    EXPECT_TRUE(m_List.IsItemLoaded(3));
    // Loading this way leaves the use count at 0, whereas playing or GetSound raises it.
    EXPECT_EQ(m_List.GetItemInfo(3)->m_TotalUses, 0u);
    m_List.LoadItem(1);
    EXPECT_TRUE(m_List.IsItemLoaded(1));
    EXPECT_EQ(m_List.GetItemInfo(1)->m_Marks[1], CSoundList::kLoadedThroughListMark);
    m_List.DoItemAction(1);
    EXPECT_TRUE(m_List.GetSound(1)->IsPlaying());
    EXPECT_GT(m_List.GetItemMemorySize(1), 0u);
    // The sound is still playing here; a reload unloads it all the same and counts one unload.
    m_List.ReloadItem(1);
    EXPECT_FALSE(m_List.IsItemLoaded(1));
    EXPECT_EQ(m_List.GetItemMemorySize(1), 0u);
    m_List.ReloadItem(1);
    EXPECT_EQ(m_List.GetItemInfo(1)->m_UnloadCount, 1u) << "an unloaded item is left alone";
    EXPECT_TRUE(m_List.PlayByName("Laser.ogg")) << "and loads again on use";
    EXPECT_TRUE(m_List.IsItemLoaded(1));
}

} // namespace
