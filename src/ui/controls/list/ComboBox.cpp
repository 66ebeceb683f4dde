#include "ui/controls/list/ComboBox.h"

#include <algorithm>

#include "ui/controls/Button.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
// The drop button overlaps the list by one pixel, so their bevels meet.
constexpr int32_t kButtonOverlap = 1;

const CJString& DropGlyph()
{
    static const char16_t kText[] = { u'\u25BC', 0 };
    static const CJString kGlyph(kText);
    return kGlyph;
}

} // namespace

CJComboBox::CJComboBox(CJWindow* themeSpecifier, CVirtualTree* source, uint32_t width, CListFilter* filter)
    : CJWindow(themeSpecifier)
{
    MakeDropButton(width);
    m_pList = new CJListBox(this, source, filter, GetListWidthInUnits(), 1);
    AddListAndButton();
}

CJComboBox::CJComboBox(CJWindow* themeSpecifier, CVirtualArray* source, uint32_t width, CListFilter* filter)
    : CJWindow(themeSpecifier)
{
    MakeDropButton(width);
    m_pList = new CJListBox(this, source, filter, GetListWidthInUnits(), 1);
    AddListAndButton();
}

CJComboBox::~CJComboBox()
{
    // The list and the button are children: the window tree deletes them.
    // The open pop-up lives under the root window and goes with this box.
    DropPopUp();
}

void CJComboBox::MakeDropButton(uint32_t width)
{
    m_Width = uint32_t(GetDialogUnit()) * width;
    SetMargin(0);
    SetTabStop(true);
    SetAlwaysFramed(true);
    // First: the list's width is what the button leaves.
    m_pDropButton = CreateDropButton();
}

uint32_t CJComboBox::GetListWidthInUnits() const
{
    const int32_t u = GetDialogUnit();
    if (u <= 0)
        return 0;
    const int32_t room = int32_t(m_Width) - m_pDropButton->GetWidth();
    return uint32_t(std::max(room, 0) / u);
}

CJButton* CJComboBox::CreateDropButton()
{
    CJButton* button = new CJButton(this, DropGlyph(), nullptr);
    button->SetTabStop(false);
    button->SetAlwaysFramed(false);
    return button;
}

void CJComboBox::AddListAndButton()
{
    m_pList->SetTabStop(false);
    m_pList->SetAlwaysFramed(false);
    m_pList->m_bSingleLineLook = true;
    m_pList->m_bSelectionOnly = true;
    AddChild(m_pList, kPlaceNone);
    AddChild(m_pDropButton, kPlaceRightOf, m_pList, -kButtonOverlap, kDefaultOffset, kPlacePixelOffsets);
    m_pList->FitWidth();
    // The list's width changed under the button.
    m_pDropButton->Place(kPlaceRightOf, m_pList, -kButtonOverlap, kDefaultOffset, kPlacePixelOffsets);
    ActivateChild(m_pList);
}

// --- the list's side ------------------------------------------------------------------------------

CJComboBox::Handle CJComboBox::GetSelectedId() const
{
    return m_pList->GetSelectedId();
}

CJString& CJComboBox::GetSelectedText(CJString& out) const
{
    return m_pList->GetSelectedText(out);
}

void CJComboBox::SelectItemById(Handle id, bool quiet)
{
    m_pList->SelectItemById(id, quiet);
}

CVirtualTree* CJComboBox::GetSource() const
{
    return m_pList->GetSource();
}

void CJComboBox::ReloadContents()
{
    m_pList->SetContents(m_pList->GetSource(), m_pList->GetFilter(), false);
}

// --- the pop-up ----------------------------------------------------------------------------------

void CJComboBox::OpenPopUp()
{
    if (m_pPopUp)
        return;
    m_RememberedId = m_pList->GetSelectedId();
    m_pPopUp = new CJPopUpListBox(this, this, m_pList->GetSource(), nullptr);
    // The pop-up was sized from its unfiltered rows; it lists what the
    // closed list lists.
    m_pPopUp->SetSort(m_pList->GetSort());
    m_pPopUp->SetContents(m_pList->GetSource(), m_pList->GetFilter(), false);
    m_pPopUp->SelectItemById(m_RememberedId, true);
    m_pPopUp->CenterSelection();
}

void CJComboBox::DropPopUp()
{
    CJPopUpListBox* popUp = m_pPopUp;
    if (!popUp)
        return;
    m_pPopUp = nullptr;
    // Unlinked first: the pop-up's loss of focus while it closes, and its
    // destructor (deferred while a dispatch runs), must not reach this box.
    popUp->m_pOwner = nullptr;
    popUp->Close();
}

void CJComboBox::ClosePopUp()
{
    DropPopUp();
}

void CJComboBox::ClosePopUpAsChoice()
{
    CToolkitDispatchScope scope(this);
    DropPopUp();
    if (CJWindow* parent = GetParent())
        parent->ActivateChild(this);
    if (!scope.IsWindowGone())
        NotifyParent(kCommandActivated);
}

void CJComboBox::ClosePopUpAsCancel()
{
    CToolkitDispatchScope scope(this);
    DropPopUp();
    // Not quiet: the parent hears the restored selection.
    m_pList->SelectItemById(m_RememberedId, false);
    if (scope.IsWindowGone())
        return;
    if (CJWindow* parent = GetParent())
        parent->ActivateChild(this);
}

// --- input ---------------------------------------------------------------------------------------

bool CJComboBox::OnKeyDown(uint32_t key)
{
    if (!m_pPopUp) {
        switch (key) {
        case kKeyCommandF4:
            OpenPopUp();
            return true;
        case kKeyCommandUp:
        case kKeyCommandDown: {
            OpenPopUp();
            // The first step is taken in the open list.
            CJPopUpListBox* popUp = m_pPopUp;
            return popUp ? popUp->OnKeyDown(key) : true;
        }
        case kTypedEnter:
            if (m_bEnterNotifies) {
                NotifyParent(kCommandActivated);
                return true;
            }
            break;
        default:
            break;
        }
    } else if (key == kTypedEnter) {
        DropPopUp();
        ActivateChild(m_pList);
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

bool CJComboBox::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (m_bMenuMode && button == kLeftButton && Contains(m_pList->GetVisibleRect(), point)) {
        OpenPopUp();
        return true;
    }
    return CJWindow::OnMouseDown(button, point);
}

bool CJComboBox::OnMouseUp(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    const bool handled = CJWindow::OnMouseUp(button, point);
    if (!scope.IsWindowGone() && m_pDropButton->WasActivated())
        OpenPopUp();
    return handled;
}

void CJComboBox::OnCommand(CJWindow* sender, uint32_t code)
{
    if (sender && sender == m_pList) {
        NotifyParent(code);
        return;
    }
    if (sender && sender == m_pPopUp) {
        // Each step through the open list shows in the closed one at once.
        m_pList->SelectItemById(m_pPopUp->GetSelectedId(), false);
        return;
    }
    // The drop button's click is seen in OnMouseUp; the parent must not
    // take it for a choice.
    if (sender && sender == m_pDropButton)
        return;
    CJWindow::OnCommand(sender, code);
}

void CJComboBox::ActivateChild(CJWindow* child)
{
    CJWindow::ActivateChild(m_pList ? m_pList : child);
}

// --- title and rectangle ---------------------------------------------------------------------------

void CJComboBox::SetTitle(const CJString& title)
{
    if (m_pList)
        m_pList->SetTitle(title);
    else
        CJWindow::SetTitle(title);
}

const char* CJComboBox::GetTitleText() const
{
    return m_pList ? m_pList->GetTitleText() : CJWindow::GetTitleText();
}

const CJString& CJComboBox::GetTitle() const
{
    return m_pList ? m_pList->GetTitle() : CJWindow::GetTitle();
}

void CJComboBox::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    if (!m_pList || !m_pDropButton)
        return;
    const int32_t buttonWidth = m_pDropButton->GetWidth();
    const int32_t buttonLeft = GetWidth() - buttonWidth;
    if (m_pDropButton->GetRect().left != buttonLeft)
        m_pDropButton->SetLeft(buttonLeft);
    const int32_t listWidth = GetWidth() - buttonWidth + kButtonOverlap;
    if (listWidth > 4 && listWidth != m_pList->GetWidth()) {
        const int32_t u = GetDialogUnit();
        m_pList->SetSize(listWidth, m_pList->GetRowHeight() + 2 * (u + 1));
    }
    if (m_pDropButton->GetRect().top != 0)
        m_pDropButton->SetTop(0);
    if (m_pDropButton->GetHeight() != GetHeight())
        m_pDropButton->SetHeight(GetHeight());
}
