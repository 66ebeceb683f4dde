#include "ui/controls/list/PopUpListBox.h"

#include <algorithm>

#include "foundation/lists/VirtualArray.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;

} // namespace

CJPopUpListBox::CJPopUpListBox(
    CJWindow* themeSpecifier, CJComboBox* owner, CVirtualTree* source, CListFilter* filter)
    : CJListBox(themeSpecifier, source, filter, kWidthOfWidestItem, 1)
    , m_pOwner(owner)
{
    SetTransparent(false);
    SetModal(true);

    uint32_t rows = GetRowCount();
    if (HasFolders()) {
        // A short source is listed fully expanded: its rows are all there is.
        const CVirtualArray* array = source ? source->GetSourceArray() : nullptr;
        const bool fullyExpanded = array && array->GetCount() < kExpandAllBelowItems;
        if (!fullyExpanded)
            rows += kFolderRowAllowance;
    }
    SetVisibleRows(std::min(rows, kMaxRows));

    if (!owner)
        return;
    CJWindow* root = owner->GetRootWindow();
    // The root never grows for a pop-up: it is placed inside it below.
    root->AddChild(this, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    PlaceBelowOrAbove(root);
    root->ActivateChild(this);
}

CJPopUpListBox::~CJPopUpListBox()
{
    // Deleted by someone else than its owner (the root closing its children).
    if (m_pOwner && m_pOwner->m_pPopUp == this)
        m_pOwner->m_pPopUp = nullptr;
}

void CJPopUpListBox::PlaceBelowOrAbove(CJWindow* root)
{
    // Worked out in screen pixels, then moved into the root's content.
    const CRect& owner = m_pOwner->GetScreenRect();
    const int32_t rootBottom = root->GetScreenRect().bottom;
    const int32_t height = GetHeight();
    int32_t top = owner.bottom;
    if (top + height > rootBottom)
        top = owner.top - height >= 0 ? owner.top - height : rootBottom - height;
    CPoint content;
    root->ScreenToContentPoint({ owner.left, top }, content);
    MoveTo(content.x, content.y);
}

// --- drawing ---------------------------------------------------------------------------------------

void CJPopUpListBox::Draw(CFrameInterface* frame)
{
    if (!IsTransparent())
        if (CFrameInterface* texture = GetBackgroundTexture()) {
            // The texture scrolls with the rows.
            const int32_t scroll = GetScrollPosition();
            CRect source = { 0, scroll, GetWidth(), GetHeight() + scroll };
            CRect dest = { 0, 0, GetWidth(), GetHeight() };
            frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
        }
    DrawListContents(frame, true);
}

// --- input -----------------------------------------------------------------------------------------

bool CJPopUpListBox::OnMouseDown(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    if (Contains(GetVisibleRect(), point)) {
        CJListBox::OnMouseDown(button, point);
        return true;
    }
    // Outside: the press only closes the pop-up; the window under it
    // does not see it.
    if (m_pOwner)
        m_pOwner->ClosePopUpAsCancel();
    return true;
}

bool CJPopUpListBox::OnMouseUp(uint32_t button, const CPoint& point)
{
    const uint32_t bit = 1u << button;
    const bool wasCaptured = (GetCapturedButtons() & bit) != 0;
    CToolkitDispatchScope scope(this);
    const bool handled = CJListBox::OnMouseUp(button, point);
    if (scope.IsWindowGone() || button != kLeftButton || !wasCaptured || !Contains(GetVisibleRect(), point))
        return handled;
    const int32_t selected = GetSelectedIndex();
    const JListRow* row = GetRow(selected);
    if (!row)
        return handled;
    if (row->m_bExpandable) {
        if (row->m_bExpanded)
            CollapseRow(selected);
        else
            ExpandRow(selected);
    } else if (m_pOwner) {
        m_pOwner->ClosePopUpAsChoice();
    }
    return handled;
}

bool CJPopUpListBox::OnKeyDown(uint32_t key)
{
    if ((key == kTypedEnter || key == kKeyCommandF4) && GetSelectedIndex() >= 0) {
        if (m_pOwner)
            m_pOwner->ClosePopUpAsChoice();
        return true;
    }
    if (key == kTypedEscape) {
        if (m_pOwner)
            m_pOwner->ClosePopUpAsCancel();
        return true;
    }
    return CJListBox::OnKeyDown(key);
}

void CJPopUpListBox::SetActive(bool active)
{
    CJListBox::SetActive(active);
    // Losing the focus closes the pop-up, unless an expansion moves it.
    if (!active && !m_bExpanding && m_pOwner)
        m_pOwner->ClosePopUp();
}

void CJPopUpListBox::NotifyParent(uint32_t code)
{
    // The pop-up's parent is the root window; its owner is who listens.
    if (m_pOwner)
        m_pOwner->OnCommand(this, code);
}

// --- expanding --------------------------------------------------------------------------------------

void CJPopUpListBox::ExpandRow(int32_t row)
{
    const bool wasExpanding = m_bExpanding;
    m_bExpanding = true;
    CJListBox::ExpandRow(row);
    MeasureWidest();
    FitWidth();
    // A wider pop-up stays inside its parent.
    if (CJWindow* parent = GetParent()) {
        const int32_t overflow = GetRect().right - parent->GetWidth();
        if (overflow > 0)
            MoveTo(GetRect().left - overflow, GetRect().top);
    }
    m_bExpanding = wasExpanding;
}
