// Frame window set-up, its close button, transparency toggle and resize
// grip, commands and skinned drawing. Pointer handling is in
// FrameWindowInput.cpp.
#include "ui/windows/FrameWindow.h"

#include <algorithm>

#include "foundation/text/LocalizableString.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinTheme.h"
#include "ui/controls/Button.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Resize.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitFont.h"

namespace {

CLocalizableString g_closeToolTip("Close", "Tool tip of a window's close button");
const CJString g_transparencyToolTip("Transparent Background Toggle");

constexpr int32_t kButtonOffsetUnits = 2;
constexpr int32_t kGripOffsetUnits = 1;
constexpr int32_t kTitleLineGapUnits = 2;
constexpr int32_t kToolTipKind = 1;

// A window outside a screen's tree has no screen window and there is nothing to clear. The cast
// relies on the root being a CScreenWindow.
void ClearHintOfTree(CJWindow* window)
{
    if (CJWindow* screen = window->GetScreenWindow())
        static_cast<CScreenWindow*>(screen)->ClearHint();
}

} // namespace

CJFrameWindow::CJFrameWindow(CJWindow* themeParent)
    : CJSolidWindow(themeParent)
{
    Construct(false);
}

CJFrameWindow::CJFrameWindow(CJWindow* themeParent, const CJString& title)
    : CJSolidWindow(themeParent, title)
{
    Construct(!title.IsEmpty());
}

CJFrameWindow::CJFrameWindow(CJWindow* themeParent, const char* title)
    : CJSolidWindow(themeParent, title)
{
    // A null or empty title counts as untitled, so the window is not sized to it.
    Construct(title && title[0]);
}

CJFrameWindow::~CJFrameWindow()
{
    // A hint of one of its controls must not outlive the window.
    ClearHintOfTree(this);
}

void CJFrameWindow::Close()
{
    // The hint is cleared on the first close; a repeated call goes straight to the base class.
    if (!IsClosed())
        ClearHintOfTree(this);
    CJSolidWindow::Close();
}

// Common end of the three constructors. The skin comes first because GetTitleFont asks it for the
// font the title is measured with, and the minimum size comes last so that it records the fitted
// size.
void CJFrameWindow::Construct(bool titled)
{
    if (CSkinTheme* theme = GetTheme())
        m_pSkin.reset(theme->CreateFrameWindowSkin(this));
    if (titled) {
        CFont* font = GetTitleFont();
        // Grows the window to its title but does not shrink it: a title 90 wide makes a window of
        // 60 into one of 93, and one of 200 stays.
        const int32_t width = std::max(GetWidth(), GetFontStringWidth(font, GetTitle()) + 3);
        const int32_t height = std::max(GetHeight(), GetFontLineHeight(font));
        SetSize(width, height);
    }
    SetTitleLineGap(kTitleLineGapUnits);
    SetMinimumSize(GetWidth(), GetHeight());
}

// Stores the limits without resizing the window. They take effect at the next SetRect of a
// resizable window, and neither falls below kFrameMinimumSize.
void CJFrameWindow::SetMinimumSize(int32_t width, int32_t height)
{
    m_MinimumWidth = std::max(width, kFrameMinimumSize);
    m_MinimumHeight = std::max(height, kFrameMinimumSize);
}

// --- frame controls ---------------------------------------------------------------------------

void CJFrameWindow::AddCloseButton()
{
    // Asking again keeps the existing button.
    if (m_pCloseButton)
        return;
    auto* button = new CJButton(this, "X", nullptr);
    button->SetToolTipString(g_closeToolTip.GetText(), kToolTipKind);
    button->SetSize(kFrameButtonSize, kFrameButtonSize);
    button->SetTabStop(false);
    // PlaceFrameControls repeats this placement on later moves, so the two sets of arguments have
    // to agree.
    AddChild(button, kPlaceTopRightIgnoringClient, nullptr, kButtonOffsetUnits, kButtonOffsetUnits, kPlaceNoGrow);
    m_pCloseButton = button;
    // Runs after the pointer is stored, so that a transparency button already in the corner moves
    // aside for the new one.
    PlaceFrameControls();
}

void CJFrameWindow::AddTransparencyButton()
{
    if (m_pTransparencyButton)
        return;
    auto* toggle = new CJToggleRadioButton(this, CJString("T"), nullptr);
    toggle->SetToolTipString(g_transparencyToolTip, kToolTipKind);
    toggle->SetSize(kFrameButtonSize, kFrameButtonSize);
    toggle->SetTabStop(false);
    // Lands in the same corner as the close button at first; PlaceFrameControls then moves it left
    // if there is one, and sets its check state.
    AddChild(toggle, kPlaceTopRightIgnoringClient, nullptr, kButtonOffsetUnits, kButtonOffsetUnits, kPlaceNoGrow);
    m_pTransparencyButton = toggle;
    PlaceFrameControls();
}

void CJFrameWindow::AddResizeGrip()
{
    if (m_pResizeGrip)
        return;
    auto* grip = new CJResize(this);
    AddChild(grip, kPlaceBottomRight, nullptr, kGripOffsetUnits, 0, kPlaceNoGrow);
    m_pResizeGrip = grip;
    // Resizable from now on: the minimum size holds.
    SetRect(GetRect());
}

// Puts the controls back in their corners after the window changes size. It allows for any of them
// being absent, since they are added separately and in any order.
void CJFrameWindow::PlaceFrameControls()
{
    if (m_pCloseButton)
        m_pCloseButton->Place(
            kPlaceTopRightIgnoringClient, nullptr, kButtonOffsetUnits, kButtonOffsetUnits, kPlaceNoGrow);
    if (CJToggleRadioButton* toggle = m_pTransparencyButton.Get()) {
        toggle->Place(kPlaceTopRightIgnoringClient, nullptr, kButtonOffsetUnits, kButtonOffsetUnits, kPlaceNoGrow);
        // The toggle sits left of the close button: with that at left 180 and a toggle 12 wide,
        // its left is 168 less the gap. Without a close button it keeps the corner.
        if (CJButton* close = m_pCloseButton.Get())
            toggle->MoveTo(close->GetRect().left - kTransparencyButtonGap - toggle->GetWidth(), toggle->GetRect().top);
        // The window's own state decides the mark, so a window made transparent by other means
        // shows it after the next placement.
        toggle->SetChecked(IsTransparent() ? 1 : 0);
    }
    if (m_pResizeGrip)
        m_pResizeGrip->Place(kPlaceBottomRight, nullptr, kGripOffsetUnits, 0, kPlaceNoGrow);
}

// Fits the rectangle before the base class sees it, then places the controls, which need the new
// size.
void CJFrameWindow::SetRect(const CRect& rect)
{
    CRect fitted = rect;
    if (IsResizable()) {
        // The left and top edges stay and the others move out: with a minimum of 100, a rectangle
        // from 50 to 110 becomes 50 to 150.
        if (fitted.GetWidth() < m_MinimumWidth)
            fitted.right = fitted.left + m_MinimumWidth;
        if (fitted.GetHeight() < m_MinimumHeight)
            fitted.bottom = fitted.top + m_MinimumHeight;
    }
    CJSolidWindow::SetRect(fitted);
    PlaceFrameControls();
}

// --- skin frame -------------------------------------------------------------------------------

int32_t CJFrameWindow::SetSkinFrameByName(const char* name)
{
    if (!name)
        return -1;
    const int32_t index = GetSequenceList().Find(name, -1);
    // An unknown name leaves the current skin frame in place, and the caller sees the failure in
    // the negative index returned.
    if (index >= 0)
        m_SkinFrameIndex = index;
    return index;
}

// --- commands and state -----------------------------------------------------------------------

void CJFrameWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    // The sender test matters when a button was not added: a null sender would otherwise match the
    // empty pointer and close the window.
    if (code == kCommandActivated && sender) {
        if (sender == m_pCloseButton) {
            // Deferred while the button's handler runs; it returns at once.
            ProcessClose();
            return;
        }
        if (sender == m_pTransparencyButton) {
            // Handled here in full; the base class does not see commands of the two frame buttons.
            SetTransparent(!IsTransparent());
            return;
        }
    }
    CJSolidWindow::OnCommand(sender, code);
}

bool CJFrameWindow::IsActiveWindow() const
{
    return HasFocus();
}

int32_t CJFrameWindow::GetClientTop()
{
    // Without a skin there is no title bar, so the client area starts at the top.
    return m_pSkin ? m_pSkin->GetTitleHeight() : 0;
}

CFont* CJFrameWindow::GetTitleFont()
{
    // Construct already relies on this, including for a window with no theme, which falls back to
    // its own font.
    return m_pSkin ? m_pSkin->GetTitleFont() : GetFont();
}

// --- drawing ----------------------------------------------------------------------------------

void CJFrameWindow::DrawSkinBackground(CFrameInterface* frame)
{
    if (m_pSkin)
        m_pSkin->DrawBackground(frame);
}

void CJFrameWindow::DrawSkinOverlay(CFrameInterface* frame)
{
    if (m_pSkin)
        m_pSkin->DrawOverlay(frame);
}

// The order sets the layers: the skin's background goes under what the base class draws, and the
// overlay goes on top of it.
void CJFrameWindow::Draw(CFrameInterface* frame)
{
    DrawSkinBackground(frame);
    CJSolidWindow::Draw(frame);
    DrawSkinOverlay(frame);
}
