// The new-file dialog over a temporary data folder (the library "Things"
// of Ships/Scout and Rocks/Big/Boulder), driven through pushed SDL events
// with its message boxes read off the screen: the checks and their order,
// the folder question, the trimmed fields, the characters typing refuses,
// the fixed file type and the done command; then the object files' class
// chooser and what the library makes of the options.
#include "editors/support/EditorDataFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editors/browsers/BrowserHooks.h"
#include "editors/browsers/BrowserTestClasses.h"
#include "editors/browsers/NewFileDialog.h"
#include "editors/browsers/NewFileDialogCObject.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/ZipFixture.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/messages/Command.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/WindowWeakPointer.h"

namespace editors_test {
namespace {

namespace fs = std::filesystem;

// These texts are compared whole with what the boxes show. kMissing is just the beginning of its
// message, and the test adds the quoted folder name.
constexpr const char* kNoName = "You must specify a file name.";
constexpr const char* kExists = "Cannot create file.  File with same name already exists.";
constexpr const char* kOutside = "The location must be a folder below the list's folder.";
constexpr const char* kMissing = "Folder does not exist.  Would you like to create a new folder named";

// Lets a test pass a lambda wherever the options expect a command object, so a save can be counted
// or made to call the library.
class CallbackCommand : public CCommand {
public:
    explicit CallbackCommand(std::function<void()> run)
        : m_Run(std::move(run))
    {
    }
    void Execute() override { m_Run(); }

private:
    std::function<void()> m_Run;
};

// The announcements of new items.
class ItemAddedListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        // The type is compared before the cast, which is what makes the static_cast valid. Both
        // paths return false, so the listener records the announcement without claiming the
        // message.
        if (message.GetType() != CItemAddedToVirtualArrayMessage::GetClassTypeId())
            return false;
        const auto& added = static_cast<const CItemAddedToVirtualArrayMessage&>(message);
        m_Added.emplace_back(added.GetArray(), added.GetIndex());
        return false;
    }
    std::vector<std::pair<CVirtualArray*, uint32_t>> m_Added;
};

class NewFileDialogTest : public EditorDataFolderTest {
protected:
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        InstallBrowserHooks();
    }
    void TearDown() override
    {
        // The order matters: the dialog writes its fields into the options and the options come
        // from the library, so the window closes first, then the options go, and the base class
        // clears up last. A dialog that a test already closed gives null here.
        if (CJWindow* dialog = m_Dialog.Get())
            dialog->Close();
        m_pOptions.reset();
        EditorDataFolderTest::TearDown();
    }

    // The library's options with the location, in a dialog opened over the
    // screen; the done command counts its runs and then runs onDone.
    CNewFileDialog* OpenDialog(const char* location, std::function<void()> onDone = nullptr)
    {
        // GetNewFileOptions hands a new object to the caller, and reset drops the one from an
        // earlier dialog. Tests that open dialogs in a loop must therefore have closed the
        // previous one by now.
        m_pOptions.reset(m_pLibrary->GetNewFileOptions());
        EXPECT_NE(m_pOptions, nullptr);
        if (!m_pOptions)
            return nullptr;
        return OpenDialogOn(*m_pOptions, location, std::move(onDone));
    }
    CNewFileDialog* OpenDialogOn(CNewFileOptions& options, const char* location, std::function<void()> onDone)
    {
        // Location, caption and done command are all set before CreateDialog, so that the dialog
        // starts with them. The run is counted before onDone is called, so the count holds
        // whatever that callback does.
        options.m_Location = location;
        options.m_DialogText = "Create new EditorTestObject";
        options.SetDoneCommand(new CallbackCommand([this, onDone] {
            ++m_DoneRuns;
            if (onDone)
                onDone();
        }));
        auto* dialog = dynamic_cast<CNewFileDialog*>(options.CreateDialog(Screen()));
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        Screen()->OpenModal(dialog, kPlaceCentred);
        // The weak pointer turns null once the window is gone. The tests rely on this to tell a
        // closed dialog from one that stayed open.
        m_Dialog = dialog;
        RunFrame();
        return dialog;
    }
    CNewFileDialog* Dialog() { return m_Dialog.Get(); }

    // The "Error" boxes on the screen, front first.
    std::vector<CJMessageBox*> Boxes()
    {
        std::vector<CJMessageBox*> boxes;
        // Walks the screen's direct children from the front. The question about a missing folder
        // has the title "Error" as well, so it is found here along with the refusals.
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* box = dynamic_cast<CJMessageBox*>(w); box && std::string(box->GetTitleText()) == "Error")
                boxes.push_back(box);
        return boxes;
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (CJMessageBox* box : Boxes())
            texts.push_back(box->GetText()->GetTitleText());
        return texts;
    }
    // The buttons of the front box, left to right.
    std::vector<CJButton*> BoxButtons()
    {
        std::vector<CJButton*> buttons;
        const std::vector<CJMessageBox*> boxes = Boxes();
        if (boxes.empty())
            return buttons;
        for (CJWindow* w = boxes[0]->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* button = dynamic_cast<CJButton*>(w))
                buttons.push_back(button);
        // Sibling order need not match the layout, so the buttons are sorted by their left edge.
        // Index 0 is then "Cancel" and index 1 "Create Folder" in the folder question.
        std::sort(buttons.begin(), buttons.end(),
            [](CJButton* a, CJButton* b) { return a->GetRect().left < b->GetRect().left; });
        return buttons;
    }
    void PressEnter()
    {
        PressKey(SDL_SCANCODE_RETURN);
        RunFrame();
    }
    void Fill(const char* location, const char* name)
    {
        // Setting the titles goes past the filter on typed characters, which is how tests get tabs
        // and line breaks into the fields.
        Dialog()->GetLocationField()->SetTitle(CJString(location));
        Dialog()->GetNameField()->SetTitle(CJString(name));
    }
    void Save()
    {
        ClickWindow(Dialog()->GetSaveButton());
        RunFrame();
    }
    bool Exists(const char* relative) const { return fs::exists(Path(relative)); }
    void TypeInChunks(const std::string& text)
    {
        // Four characters go in per frame so that none are dropped. The longest text used here has
        // 21 characters and takes six chunks, the last holding one character.
        for (size_t at = 0; at < text.size(); at += 4) {
            TypeText(text.substr(at, 4).c_str());
            RunFrame();
        }
    }

    std::unique_ptr<CNewFileOptions> m_pOptions;
    // Weak because the dialog belongs to the screen and may close itself at any save or Escape.
    CWeakWindowPointer<CNewFileDialog> m_Dialog;
    int m_DoneRuns = 0;
};

TEST_F(NewFileDialogTest, TheChecksRefuseInTheirOrderWithOneBoxAndKeepTheFields)
{
    // Crate exists in the archive and not on disk, so refusing it shows that the check for an
    // existing file looks into mounted archives too.
    m_pWork->Write("pack.zip", zipfixture::Build({ { "Things/Zipped/Crate.EDITEST", EditorTestObjectText(4) } }));
    ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);
    ASSERT_NE(OpenDialog(""), nullptr);

    struct Case {
        const char* m_Location;
        const char* m_Name;
        const char* m_Text;
    };
    // Rows that break several rules fix the order: an empty name is reported before a bad
    // location, and before a missing folder is offered. "a/../../x" steps into a, back out and
    // then above the library. "./Ships" is refused although it would lead to a valid folder, so
    // the form of the path counts and not just where it ends.
    const Case cases[] = {
        { "Ships", "", kNoName },
        { "../x", " \t ", kNoName }, // the name first, whatever the location
        { "Missing/Folder", "", kNoName },
        { "../x", "New", kOutside },
        { "a/../../x", "New", kOutside },
        { "/x", "New", kOutside },
        { "./Ships", "New", kOutside },
        { "Ships", "Scout", kExists }, // on disk
        { "ships", "SCOUT", kExists }, // on disk in another letter case
        { "Zipped", "Crate", kExists }, // in the mounted archive only
        { "Rocks/BIG", "boulder", kExists },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_Location) + " | " + c.m_Name);
        Fill(c.m_Location, c.m_Name);
        Save();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>({ c.m_Text }));
        PressEnter();
        EXPECT_TRUE(Boxes().empty()) << "Enter closes the box";
        ASSERT_NE(Dialog(), nullptr) << "the dialog stays open";
        EXPECT_EQ(std::string(Dialog()->GetLocationField()->GetTitleText()), c.m_Location);
        EXPECT_EQ(std::string(Dialog()->GetNameField()->GetTitleText()), c.m_Name);
    }
    EXPECT_EQ(m_DoneRuns, 0);
    // Confirms that no refusal left a trace on disk. From Data/Things, "../x" would have landed at
    // Data/x, and looking for Crate must not have created a real Zipped folder.
    for (const char* outside : { "x", "Data/x", "Data/Things/x", "Data/Things/a", "Data/Things/Zipped" })
        EXPECT_FALSE(Exists(outside)) << outside;
}

TEST_F(NewFileDialogTest, AMissingFolderIsOfferedAndOnlyCreateFolderMakesItThenSaves)
{
    ASSERT_NE(OpenDialog("Wrecks/Old"), nullptr);
    Dialog()->GetNameField()->SetTitle(CJString("Hulk"));
    const std::string question = std::string(kMissing) + " \"Wrecks/Old\"";

    // "Cancel" is the default button: a click, Enter and Escape all leave.
    const std::function<void()> cancels[] = {
        [this] {
            ASSERT_EQ(BoxButtons().size(), 2u);
            ClickWindow(BoxButtons()[0]);
            RunFrame();
        },
        [this] { PressEnter(); },
        [this] {
            PressKey(SDL_SCANCODE_ESCAPE);
            RunFrame();
        },
    };
    // Every pass saves again because the previous answer closed the question. The folder must
    // still be missing each time, otherwise the next save would go through without asking.
    for (const auto& cancel : cancels) {
        Save();
        ASSERT_EQ(BoxTexts(), std::vector<std::string>({ question }));
        const std::vector<CJButton*> buttons = BoxButtons();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(std::string(buttons[0]->GetTitleText()), "Cancel");
        EXPECT_EQ(std::string(buttons[1]->GetTitleText()), "Create Folder");
        cancel();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_NE(Dialog(), nullptr);
        EXPECT_FALSE(Exists("Data/Things/Wrecks"));
    }
    EXPECT_EQ(m_DoneRuns, 0);

    Save();
    ClickWindow(BoxButtons().at(1));
    RunFrame();
    // Wrecks did not exist either, so one click makes both levels. The done command in this test
    // merely counts, so the outcome shows in the options: location, name and type joined to one
    // path.
    EXPECT_TRUE(fs::is_directory(Path("Data/Things/Wrecks/Old")));
    EXPECT_EQ(m_DoneRuns, 1) << "the checks ran again and passed";
    EXPECT_EQ(Dialog(), nullptr) << "a save closes the dialog";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(std::string(m_pOptions->m_FileName.GetCString()), "Wrecks/Old/Hulk.EDITEST");
}

TEST_F(NewFileDialogTest, CreateFolderChecksAgainSoAFileThatAppearedMeanwhileIsRefused)
{
    ASSERT_NE(OpenDialog("Wrecks"), nullptr);
    Dialog()->GetNameField()->SetTitle(CJString("Hulk"));
    Save();
    ASSERT_EQ(BoxTexts().size(), 1u);
    // Writing this file also creates the folder the question is about, so by the time the button
    // is clicked both are there. The checks must run from the start again and replace the question
    // with a refusal, not go straight on to saving.
    m_pWork->Write("Data/Things/Wrecks/Hulk.EDITEST", EditorTestObjectText(1));
    ClickWindow(BoxButtons().at(1));
    RunFrame();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>({ kExists }));
    EXPECT_EQ(m_DoneRuns, 0);
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(NewFileDialogTest, TheOptionsHoldTheTrimmedFieldsAndTheSaveRunsTheDoneCommandOnceAndCloses)
{
    struct Case {
        const char* m_Location;
        const char* m_Name;
        const char* m_TrimmedLocation;
        const char* m_TrimmedName;
        const char* m_Path;
    };
    // In the first row tabs, spaces and line ends go from both sides, and the path becomes "Ships"
    // + "/" + "Fresh" + ".EDITEST". An empty or blank location adds no leading slash. A trailing
    // slash stays in the stored location but is not doubled in the path.
    const Case cases[] = {
        { " \tShips\r\n ", "  Fresh \n", "Ships", "Fresh", "Ships/Fresh.EDITEST" },
        { "", "Loose", "", "Loose", "Loose.EDITEST" }, // the library's folder itself
        { "   ", "Loose", "", "Loose", "Loose.EDITEST" },
        { "Rocks/Big/", "Pebble", "Rocks/Big/", "Pebble", "Rocks/Big/Pebble.EDITEST" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Path);
        m_DoneRuns = 0;
        ASSERT_NE(OpenDialog(""), nullptr);
        Fill(c.m_Location, c.m_Name);
        Save();
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(m_DoneRuns, 1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(std::string(m_pOptions->m_Location.GetCString()), c.m_TrimmedLocation);
        EXPECT_EQ(std::string(m_pOptions->m_Name.GetCString()), c.m_TrimmedName);
        EXPECT_EQ(std::string(m_pOptions->m_FileType.GetCString()), ".EDITEST");
        EXPECT_EQ(std::string(m_pOptions->m_FileName.GetCString()), c.m_Path);
    }

    // Enter in the name field saves too, once.
    m_DoneRuns = 0;
    ASSERT_NE(OpenDialog("Ships"), nullptr);
    TypeText("Keyed");
    RunFrame();
    PressEnter();
    // The additional frames give a second save time to show up, so a count of 1 means that Enter
    // was not handled twice.
    RunFrames(3);
    EXPECT_EQ(m_DoneRuns, 1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(std::string(m_pOptions->m_FileName.GetCString()), "Ships/Keyed.EDITEST");
}

TEST_F(NewFileDialogTest, TypingInsertsNoForbiddenCharacterAndTheTypeCannotBeEdited)
{
    ASSERT_NE(OpenDialog(""), nullptr);
    // The name field has the focus when the dialog opens. The keyboard
    // record keeps a few typed characters a frame.
    TypeInChunks("a\\b:c;d*e?f\"g<h>i|j/k");
    EXPECT_EQ(std::string(Dialog()->GetNameField()->GetTitleText()), "abcdefghijk");

    ClickWindow(Dialog()->GetLocationField());
    TypeInChunks("p/q\\r:s");
    EXPECT_EQ(std::string(Dialog()->GetLocationField()->GetTitleText()), "p/qrs") << "a slash names folders";

    // A click on the type leaves the focus where it was.
    CJEdit* type = Dialog()->GetExtensionField();
    EXPECT_FALSE(type->IsEnabled());
    ClickWindow(type);
    EXPECT_FALSE(type->HasFocus());
    // With the type field unable to take the focus, these keys go elsewhere. The check is that
    // neither typing nor Backspace changes the type.
    TypeInChunks("zz");
    PressKey(SDL_SCANCODE_BACKSPACE);
    RunFrame();
    EXPECT_EQ(std::string(type->GetTitleText()), ".EDITEST");
}

TEST_F(NewFileDialogTest, CancelEscapeAndTheCloseButtonCloseWithoutTheDoneCommand)
{
    const std::function<void(CNewFileDialog*)> closers[] = {
        [this](CNewFileDialog* dialog) { ClickWindow(dialog->GetCancelButton()); },
        [this](CNewFileDialog*) { PressKey(SDL_SCANCODE_ESCAPE); },
        [this](CNewFileDialog* dialog) { ClickWindow(dialog->GetCloseButton()); },
    };
    // Each way of closing gets a fresh dialog with a name that would save without complaint, so a
    // done command run by mistake would show in the count after the loop.
    for (const auto& close : closers) {
        CNewFileDialog* dialog = OpenDialog("Ships");
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameField()->SetTitle(CJString("Fresh"));
        close(dialog);
        RunFrame();
        EXPECT_EQ(Dialog(), nullptr);
    }
    EXPECT_EQ(m_DoneRuns, 0);
    EXPECT_FALSE(Exists("Data/Things/Ships/Fresh.EDITEST"));
}

// --- object files ---------------------------------------------------------------------------------

class NewFileObjectDialogTest : public NewFileDialogTest {
protected:
    void SetUp() override
    {
        NewFileDialogTest::SetUp();
        // The file must exist before the list is initialised, and its first line names the class
        // of the object in it. It also provides the folder Old, where a later test saves without
        // being asked to create it.
        m_pWork->Write("Data/Shapes/Old/Ring.SHAPE", "CBrowserTestCircle\r\n{\r\n\tSides=0\r\n}\r\n");
        m_pShapes = std::make_unique<CBrowserTestShapeList>();
        m_pShapes->Initialise("Browser Test Shapes", "Shapes", 0);
        ASSERT_EQ(m_pShapes->GetCount(), 1u);
    }
    void TearDown() override
    {
        // The base class goes first because it closes the dialog and drops the options, and both
        // were made from this list.
        NewFileDialogTest::TearDown();
        m_pShapes.reset();
    }
    // The classes a shape file may hold, in registry order.
    static std::vector<CClassInfo*> EligibleShapes()
    {
        std::vector<CClassInfo*> out;
        const CClassInfoList& registry = CClassInfoList::GetInstance();
        for (uint32_t i = 0; i < registry.GetCount(); ++i) {
            CClassInfo* record = registry.GetAt(i);
            // Skips empty registry slots, abstract classes and classes outside the shape family.
            // The order is kept, since the tests compare the chooser's rows with this result index
            // by index.
            if (record && !record->IsAbstract() && record->IsDerivedFrom(CBrowserTestShape::SGetClassInfo()))
                out.push_back(record);
        }
        return out;
    }
    // The options of list in a dialog whose done command adds the file.
    CNewFileDialogCObject* OpenObjectDialog(CVirtualArray& list, const char* location, CObject* copyOf = nullptr)
    {
        m_pOptions.reset(list.GetNewFileOptions());
        auto* options = dynamic_cast<CNewFileOptionsCObject*>(m_pOptions.get());
        EXPECT_NE(options, nullptr);
        if (!options)
            return nullptr;
        // The template is set before the dialog is created, because its presence decides whether
        // the dialog builds a class chooser.
        options->SetTemplateObject(copyOf);
        // The done command captures the list by reference and runs during the save, so the list
        // has to outlive the dialog. By then the dialog has stored its fields in m_pOptions, which
        // AddNewFile reads.
        CNewFileDialog* dialog
            = OpenDialogOn(*options, location, [this, &list] { m_Made = list.AddNewFile(m_pOptions.get()); });
        return dynamic_cast<CNewFileDialogCObject*>(dialog);
    }
    // The unchecked cast holds for options made by OpenObjectDialog, which has already tested
    // their type.
    CNewFileOptionsCObject* ObjectOptions() const { return static_cast<CNewFileOptionsCObject*>(m_pOptions.get()); }

    std::unique_ptr<CBrowserTestShapeList> m_pShapes;
    // Starts at -2 because AddNewFile answers -1 on failure. A value of -2 means that the done
    // command never ran.
    int32_t m_Made = -2;
};

TEST_F(NewFileObjectDialogTest, WithOneEligibleClassThereIsNoChooserAndTheLibraryWritesADefaultObject)
{
    // The listener is a local that exists before the save, so it hears the announcement. No other
    // call is made to connect it.
    ItemAddedListener listener;
    CNewFileDialogCObject* dialog = OpenObjectDialog(*m_pLibrary, "Ships");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetClassChooser(), nullptr);
    EXPECT_EQ(ObjectOptions()->m_pCreateClass, CEditorTestObject::SGetClassInfo());

    dialog->GetNameField()->SetTitle(CJString("Fresh"));
    Save();
    // The library held items 0 and 1, so the new one is appended as index 2. The same index must
    // appear in the single announcement at the end.
    ASSERT_EQ(m_Made, 2);
    EXPECT_EQ(std::string(m_pLibrary->GetItemName(2)), "Ships/Fresh");
    const std::string written = ReadWorkFile("Data/Things/Ships/Fresh.EDITEST");
    EXPECT_EQ(written.rfind("CEditorTestObject\r\n{", 0), 0u) << written;
    EXPECT_NE(written.find("Count=3"), std::string::npos) << "the default values: " << written;
    ASSERT_EQ(listener.m_Added.size(), 1u);
    EXPECT_EQ(listener.m_Added[0], std::make_pair(static_cast<CVirtualArray*>(m_pLibrary.get()), 2u));
}

TEST_F(NewFileObjectDialogTest, ATemplateHidesTheChooserChoosesTheFirstClassAndIsCopied)
{
    const std::vector<CClassInfo*> eligible = EligibleShapes();
    ASSERT_GE(eligible.size(), 2u);
    CBrowserTestSquare original;
    original.ResetToDefaults();
    original.m_Corner = 9;
    CNewFileDialogCObject* dialog = OpenObjectDialog(*m_pShapes, "Old", &original);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetClassChooser(), nullptr);
    // The options name the first eligible class, but the file below starts with CBrowserTestSquare
    // and holds Corner=9. With a template, class and values come from the copied object, and
    // m_pCreateClass does not decide them.
    EXPECT_EQ(ObjectOptions()->m_pCreateClass, eligible[0]);

    dialog->GetNameField()->SetTitle(CJString("Copy"));
    Save();
    ASSERT_GE(m_Made, 0);
    const std::string written = ReadWorkFile("Data/Shapes/Old/Copy.SHAPE");
    EXPECT_EQ(written.rfind("CBrowserTestSquare\r\n", 0), 0u) << written;
    EXPECT_NE(written.find("Corner=9"), std::string::npos) << written;
}

TEST_F(NewFileObjectDialogTest, TwoOrMoreClassesGetAChooserWhosePickIsTheClassMade)
{
    const std::vector<CClassInfo*> eligible = EligibleShapes();
    ASSERT_EQ(eligible.size(), 2u);
    CNewFileDialogCObject* dialog = OpenObjectDialog(*m_pShapes, "");
    ASSERT_NE(dialog, nullptr);
    CJComboBox* chooser = dialog->GetClassChooser();
    ASSERT_NE(chooser, nullptr);
    const auto& classes = dialog->GetClasses();
    ASSERT_EQ(classes.GetCount(), 2u);
    // Row i of the chooser pairs the short class name it shows with the class record it stands
    // for, both in registry order. That is why row 1 below must yield eligible[1].
    for (uint32_t i = 0; i < 2; ++i) {
        CJString shortName;
        EXPECT_EQ(std::string(classes.GetItemName(i)), eligible[i]->GetShortName(shortName).GetCString());
        EXPECT_EQ(classes.GetValueAt(i), eligible[i]);
    }
    EXPECT_EQ(chooser->GetSelectedId(), 0u);
    EXPECT_EQ(ObjectOptions()->m_pCreateClass, eligible[0]);

    chooser->SelectItemById(1, false);
    // Checked without a frame in between, so the pick has to reach the options during the
    // selection itself.
    EXPECT_EQ(ObjectOptions()->m_pCreateClass, eligible[1]);
    dialog->GetNameField()->SetTitle(CJString("Made"));
    Save();
    ASSERT_GE(m_Made, 0);
    const std::string written = ReadWorkFile("Data/Shapes/Made.SHAPE");
    // The line end belongs to the comparison, since otherwise a class whose name merely begins the
    // same way would pass as well.
    EXPECT_EQ(written.rfind(std::string(eligible[1]->GetName()) + "\r\n", 0), 0u) << written;
    CObject* made = m_pShapes->GetAt(uint32_t(m_Made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassInfo(), eligible[1]);
}

TEST_F(NewFileObjectDialogTest, ALibraryThatCannotWriteTheFileLeavesNoEntry)
{
    // A file stands where the folder of the new file would be.
    m_pOptions.reset(m_pLibrary->GetNewFileOptions());
    ASSERT_NE(m_pOptions, nullptr);
    // The path is set directly, with no dialog and none of its checks, so the library itself meets
    // the failure. It must answer -1, keep its 2 items, announce nothing and leave Scout's file as
    // it was.
    m_pOptions->m_FileName = "Ships/Scout.EDITEST/Fresh.EDITEST";
    ItemAddedListener listener;
    const std::string before = ReadWorkFile(kScoutFile);
    EXPECT_EQ(m_pLibrary->AddNewFile(m_pOptions.get()), -1);
    EXPECT_EQ(m_pLibrary->GetCount(), 2u);
    EXPECT_EQ(m_pLibrary->Find("Ships/Scout.EDITEST/Fresh", -1), -1);
    EXPECT_TRUE(listener.m_Added.empty());
    EXPECT_EQ(ReadWorkFile(kScoutFile), before);
}

} // namespace
} // namespace editors_test
