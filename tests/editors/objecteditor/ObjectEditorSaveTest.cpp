// Closing an object editor saves the asset to its own file, over a
// temporary data folder with a small library in nested folders: the file
// replaced by a rename and nothing else written but the window layout; a
// refused write reported and written at the next close; no write for an
// object without a file; an archive that may not be written left alone.
// And the audio events' "Play" button on the null sound device.
#include "editors/support/EditorDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "editors/objecteditor/ObjectEditor.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "game/audio/AudioList.h"
#include "objects/files/ObjectFiles.h"
#include "objects/support/EditorTestClasses.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ToolkitState.h"

namespace editors_test {
namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes.
std::map<std::string, std::string> Files(const std::string& root)
{
    // A sorted map keyed by relative path lets two snapshots be compared with ==, whatever order
    // the folder walk takes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Only regular files are recorded, so a newly made empty folder does not show as a
        // difference.
        if (!entry.is_regular_file())
            continue;
        files[fs::relative(entry.path(), root).string()] = ReadDiskFile(entry.path().string());
    }
    return files;
}

// Tests here edit through a row, close with Escape, and then look at three places: the object in
// memory, the bytes on disk and the error boxes on the screen. A box stays on the screen until it
// is closed, so counts taken later in a test include earlier reports.
class ObjectEditorSaveTest : public EditorDataFolderTest {
protected:
    // The message boxes on the screen: their texts.
    std::vector<std::string> ErrorBoxes()
    {
        std::vector<std::string> texts;
        // Message boxes are looked for among the screen's direct children only, and one with a
        // title other than "Error" is not counted.
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* box = dynamic_cast<CJMessageBox*>(w); box && std::string(box->GetTitleText()) == "Error")
                texts.push_back(box->GetText()->GetTitleText());
        return texts;
    }
    void CloseWithEscape()
    {
        PressKey(SDL_SCANCODE_ESCAPE);
        RunFrame();
    }

};

TEST_F(ObjectEditorSaveTest, EscapeSavesTheAssetThroughARenameAndWritesNothingElseButTheLayout)
{
    CEditorTestObject* scout = Item("Ships/Scout");
    ASSERT_NE(scout, nullptr);
    // Taken before the editor opens, so that whatever opening, editing and closing write shows as
    // a difference.
    const std::map<std::string, std::string> before = Files(m_pWork->Path());
    // Held open across the save: a rename leaves it on the old file.
    const int descriptor = ::open(Path(kScoutFile).c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);

    CObjectEditor* editor = Open(scout);
    EXPECT_EQ(std::string(editor->GetTitleText()), "Scout : CEditorTestObject");
    TypeIntoRow(editor, "Count", "9");
    // The edit reaches the object as it is typed; closing only has to write it out.
    EXPECT_EQ(scout->m_Count, 9);
    CloseWithEscape();
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(scout->m_ClosedCount, 1u);

    // A second object is read from the disk, so the comparison covers what was written and not
    // what is in memory.
    std::unique_ptr<CObject> reread(LoadObjectFromFile("Things/Ships/Scout.EDITEST", 0));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->IsEqual(*scout));
    EXPECT_EQ(static_cast<CEditorTestObject&>(*reread).m_Count, 9);
    char old[256] = {};
    // The buffer starts zeroed and one byte is held back, so the text stays terminated. Had the
    // file been rewritten in place, this descriptor would read the new text.
    EXPECT_EQ(::read(descriptor, old, sizeof old - 1), ssize_t(EditorTestObjectText(1).size()));
    EXPECT_EQ(std::string(old), EditorTestObjectText(1));
    ::close(descriptor);

    std::map<std::string, std::string> after = Files(m_pWork->Path());
    ASSERT_EQ(after.count("config/drova/DrovaEditor.ini"), 1u);
    EXPECT_NE(after["config/drova/DrovaEditor.ini"].find("[Property Window]"), std::string::npos);
    // The two permitted differences are taken out one at a time: the layout file is removed, then
    // the asset gets its old bytes back. After that the snapshots must match exactly, so a
    // leftover temporary file would fail the test.
    after.erase("config/drova/DrovaEditor.ini");
    ASSERT_EQ(after.count("Data/Things/Ships/Scout.EDITEST"), 1u);
    EXPECT_NE(after["Data/Things/Ships/Scout.EDITEST"], before.at("Data/Things/Ships/Scout.EDITEST"));
    after["Data/Things/Ships/Scout.EDITEST"] = before.at("Data/Things/Ships/Scout.EDITEST");
    EXPECT_EQ(after, before) << "no temporary file, nothing else written";
}

TEST_F(ObjectEditorSaveTest, ARefusedWriteIsReportedAndTheNextCloseWritesTheKeptEdits)
{
    CEditorTestObject* boulder = Item("Rocks/Big/Boulder");
    ASSERT_NE(boulder, nullptr);
    // On POSIX, renaming over a file needs write access to its folder, not to the file, so the
    // rename alone would not be stopped by this. The refusal has to come from the save respecting
    // the file's own permission.
    fs::permissions(Path(kBoulderFile), fs::perms::owner_write, fs::perm_options::remove);
    CObjectEditor* editor = Open(boulder);
    // A write-protected file still opens for editing; the refusal comes only at the close.
    ASSERT_TRUE(editor->IsEditable());
    TypeIntoRow(editor, "Count", "5");
    CloseWithEscape();
    const std::vector<std::string> boxes = ErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Things/Rocks/Big/Boulder.EDITEST"), std::string::npos) << boxes[0];
    // The refused save leaves the old text whole on the disk.
    EXPECT_EQ(ReadWorkFile(kBoulderFile), EditorTestObjectText(2));
    EXPECT_EQ(boulder->m_Count, 5) << "the edits stay in memory";

    fs::permissions(Path(kBoulderFile), fs::perms::owner_write, fs::perm_options::add);
    // Nothing is typed this time, so the 5 found in the file below can only be the edit kept from
    // the refused save.
    Open(boulder);
    CloseWithEscape();
    // The one box is the first report, still on the screen; a second refusal would make it two.
    EXPECT_EQ(ErrorBoxes().size(), 1u) << "no second report";
    std::unique_ptr<CObject> reread(LoadObjectFromFile("Things/Rocks/Big/Boulder.EDITEST", 0));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(static_cast<CEditorTestObject&>(*reread).m_Count, 5);
}

TEST_F(ObjectEditorSaveTest, AnObjectWithoutAFileOpenedWithShiftClosesWithoutWriting)
{
    CEditorTestObject loose;
    loose.ResetToDefaults();
    // Only the data folder is compared, because closing may write the window layout, which lies
    // outside it under config.
    const std::map<std::string, std::string> before = Files(m_pWork->Path() + "/Data");
    HoldModifiers(ui_test::kModShift);
    RunFrame();
    CObjectEditor* editor = Open(&loose);
    ReleaseModifiers(ui_test::kModShift);
    RunFrame();
    ASSERT_TRUE(editor->IsEditable());
    TypeIntoRow(editor, "Count", "8");
    // The edit does reach the object, so the unchanged folder below is not merely the result of an
    // edit that never happened.
    EXPECT_EQ(loose.m_Count, 8);
    CloseWithEscape();
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(Files(m_pWork->Path() + "/Data"), before);
}

TEST_F(ObjectEditorSaveTest, AnAssetInAnArchiveThatMayNotBeWrittenIsReportedAndLeftAlone)
{
    m_pWork->Write("pack.zip", zipfixture::Build({ { "Things/Zipped/Crate.EDITEST", EditorTestObjectText(4) } }));
    ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);
    CEditorTestList zipped;
    // The list is filled only after the archive is mounted, since it can find just what is
    // reachable at this moment.
    zipped.Initialise("Editor Test Zipped Things", "Things", 0);
    // Items are named by their path below the list's folder, without the extension:
    // "Things/Zipped/Crate.EDITEST" becomes "Zipped/Crate".
    const int32_t index = zipped.Find("Zipped/Crate", -1);
    ASSERT_GE(index, 0);
    CEditorTestObject* crate = zipped.GetAt(uint32_t(index));
    ASSERT_NE(crate, nullptr);
    // The 4 is the value packed above, which shows that the object was read from the archive.
    EXPECT_EQ(crate->m_Count, 4);
    const std::string zipBefore = ReadWorkFile("pack.zip");

    CObjectEditor* editor = Open(crate);
    ASSERT_TRUE(editor->IsEditable()) << "the archive holds the file";
    TypeIntoRow(editor, "Count", "6");
    CloseWithEscape();
    const std::vector<std::string> boxes = ErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Zipped/Crate.EDITEST"), std::string::npos) << boxes[0];
    // The archive is compared byte for byte, so even a rewrite with the same contents but another
    // layout would fail.
    EXPECT_EQ(ReadWorkFile("pack.zip"), zipBefore);
    EXPECT_FALSE(fs::exists(Path("Data/Things/Zipped/Crate.EDITEST"))) << "no copy beside the archive";
}

// A wave file and an audio event that names it are written into a temporary data folder and then
// listed, so that the editor's button can be followed from the click to the sound device. The
// device and both lists are global, so TearDown has to empty and close them for the tests that
// follow.
class AudioEventEditorTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_pWork = std::make_unique<zipfixture::ScopedWorkFolder>();
        SetDataFolder("Data");
        // The backend is chosen before the device opens, so the test needs no sound hardware.
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
        m_pWork->Write("Data/Sounds/a.wav", soundtest::PcmWave(1, 22050, soundtest::Sine(440, 22050, 2205, 0.5)));
        m_pWork->Write("Data/Resources/Half.Audio.txt", "CAudioAdjustVolume\r\n{\r\n\tAudio=a\r\n\tVolume=0.5\r\n}\r\n");
        // Both files must exist before the lists are filled. The sounds come first because the
        // event refers to one of them by name.
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
    }
    void TearDown() override
    {
        // The base scene is taken down first, then sounds stop before the lists are emptied, since
        // a playing sound refers to the sound list by index. The folder goes last.
        EditorSceneTest::TearDown();
        m_Device.StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        m_Device.Close();
        m_pWork.reset();
    }

    CSoundDevice& m_Device = GetSoundDevice();
    std::unique_ptr<zipfixture::ScopedWorkFolder> m_pWork;
};

TEST_F(AudioEventEditorTest, PlayPlaysTheEventOnTheSoundDevice)
{
    // The file "Half.Audio.txt" is listed as "Half": both parts of its ending are dropped.
    CObjectEditor* editor = Open(GetAudioList().GetAtByName("Half"));
    ASSERT_EQ(editor->GetEditorButtons().size(), 1u);
    CJButton* play = editor->GetEditorButtons()[0];
    EXPECT_EQ(std::string(play->GetTitleText()), "Play");
    m_Device.NextFrame();
    ClickWindow(play);
    std::vector<std::pair<std::string, int32_t>> playing;
    // The device is asked what is playing, not the event, so the test covers the whole way from
    // the button. A sound still in the chain but no longer playing is skipped.
    for (CSound* s = m_Device.GetFirstPlaying(); s; s = s->GetNextPlaying())
        if (s->IsPlaying())
            playing.emplace_back(GetSoundList().GetNameAt(uint32_t(s->GetListIndex())), s->GetVolume());
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].first, "a.wav");
    // The event's 0.5 reaches the device as this level, where 0 is the master level set in SetUp,
    // so a negative value means quieter.
    EXPECT_EQ(playing[0].second, -1666) << "the event's half volume";
}

} // namespace
} // namespace editors_test
