/*
 * Sizes, paints and hit-tests one column of property rows. While growing once, a parentless pane
 * only records how far its children reach and resizes at the end. Drawing and clicking both take a
 * row's band from its label through GetRowBand, so the highlight and the click area agree in
 * height. The rows belong to the object editor; the pane recognises its own by their label's
 * parent.
 */
#include "editors/objecteditor/PropertyPane.h"

#include <algorithm>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
// A click anywhere right of the label belongs to the row.
constexpr int32_t kBandRightForClicks = 99999;

} // namespace

CPropertyPane::CPropertyPane(CObjectEditor* editor, const CJString& title)
    : CJSolidWindow(editor, title)
    , m_pObjectEditor(editor)
{
}

void CPropertyPane::BeginGrowingOnce()
{
    // A pane in a tree would pass its growth on to its parent at each step.
    if (GetParent())
        return;
    m_bGrowingOnce = true;
    // Starting from the present size means the final resize can only enlarge the pane.
    m_ReachedWidth = GetWidth();
    m_ReachedHeight = GetHeight();
}

void CPropertyPane::EndGrowingOnce()
{
    if (!m_bGrowingOnce)
        return;
    // Cleared before SetSize, so a child fitted during the resize takes the normal path; a second
    // call returns above.
    m_bGrowingOnce = false;
    if (m_ReachedWidth > GetWidth() || m_ReachedHeight > GetHeight())
        SetSize(std::max(m_ReachedWidth, GetWidth()), std::max(m_ReachedHeight, GetHeight()));
}

void CPropertyPane::ExpandToFitChild(CJWindow* child, int32_t margin)
{
    if (!m_bGrowingOnce || GetParent()) {
        // A pane that gained a parent midway first takes the size noted so far; otherwise this
        // call does nothing.
        EndGrowingOnce();
        CJSolidWindow::ExpandToFitChild(child, margin);
        return;
    }
    // The default marker means the pane's own margin; other margins count dialog units. With
    // margin 2, a unit of 5 and a child ending at 200, the reach is 210.
    const int32_t m = margin == kDefaultOffset ? GetMargin() : margin * GetDialogUnit();
    const CRect& at = child->GetRect();
    m_ReachedWidth = std::max(m_ReachedWidth, at.right + m);
    m_ReachedHeight = std::max(m_ReachedHeight, at.bottom + m);
}

CRect CPropertyPane::GetRowBand(const CJWindow* label) const
{
    const CRect& rect = label->GetRect();
    // Integer halves: a spacing of 7 adds 3 on each side, so a label from 40 to 60 gets a band
    // from 37 to 63.
    const int32_t half = m_pObjectEditor->GetRowSpacing() / 2;
    return { 2, rect.top - half, GetWidth() - 2, rect.bottom + half };
}

void CPropertyPane::Draw(CFrameInterface* frame)
{
    if (HasFocus()) {
        const CPropertyEditor* focused = m_pObjectEditor->GetFocusedPropertyEditor();
        if (focused && focused->GetLabel() && focused->GetLabel()->GetParent() == this) {
            CRect band = GetRowBand(focused->GetLabel());
            // The band is as wide as the pane, so it moves with the horizontal scroll to stay in
            // view.
            band.left += GetScrollX();
            band.right += GetScrollX();
            const ToolkitState& state = GetToolkitState();
            // At 8 bits pixels are palette indexes, so the band is darkened through a remap table,
            // and left out when the table is empty.
            if (frame->GetBitDepth() == 8) {
                if (state.m_BevelRemap80.HasBlock())
                    frame->RemapRect(band, state.m_BevelRemap80);
            } else {
                frame->FillRect(band, state.m_BevelDark);
            }
        }
    }
    // Drawn after the band, so that the band lies beneath whatever the base paints.
    CJSolidWindow::Draw(frame);
}

bool CPropertyPane::OnMouseDown(uint32_t button, const CPoint& point)
{
    // Handling the click in the base can destroy this pane; the scope tells, and no member may be
    // touched after that.
    CToolkitDispatchScope scope(this);
    if (CJSolidWindow::OnMouseDown(button, point) || scope.IsWindowGone())
        return true;
    if (button != kLeftButton)
        return false;
    CPoint local;
    ScreenToContentPoint(point, local);
    for (uint32_t i = 0; i < m_pObjectEditor->GetCategoryCount(); ++i) {
        const CObjectEditorCatagory& category = *m_pObjectEditor->GetCategoryAt(i);
        if (category.m_pPane != this)
            continue;
        for (uint32_t e = 0; e < m_pObjectEditor->GetPropertyEditorCount(); ++e) {
            CJWindow* label = m_pObjectEditor->GetPropertyEditorAt(e)->GetLabel();
            if (!label || label->GetParent() != this)
                continue;
            CRect band = GetRowBand(label);
            band.left = 0;
            band.right = kBandRightForClicks;
            if (local.x < band.left || local.x >= band.right || local.y < band.top || local.y >= band.bottom)
                continue;
            // The label's next tab stop is the row's first control; a row without one still takes
            // the click.
            if (CJWindow* control = label->GetNextTabStop())
                ActivateChild(control);
            return true;
        }
    }
    return false;
}
