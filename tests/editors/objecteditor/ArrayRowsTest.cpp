// The array rows: labels, the count and add rows, and deleting, inserting
// and appending elements through the buttons, each of which rebuilds the
// editor and puts the focus back on the element (or on the add row). Every
// rebuild frees the row that asked for it, so these runs also check, under
// AddressSanitizer, that nothing touches it afterwards.
#include "editors/support/EditorScene.h"

#include <string>
#include <vector>

#include "editors/objecteditor/ArrayPropertyEditors.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PointPropertyEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "foundation/lists/DynamicList.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArray.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/Spin.h"
#include "ui/controls/Static.h"

namespace {

// The names of the "Corners" elements.
CDynamicList& CornerNames()
{
    static CDynamicList s_Names;
    // The names are added on the first call only; without the check each further call would add
    // both again. The list is static because the "Corners" property is given its address and needs
    // it for as long as the class is registered.
    if (s_Names.GetCount() == 0) {
        s_Names.AddItem("Left");
        s_Names.AddItem("Right");
    }
    return s_Names;
}

} // namespace

// "Points" may grow and shrink; "Corners" names its elements; the count of
// "Steps" may not be changed in the editor.
class CArrayRowsTestObject : public CObject {
    DECLARE_CLASS_INFO(CArrayRowsTestObject)
public:
    CPropertyArray<CPoint> m_Points;
    CPropertyArray<CPoint> m_Corners;
    CPropertyArray<int32_t> m_Steps;
};

DEFINE_CLASS_INFO(CArrayRowsTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CArrayRowsTestObject)
classInfo.AddProperty(new CPropertyArrayProperty("Points", PROPERTY_ARRAY_FIELD(m_Points), true,
    new CPointProperty("Point", 0, sizeof(CPoint), 1, 0, 0), 1));
// The extra argument is the name list, which turns the labels into "Corner Left:" and "Corner
// Right:" in place of numbers. The tests also expect an array with named elements to have no count
// or add row.
classInfo.AddProperty(new CPropertyArrayProperty("Corners", PROPERTY_ARRAY_FIELD(m_Corners), true,
    new CPointProperty("Corner", 0, sizeof(CPoint), 1, 0, 0), 1, &CornerNames()));
auto* steps = new CPropertyArrayProperty("Steps", PROPERTY_ARRAY_FIELD(m_Steps), true,
    new CIntProperty("Step", 0, sizeof(int32_t), 1, 0, nullptr, 0, 0), 1);
// The property is kept in a variable so that its count can be locked before it is handed to the
// class info.
steps->SetCountEditable(false);
classInfo.AddProperty(steps);
END_CLASS_PROPERTIES()

namespace editors_test {
namespace {

using CountRow = CTopArrayPropertyEditor<CPropertyArrayProperty>;
using AddRow = CAddNewElementPropertyEditor<CPropertyArrayProperty>;

// The helpers look up the editor and its rows anew at each call instead of keeping pointers, since
// a click on Delete, Insert or Add replaces them. Tests must do the same after such a click and a
// frame.
class ArrayRowsTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_Object.ResetToDefaults();
    }

    CPropertyArrayProperty& Array(const char* name)
    {
        // The name must be that of an array registered above, because the result is cast and
        // dereferenced without a check.
        return *static_cast<CPropertyArrayProperty*>(CArrayRowsTestObject::SGetClassInfo()->FindProperty(name));
    }
    // Sets "Points" to points (x, 10 x) for each x.
    void SetPoints(std::initializer_list<int32_t> xs)
    {
        // The count is set first so that the loop writes into elements that exist. SetPoints({ 1,
        // 2 }) gives (1, 10) and (2, 20).
        Array("Points").SetCount(&m_Object, uint32_t(xs.size()));
        uint32_t i = 0;
        for (int32_t x : xs)
            m_Object.m_Points[i++] = { x, 10 * x };
    }
    // The x values are enough to tell which elements remain and in what order; a newly made
    // element shows up as 0.
    std::vector<int32_t> PointXs() const
    {
        std::vector<int32_t> xs;
        for (const CPoint& point : m_Object.m_Points)
            xs.push_back(point.x);
        return xs;
    }
    CObjectEditor* Editor() { return GetCurrentObjectEditor(); }
    CountRow* Count(const char* name)
    {
        // The last argument tells apart the rows that one array property owns: 0 is the count row
        // and 1 the add row. Null comes back when the array has no such row.
        return dynamic_cast<CountRow*>(Editor()->FindPropertyEditor(&m_Object, &Array(name), 0));
    }
    AddRow* Add(const char* name)
    {
        return dynamic_cast<AddRow*>(Editor()->FindPropertyEditor(&m_Object, &Array(name), 1));
    }
    // The row of element index of "Points" in the open editor.
    CPropertyEditor* PointRow(uint32_t index)
    {
        CPropertyArrayProperty& points = Array("Points");
        // All elements share one element property, so a row is found by the address of its
        // element. That address is asked for at each call, because changing the count may move the
        // elements.
        return Editor()->FindPropertyEditor(points.GetElement(&m_Object, index), &points.GetElementProperty(), 0);
    }
    // A click on the element's label focuses its first spin; the next
    // update tells the count row.
    void FocusPoint(uint32_t index)
    {
        ClickWindow(PointRow(index)->GetLabel());
        RunFrame();
        // A failed assert leaves only this helper, not the calling test. The second check matters
        // because the Delete and Insert buttons act on the element that the count row holds as
        // selected.
        ASSERT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(index));
        ASSERT_EQ(Count("Points")->GetSelectedElement(), int32_t(index));
    }

    CArrayRowsTestObject m_Object;
};

TEST_F(ArrayRowsTest, RowsAreLabelledByNumberOrByNameAndOnlyAnEditableCountHasCountAndAddRows)
{
    SetPoints({ 1, 2 });
    Array("Corners").SetCount(&m_Object, 2);
    Array("Steps").SetCount(&m_Object, 2);
    Open(&m_Object);

    std::vector<std::string> labels;
    for (uint32_t i = 0; i < Editor()->GetPropertyEditorCount(); ++i)
        labels.push_back(Editor()->GetPropertyEditorAt(i)->GetLabel()->GetTitleText());
    // The eight rows are four for "Points" (count, two elements, add), two for "Corners" and two
    // for "Steps". The single space is the label of the add row, whose text is on its button.
    EXPECT_EQ(labels, std::vector<std::string>({ "Points Count:", "Point 1:", "Point 2:", " ", "Corner Left:",
                          "Corner Right:", "Step 1:", "Step 2:" }));

    ASSERT_NE(Count("Points"), nullptr);
    EXPECT_EQ(std::string(Count("Points")->GetCountText()->GetTitleText()), "2");
    EXPECT_EQ(std::string(Count("Points")->GetDeleteButton()->GetTitleText()), "Delete Slot");
    EXPECT_EQ(std::string(Count("Points")->GetInsertButton()->GetTitleText()), "Ins Slot Before");
    ASSERT_NE(Add("Points"), nullptr);
    EXPECT_EQ(std::string(Add("Points")->GetButton()->GetTitleText()), "<new point slot>");
    for (const char* fixed : { "Corners", "Steps" }) {
        EXPECT_EQ(Count(fixed), nullptr) << fixed;
        EXPECT_EQ(Add(fixed), nullptr) << fixed;
    }
    // Nothing is selected yet: the buttons wait for an element's row.
    EXPECT_EQ(Count("Points")->GetSelectedElement(), -1);
    EXPECT_FALSE(Count("Points")->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(Count("Points")->GetInsertButton()->IsEnabled());

    // The element rows edit the elements.
    auto* second = dynamic_cast<CPointPropertyEditor*>(PointRow(1));
    ASSERT_NE(second, nullptr);
    // Element 1 was set to (2, 20), so its y spin shows 20.
    EXPECT_EQ(std::string(second->GetYSpin()->GetTitleText()), "20");
}

TEST_F(ArrayRowsTest, TheAddButtonsTitleIsAllLowerCase)
{
    CEditorTestRowsObject rows;
    rows.ResetToDefaults();
    CObjectEditor* editor = Open(&rows);
    CProperty* wayPoints = CEditorTestRowsObject::SGetClassInfo()->FindProperty("Way Points");
    // The fixture's Add helper looks only at m_Object and its class, so the add row of this other
    // object is searched for directly, with the same index 1.
    auto* add = dynamic_cast<AddRow*>(editor->FindPropertyEditor(&rows, wayPoints, 1));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(std::string(add->GetButton()->GetTitleText()), "<new way point slot>");
}

TEST_F(ArrayRowsTest, DeletingTheOnlyElementLeavesCountZeroTheButtonsOffAndTheFocusOnTheAddRow)
{
    SetPoints({ 7 });
    Open(&m_Object);
    FocusPoint(0);
    EXPECT_TRUE(Count("Points")->GetDeleteButton()->IsEnabled());
    ClickWindow(Count("Points")->GetDeleteButton());
    RunFrame();

    EXPECT_TRUE(PointXs().empty());
    // The delete rebuilt the editor, so this is a new count row; it has to exist even when the
    // array is empty.
    ASSERT_NE(Count("Points"), nullptr);
    EXPECT_EQ(std::string(Count("Points")->GetCountText()->GetTitleText()), "0");
    EXPECT_EQ(Count("Points")->GetSelectedElement(), -1);
    EXPECT_FALSE(Count("Points")->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(Count("Points")->GetInsertButton()->IsEnabled());
    // With no element left to select, the focus falls to the add row, and the next line checks
    // that its button really has the keyboard.
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), Add("Points"));
    EXPECT_TRUE(Add("Points")->GetButton()->HasFocus());
}

TEST_F(ArrayRowsTest, DeletingTheLastOfThreeSelectsTheNewLast)
{
    SetPoints({ 1, 2, 3 });
    Open(&m_Object);
    FocusPoint(2);
    ClickWindow(Count("Points")->GetDeleteButton());
    RunFrame();
    // Index 2 is past the end once { 1, 2, 3 } has become { 1, 2 }, so the selection steps back to
    // index 1, and Delete stays enabled for it.
    EXPECT_EQ(PointXs(), std::vector<int32_t>({ 1, 2 }));
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(1));
    EXPECT_EQ(Count("Points")->GetSelectedElement(), 1);
    EXPECT_TRUE(Count("Points")->GetDeleteButton()->IsEnabled());

    // A middle element goes, and its place keeps the selection.
    FocusPoint(0);
    ClickWindow(Count("Points")->GetDeleteButton());
    RunFrame();
    // Deleting index 0 of { 1, 2 } leaves { 2 }. The selection stays at index 0, which now holds
    // the element that came after the deleted one.
    EXPECT_EQ(PointXs(), std::vector<int32_t>({ 2 }));
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(0));
}

TEST_F(ArrayRowsTest, InsertingBeforeElementZeroPutsTheNewElementFirstAndKeepsIndexZeroSelected)
{
    SetPoints({ 1, 2 });
    Open(&m_Object);
    FocusPoint(0);
    ClickWindow(Count("Points")->GetInsertButton());
    RunFrame();
    // The new element takes index 0 and moves 1 and 2 up by one. The selection keeps its index and
    // not its element, so it now stands on the new point.
    EXPECT_EQ(PointXs(), std::vector<int32_t>({ 0, 1, 2 }));
    EXPECT_EQ(m_Object.m_Points[0].y, 0) << "a new element has its default";
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(0));
    EXPECT_EQ(Count("Points")->GetSelectedElement(), 0);
    EXPECT_EQ(std::string(Count("Points")->GetCountText()->GetTitleText()), "3");
}

TEST_F(ArrayRowsTest, TheAddButtonAppendsAnElementAndFocusesItsRow)
{
    Open(&m_Object);
    // The array is still empty here, so the add row must be there without any elements.
    ClickWindow(Add("Points")->GetButton());
    RunFrame();
    EXPECT_EQ(PointXs(), std::vector<int32_t>({ 0 }));
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(0));
    ClickWindow(Add("Points")->GetButton());
    RunFrame();
    EXPECT_EQ(PointXs(), std::vector<int32_t>({ 0, 0 }));
    // Both elements have x = 0, so only the row's index shows that the focus went to the one just
    // appended.
    EXPECT_EQ(Editor()->GetFocusedPropertyEditor(), PointRow(1));
    EXPECT_EQ(Count("Points")->GetSelectedElement(), 1);
}

TEST_F(ArrayRowsTest, RestoringTheFocusShowsNothingWhereTheArrayHasNoSuchRow)
{
    // Locking the count holds for the editor's rows only; code can still set it.
    Array("Steps").SetCount(&m_Object, 1);
    CObjectEditor* editor = Open(&m_Object);
    CPropertyArrayProperty& steps = Array("Steps");
    // No count or add row to go to, and an element index past the end.
    RestoreArrayFocusAfterRebuild(editor, &steps, &m_Object, &steps.GetElementProperty(), -1);
    RunFrame();
    ASSERT_NE(Editor(), nullptr);
    // The old pointer is only compared and never followed, since the rebuild has replaced that
    // editor.
    EXPECT_NE(Editor(), editor) << "rebuilt";
    // The second call has to go to the rebuilt editor. "Steps" has one element, so 0 is its only
    // valid index and 5 matches no row; an editor must still be open afterwards.
    RestoreArrayFocusAfterRebuild(Editor(), &steps, &m_Object, &steps.GetElementProperty(), 5);
    RunFrame();
    EXPECT_NE(Editor(), nullptr);
}

} // namespace
} // namespace editors_test
