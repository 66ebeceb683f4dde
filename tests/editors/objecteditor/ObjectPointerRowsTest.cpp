// The object-pointer rows over the test shapes (required class
// CTestShapeBase, narrower class CRoundTestShapeBase): the classes offered,
// choosing a class, inline objects and the rebuilds they cause, "Delete",
// the comment, the open button, conversions and the object clipboard, and
// the history after an object in it was replaced or deleted.
#include "editors/support/EditorDataFolder.h"

#include <string>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/PObjectPropertyEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/Translator.h"
#include "foundation/lists/DynamicList.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/ScopedClassOrder.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/controls/list/PopUpMenu.h"
#include "ui/windows/ToolkitFont.h"

// "Inline Shape" is always edited inline (a square by default); "Kept
// Shape" asks its object, may not stay empty and is put back to a square by
// "Delete".
class CShapeOwnerTestObject : public CObject {
    DECLARE_CLASS_INFO(CShapeOwnerTestObject)
public:
    // The tests dereference both pointers straight after SetUp, so they rely on its
    // ResetToDefaults call having made the default squares.
    COwnedObjectPointer<CTestShapeBase> m_pInlineShape;
    COwnedObjectPointer<CTestShapeBase> m_pKeptShape;
};

DEFINE_CLASS_INFO(CShapeOwnerTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShapeOwnerTestObject)
auto* inlineShape = new CPObjectProperty("Inline Shape", PROPERTY_FIELD(m_pInlineShape), 0,
    CTestShapeBase::SGetClassInfo(), 1, CSquareTestShape::SGetClassInfo());
// The shape's own properties become rows of the owner's editor, prefixed with the pointer's name:
// "Inline Shape Type:" for the class, then "Inline Shape Area:" and "Inline Shape Side:" for a
// square.
inlineShape->SetInlineMode(CPObjectProperty::kAlwaysInline);
classInfo.AddProperty(inlineShape);
auto* keptShape = new CPObjectProperty("Kept Shape", PROPERTY_FIELD(m_pKeptShape), 0,
    CTestShapeBase::SGetClassInfo(), 1, CSquareTestShape::SGetClassInfo());
// The answer depends on the object held: the default square gives the single row "Kept Shape:",
// while a circle with m_bInline set adds rows such as "Kept Shape Radius:".
keptShape->SetInlineMode(CPObjectProperty::kAskObjectInline);
keptShape->SetResetOnDelete(true);
classInfo.AddProperty(keptShape);
END_CLASS_PROPERTIES()

namespace editors_test {
namespace {

using ObjectPointerRow = CPObjectPropertyEditor<CPObjectProperty>;

// Holds one "title|text" entry for each message that reached RecordReport. It outlives a test, so
// a test clears it before it counts on the contents.
std::vector<std::string> g_reports;

// Installed as the message box presenter, it keeps the message for the test to look at instead of
// putting up a box.
bool RecordReport(const char* title, const char* text, void*)
{
    g_reports.push_back(std::string(title) + "|" + text);
    return true;
}

// A null list gives an empty vector, so a comparison fails with a readable difference instead of a
// crash.
std::vector<std::string> Items(const CDynamicList* list)
{
    std::vector<std::string> items;
    for (uint32_t i = 0; list && i < list->GetCount(); ++i)
        items.push_back(list->GetItemName(i));
    return items;
}

// Turns squares into circles of the same area.
class CSquareToCircle : public CTranslator {
public:
    // A null name means no conversion is offered for this object, and resultClass is then left
    // untouched. It is set only for a square.
    const char* GetConversionName(const CObject& object, CClassInfo*& resultClass) override
    {
        if (!object.IsKindOf(CSquareTestShape::SGetClassInfo()))
            return nullptr;
        resultClass = CCircleTestShape::SGetClassInfo();
        return "Circle of the same area";
    }
    // The cast holds only for a square, which GetConversionName checks first. The source is left
    // as it was and a new circle is returned, which ends up owned by the edited pointer.
    CObject* Convert(const CObject& object) override
    {
        auto* circle = new CCircleTestShape();
        // The defaults come first, since resetting afterwards would overwrite the copied area. The
        // radius has no counterpart in a square and keeps its default.
        circle->ResetToDefaults();
        circle->m_Area = static_cast<const CSquareTestShape&>(object).m_Area;
        return circle;
    }
};

// Offers two edited objects: m_Rows, whose "Shape" pointer is not edited inline and starts empty,
// and m_Owner, whose two pointers start with squares. Tests open either one and reach its rows by
// name through PointerRow.
class ObjectPointerRowsTest : public EditorDataFolderTest {
protected:
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        // The clipboard is shared by all tests, and one of them expects that there is nothing to
        // paste at first, so it is emptied before and after each.
        platform::EmptyClipboard();
        m_Rows.ResetToDefaults();
        m_Owner.ResetToDefaults();
    }
    void TearDown() override
    {
        platform::EmptyClipboard();
        EditorDataFolderTest::TearDown();
    }

    // Asks for the current editor each time, because a rebuild or another Open replaces it and a
    // pointer kept from before would then be out of date.
    CObjectEditor* Editor() { return GetCurrentObjectEditor(); }
    // Gives null when the row found edits another kind of property, so callers assert on the
    // result before using it.
    ObjectPointerRow* PointerRow(const char* name)
    {
        return dynamic_cast<ObjectPointerRow*>(Row(Editor(), name));
    }
    // Chooses an item of the row's chooser as a click in its pop-up does.
    void Choose(const char* rowName, const char* displayText)
    {
        // A failed ASSERT leaves only this helper and not the calling test. After a choice the
        // caller should fetch the editor and the row again, as an inline row's choice rebuilds the
        // whole editor.
        ObjectPointerRow* row = PointerRow(rowName);
        ASSERT_NE(row, nullptr);
        const std::vector<std::string> items = Items(row->GetDisplayList());
        // The position in the display list is also the item's id in the pop-up: "Test
        // Shapes/Circle" is at 2 in the short list of "Shape". A text that is not found leaves
        // index equal to the size, and the test fails before the pop-up opens.
        uint32_t index = 0;
        while (index < items.size() && items[index] != displayText)
            ++index;
        ASSERT_LT(index, items.size()) << displayText;
        CJComboBox* chooser = row->GetChooser();
        // A row that holds an object and is not inline has no chooser, only the open button and
        // "Delete", so this helper needs an empty pointer or an inline row.
        ASSERT_NE(chooser, nullptr);
        chooser->OpenPopUp();
        ASSERT_NE(chooser->GetPopUp(), nullptr);
        // Selecting marks the item, and closing as a choice is what makes the chooser act on it.
        // The frame afterwards lets the result settle before the caller looks.
        chooser->GetPopUp()->SelectItemById(index, false);
        chooser->ClosePopUpAsChoice();
        RunFrame();
    }
    // Lists the label texts in row order. Rows without a label are left out, so the result can be
    // shorter than the editor's row count.
    static std::vector<std::string> RowNames(CObjectEditor* editor)
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < editor->GetPropertyEditorCount(); ++i)
            if (CJWindow* label = editor->GetPropertyEditorAt(i)->GetLabel())
                names.push_back(label->GetTitleText());
        return names;
    }
    // The comment is a dynamic property, so its value may not exist yet. It is looked up in the
    // object's registry and its value is created on demand before the text is set.
    static void SetComment(CObject& object, const char* text)
    {
        CProperty* comment = object.GetDynamicPropertyRegistry().FindByName("Comment");
        ASSERT_NE(comment, nullptr);
        comment->SetValueFromText(object.GetOrCreateDynamicPropertyValue(*comment), CJString(text), nullptr);
    }

    // The pointers inside these objects own the shapes handed over with Reset, so a test that
    // makes a shape with new and passes it on must not delete it.
    CEditorTestRowsObject m_Rows;
    CShapeOwnerTestObject m_Owner;
};

// The pointer is empty here, so the row shows its chooser. The short list lacks the square, which
// is a shape but not a round one; "more" adds it, going from three entries to four, and "less"
// takes it away again.
TEST_F(ObjectPointerRowsTest, TheChooserOffersTheNarrowerClassesFirstAndMoreOffersEveryShape)
{
    Open(&m_Rows);
    ObjectPointerRow* row = PointerRow("Shape");
    ASSERT_NE(row, nullptr);
    // The hint drops the leading "C" and the trailing "Base" of the class name.
    EXPECT_EQ(ObjectPointerRow::MakeHint(*CTestShapeBase::SGetClassInfo()), "TestShape");
    // Registry order (not the alphabet), no abstract or hidden class.
    EXPECT_EQ(Items(row->GetClassNames()),
        std::vector<std::string>({ "(none)", "CEllipseTestShape", "CCircleTestShape" }));
    // This list runs parallel to the class names, so index 1 is the ellipse in both and an index
    // chosen here picks the class there.
    EXPECT_EQ(Items(row->GetDisplayList()),
        std::vector<std::string>({ "(none)", "Test Shapes/Ellipse", "Test Shapes/Circle" }));
    EXPECT_EQ(row->GetDisplayList()->GetItemDescription(1), "EllipseTestShape: An oval.");
    EXPECT_TRUE(row->GetDisplayList()->GetItemDescription(2).IsEmpty());
    // With no object nothing is selected, not even the "(none)" entry at index 0.
    EXPECT_EQ(row->GetSelectedIndex(), -1);
    ASSERT_NE(row->GetMoreButton(), nullptr);
    EXPECT_EQ(std::string(row->GetMoreButton()->GetTitleText()), "more");
    EXPECT_EQ(row->GetOpenButton(), nullptr);

    // The row stays the same object when its list grows or shrinks, but its button is asked for
    // again after each click, as the title changes with the state.
    ClickWindow(row->GetMoreButton());
    EXPECT_EQ(Items(row->GetClassNames()),
        std::vector<std::string>({ "(none)", "CSquareTestShape", "CEllipseTestShape", "CCircleTestShape" }));
    ASSERT_NE(row->GetMoreButton(), nullptr);
    EXPECT_EQ(std::string(row->GetMoreButton()->GetTitleText()), "less");
    ClickWindow(row->GetMoreButton());
    EXPECT_EQ(Items(row->GetClassNames()).size(), 3u);
}

// The classes a row offers are worked out once for the registry as it is:
// a sorted registry, or a class no longer offered, shows at the next rebuild.
TEST_F(ObjectPointerRowsTest, TheChooserFollowsTheRegistryOrderAndTheOfferedFlag)
{
    // The sort below reorders a registry that the whole process shares, so this has to be in place
    // before it.
    ScopedClassOrder order;
    const std::vector<std::string> registryOrder = { "(none)", "CEllipseTestShape", "CCircleTestShape" };
    Open(&m_Rows);
    ASSERT_NE(PointerRow("Shape"), nullptr);
    EXPECT_EQ(Items(PointerRow("Shape")->GetClassNames()), registryOrder);

    // By name the circle comes before the ellipse, the reverse of the registry order seen above,
    // so the two orders cannot be mistaken for each other.
    CClassInfoList::GetInstance().SortByName();
    Open(&m_Rows);
    ASSERT_NE(PointerRow("Shape"), nullptr);
    EXPECT_EQ(Items(PointerRow("Shape")->GetClassNames()),
        std::vector<std::string>({ "(none)", "CCircleTestShape", "CEllipseTestShape" }));

    CClassInfo& circle = *CCircleTestShape::SGetClassInfo();
    circle.SetOfferedInClassChoosers(false);
    ObjectPointerRow* row = PointerRow("Shape");
    // One click goes to the long list and the next back to the short one, which makes the row work
    // out its classes again with the circle no longer offered.
    ClickWindow(row->GetMoreButton());
    ClickWindow(row->GetMoreButton());
    EXPECT_EQ(Items(row->GetClassNames()), std::vector<std::string>({ "(none)", "CEllipseTestShape" }));
    // Puts the shared flag back for the tests that follow. A single click then leaves the long
    // list showing, so the circle returns together with the square, in sorted order.
    circle.SetOfferedInClassChoosers(true);
    ClickWindow(row->GetMoreButton());
    EXPECT_EQ(Items(row->GetClassNames()),
        std::vector<std::string>({ "(none)", "CCircleTestShape", "CEllipseTestShape", "CSquareTestShape" }));
}

TEST_F(ObjectPointerRowsTest, ChoosingAClassMakesItsObjectAndTheRowOpensIt)
{
    CObjectEditor* editor = Open(&m_Rows);
    Choose("Shape", "(none)");
    EXPECT_EQ(m_Rows.m_pShape.Get(), nullptr) << "(none) changes nothing";
    Choose("Shape", "Test Shapes/Circle");
    ASSERT_NE(m_Rows.m_pShape.Get(), nullptr);
    EXPECT_TRUE(m_Rows.m_pShape->IsKindOf(CCircleTestShape::SGetClassInfo()));
    EXPECT_EQ(m_Rows.m_pShape->m_Area, 5) << "reset to its defaults";
    // Exactly one entry shows that the earlier choice of "(none)" sent no notice, and that making
    // the circle sent one.
    EXPECT_EQ(m_Rows.m_EditedProperties, std::vector<std::string>({ "Shape" }));
    EXPECT_EQ(Editor(), editor) << "a row that is not inline changes alone";

    // Set and not inline: the object's button and "Delete".
    ObjectPointerRow* row = PointerRow("Shape");
    EXPECT_EQ(row->GetChooser(), nullptr);
    ASSERT_NE(row->GetOpenButton(), nullptr);
    // The title is built from the object: its class's short name, the area 5 and the radius 4,
    // each followed by a blank.
    EXPECT_EQ(std::string(row->GetOpenButton()->GetTitleText()), "Circle 5 4 ");
    // The title "Circle 5 4 " may be narrower than the sample text, so the sample sets the least
    // width of the button.
    EXPECT_GE(row->GetOpenButton()->GetWidth(),
        GetFontStringWidth(row->GetOpenButton()->GetFont(), CJString(ObjectPointerRow::kOpenButtonSample)));
    ASSERT_NE(row->GetDeleteButton(), nullptr);
    EXPECT_EQ(row->GetConversionMenu(), nullptr) << "no translator is registered";

    ClickWindow(row->GetDeleteButton());
    EXPECT_EQ(m_Rows.m_pShape.Get(), nullptr);
    // The pointer is empty once more, so the row goes back from the open button to its chooser.
    EXPECT_NE(PointerRow("Shape")->GetChooser(), nullptr);
}

TEST_F(ObjectPointerRowsTest, SwitchingAnInlineObjectsClassRebuildsWithItsRowsAndKeepsSharedValues)
{
    // The value differs from the circle's default area of 5, so the check after the switch can
    // tell a carried value from a default one.
    m_Owner.m_pInlineShape->m_Area = 9;
    CObjectEditor* first = Open(&m_Owner);
    EXPECT_EQ(RowNames(first), std::vector<std::string>({ "Inline Shape Type:", "Inline Shape Area:",
                                   "Inline Shape Side:", "Kept Shape:" }));
    EXPECT_EQ(Items(PointerRow("Inline Shape")->GetClassNames()).front(), "CSquareTestShape")
        << "an inline object may not be left empty";

    Choose("Inline Shape", "Test Shapes/Circle");
    // The old editor is only compared by address. Its rows must be fetched again, because the
    // square's "Side" row has given way to the circle's "Radius" row.
    ASSERT_NE(Editor(), first) << "the whole editor was rebuilt";
    EXPECT_EQ(RowNames(Editor()), std::vector<std::string>({ "Inline Shape Type:", "Inline Shape Area:",
                                      "Inline Shape Radius:", "Kept Shape:" }));
    CTestShapeBase* circle = m_Owner.m_pInlineShape.Get();
    ASSERT_TRUE(circle->IsKindOf(CCircleTestShape::SGetClassInfo()));
    EXPECT_EQ(circle->m_Area, 9) << "the value the two classes share";
    // A square has no radius to hand over, so the new circle keeps its default.
    EXPECT_EQ(static_cast<CCircleTestShape*>(circle)->m_Radius, 4);

    // A value other than the default 4 would be lost if choosing the same class made a new circle,
    // so 11 shows that the object was left alone.
    static_cast<CCircleTestShape*>(circle)->m_Radius = 11;
    Choose("Inline Shape", "Test Shapes/Circle");
    EXPECT_EQ(m_Owner.m_pInlineShape.Get(), circle) << "the class it has keeps the object";
    EXPECT_EQ(static_cast<CCircleTestShape*>(circle)->m_Radius, 11);
}

TEST_F(ObjectPointerRowsTest, DeleteWithDeleteResetsPutsTheDefaultBack)
{
    // The default side is 2, so finding 2 after "Delete" shows that a fresh square was put in and
    // the edited one was not kept.
    static_cast<CSquareTestShape*>(m_Owner.m_pKeptShape.Get())->m_Side = 7;
    Open(&m_Owner);
    ObjectPointerRow* row = PointerRow("Kept Shape");
    ASSERT_NE(row->GetDeleteButton(), nullptr);
    ClickWindow(row->GetDeleteButton());
    ASSERT_NE(m_Owner.m_pKeptShape.Get(), nullptr);
    ASSERT_TRUE(m_Owner.m_pKeptShape->IsKindOf(CSquareTestShape::SGetClassInfo()));
    EXPECT_EQ(static_cast<CSquareTestShape*>(m_Owner.m_pKeptShape.Get())->m_Side, 2);

    // Once the object asks to be edited inline, its rows join the owner's.
    auto* circle = new CCircleTestShape();
    circle->ResetToDefaults();
    // Set after the defaults, so that the reset cannot undo it. The editor is opened again below
    // because the rows are laid out when it is built.
    circle->m_bInline = true;
    m_Owner.m_pKeptShape.Reset(circle);
    Open(&m_Owner);
    // "Kept Shape" is the owner's last property and the radius the circle's last row, so checking
    // the final name is enough.
    EXPECT_EQ(RowNames(Editor()).back(), "Kept Shape Radius:");
}

TEST_F(ObjectPointerRowsTest, ACommentStandsOnTheOpenButtonAndPushesTheRowDownByAFontHeight)
{
    auto* square = new CSquareTestShape();
    square->ResetToDefaults();
    m_Rows.m_pShape.Reset(square);
    Open(&m_Rows);
    // Kept as a number and not as a row pointer, since the second Open replaces this editor
    // together with its rows.
    const int32_t plainTop = Row(Editor(), "Shape")->GetLabel()->GetRect().top;
    EXPECT_EQ(PointerRow("Shape")->GetCommentText(), nullptr);

    SetComment(*square, "Heavy");
    Open(&m_Rows);
    ObjectPointerRow* row = PointerRow("Shape");
    EXPECT_EQ(row->GetLabel()->GetRect().top - plainTop, GetFontPointSizeInPixels(Editor()->GetFont()));
    CJStatic* comment = row->GetCommentText();
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(std::string(comment->GetTitleText()), "Heavy");
    const CRect& open = row->GetOpenButton()->GetRect();
    // The comment shares the button's left edge and ends exactly where the button begins, so the
    // extra font height above the row is the room it takes up.
    EXPECT_EQ(comment->GetRect().left, open.left);
    EXPECT_EQ(comment->GetRect().bottom, open.top);
}

TEST_F(ObjectPointerRowsTest, TheOpenButtonOpensTheObjectWithItsOwnerAsFileOwnerAndClosingSavesTheOwner)
{
    auto* square = new CSquareTestShape();
    square->ResetToDefaults();
    m_Rows.m_pShape.Reset(square);
    // File names are in the data folder.
    m_pWork->Write("Data/Owner.txt", "");
    NameFile(&m_Rows, "Owner.txt");
    CObjectEditor* ownerEditor = Open(&m_Rows);
    ASSERT_TRUE(ownerEditor->IsEditable());
    // The shape lies inside the owner's file and has none of its own, so its editor must be told
    // the owner in order to know what to save.
    ClickWindow(PointerRow("Shape")->GetOpenButton());
    CObjectEditor* shapeEditor = Editor();
    ASSERT_NE(shapeEditor, nullptr);
    EXPECT_EQ(shapeEditor->GetEditedObject(), square);
    EXPECT_EQ(shapeEditor->GetFileOwner(), &m_Rows);
    ASSERT_TRUE(shapeEditor->IsEditable());

    TypeIntoRow(shapeEditor, "Side", "8");
    EXPECT_EQ(square->m_Side, 8);
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Editor(), nullptr);
    // The file was written empty at the start, so the class name and "Side=8" can only come from
    // the save made on closing.
    const std::string saved = ReadWorkFile("Data/Owner.txt");
    EXPECT_NE(saved.find("CSquareTestShape"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Side=8"), std::string::npos) << saved;
}

TEST_F(ObjectPointerRowsTest, ARegisteredTranslatorOffersItsConversionAfterTheDeleteButton)
{
    CSquareToCircle translator;
    RegisterTranslator(&translator);
    auto* square = new CSquareTestShape();
    square->ResetToDefaults();
    square->m_Area = 12;
    m_Rows.m_pShape.Reset(square);
    Open(&m_Rows);
    ObjectPointerRow* row = PointerRow("Shape");
    CJPopUpMenu* menu = row->GetConversionMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetRect().top, row->GetDeleteButton()->GetRect().top);
    // Being greater than right - 1 means at or beyond right, so the menu may touch the button but
    // not overlap it.
    EXPECT_GT(menu->GetRect().left, row->GetDeleteButton()->GetRect().right - 1);

    menu->OpenPopUp();
    ASSERT_NE(menu->GetPopUp(), nullptr);
    // Id 1 picks the conversion to a circle. As in Choose, closing as a choice is what carries it
    // out.
    menu->GetPopUp()->SelectItemById(1, false);
    menu->ClosePopUpAsChoice();
    RunFrame();
    ASSERT_TRUE(m_Rows.m_pShape->IsKindOf(CCircleTestShape::SGetClassInfo()));
    EXPECT_EQ(m_Rows.m_pShape->m_Area, 12);
    // The translator is a local of this test and was registered by address, so it has to leave the
    // list before the test returns.
    UnregisterTranslator(&translator);
    EXPECT_EQ(GetTranslatorListHead(), nullptr);
}

TEST_F(ObjectPointerRowsTest, PastesOfAnUnsuitableClassOrOfHostileBlocksAreRefusedAndTheProcessGoesOn)
{
    Open(&m_Rows);
    ObjectPointerRow* row = PointerRow("Shape");
    // For a row, true only asks whether the operation is possible and false carries it out.
    // Refusals are checked both ways, as neither may change the field.
    EXPECT_FALSE(row->ClipboardCopy(true)) << "nothing to copy";
    EXPECT_FALSE(row->ClipboardPaste(true)) << "nothing to paste";

    CEditorTestObject notAShape;
    notAShape.ResetToDefaults();
    CopyObjectToClipboard(GetObjectClipboardHelperHolder(), &notAShape);
    EXPECT_FALSE(row->ClipboardPaste(true));
    EXPECT_FALSE(row->ClipboardPaste(false));
    EXPECT_EQ(m_Rows.m_pShape.Get(), nullptr);

    g_reports.clear();
    platform::SetMessageBoxPresenter(RecordReport, nullptr);
    // The circle class would suit the field, so the refusal comes from the form of the block: a
    // second brace opens after "Area=1" with no class name before it. It is put on the clipboard
    // as raw bytes because copying a real object would not give such text.
    const std::string strayBrace = "CCircleTestShape\r\n{\r\nArea=1\r\n{\r\n}\r\n}\r\n";
    PutClipboardData(kObjectClipboardFormat, strayBrace.data(), uint32_t(strayBrace.size()));
    EXPECT_FALSE(row->ClipboardPaste(true));
    EXPECT_FALSE(row->ClipboardPaste(false));
    EXPECT_EQ(m_Rows.m_pShape.Get(), nullptr);
    EXPECT_FALSE(g_reports.empty()) << "the broken block is reported, and the program goes on";
    platform::SetMessageBoxPresenter(nullptr, nullptr);

    // A shape pastes, as a copy of the one copied.
    CCircleTestShape circle;
    circle.ResetToDefaults();
    circle.m_Radius = 6;
    CopyObjectToClipboard(GetObjectClipboardHelperHolder(), &circle);
    EXPECT_TRUE(row->ClipboardPaste(true));
    // The row pastes only if the editor did not, for || stops at the first true. The circle is
    // therefore pasted once, whichever of the two takes the command.
    EXPECT_TRUE(Editor()->ClipboardPaste(kClipboardCarryOut) || row->ClipboardPaste(false));
    ASSERT_NE(m_Rows.m_pShape.Get(), nullptr);
    EXPECT_TRUE(m_Rows.m_pShape->IsEqual(circle));
    // The copied circle is a local of the test, so the field has to own an object of its own.
    EXPECT_NE(m_Rows.m_pShape.Get(), &circle);

    // Cut takes it out; a field that may not be empty refuses cut and delete.
    row = PointerRow("Shape");
    EXPECT_TRUE(row->ClipboardCut(false));
    EXPECT_EQ(m_Rows.m_pShape.Get(), nullptr);
    Open(&m_Owner);
    EXPECT_FALSE(PointerRow("Inline Shape")->ClipboardCut(true));
    EXPECT_FALSE(PointerRow("Inline Shape")->ClipboardDelete(false));
    EXPECT_NE(m_Owner.m_pInlineShape.Get(), nullptr);
}

TEST_F(ObjectPointerRowsTest, BackAfterAReplacedOrDeletedObjectOfTheHistoryOpensNoFreedObject)
{
    for (const bool replace : { false, true }) {
        SCOPED_TRACE(replace ? "replaced by a paste" : "deleted");
        auto* square = new CSquareTestShape();
        square->ResetToDefaults();
        m_Rows.m_pShape.Reset(square);
        GetObjectEditorHistory().Clear();
        // The shape is opened before its owner, so Back from the owner's editor would normally
        // lead to the shape that is about to go.
        Open(square, &m_Rows);
        Open(&m_Rows);
        ASSERT_EQ(GetObjectEditorHistory().GetCount(), 2u);
        ObjectPointerRow* row = PointerRow("Shape");
        if (replace) {
            CEllipseTestShape ellipse;
            ellipse.ResetToDefaults();
            CopyObjectToClipboard(GetObjectClipboardHelperHolder(), &ellipse);
            ASSERT_TRUE(row->ClipboardPaste(false));
        } else {
            ClickWindow(row->GetDeleteButton());
        }
        // The square has been freed by now, so its address is only compared and never followed.
        EXPECT_NE(m_Rows.m_pShape.Get(), square);
        EXPECT_FALSE(GetObjectEditorHistory().Refers(square));
        // The square's entry is gone from the history, so Back has nothing earlier to open and the
        // owner is still the edited object.
        Editor()->GoBack();
        RunFrame();
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->GetEditedObject(), &m_Rows);
    }
}

} // namespace
} // namespace editors_test
