// The list row over test lists in the editors' temporary data folder: its
// controls as the list and the game's features allow, a choice that changes
// nothing, a choice stored inside its checkpoint (a sound played as "Play"
// plays it), the modal browser and its "Select", the edit and the new
// items, and the rows that rebuild the whole editor on a change, which the
// rebuild deletes while their callbacks run.
#include "editors/browsers/BrowserWindowScene.h"

#include <memory>

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/NewFileDialog.h"
#include "editors/objecteditor/ListPropertyEditor.h"
#include "editors/objecteditor/ListRowTestClasses.h"
#include "editors/support/CheckpointRecorder.h"
#include "foundation/lists/DynamicList.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"

namespace editors_test {
namespace {

using Slot = CListRowsTestObject::Slot;

// A library that makes items itself: each AddItem without a name makes
// "Made <n>".
class CMakingList : public CEditorTestList {
public:
    using CEditorTestList::AddItem;
    // With this on, the "Made" row gains a second "New" button, the list's own, beside the one
    // that opens the new file dialog.
    bool CanCreateItem() const override { return true; }
    // Ignores the name passed in. The counter goes up before it is used, so the first item is
    // "Made 1". Overriding one AddItem would hide the base's others, hence the using line above.
    int32_t AddItem(const char*) override
    {
        const std::string name = "Made " + std::to_string(++m_Made);
        return AddNewItem(name.c_str());
    }
    uint32_t m_Made = 0;
};

// Puts one list of each kind behind the slots: a library of assets, pictures, sounds, a flat list
// without folders and a list that makes its own items. Tests set a member of m_Object, open the
// editor on it and drive the rows through their controls.
class ListRowsTest : public BrowserWindowTest {
protected:
    void SetUp() override
    {
        BrowserWindowTest::SetUp();
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
        // Both files get the same bytes, so the tests can tell the two sounds apart only by item
        // name.
        const std::string beep = soundtest::PcmWave(1, 22050, soundtest::Sine(440, 22050, 2205, 0.5));
        m_pWork->Write("Data/Noises/Beep.wav", beep);
        m_pWork->Write("Data/Noises/Boop.wav", beep);
        // Runs after the writes above, since it takes its items from the files in the folder.
        m_Sounds.Enumerate("Test Noises", "Noises", ".wav", nullptr);

        m_Pictures.SetDisplayName("Test Pictures", nullptr);
        // Gives Card 1 to Card 3 a first colour value of 60, 120 and 180. The slash in a name puts
        // the item in a tree folder, here "Deck".
        for (int i = 1; i <= 3; ++i)
            m_Pictures.AddEntry(skins_test::SolidFrame(30, 30, CColor(uint32_t(60 * i), 90, 200, 255)),
                ("Deck/Card " + std::to_string(i)).c_str());
        // This one exists for its folder: "Deck/Box" is a tree node that is no item, which the
        // browse test selects.
        m_Pictures.AddEntry(skins_test::SolidFrame(30, 30, CColor(255, 255, 255, 255)), "Deck/Box/Inner");

        m_Flat.AddItem("One");
        m_Flat.AddItem("Two");
        // Writing a file makes the "Made" folder exist before the list is initialised on it.
        m_pWork->Write("Data/Made/.keep", "");
        m_Made.Initialise("Test Made Things", "Made", 0);

        // The slots must be filled before a test opens the editor, because a row whose list is
        // null gets no controls.
        CListRowsTestObject::List(Slot::kThings) = m_pLibrary.get();
        CListRowsTestObject::List(Slot::kPictures) = &m_Pictures;
        CListRowsTestObject::List(Slot::kSounds) = &m_Sounds;
        CListRowsTestObject::List(Slot::kFlat) = &m_Flat;
        CListRowsTestObject::List(Slot::kMade) = &m_Made;
        m_Object.ResetToDefaults();
        // An object editor edits an object whose file exists.
        m_pWork->Write("Data/Rows.txt", "CListRowsTestObject\r\n{\r\n}\r\n");
        NameFile(&m_Object, "Rows.txt");
    }
    void TearDown() override
    {
        // The base goes first, while the slots are still filled. They are static and outlive the
        // fixture, so they are cleared next, before the lists they point at are destroyed with it.
        BrowserWindowTest::TearDown();
        for (uint32_t slot = 0; slot < Slot::kSlotCount; ++slot)
            CListRowsTestObject::List(Slot(slot)) = nullptr;
        // Sounds are stopped before their list is emptied and the device is closed.
        m_Device.StopAllSounds();
        m_Sounds.RemoveAll();
        m_Device.Close();
    }

    CListPropertyEditor* ListRow(const char* name)
    {
        // The cast gives null both for a missing row and for a row of another kind. EXPECT is used
        // because the fatal ASSERT form cannot be used in a function that returns a value.
        auto* row = dynamic_cast<CListPropertyEditor*>(Row(GetCurrentObjectEditor(), name));
        EXPECT_NE(row, nullptr) << name;
        return row;
    }
    CObjectEditor* OpenRows() { return Open(&m_Object); }
    // The row's controls by title, in the row's order ("combo" for the
    // combo box, "tree" when it shows a folder tree).
    std::vector<std::string> Controls(const char* name)
    {
        // An empty result means that the row is missing or has no combo box.
        std::vector<std::string> out;
        CListPropertyEditor* row = ListRow(name);
        if (!row || !row->GetComboBox())
            return out;
        CJComboBox* combo = row->GetComboBox();
        // The combo box counts as a tree when its source is the very tree object of the row's
        // list, not merely when it looks like one.
        out.push_back(combo->GetSource() == row->GetList()->GetTree() ? "tree" : "combo");
        // Buttons the row did not make are null and skipped. The dialog's "New" comes before the
        // list's own "New", so the two equal titles in the "Made" row are told apart by position.
        for (CJButton* button : { row->GetEditButton(), row->GetActionButton(), row->GetBrowseButton(),
                 row->GetNewButton(), row->GetDuplicateButton(), row->GetListNewButton() })
            if (button)
                out.push_back(button->GetTitleText());
        return out;
    }
    // The sounds playing on the device, by item name.
    std::vector<std::string> Playing()
    {
        // Follows the device's chain of playing sounds, leaving out those that have stopped and
        // those with a negative list index, which have no name to look up.
        std::vector<std::string> names;
        for (CSound* s = m_Device.GetFirstPlaying(); s; s = s->GetNextPlaying())
            if (s->IsPlaying() && s->GetListIndex() >= 0)
                names.push_back(m_Sounds.GetNameAt(uint32_t(s->GetListIndex())));
        return names;
    }
    CImageBrowserFrameWindow* BrowserWindow()
    {
        // Closed windows may still be among the screen's children, so they are passed over; null
        // therefore means that no browser is open.
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* browser = dynamic_cast<CImageBrowserFrameWindow*>(w); browser && !browser->IsClosed())
                return browser;
        return nullptr;
    }
    // Selects the browser's cell of handle, as a click does.
    void SelectCell(CImageBrowserFrameWindow* browser, CVirtualTree::Handle handle)
    {
        browser->GetBrowser()->SetSelection(browser->GetBrowser()->FindCellByHandle(handle));
        RunFrame();
    }
    CNewFileDialog* NewFileDialog(CListPropertyEditor* row)
    {
        auto* dialog = dynamic_cast<CNewFileDialog*>(row->GetNewFileDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // A name that is not found gives -1, which becomes the largest uint32_t and so matches no real
    // index.
    uint32_t PictureIndex(const char* name) const { return uint32_t(m_Pictures.Find(name, -1)); }

    // The device is shared by the whole program, not owned here, which is why SetUp opens it and
    // TearDown must close it.
    CSoundDevice& m_Device = GetSoundDevice();
    CSoundList m_Sounds;
    CFrameList m_Pictures { CStandAloneFrame::SGetClassInfo() };
    CDynamicList m_Flat;
    CMakingList m_Made;
    // Declared last: the editor on it closes first.
    CListRowsTestObject m_Object;
};

TEST_F(ListRowsTest, TheRowOffersWhatTheListAndTheGameAllow)
{
    // The two lists differ by feature: turning the game's features off removes "Edit", "Duplicate"
    // and both "New" buttons, while "Browse" and "Play" stay. A filter also costs the picture row
    // its "Browse", though its list is the same.
    const struct {
        const char* m_Row;
        std::vector<std::string> m_Controls;
        std::vector<std::string> m_WithoutFeatures;
    } cases[] = {
        { "Thing", { "tree", "Edit", "New", "Duplicate" }, { "tree" } },
        { "Picture", { "tree", "Edit", "Browse", "New", "Duplicate" }, { "tree", "Browse" } },
        { "Filtered Picture", { "tree", "Edit", "New", "Duplicate" }, { "tree" } },
        { "Sound", { "tree", "Play" }, { "tree", "Play" } },
        { "Flat", { "combo" }, { "combo" } },
        { "Made", { "tree", "Edit", "New", "Duplicate", "New" }, { "tree" } },
    };
    OpenRows();
    for (const auto& c : cases)
        EXPECT_EQ(Controls(c.m_Row), c.m_Controls) << c.m_Row;
    // The editor is closed and opened again around the switch, so that the rows are built anew
    // with the features off.
    GetCurrentObjectEditor()->Close();
    m_Game.m_bFeaturesOn = false;
    OpenRows();
    for (const auto& c : cases)
        EXPECT_EQ(Controls(c.m_Row), c.m_WithoutFeatures) << c.m_Row << " without the game's features";

    CListPropertyEditor* row = ListRow("Thing");
    // The features are still off here, yet OffersEdit and OffersNew hold: they tell what the row's
    // list allows, not which buttons are present.
    EXPECT_FALSE(row->RebuildsOnChange());
    EXPECT_TRUE(row->OffersEdit());
    EXPECT_TRUE(row->OffersNew());
    EXPECT_TRUE(ListRow("Rebuilt Thing")->RebuildsOnChange());
    EXPECT_TRUE(ListRow("Rebuilt Thing")->GetComboBox()->m_bEnterNotifies);
}

TEST_F(ListRowsTest, TheCurrentValueOrAFolderChangesNothingButIsTaken)
{
    // Set before the editor opens, so the combo box starts on Scout and the command below reports
    // the value already stored.
    m_Object.m_Thing = uint32_t(ItemIndex("Ships/Scout"));
    OpenRows();
    ScopedCheckpointRecorder recorder(&m_Object);
    CListPropertyEditor* row = ListRow("Thing");
    // True means that the row took the command, even though it stored nothing.
    EXPECT_TRUE(row->OnCommand(row->GetComboBox(), kCommandChanged)) << "the value itself";
    const CVirtualTree::Handle rocks = FindTreeNode(*m_pLibrary->GetTree(), "Rocks");
    row->GetComboBox()->SelectItemById(rocks, false);
    // The combo box does move to the folder; only the object keeps its old value, as the next
    // checks show.
    EXPECT_EQ(row->GetComboBox()->GetSelectedId(), rocks);
    EXPECT_TRUE(row->OnCommand(row->GetComboBox(), kCommandChanged)) << "a folder";
    EXPECT_EQ(m_Object.m_Thing, uint32_t(ItemIndex("Ships/Scout")));
    // An empty name shows that no checkpoint was begun, so a choice without effect adds no undo
    // step.
    EXPECT_TRUE(recorder.m_History.m_LastName.IsEmpty());
    EXPECT_TRUE(m_Object.m_EditedProperties.empty());
}

TEST_F(ListRowsTest, AnotherItemIsStoredInsideItsCheckpointAndTold)
{
    OpenRows();
    ScopedCheckpointRecorder recorder(&m_Object);
    CListPropertyEditor* row = ListRow("Thing");
    const uint32_t scout = uint32_t(ItemIndex("Ships/Scout"));
    // If Scout were already the value, choosing it would change nothing and the checks below would
    // test the wrong case.
    ASSERT_NE(m_Object.m_Thing, scout);
    // No OnCommand call is needed: selecting another item notifies the row by itself.
    row->GetComboBox()->SelectItemById(scout, false);
    EXPECT_EQ(m_Object.m_Thing, scout);
    // The name is a fixed prefix followed by the property's name, "ListPropertyCheckpoint" and
    // "Thing".
    EXPECT_EQ(std::string(recorder.m_History.m_LastName.GetCString()), "ListPropertyCheckpointThing");
    EXPECT_EQ(m_Object.m_EditedProperties, std::vector<std::string>({ "Thing" }));
    EXPECT_TRUE(Playing().empty()) << "only a sound list answers a choice";
}

TEST_F(ListRowsTest, AChosenSoundPlaysAsPlayPlaysIt)
{
    OpenRows();
    CListPropertyEditor* row = ListRow("Sound");
    m_Device.NextFrame();
    row->GetComboBox()->SelectItemById(uint32_t(m_Sounds.Find("Boop.wav", -1)), false);
    EXPECT_EQ(m_Sounds.GetNameAt(m_Object.m_Sound), std::string("Boop.wav"));
    EXPECT_EQ(Playing(), std::vector<std::string>({ "Boop.wav" }));
    // Silences the sound started by the choice, so that the second check can only see what the
    // button started.
    m_Device.StopAllSounds();
    ClickWindow(row->GetActionButton());
    EXPECT_EQ(Playing(), std::vector<std::string>({ "Boop.wav" }));
}

TEST_F(ListRowsTest, BrowseOpensTheListsBrowserOnTheValueAndSelectSetsIt)
{
    m_Object.m_Picture = PictureIndex("Deck/Card 2");
    OpenRows();
    CListPropertyEditor* row = ListRow("Picture");
    ClickWindow(row->GetBrowseButton());
    RunFrame();
    CImageBrowserFrameWindow* browser = BrowserWindow();
    ASSERT_NE(browser, nullptr);
    // The row keeps hold of the window it opened; the end of the test checks that it lets go
    // again.
    EXPECT_EQ(row->GetBrowserWindow(), browser);
    EXPECT_EQ(std::string(browser->GetTitleText()), "Test Pictures Browser");
    EXPECT_TRUE(browser->IsModal());
    // The browser was opened for this one list, so it offers no way to change to another.
    EXPECT_EQ(browser->GetListChooser(), nullptr);
    // For an item the tree handle equals its list index, which is why the two can be compared.
    EXPECT_EQ(browser->GetSelectedHandle(), PictureIndex("Deck/Card 2")) << "the value shown";
    // The label shows only the last part of the name "Deck/Card 2".
    EXPECT_EQ(std::string(browser->GetStatusLabel()->GetTitleText()), "Card 2");
    EXPECT_TRUE(browser->GetActionButton()->IsEnabled());

    // The box folder: no item, nothing to select.
    const CVirtualTree::Handle box = FindTreeNode(*m_Pictures.GetTree(), "Deck/Box");
    SelectCell(browser, box);
    EXPECT_FALSE(browser->GetActionButton()->IsEnabled());

    SelectCell(browser, PictureIndex("Deck/Card 3"));
    ASSERT_TRUE(browser->GetActionButton()->IsEnabled());
    ClickWindow(browser->GetActionButton());
    RunFrame();
    EXPECT_EQ(m_Object.m_Picture, PictureIndex("Deck/Card 3"));
    EXPECT_EQ(BrowserWindow(), nullptr);
    // The row must drop its pointer along with the window, or it would be left pointing at a
    // closed one.
    EXPECT_EQ(row->GetBrowserWindow(), nullptr);
}

TEST_F(ListRowsTest, EditOpensTheChosenAssetInTheObjectEditor)
{
    m_Object.m_Thing = uint32_t(ItemIndex("Ships/Scout"));
    OpenRows();
    ClickWindow(ListRow("Thing")->GetEditButton());
    RunFrame();
    EXPECT_EQ(EditedObject(), Item("Ships/Scout"));
    EXPECT_EQ(GetCurrentObjectEditor()->GetFileOwner(), Item("Ships/Scout"));
}

TEST_F(ListRowsTest, DuplicateMakesACopyOfTheValueInTheChosenFolderAndOpensIt)
{
    // The 9 marks the source: finding it on Pebble later proves that the contents were copied, not
    // just a new item made.
    Item("Rocks/Big/Boulder")->m_Count = 9;
    m_Object.m_Thing = uint32_t(ItemIndex("Rocks/Big/Boulder"));
    OpenRows();
    CListPropertyEditor* row = ListRow("Thing");
    ClickWindow(row->GetDuplicateButton());
    CNewFileDialog* dialog = NewFileDialog(row);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->GetTitleText()), "Create new EditorTestObject");
    // The folder comes from the current value: "Rocks/Big/Boulder" without its last part.
    EXPECT_EQ(std::string(dialog->GetLocationField()->GetTitleText()), "Rocks/Big");
    // Only the last part is typed; with the location it makes "Rocks/Big/Pebble".
    dialog->GetNameField()->SetTitle(CJString("Pebble"));
    ClickWindow(dialog->GetSaveButton());
    RunFrame();
    const int32_t made = ItemIndex("Rocks/Big/Pebble");
    // The index is negative when the item is missing, so this must hold before it is cast and the
    // item is used.
    ASSERT_GE(made, 0);
    EXPECT_EQ(m_Object.m_Thing, uint32_t(made));
    EXPECT_EQ(Item("Rocks/Big/Pebble")->m_Count, 9);
    EXPECT_EQ(EditedObject(), Item("Rocks/Big/Pebble")) << "the new asset opens";
    // The file holds the item's name rather than its index. Opening the new asset closes the rows'
    // editor, and that close writes the file.
    EXPECT_NE(ReadWorkFile("Data/Rows.txt").find("Thing=Rocks/Big/Pebble"), std::string::npos)
        << "the edited object was saved as its editor closed: " << ReadWorkFile("Data/Rows.txt");
}

TEST_F(ListRowsTest, TheListsOwnNewMakesAnItemAndOpensIt)
{
    OpenRows();
    // This button asks for no name: the list names the item itself, "Made 1" for the first.
    ClickWindow(ListRow("Made")->GetListNewButton());
    RunFrame();
    const int32_t made = m_Made.Find("Made 1", -1);
    ASSERT_GE(made, 0);
    EXPECT_EQ(m_Object.m_Made, uint32_t(made));
    EXPECT_EQ(EditedObject(), m_Made.GetAt(uint32_t(made)));
}

// Each step looks its row up by name again, because a pointer taken before a change refers to a
// row the rebuild has deleted.
TEST_F(ListRowsTest, RowsThatRebuildTheEditorSurviveTheirOwnCallbacks)
{
    OpenRows();
    // "Select" in the browser: the rebuild deletes the row that opened it.
    ClickWindow(ListRow("Rebuilt Picture")->GetBrowseButton());
    RunFrame();
    CImageBrowserFrameWindow* browser = BrowserWindow();
    ASSERT_NE(browser, nullptr);
    SelectCell(browser, PictureIndex("Deck/Card 3"));
    ClickWindow(browser->GetActionButton());
    RunFrames(2);
    EXPECT_EQ(m_Object.m_RebuiltPicture, PictureIndex("Deck/Card 3"));
    EXPECT_EQ(BrowserWindow(), nullptr);
    // This asks the row built by the change, not the one that opened the browser.
    EXPECT_EQ(ListRow("Rebuilt Picture")->GetBrowserWindow(), nullptr);

    // Closed without "Select": the new row forgets it.
    ClickWindow(ListRow("Rebuilt Picture")->GetBrowseButton());
    RunFrame();
    ASSERT_NE(BrowserWindow(), nullptr);
    ClickWindow(BrowserWindow()->GetCloseButton());
    RunFrame();
    EXPECT_EQ(ListRow("Rebuilt Picture")->GetBrowserWindow(), nullptr);
    // Still Card 3 from the step before: closing the window stores nothing.
    EXPECT_EQ(m_Object.m_RebuiltPicture, PictureIndex("Deck/Card 3"));

    // A browser left open when the editor rebuilds closes with the old row.
    ClickWindow(ListRow("Rebuilt Picture")->GetBrowseButton());
    RunFrame();
    // The change is made in a different row from the one that owns the browser, so only the
    // rebuild can close it.
    ListRow("Rebuilt Thing")->GetComboBox()->SelectItemById(uint32_t(ItemIndex("Ships/Scout")), false);
    RunFrame();
    EXPECT_EQ(m_Object.m_RebuiltThing, uint32_t(ItemIndex("Ships/Scout")));
    EXPECT_EQ(BrowserWindow(), nullptr);

    // "New" through the dialog: the new asset opens in place of the rows.
    CListPropertyEditor* row = ListRow("Rebuilt Thing");
    // This row pointer may be used up to the save click, which sets the value and so deletes the
    // row.
    ClickWindow(row->GetNewButton());
    CNewFileDialog* dialog = NewFileDialog(row);
    ASSERT_NE(dialog, nullptr);
    dialog->GetNameField()->SetTitle(CJString("Fresh"));
    ClickWindow(dialog->GetSaveButton());
    RunFrames(2);
    // The name lands in "Ships" because the row's value is "Ships/Scout", chosen in the step
    // above.
    const int32_t made = ItemIndex("Ships/Fresh");
    ASSERT_GE(made, 0);
    EXPECT_EQ(m_Object.m_RebuiltThing, uint32_t(made));
    EXPECT_EQ(EditedObject(), Item("Ships/Fresh"));
}

} // namespace
} // namespace editors_test
