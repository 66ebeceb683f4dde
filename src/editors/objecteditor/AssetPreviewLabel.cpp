/*
 * Creates the preview label and places it under the given row label, or in the pane's corner when
 * there is none.
 */
#include "editors/objecteditor/AssetPreviewLabel.h"

#include "ui/controls/Static.h"

namespace {

constexpr const char* kPreviewTitle = "Preview:";
constexpr int32_t kRightAligned = 2;

} // namespace

CJStatic* AddPreviewLabel(CJWindow* pane, CJWindow* rowReference)
{
    auto* label = new CJStatic(pane, kPreviewTitle);
    label->SetAlignment(kRightAligned);
    if (rowReference) {
        // With equal widths, right-aligned texts end at the same edge.
        label->SetWidth(rowReference->GetWidth());
        pane->AddChild(label, kPlaceBelow, rowReference);
    } else {
        pane->AddChild(label, kPlaceTopLeft);
    }
    return label;
}
