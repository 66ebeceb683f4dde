// The object-editor scene of the frame benchmark, 800 x 600 in the classic
// look: an object editor over an object of 200 rows on one page (ints,
// floats with units, check boxes and uints with named values in turn),
// the page scrolled to its middle and a row in focus, so the pane draws
// its band and a page of spins, radios and labels. The class is shared
// with the editor's rebuild benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/properties/NumericProperties.h"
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

DEFINE_CLASS_INFO(CBenchEditorObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBenchEditorObject)
for (uint32_t i = 0; i < kRowsPerKind; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Count %02u", i);
    classInfo.AddProperty(new CIntProperty(name, uint32_t(offsetof(ThisClass, m_Ints) + 4 * i), 4, 1, int32_t(i), nullptr, 0, 1000));
    std::snprintf(name, sizeof name, "Width %02u", i);
    classInfo.AddProperty(new CFloatProperty(name, "Pixels", uint32_t(offsetof(ThisClass, m_Floats) + 4 * i), 4, 1,
        float(i) * 0.5f, nullptr, 0.0f, 500.0f, 0.5f));
    std::snprintf(name, sizeof name, "Shown %02u", i);
    classInfo.AddProperty(new CBoolProperty(name, uint32_t(offsetof(ThisClass, m_Flags) + 4 * i), 1, 1, i & 1, nullptr));
    std::snprintf(name, sizeof name, "Limit %02u", i);
    auto* limit = new CUintProperty(name, uint32_t(offsetof(ThisClass, m_Limits) + 4 * i), 4, 1, 0, nullptr, 1, 99);
    limit->AddNamedValue(0, "Unlimited");
    classInfo.AddProperty(limit);
}
END_CLASS_PROPERTIES()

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
