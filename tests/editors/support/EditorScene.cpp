/*
 * Drives the object editor in tests the way a user would: it opens an editor, finds its rows by
 * property name, reaches their controls by casting, and clicks and types through the UI scene. Row
 * is the base of the other row helpers, which add a test failure of their own when the row is not
 * of a kind they know. File names given by tests sit in one process-wide map, which a hook reads
 * for the object model. That map and the editor history outlast a single test, so TearDown empties
 * them after closing the open editor.
 */
#include "editors/support/EditorScene.h"

#include "editors/objecteditor/CheckBoxPropertyEditor.h"
#include "editors/objecteditor/NumberSpinPropertyEditor.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/ObjectEditorHooks.h"
#include "editors/objecteditor/PropertyEditor.h"
#include <map>

#include "objects/properties/NumericProperties.h"
#include "objects/reflection/ObjectHooks.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Spin.h"
#include "ui/controls/Static.h"

namespace editors_test {
namespace {

// Keyed by the object's address and shared by NameFile, the hook and TearDown. An entry does not
// keep its object alive.
std::map<const CObject*, std::string>& FileNames()
{
    static std::map<const CObject*, std::string> s_Names;
    return s_Names;
}

// An object no test has named gives false and leaves out as it was.
bool NameFromTest(const CObject* object, CJString* out)
{
    const auto found = FileNames().find(object);
    if (found == FileNames().end())
        return false;
    *out = found->second.c_str();
    return true;
}

} // namespace

void EditorSceneTest::SetUp()
{
    UiSceneTest::SetUp();
    InstallObjectEditorHooks();
    GetObjectEditorHistory().Clear();
    // The process-wide hook list keeps hooks for good: this one is added once.
    static const bool s_bHookAdded = (AddObjectFileNameHook(&NameFromTest), true);
    (void)s_bHookAdded;
}

void EditorSceneTest::TearDown()
{
    // Closing saves what the editor shows, so it comes first, while the scene, the history and the
    // file names are still there.
    if (CObjectEditor* editor = GetCurrentObjectEditor())
        editor->Close();
    GetObjectEditorHistory().Clear();
    // A later test's object may get the same address and must not inherit this name.
    FileNames().clear();
    UiSceneTest::TearDown();
}

void EditorSceneTest::NameFile(const CObject* object, const char* fileName)
{
    FileNames()[object] = fileName;
}

CObjectEditor* EditorSceneTest::Open(CObject* object, CObject* fileOwner)
{
    CObjectEditor* editor = OpenObjectEditor(object, fileOwner);
    RunFrame();
    return editor;
}

CPropertyEditor* EditorSceneTest::Row(CObjectEditor* editor, const char* propertyName, uint32_t n)
{
    // A null editor skips the loop and ends in the failure below, so callers may pass on a failed
    // Open.
    for (uint32_t i = 0; editor && i < editor->GetPropertyEditorCount(); ++i) {
        CPropertyEditor* row = editor->GetPropertyEditorAt(i);
        // n counts down on matching names alone, because && does not reach n-- for other rows.
        // With n = 1 the first match lowers it to 0 and the second match is returned.
        if (row->GetProperty()->GetNameString() == propertyName && n-- == 0)
            return row;
    }
    ADD_FAILURE() << "no row " << propertyName;
    return nullptr;
}

CJSpin* EditorSceneTest::RowSpin(CObjectEditor* editor, const char* propertyName)
{
    CPropertyEditor* row = Row(editor, propertyName);
    // Each property type gives the row template a separate class, so the casts are tried one by
    // one. A null row fails them all and reaches the failure at the end. A row over a new numeric
    // property type needs its own cast here.
    if (auto* spinRow = dynamic_cast<CNumberSpinPropertyEditor<CIntProperty>*>(row))
        return spinRow->GetSpin();
    if (auto* spinRow = dynamic_cast<CNumberSpinPropertyEditor<CUintProperty>*>(row))
        return spinRow->GetSpin();
    if (auto* spinRow = dynamic_cast<CNumberSpinPropertyEditor<CLongProperty>*>(row))
        return spinRow->GetSpin();
    if (auto* spinRow = dynamic_cast<CNumberSpinPropertyEditor<CFloatProperty>*>(row))
        return spinRow->GetSpin();
    if (auto* spinRow = dynamic_cast<CNumberSpinPropertyEditor<CInt64Property>*>(row))
        return spinRow->GetSpin();
    ADD_FAILURE() << "no spin in row " << propertyName;
    return nullptr;
}

CJCheckBox* EditorSceneTest::RowCheckBox(CObjectEditor* editor, const char* propertyName)
{
    CPropertyEditor* row = Row(editor, propertyName);
    if (auto* boolRow = dynamic_cast<CCheckBoxPropertyEditor<CBoolProperty>*>(row))
        return boolRow->GetCheckBox();
    if (auto* bitRow = dynamic_cast<CCheckBoxPropertyEditor<CBitProperty>*>(row))
        return bitRow->GetCheckBox();
    ADD_FAILURE() << "no check box in row " << propertyName;
    return nullptr;
}

std::vector<std::string> EditorSceneTest::RowControls(CObjectEditor* editor, const char* propertyName)
{
    std::vector<std::string> out;
    CPropertyEditor* row = Row(editor, propertyName);
    if (!row || !row->GetLabel())
        return out;
    // The controls follow the label in the pane's ring of children (which
    // the focus turns), up to the next label.
    CJWindow* label = row->GetLabel();
    // Steps to the next sibling, going on from the last child to the parent's first, and gives
    // null once it is back at the label. In a ring of spin, label B, label A, the walk from label
    // A visits the spin first.
    const auto next = [label](CJWindow* w) {
        CJWindow* after = w->GetNextSibling() ? w->GetNextSibling() : label->GetParent()->GetFirstChild();
        return after == label ? nullptr : after;
    };
    for (CJWindow* w = next(label); w; w = next(w)) {
        if (dynamic_cast<CJSpin*>(w))
            out.push_back(std::string("spin:") + w->GetTitleText());
        else if (dynamic_cast<CJCheckBox*>(w))
            out.push_back(std::string("radio:") + w->GetTitleText());
        else if (dynamic_cast<CJStatic*>(w)) {
            // Row labels are statics too, so a static is compared with the labels of all rows.
            // With children label A, spin "12", static "Pixels", label B, the row of A gives
            // "spin:12" and "static:Pixels" and stops at B.
            bool isLabel = false;
            for (uint32_t i = 0; i < editor->GetPropertyEditorCount(); ++i)
                isLabel = isLabel || editor->GetPropertyEditorAt(i)->GetLabel() == w;
            if (isLabel)
                break;
            out.push_back(std::string("static:") + w->GetTitleText());
        }
    }
    return out;
}

void EditorSceneTest::ClickWindow(const CJWindow* window, uint8_t button)
{
    ASSERT_NE(window, nullptr);
    // The visible rectangle leaves out clipped parts, so the middle of it can be hit. With left 20
    // and right 120 the click lands at x = 70.
    const CRect& r = window->GetVisibleRect();
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}

void EditorSceneTest::TypeIntoRow(CObjectEditor* editor, const char* propertyName, const char* text)
{
    CPropertyEditor* row = Row(editor, propertyName);
    ASSERT_TRUE(row && row->GetLabel());
    ClickWindow(row->GetLabel());
    // The keyboard record holds a few typed characters per frame.
    const std::string all(text);
    // Ten characters go in as 4, 4 and 2, with a frame after each piece to use them up; substr
    // cuts the last piece at the end of the text.
    for (size_t at = 0; at < all.size(); at += 4) {
        TypeText(all.substr(at, 4).c_str());
        RunFrame();
    }
}

} // namespace editors_test
