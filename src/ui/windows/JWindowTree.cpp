// Construction, the child list and Z order, activation, modality, showing,
// commands and the lifecycle of CJWindow.
#include <vector>

#include "foundation/math/ColorConversion.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/libraries/SkinThemeList.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// Null for a missing library or an unknown name; LoadSharedWindowImages relies on that to choose
// its fallbacks.
CFrame* FindSkinImage(CFrameList* images, const char* name)
{
    if (!images)
        return nullptr;
    const int32_t index = images->Find(name, -1);
    if (index < 0)
        return nullptr;
    // Marks the entry in use, so the library keeps it loaded.
    images->LoadItem(uint32_t(index));
    return images->GetAt(uint32_t(index));
}

// The six colours every window starts with. Their 16-bit forms depend on
// whether the packing tables are built yet (the packers look at
// Channel5Table[128] for that), so they are packed again when that changes.
constexpr uint32_t kStartColorCount = 6;

const CColor* GetStartColors()
{
    static CColor s_Colors[kStartColorCount];
    static bool s_bPacked = false;
    static uint32_t s_TableMark = 0;
    // Channel5Table[128] serves as the mark of the tables' state: the colours are packed on the
    // first call and again when that entry has changed since. Windows copy the colours, so those
    // built earlier keep the forms they got.
    if (!s_bPacked || s_TableMark != Channel5Table[128]) {
        s_Colors[0].InitRGBA(0, 0, 0, 255);
        s_Colors[1].InitRGBA(186, 186, 186, 255);
        s_Colors[2].InitRGBA(63, 154, 255, 255);
        s_Colors[3].InitRGBA(96, 86, 79, 255);
        s_Colors[4].InitRGBA(101, 91, 85, 255);
        s_Colors[5].InitRGBA(0, 0, 0, 255);
        s_bPacked = true;
        s_TableMark = Channel5Table[128];
    }
    return s_Colors;
}

// The first window built loads the shared skin images and bevel colours.
void LoadSharedWindowImages()
{
    ToolkitState& state = GetToolkitState();
    if (state.m_bSharedImagesLoaded)
        return;
    // Set before the lookups, so they run once even if they find nothing. The skin image library
    // therefore has to be in the toolkit state before the first window is built.
    state.m_bSharedImagesLoaded = true;
    CFrameList* images = state.m_pSkinImageFrames;
    state.m_pWindowTexture = FindSkinImage(images, "Window Texture");
    state.m_pWindowTitleTile = FindSkinImage(images, "Window Title Tile");
    state.m_pInactiveWindowTexture = FindSkinImage(images, "Inactive Window Texture");
    // A skin without an inactive image shows the active one for inactive windows too.
    if (!state.m_pInactiveWindowTexture)
        state.m_pInactiveWindowTexture = state.m_pWindowTexture;
    state.m_pInactiveWindowTitleTile = FindSkinImage(images, "Inactive Window Title Tile");
    if (!state.m_pInactiveWindowTitleTile)
        state.m_pInactiveWindowTitleTile = state.m_pWindowTitleTile;

    // The bevel remaps are tables over palette entries, so they are built only when the current
    // colour table is a palette.
    if (const CColorTable* palette = GetCurrentPalette(); palette && palette->GetKind() == CColorTable::Palette) {
        state.m_BevelRemap40.BuildLightnessRemap(*palette, 40, 0, 256, 1, 256, nullptr);
        state.m_BevelRemap80.BuildLightnessRemap(*palette, 80, 0, 256, 1, 256, nullptr);
        state.m_BevelRemap200.BuildLightnessRemap(*palette, 200, 0, 256, 1, 256, nullptr);
        state.m_BevelRemap245.BuildLightnessRemap(*palette, 245, 0, 256, 1, 256, nullptr);
    }
}

} // namespace

// --- construction -------------------------------------------------------------------------------

CJWindow::CJWindow(CJWindow* parent)
{
    Init(parent, nullptr);
}

CJWindow::CJWindow(CJWindow* parent, const CJString& title)
{
    Init(parent, &title);
}

CJWindow::CJWindow(CJWindow* parent, const char* title)
{
    const CJString text(title);
    // A null title skips SetTitle altogether.
    Init(parent, title ? &text : nullptr);
}

void CJWindow::Init(CJWindow* parent, const CJString* title)
{
    // Run from the constructors only, so the members still hold their
    // first values (no shortcut, no close asked for, no theme, margin and
    // spacings unset) and the setters called are this class's own. Only what
    // differs is set: a checked build checks the window's type at every
    // access to a member.
    ToolkitState& state = GetToolkitState();
    // The font comes first because GetDialogUnit measures it. The parent is used here as a source
    // of theme and transparency; Init does not put the window into its child list, which is left
    // to AddChild or AddChildOnTop.
    m_pFont = state.m_pDefaultFont;
    CSkinTheme* theme = parent ? parent->GetTheme() : nullptr;
    if (!theme)
        theme = GetDefaultSkinTheme();
    m_pTheme = theme;

    const CColor* colors = GetStartColors();
    CColor* own = m_Colors;
    for (uint32_t i = 0; i < kStartColorCount; ++i)
        own[i] = colors[i];

    // Runs before the defaults below, so a margin or spacing the theme sets is no longer -1 and is
    // kept.
    if (theme)
        theme->InitWindow(this, parent);

    // After the theme, so the parent's transparency has the last word.
    if (parent)
        m_bTransparent = parent->m_bTransparent;

    // With a line height of 15 the unit is 3, which gives a margin and spacings of 12 and a title
    // line gap of 6.
    const int32_t unit = GetDialogUnit();
    if (m_Margin == -1)
        m_Margin = int8_t(unit * 4);
    if (m_HorizontalSpacing == -1)
        m_HorizontalSpacing = unit * 4;
    if (m_VerticalSpacing == -1)
        m_VerticalSpacing = unit * 4;
    // The gap is shared: the first window to find it unset fixes it by its own font, and later
    // windows take it over until SetTitleLineGap changes it.
    if (state.m_TitleLineGap < 0)
        state.m_TitleLineGap = unit * 2;
    m_TitleLineGap = uint8_t(state.m_TitleLineGap);

    LoadSharedWindowImages();
    if (title)
        SetTitle(*title);
}

// Gives a window without a parent a parent pointer for the length of a scope, without entering it
// in the parent's child list. SetRect is repeated so that what depends on the parent is worked out
// anew. The window has to outlive the scope.
CLentParentScope::CLentParentScope(CJWindow* window, CJWindow* parent)
{
    if (!window || !parent || window->m_pParent || window == parent)
        return;
    m_pWindow = window;
    window->m_pParent = parent;
    window->SetRect(window->m_Rect);
}

CLentParentScope::~CLentParentScope()
{
    // m_pWindow is set only when a parent was really lent, so a window that had its own parent
    // keeps it.
    if (!m_pWindow)
        return;
    m_pWindow->m_pParent = nullptr;
    m_pWindow->SetRect(m_pWindow->m_Rect);
}

CThemeSpecifier::CThemeSpecifier(uint32_t themeId)
    : CJWindow(nullptr)
{
    CSkinThemeList* themes = GetToolkitState().m_pSkinThemes;
    // Without a theme library, or with an id beyond its count, the window keeps the theme Init
    // gave it.
    if (!themes || themeId >= themes->GetCount())
        return;
    // The strict library answers null to the first access of a theme it
    // cannot read; a theme the data names must exist, so that is fatal now.
    CSkinTheme* theme = themes->GetAt(themeId);
    if (!theme) {
        CJString report;
        ReportFatalDataError("Fatal Error", themes->GetLastErrorReport(report).GetCString());
        EndProcessAfterFatalError();
    }
    SetTheme(theme);
}

int32_t CJWindow::GetDialogUnit() const
{
    // Whole-number division: a line height of 17 gives 3, and one below 5 gives 0.
    return GetFontLineHeight(m_pFont) / 5;
}

void CJWindow::SetTitleLineGap(int32_t units)
{
    const int32_t gap = units * GetDialogUnit();
    m_TitleLineGap = uint8_t(gap);
    // Becomes the starting gap of windows built from now on; windows that already exist keep
    // theirs.
    GetToolkitState().m_TitleLineGap = gap;
}

// --- lifecycle ----------------------------------------------------------------------------------

CJWindow::~CJWindow()
{
    // Does nothing if Close has detached the window already. Otherwise the children are closed and
    // the parent's links cut here, while the members are still alive.
    Detach();
    delete m_pScroll;
    m_pScroll = nullptr;
}

void* CJWindow::operator new(std::size_t size)
{
    return CPooledClassBase::operator new(size);
}

void CJWindow::operator delete(void* block, std::size_t size)
{
    ToolkitState& state = GetToolkitState();
    // During a dispatch the destructor has run but the block is held back with its size. The pool
    // cannot hand the same address to a new window while callers up the stack may still compare
    // pointers to the old one.
    if (state.m_DispatchDepth != 0) {
        state.m_PendingBlocks.push_back({ block, size });
        return;
    }
    CPooledClassBase::operator delete(block, size);
}

// Takes the window out of use without freeing it. Both the destructor and Close come through here,
// and m_bClosed makes the second visit a no-op.
void CJWindow::Detach()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    // Tells the dispatches now running that this window is gone, so that loops such as the one in
    // Update stop before they touch it again.
    MarkWindowGoneInDispatches(this);
    // The layout is saved while the children and the parent are still in place.
    if (m_bLayoutLoaded)
        SaveLayout(m_LayoutSection.IsEmpty() ? nullptr : m_LayoutSection.GetCString(), m_bLayoutWithSize);
    while (m_pFirstChild) {
        CJWindow* child = m_pFirstChild;
        child->Close();
        // A window whose Close does not close it must not stall the loop.
        if (m_pFirstChild == child)
            RemoveChild(child);
    }
    // Last, since RemoveChild clears the parent pointer and may activate a sibling.
    if (m_pParent)
        m_pParent->RemoveChild(this);
}

void CJWindow::Update(float seconds)
{
    CToolkitDispatchScope scope(this);
    // The next child is taken (and watched) before the call, so a child may
    // close or delete itself or its neighbour.
    for (CJWindow* child = m_pFirstChild; child;) {
        CJWindow* next = child->m_pNextSibling;
        scope.WatchNext(next);
        child->Update(seconds);
        // Tested straight after the call and before any member is read, as the child may have
        // closed this window.
        if (scope.IsWindowGone())
            return;
        // The next sibling may have been closed or moved to another parent meanwhile; the walk
        // ends there rather than follow links of a different list.
        child = (next && !scope.IsNextGone() && next->m_pParent == this) ? next : nullptr;
    }
    // After the children, so the bars follow the sizes they have just left behind.
    if (m_pScroll && m_pScroll->m_bScrollingOn)
        UpdateScrollBars();
    // Comes last because the window may be closed by it.
    if (m_bCloseRequested)
        ProcessClose();
}

bool CJWindow::ProcessClose()
{
    Close();
    return true;
}

// Outside a dispatch the window is deleted on the spot, so callers must not use it afterwards and
// it must have come from new. Inside a dispatch it is detached at once but the object stays in
// memory, listed in m_ClosedWindows, for callers that still hold a pointer.
void CJWindow::Close()
{
    if (m_bClosed)
        return;
    // Released first, so the mouse capture does not go on naming a window that has left the tree.
    if (m_CapturedButtons)
        ReleaseMouseCapture(this);
    ToolkitState& state = GetToolkitState();
    if (state.m_DispatchDepth == 0) {
        delete this;
        return;
    }
    Detach();
    state.m_ClosedWindows.push_back(this);
}

// Works from the back of the list to the front. A child whose ProcessClose returns false stops the
// run; the children not yet reached stay open.
bool CJWindow::CloseAllChildren()
{
    while (CJWindow* child = m_pLastChild) {
        if (!child->ProcessClose())
            return false;
        // A child that agreed but is still in the list is unlinked, or the loop would meet it
        // again for ever.
        if (m_pLastChild == child)
            RemoveChild(child);
    }
    return true;
}

// --- tree ---------------------------------------------------------------------------------------

uint32_t CJWindow::CountChildren() const
{
    uint32_t count = 0;
    for (const CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        ++count;
    return count;
}

// Adds the child at the back of the Z order. The child must not be in another list, because its
// sibling links are simply overwritten.
void CJWindow::AddChild(CJWindow* child, int32_t code, CJWindow* reference, int32_t dx, int32_t dy, uint32_t flags)
{
    flags |= m_DefaultPlacementFlags;
    child->FocusFirstTabStop();
    const bool wasEmpty = m_pFirstChild == nullptr;
    CJWindow* last = m_pLastChild;
    child->m_pParent = this;
    child->m_pNextSibling = nullptr;
    child->m_pPreviousSibling = last;
    if (last)
        last->m_pNextSibling = child;
    else
        m_pFirstChild = child;
    m_pLastChild = child;
    // Placing comes after linking, since the position depends on the parent; growing comes after
    // placing, since it depends on the child's final rectangle.
    if (code == kPlaceNone)
        child->SetRect(child->m_Rect);
    else
        child->Place(code, reference, dx, dy, flags);
    if (!(flags & kPlaceNoGrow))
        ExpandToFitChild(child, (flags & kPlaceGrowWithoutMargin) ? 0 : kDefaultOffset);
    // In an active window it is the front child that is active, and the new child is at the front
    // only if the list was empty.
    if (wasEmpty && m_bActive)
        child->SetActive(true);
}

void CJWindow::AddChildOnTop(CJWindow* child, int32_t code, CJWindow* reference, int32_t dx, int32_t dy,
    uint32_t flags)
{
    // Same steps as AddChild but at the front of the list, and this window is not grown to fit the
    // child.
    flags |= m_DefaultPlacementFlags;
    child->FocusFirstTabStop();
    CJWindow* formerFront = m_pFirstChild;
    child->m_pParent = this;
    child->m_pPreviousSibling = nullptr;
    child->m_pNextSibling = m_pFirstChild;
    if (m_pFirstChild)
        m_pFirstChild->m_pPreviousSibling = child;
    else
        m_pLastChild = child;
    m_pFirstChild = child;
    if (code == kPlaceNone)
        child->SetRect(child->m_Rect);
    else
        child->Place(code, reference, dx, dy, flags);
    // The former front child gives up its active state before the new one takes it, so two
    // children are not active together.
    if (m_bActive) {
        if (formerFront)
            formerFront->SetActive(false);
        child->SetActive(true);
    }
}

// Unlinks the child but does not delete it; whoever calls this owns it from then on. A child of
// another parent is ignored.
void CJWindow::RemoveChild(CJWindow* child)
{
    if (!child || child->m_pParent != this)
        return;
    CJWindow* previous = child->m_pPreviousSibling;
    CJWindow* next = child->m_pNextSibling;
    if (previous)
        previous->m_pNextSibling = next;
    else
        m_pFirstChild = next;
    if (next)
        next->m_pPreviousSibling = previous;
    else
        m_pLastChild = previous;
    child->m_pParent = nullptr;
    child->m_pNextSibling = nullptr;
    child->m_pPreviousSibling = nullptr;
    // Removing the active child passes activity to the child now in front.
    if (child->m_bActive) {
        if (m_pFirstChild)
            m_pFirstChild->SetActive(true);
        child->SetActive(false);
    }
}

void CJWindow::SendChildToBack(CJWindow* child)
{
    // With one child or none there is no order to change. Otherwise the child is taken out and
    // added again where it stands, and kPlaceNoGrow keeps this window's size.
    if (m_pFirstChild == m_pLastChild)
        return;
    RemoveChild(child);
    AddChild(child, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
}

CJWindow* CJWindow::GetRootWindow()
{
    CJWindow* window = this;
    while (window->m_pParent)
        window = window->m_pParent;
    return window;
}

CJWindow* CJWindow::GetScreenWindow()
{
    CJWindow* root = GetRootWindow();
    // Null when the tree is not hung under a screen window, for example before the window has been
    // added.
    return root->IsScreenWindow() ? root : nullptr;
}

bool CJWindow::IsEnabledInTree() const
{
    // Looks at the window and its direct parent; a disabled grandparent makes no difference.
    return m_bEnabled && (!m_pParent || m_pParent->m_bEnabled);
}

void CJWindow::SetTransparent(bool transparent)
{
    m_bTransparent = transparent;
    for (CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        child->SetTransparent(transparent);
}

bool CJWindow::IsShownOnScreen() const
{
    for (const CJWindow* window = this; window; window = window->m_pParent)
        if (!window->IsVisible())
            return false;
    return true;
}

bool CJWindow::IsActiveWindow() const
{
    // The question climbs to the root, so the answer is the same for all windows of one tree.
    return m_pParent ? m_pParent->IsActiveWindow() : m_bActive;
}

// --- activation ---------------------------------------------------------------------------------

void CJWindow::ActivateChild(CJWindow* child)
{
    if (!child || child->m_pParent != this || child->m_bActive)
        return;
    // The ancestors come first: the parent brings this window to the front, which makes it active
    // if the chain above it is active.
    if (!m_bActive && m_pParent)
        m_pParent->ActivateChild(this);
    // Rotation keeps the cyclic order that tab stops depend on: with A B C D, activating C gives C
    // D A B. Here the child is not the first, so it has a previous sibling and runEnd is not null.
    if (child != m_pFirstChild) {
        if (m_bActive && m_pFirstChild)
            m_pFirstChild->SetActive(false);
        // Rotate the ring: the run in front of the child moves, in order,
        // behind the former last child.
        CJWindow* oldFirst = m_pFirstChild;
        CJWindow* oldLast = m_pLastChild;
        CJWindow* runEnd = child->m_pPreviousSibling;
        oldLast->m_pNextSibling = oldFirst;
        oldFirst->m_pPreviousSibling = oldLast;
        runEnd->m_pNextSibling = nullptr;
        child->m_pPreviousSibling = nullptr;
        m_pFirstChild = child;
        m_pLastChild = runEnd;
    }
    // Under an inactive window only the order changes; the child becomes active when SetActive
    // later reaches it as the front child.
    if (m_bActive)
        child->SetActive(true);
}

void CJWindow::SetActive(bool active)
{
    m_bActive = active;
    // Activity runs down the chain of front children, one on each level.
    if (m_pFirstChild)
        m_pFirstChild->SetActive(active);
    if (!active && m_CapturedButtons) {
        // The buttons are copied and the capture cleared before the callback, so code called from
        // there sees no capture any more.
        const uint32_t buttons = m_CapturedButtons;
        m_CapturedButtons = 0;
        OnMouseCaptureCancelled(buttons);
    }
}

void CJWindow::Show(bool visible, bool activate)
{
    if (m_bVisible == visible)
        return;
    m_bVisible = visible;
    OnShowChanged(visible);
    if (!activate || !m_pParent)
        return;
    // A window shown comes to the front. A window hidden hands over to its next sibling, and with
    // none behind it nothing is activated.
    if (visible)
        m_pParent->ActivateChild(this);
    else if (m_pNextSibling)
        m_pParent->ActivateChild(m_pNextSibling);
}

void CJWindow::OnShowChanged(bool) { }

void CJWindow::FocusFirstTabStop()
{
    // Nothing to do if the front child is already a visible tab stop, since the front child is the
    // one with the focus.
    if (!m_pFirstChild || (m_pFirstChild->m_bTabStop && m_pFirstChild->m_bVisible))
        return;
    ToolkitState& state = GetToolkitState();
    const bool wasVisible = state.m_bFocusVisible;
    // Switched on just for the search and put back afterwards, so adding a window does not change
    // whether the focus is shown.
    state.m_bFocusVisible = true;
    CJWindow* found = m_pFirstChild->GetNextTabStop();
    state.m_bFocusVisible = wasVisible;
    if (found)
        ActivateChild(found);
}

CJWindow* CJWindow::GetNextTabStop()
{
    if (!m_pParent)
        return nullptr;
    // Searches the siblings behind this one, then wraps to the start of the list and stops at this
    // window. The window itself is not returned: null means there is no other visible tab stop.
    for (CJWindow* sibling = m_pNextSibling; sibling; sibling = sibling->m_pNextSibling)
        if (sibling->m_bTabStop && sibling->m_bVisible)
            return sibling;
    for (CJWindow* sibling = m_pParent->m_pFirstChild; sibling && sibling != this; sibling = sibling->m_pNextSibling)
        if (sibling->m_bTabStop && sibling->m_bVisible)
            return sibling;
    return nullptr;
}

CJWindow* CJWindow::GetPreviousTabStop()
{
    if (!m_pParent)
        return nullptr;
    for (CJWindow* sibling = m_pPreviousSibling; sibling; sibling = sibling->m_pPreviousSibling)
        if (sibling->m_bTabStop && sibling->m_bVisible)
            return sibling;
    // Wraps to the end of the list, the mirror image of GetNextTabStop.
    for (CJWindow* sibling = m_pParent->m_pLastChild; sibling && sibling != this;
         sibling = sibling->m_pPreviousSibling)
        if (sibling->m_bTabStop && sibling->m_bVisible)
            return sibling;
    return nullptr;
}

bool CJWindow::FocusNextTabStop()
{
    if (!m_pFirstChild)
        return false;
    SetFocusVisible(true);
    // The front child counts as the current one. As ActivateChild rotates the list, repeated calls
    // visit the tab stops in turn: A B C becomes B C A, then C A B, then A B C again.
    CJWindow* found = m_pFirstChild->GetNextTabStop();
    if (found)
        ActivateChild(found);
    return found != nullptr;
}

bool CJWindow::FocusPreviousTabStop()
{
    if (!m_pFirstChild)
        return false;
    SetFocusVisible(true);
    CJWindow* found = m_pFirstChild->GetPreviousTabStop();
    if (found)
        ActivateChild(found);
    return found != nullptr;
}

// --- opening ------------------------------------------------------------------------------------

void CJWindow::OpenOnTop(CJWindow* window, int32_t code)
{
    // The new window becomes a sibling of this one, in front of it; a window without a parent
    // takes it as its own child.
    CJWindow* host = m_pParent ? m_pParent : this;
    host->AddChildOnTop(window, code, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CJWindow::OpenModal(CJWindow* window, int32_t code)
{
    // Marked before it is added, so it is already modal when it is placed and activated.
    window->SetModal(true);
    OpenOnTop(window, code);
}

void CJWindow::OpenBelowModals(CJWindow* window, int32_t code)
{
    if (window->IsModal()) {
        OpenOnTop(window, code);
        return;
    }
    CJWindow* host = m_pParent ? m_pParent : this;
    // The modal windows in front are lifted off, the new window is added, and they are put back in
    // reverse to restore their order. M1 M2 X with a new W gives M1 M2 W X.
    std::vector<CJWindow*> modals;
    while (host->m_pFirstChild && host->m_pFirstChild->IsModal()) {
        modals.push_back(host->m_pFirstChild);
        host->RemoveChild(host->m_pFirstChild);
    }
    host->AddChildOnTop(window, code, nullptr, kDefaultOffset, kDefaultOffset, 0);
    for (auto it = modals.rbegin(); it != modals.rend(); ++it)
        host->AddChildOnTop(*it, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CJWindow::ShowMessageBox(const char* title, const char* text)
{
    // GCC 12 inlines CJWindow's operator new into its pool's and then calls
    // the matching CJWindow::operator delete (used only if the constructor
    // throws) mismatched: a false -Wmismatched-new-delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
    CJMessageBox* box = new CJMessageBox(this, title, text);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    box->SetModal(true);
    // The call returns once the box is in the list and does not wait for an answer; from then on
    // the box belongs to the host.
    CJWindow* host = m_pParent ? m_pParent : this;
    host->AddChildOnTop(box, kPlaceCentred, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

// --- commands -----------------------------------------------------------------------------------

void CJWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    // A command climbs from parent to parent with its first sender unchanged until an override
    // deals with it. kCommandFirstShown goes no further than the window that receives it.
    if (code != kCommandFirstShown && m_pParent)
        m_pParent->OnCommand(sender, code);
}

void CJWindow::NotifyParent(uint32_t code)
{
    // Starts at the parent, so this window's own OnCommand is not asked.
    if (m_pParent)
        m_pParent->OnCommand(this, code);
}

void CJWindow::UpdateCommandState()
{
    for (CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        child->UpdateCommandState();
}

void CJWindow::BroadcastToVisibleChildren()
{
    // A hidden window cuts off its whole branch, including children that are marked visible
    // themselves.
    if (!m_bVisible)
        return;
    for (CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        child->BroadcastToVisibleChildren();
}

CSequence* GetCursorByIndex(uint32_t)
{
    // The system never fills the table: entry i and entry 0 are both empty.
    return nullptr;
}

CSequence* CJWindow::GetCursor(const CPoint&)
{
    return GetCursorByIndex(0);
}

bool CJWindow::UpdateHint(const CPoint& point)
{
    // The request climbs to the root, where the answer is false unless an override on the way
    // gives another.
    return m_pParent ? m_pParent->UpdateHint(point) : false;
}

CFrameInterface* CJWindow::GetBackgroundTexture()
{
    // The theme's background goes first; the shared texture is the fallback. It may be null if the
    // skin has no such image, so callers have to allow for that.
    if (m_pTheme)
        if (CFrameInterface* background = m_pTheme->GetWindowBackground(this))
            return background;
    ToolkitState& state = GetToolkitState();
    return IsActiveWindow() ? static_cast<CFrameInterface*>(state.m_pWindowTexture)
                            : static_cast<CFrameInterface*>(state.m_pInactiveWindowTexture);
}
