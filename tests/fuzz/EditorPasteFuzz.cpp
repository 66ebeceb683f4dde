// Any program can leave any text on the clipboard, and the editors' rows
// take it in: the colour row pastes it into its colour, the text row commits
// it (pasted into its edit box) to its text. The same bytes are offered as an object block, which the object
// pointer rows and the shape tool paste when it holds a class they may
// take. A paste must never end the process: the fatal sink traps. Whatever
// a paste leaves must still write out as text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ObjectFuzzClasses.h"
#include "ObjectFuzzSupport.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/shape/Shape2DContainer.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/Clipboard.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

void TrapOnFatal(int)
{
    __builtin_trap();
}

// A row with no window that takes the text clipboard, as the colour row
// does.
class CPasteRow : public CPropertyEditor {
public:
    using CPropertyEditor::CPropertyEditor;
    void CreateControls(bool) override { }
    bool OnCommand(CJWindow*, uint32_t) override { return false; }
    void SetEnabled(bool) override { }
    void UpdateFromValue() override { }
    bool HandlesClipboard() override { return true; }
};

void PasteIntoTheRows(const CClassInfo* classInfo)
{
    std::unique_ptr<CObject> object(classInfo->CreateObject());
    if (!object)
        __builtin_trap();
    object->ResetToDefaults();
    CJString text;
    GetClipboardBlock().ReadText(text);
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); ++i) {
        CProperty* property = classInfo->GetPropertyAt(i);
        if (dynamic_cast<CColorProperty*>(property)) {
            CPasteRow row(property, nullptr, nullptr, object.get());
            if (row.ClipboardPaste(true))
                row.ClipboardPaste(false);
        } else if (dynamic_cast<CJStringProperty*>(property)) {
            // The text row commits what was pasted into its edit box.
            property->SetValueFromText(object.get(), text, nullptr);
        }
    }
    fuzz::TextImageOf(*object);
}

// The object rows' and the shape tool's paste: a readable object of a class
// they may hold, or nothing.
void PasteObject(CClipboardBlock& holder, const CClassInfo* required)
{
    if (!CanPasteObjectOfClass(holder, required))
        return;
    std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(holder, false));
    if (pasted)
        fuzz::TextImageOf(*pasted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetFatalSink(&TrapOnFatal);
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size > (64u << 10))
        return 0;
    const CClassInfo* classes[] = {
        CFuzzNode::SGetClassInfo(), CFuzzLeaf::SGetClassInfo(), CFuzzSpecialLeaf::SGetClassInfo()};

    CopyTextToClipboard(CJString(std::string(reinterpret_cast<const char*>(data), size).c_str()));
    for (const CClassInfo* classInfo : classes)
        PasteIntoTheRows(classInfo);

    CClipboardBlock& holder = GetObjectClipboardHelperHolder();
    PutClipboardData(kObjectClipboardFormat, data, uint32_t(size));
    for (const CClassInfo* classInfo : classes)
        PasteObject(holder, classInfo);
    PasteObject(holder, CShape2DContainer::SGetClassInfo());
    platform::EmptyClipboard();
    return 0;
}
