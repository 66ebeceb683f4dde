#include "ui/controls/menus/Menu.h"

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/PopUpPlacement.h"
#include "ui/controls/menus/SeparatorMenuItem.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr int32_t kMenuMargin = 2;
constexpr uint32_t kAllEdges = 15;

} // namespace

CJMenu::CJMenu(CJWindow* themeParent)
    : CJSolidWindow(themeParent, "Menu")
{
    SetSpacing(0, 0);
    SetMargin(kMenuMargin);
    // The gap is the menu's own: the toolkit-wide gap, which the items take
    // to pad their titles, stays as it was.
    ToolkitState& state = GetToolkitState();
    const int32_t sharedGap = state.m_TitleLineGap;
    SetTitleLineGap(0);
    state.m_TitleLineGap = sharedGap;
}

CJMenu::~CJMenu()
{
    if (m_pOwnerItem)
        m_pOwnerItem->ForgetOpenPopUp(this);
}

void CJMenu::OpenPopUp(CJMenuItem* item, CJMenu* popUp)
{
    CJWindow* host = GetParent();
    if (!host)
        return;
    const CRect& itemRect = item->GetVisibleRect();
    int32_t x = itemRect.right;
    int32_t y = itemRect.top;
    CJWindow* screen = GetScreenWindow();
    if (!screen)
        screen = GetRootWindow();
    const int32_t popUpWidth = popUp->GetWidth();
    const int32_t popUpHeight = popUp->GetHeight();
    // Too wide for the right: the other side of the menu, when that fits.
    if (popUpWidth > screen->GetWidth() - x && x - (GetWidth() + popUpWidth) >= 0)
        x -= GetWidth() + popUpWidth;
    // Too high for below: bottom edges aligned with the item's, when that fits.
    const int32_t rise = popUpHeight - item->GetHeight();
    if (popUpHeight > screen->GetHeight() - y && y - rise >= 0)
        y -= rise;
    AddPopUpAtScreenPoint(host, popUp, x, y);
}

bool CJMenu::CloseMenuChain()
{
    if (!GetParent())
        return false;
    // Menus closed for good are deleted once the outermost dispatch returns,
    // so the item whose handler started the chain may go on to return.
    CToolkitDispatchScope scope(this);
    CJMenuItem* owner = m_pOwnerItem;
    if (ProcessClose() && owner)
        owner->CloseMenus();
    return true;
}

void CJMenu::AddSeparator()
{
    const CJMenuItem* lastItem = nullptr;
    for (CJWindow* child = GetLastChild(); child && !lastItem; child = child->GetPreviousSibling())
        lastItem = dynamic_cast<const CJMenuItem*>(child);
    if (!lastItem || lastItem->IsSeparator())
        return;
    AddItem(new CSeparatorMenuItem(this));
}

void CJMenu::ChooseFocusedItem()
{
    // A disabled item is not chosen, whatever its command would answer.
    auto* item = dynamic_cast<CJMenuItem*>(GetFirstChild());
    if (item && item->IsEnabled())
        item->Activate();
}

void CJMenu::Draw(CFrameInterface* frame)
{
    const CPoint size = GetContentSize();
    const CRect area = { 0, 0, size.x, size.y };
    if (!IsTransparent())
        if (CFrameInterface* texture = GetBackgroundTexture()) {
            // Blit may change the rectangles it is given.
            CRect source = area;
            CRect destination = area;
            frame->Blit(texture, &source, &destination, &CBlitNormalWrapPow2::GetInstance());
        }
    DrawBevelBox(GetFont(), frame, area, true, kAllEdges, false);
    CJSolidWindow::Draw(frame);
}

bool CJMenu::ProcessClose()
{
    CJMenuItem* owner = m_pOwnerItem;
    if (!owner)
        return CJSolidWindow::ProcessClose();
    owner->SetPopUpMenu(this, owner->ShowsArrow());
    m_pOwnerItem = nullptr;
    if (CJWindow* parent = GetParent())
        parent->RemoveChild(this);
    return true;
}

void CJMenu::Close()
{
    if (m_pOwnerItem) {
        m_pOwnerItem->ForgetOpenPopUp(this);
        m_pOwnerItem = nullptr;
    }
    CJSolidWindow::Close();
}

bool CJMenu::OnKeyDown(uint32_t key)
{
    if (key == kTypedEnter) {
        ChooseFocusedItem();
        return true;
    }
    return CJSolidWindow::OnKeyDown(key);
}

void CJMenu::SetActive(bool active)
{
    UpdateCommandState();
    CJSolidWindow::SetActive(active);
}
