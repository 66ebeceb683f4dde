// The object-editor scene of the frame benchmark, 800 x 600 in the classic
// look: an object editor over an object of 200 rows on one page (ints,
// floats with units, check boxes and uints with named values in turn),
// the page scrolled to its middle and a row in focus, so the pane draws
// its band and a page of spins, radios and labels. The class is shared
// with the editor's rebuild benchmark; its properties are registered once,
// in ObjectEditorScene.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/reflection/ReflectionMacros.h"
#include "ui/windows/ToolkitState.h"

#include "ClassicLookImages.h"

class CBenchEditorObject : public CObject {
    DECLARE_CLASS_INFO(CBenchEditorObject)
public:
    static constexpr uint32_t kRowsPerKind = 50;
    static constexpr uint32_t kRows = 4 * kRowsPerKind;
    int32_t m_Ints[kRowsPerKind] = {};
    float m_Floats[kRowsPerKind] = {};
    uint32_t m_Flags[kRowsPerKind] = {};
    uint32_t m_Limits[kRowsPerKind] = {};
};

namespace ui_bench {

class ObjectEditorScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;

    ObjectEditorScene() { m_Object.ResetToDefaults(); }

    // The editor opens in root (the editors' root window, for the scene's
    // life); the scene must outlive the root.
    void Build(CJWindow* root)
    {
        m_Images.Install();
        GetToolkitState().m_pMainScreenWindow = root;
        CObjectEditor* editor = OpenObjectEditor(&m_Object, nullptr);
        editor->MoveTo(20, 10);
        CPropertyPane* pane = editor->GetCategoryAt(0)->m_pPane;
        editor->ShowPropertyEditor(editor->GetPropertyEditorAt(CBenchEditorObject::kRows / 2));
        pane->SetScrollY(pane->GetContentSize().y / 2 - pane->GetHeight() / 2);
    }

private:
    CBenchEditorObject m_Object;
    ClassicLookImages m_Images;
};

} // namespace ui_bench
