// Where the image browser window puts its children: the folder column (or
// the folded folder row), the split bar with the toggle on top of it, the
// browser and the status line, and the loading controls over the title bar.
#include "editors/browsers/ImageBrowserFrameWindow.h"

#include "editors/browsers/SplitBarVertical.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Static.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpMenu.h"

void CImageBrowserFrameWindow::SetRect(const CRect& rect)
{
    CJFrameWindow::SetRect(rect);
    // The constructor changes the size before the children exist, and laying out then would use
    // null pointers. The base class call comes first so that the layout reads the new size.
    if (m_bConstructed)
        LayoutChildren();
}

// Places the folder column and the browser first, then the status line, which hangs from the
// browser's bottom edge, and last the title bar controls. Runs after each size change, split bar
// move and fold.
void CImageBrowserFrameWindow::LayoutChildren()
{
    const int32_t margin = GetMargin();
    const int32_t height = GetClientHeight() - 2 * margin;
    // Height kept free under the browser for the status line and the gap above it; zero without
    // one.
    const int32_t statusRoom = m_pStatusLabel ? m_pStatusLabel->GetHeight() + GetVerticalSpacing() : 0;
    if (m_bPopupTree)
        LayoutPopupTree(height, statusRoom);
    else
        LayoutColumns(height, statusRoom);

    // The browser's size may just have changed, which alters how many cells fit in a row, so the
    // cells are laid out again at once.
    m_pBrowser->MarkLayoutNeeded();
    m_pBrowser->LayoutCells();
    if (m_pStatusLabel) {
        const CRect& browser = m_pBrowser->GetRect();
        // With a browser 460 wide, a button of 60 and a gap of 4, the label gets 396 and the
        // button ends flush with the browser's right edge.
        const int32_t buttonRoom = m_pActionButton ? m_pActionButton->GetWidth() + GetHorizontalSpacing() : 0;
        m_pStatusLabel->SetPositionAndSize(browser.left, browser.bottom + GetVerticalSpacing(),
            browser.GetWidth() - buttonRoom, m_pStatusLabel->GetHeight());
        if (m_pActionButton) {
            const CRect& label = m_pStatusLabel->GetRect();
            m_pActionButton->MoveTo(label.right + GetHorizontalSpacing(), label.top);
        }
    }
    // The right limit follows the window's width, so it is renewed with each layout.
    m_pSplitBar->SetLimits(kSplitBarInset, GetWidth() - kSplitBarInset);
    LayoutTitleBarControls();
}

void CImageBrowserFrameWindow::LayoutPopupTree(int32_t height, int32_t statusRoom)
{
    const int32_t spacing = GetVerticalSpacing();
    // The folder list shrinks to one row as high as the toggle. This must precede reading its
    // rectangle, from which the toggle and the browser are placed.
    m_pFolderList->SetHeight(m_pTreeToggle->GetHeight());
    if (m_pListChooser)
        m_pFolderList->MoveTo(m_pListChooser->GetRect().right + GetHorizontalSpacing(), m_Top);
    else
        m_pFolderList->MoveTo(m_Left, m_Top);
    const CRect& folders = m_pFolderList->GetRect();
    const int32_t side = m_pTreeToggle->GetHeight();
    m_pTreeToggle->SetPositionAndSize(folders.right + GetHorizontalSpacing(), folders.top, side, side);
    // Only hidden: its left edge stays as it was, and LayoutColumns takes the column width from it
    // when the tree is unfolded.
    m_pSplitBar->Show(false, false);
    m_pBrowser->SetPositionAndSize(m_Left, folders.bottom + spacing, GetWidth() - 2 * GetMargin(),
        height - (folders.GetHeight() + spacing) - statusRoom);
}

void CImageBrowserFrameWindow::LayoutColumns(int32_t height, int32_t statusRoom)
{
    const int32_t spacing = GetVerticalSpacing();
    const int32_t split = m_pSplitBar->GetRect().left;
    // With the bar at 130 and m_Left at 10, the column is 120 wide.
    const int32_t columnWidth = split - m_Left;
    int32_t chooserRoom = 0;
    if (m_pListChooser) {
        m_pListChooser->SetWidth(columnWidth);
        m_pFolderList->MoveTo(m_Left, m_pListChooser->GetRect().bottom + spacing);
        chooserRoom = m_pListChooser->GetHeight() + spacing;
    } else {
        m_pFolderList->MoveTo(m_Left, m_Top);
    }
    m_pFolderList->SetSize(columnWidth, height - chooserRoom);
    const int32_t toggleHeight = m_pTreeToggle->GetHeight();
    // Takes the bar's width again, since the folded layout made the toggle a square. The toggle
    // sits on top of the bar, which starts below it and is shorter by its height.
    m_pTreeToggle->SetPositionAndSize(split, m_Top, m_pSplitBar->GetWidth(), toggleHeight);
    m_pSplitBar->Show(true, false);
    m_pSplitBar->SetPositionAndSize(
        split, m_Top + toggleHeight, m_pSplitBar->GetWidth(), height - toggleHeight);
    // Read after the bar has been placed, so the browser begins exactly at its right edge and runs
    // to the window's margin.
    const int32_t browserLeft = m_pSplitBar->GetRect().right;
    m_pBrowser->SetPositionAndSize(
        browserLeft, m_Top, GetWidth() - browserLeft - GetMargin(), height - statusRoom);
}

void CImageBrowserFrameWindow::LayoutTitleBarControls()
{
    CJWindow* transparency = GetTransparencyButton();
    if (!transparency)
        return;
    // Works leftwards from the transparency button and borrows its top and height, so the controls
    // line up. With that button at 560, a gap of 4 and a "Load Now" 60 wide, "Load Now" starts at
    // 496 and "Auto Load" ends at 492.
    const CRect& anchor = transparency->GetRect();
    const int32_t spacing = GetHorizontalSpacing();
    const int32_t height = anchor.GetHeight();
    m_pLoadNowButton->SetPositionAndSize(anchor.left - spacing - m_pLoadNowButton->GetWidth(), anchor.top,
        m_pLoadNowButton->GetWidth(), height);
    const CRect& loadNow = m_pLoadNowButton->GetRect();
    m_pAutoLoadBox->SetPositionAndSize(
        loadNow.left - spacing - m_pAutoLoadBox->GetWidth(), anchor.top, m_pAutoLoadBox->GetWidth(), height);
}
