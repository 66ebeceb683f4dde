// The object editor's rows and the shape tool take whatever another
// program left on the clipboard. The input is put there both as text and as
// an object block, and pasted as the user pastes: a node (text, embedded
// object, object pointers, arrays with their count rows, a shape) and a leaf
// (numbers, colour, point) are opened in the object editor in turn, and
// each row is asked whether it takes the clipboard and then pastes it; the
// count rows commit the text as their count. A shape tool over a holder
// pastes the block as a whole shape. A paste may rebuild the editor, so each
// row is looked up again in the editor that is open. The fatal sink traps:
// a paste must never end the process. Whatever the pastes leave must still
// write out as text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ObjectFuzzClasses.h"
#include "ToolkitFuzzSupport.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/ObjectEditorHooks.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/shape/PropertyShapeEditor.h"
#include "editors/shape/ShapeTestHolder.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "platform/Clipboard.h"
#include "platform/FatalExit.h"
#include "ui/windows/FrameWindow.h"

namespace {

void TrapOnFatal(int)
{
    __builtin_trap();
}

// Rows past this are not offered the paste: a pasted count may add rows.
constexpr uint32_t kMaxRowsPasted = 64;

// A count row commits the text typed or pasted into its box as the count,
// and a paste of the whole value sets it from the text as every row does.
void CommitCountRow(CPropertyEditor& row, const CJString& text)
{
    auto* array = dynamic_cast<CPropertyArrayProperty*>(row.GetProperty());
    if (!array || !array->IsCountEditable())
        return;
    array->SetValueFromShownText(row.GetEditedObject(), text);
    array->SetValueFromText(row.GetEditedObject(), text, nullptr);
}

void PasteIntoEveryRow(CObject& object, const CJString& text)
{
    if (!OpenObjectEditor(&object, nullptr))
        __builtin_trap();
    for (uint32_t i = 0; i < kMaxRowsPasted; ++i) {
        CObjectEditor* editor = GetCurrentObjectEditor();
        if (!editor || i >= editor->GetPropertyEditorCount())
            break;
        CPropertyEditor* row = editor->GetPropertyEditorAt(i);
        if (row->ClipboardPaste(true))
            row->ClipboardPaste(false);
        CommitCountRow(*row, text);
    }
    if (CObjectEditor* editor = GetCurrentObjectEditor())
        editor->Close();
}

void PasteIntoTheShapeTool(CJWindow& root)
{
    auto* host = new CJFrameWindow(&root, "Shape Host");
    host->SetRect({ 10, 10, 210, 170 });
    root.AddChild(host, kPlaceNone);
    auto* tool = new CPropertyShapeEditor();
    host->AddChild(tool, kPlaceTopLeft, nullptr, 0, 0, kPlaceNoGrow);
    tool->SetSize(host->GetClientWidth(), host->GetClientHeight());
    shape_test::ShapeTestHolder holder(" :M 0, 0 :L 20, 0 :L 20, 20");
    tool->SetEditedShape(&holder);
    if (tool->ClipboardPaste(kClipboardQuery))
        tool->ClipboardPaste(kClipboardCarryOut);
    tool->SetEditedShape(nullptr);
    shape_test::TextOf(*holder.GetShape());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    platform::SetFatalSink(&TrapOnFatal);
    fuzz::ResetToolkitForFuzzing();
    static const bool s_bHooks = (InstallObjectEditorHooks(), true);
    (void)s_bHooks;

    const CJString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    CopyTextToClipboard(text);
    PutClipboardData(kObjectClipboardFormat, data, uint32_t(size));
    {
        // The node outlives the windows that edit it.
        CFuzzNode node;
        node.ResetToDefaults();
        CFuzzSpecialLeaf leaf;
        leaf.ResetToDefaults();
        fuzz::RootWindow root;
        GetToolkitState().m_pMainScreenWindow = &root;
        PasteIntoEveryRow(node, text);
        PasteIntoEveryRow(leaf, text);
        GetObjectEditorHistory().Clear();
        fuzz::TextImageOf(node);
        fuzz::TextImageOf(leaf);
        PasteIntoTheShapeTool(root);
        GetToolkitState().m_pMainScreenWindow = nullptr;
    }
    platform::EmptyClipboard();
    return 0;
}
