// The editors' test fixture: the UI scene (a screen window over the headless
// screen, SDL events pushed through the real pump, the fake clock) with the
// editors' hooks installed and an empty object editor history. Windows are
// found by what they show, and clicked where the player would click them.
//
//   class MyTest : public editors_test::EditorSceneTest {};
//   TEST_F(MyTest, Edits)
//   {
//       CEditorTestObject object;
//       CObjectEditor* editor = Open(&object);
//       ClickWindow(RowControl(editor, "Visible"));
//   }
//
// TearDown closes the open editor (saving what it shows) before the scene
// goes, so objects a test declared first outlive it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/support/UiScene.h"

class CJCheckBox;
class CJSpin;
class CObject;
class CObjectEditor;
class CPropertyEditor;

namespace editors_test {

class EditorSceneTest : public ui_test::UiSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Tells the object model that object's file is fileName (the file need
    // not exist); forgotten at TearDown.
    static void NameFile(const CObject* object, const char* fileName);

    // OpenObjectEditor, then a frame.
    CObjectEditor* Open(CObject* object, CObject* fileOwner = nullptr);
    // The open editor's row editor of the property so named (the n-th).
    static CPropertyEditor* Row(CObjectEditor* editor, const char* propertyName, uint32_t n = 0);
    // Its spin or check box; fails the test when the row has none.
    static CJSpin* RowSpin(CObjectEditor* editor, const char* propertyName);
    static CJCheckBox* RowCheckBox(CObjectEditor* editor, const char* propertyName);
    // The row's controls after its label, in pane order, as "kind:title"
    // ("radio:", "spin:12", "radio:Auto", "static:Pixels").
    static std::vector<std::string> RowControls(CObjectEditor* editor, const char* propertyName);

    // A left click in the middle of the window's visible part.
    void ClickWindow(const CJWindow* window, uint8_t button = SDL_BUTTON_LEFT);
    // Focuses the row's spin by a click on its label (which selects the
    // spin's text), then types text: one change per character.
    void TypeIntoRow(CObjectEditor* editor, const char* propertyName, const char* text);
};

} // namespace editors_test
