// CJWindow: the base of every window of the toolkit. Windows form a tree
// owned from the root (normally the screen window): the first child is the
// front-most, drawn last and offered input first. Rectangles are integer
// pixels with right and bottom exclusive; a window's rectangle is in its
// parent's content coordinates (the parent's screen origin moved by its
// scroll offset).
//
// Lifecycle: RequestClose marks a window and its next Update closes it.
// Close and ProcessClose act at once, but a window closed (or deleted) while
// a toolkit dispatch is running is only unlinked then (capture released,
// layout saved, children closed) and deleted when the outermost dispatch
// returns, so a handler may close its own window and return.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"
#include "objects/messages/Command.h"
#include "objects/reflection/PointerToBeNulled.h"

class CFont;
class CFrameInterface;
class COffsetClippedProxyFrame;
class CSequence;
class CSkinTheme;
class CToolkitDispatchScope;
class CJWindow;

// Window placement flags (ORed; see Place).
constexpr uint32_t kPlaceNoGrow = 1;           // the parent does not grow to fit
constexpr uint32_t kPlacePixelOffsets = 2;     // dx, dy are pixels, not dialog units
constexpr uint32_t kPlaceGrowWithoutMargin = 4; // the parent grows with margin 0
constexpr uint32_t kPlaceKeepInside = 8;       // code 5: clamp into the parent
// dx, dy or margin: the default for the code (the window's margin).
constexpr int32_t kDefaultOffset = -1000;
constexpr int32_t kScrollBarSize = 15;

// The placement codes of Place.
enum WindowPlacementCode : int32_t {
    kPlaceNone = 0,
    kPlaceTopLeft = 1,
    kPlaceTopRight = 2,
    kPlaceTopRightIgnoringClient = 3,
    kPlaceBottomRight = 4,
    kPlaceAtOffset = 5,
    kPlaceCentred = 6,
    kPlaceBelow = 7,
    kPlaceBelowPrevious = 8,
    kPlaceBelowRightAligned = 9,
    kPlaceBelowRightAlignedPrevious = 10,
    kPlaceBelowCentred = 11,
    kPlaceBelowCentredPrevious = 12,
    kPlaceRightOf = 13,
    kPlaceRightOfPrevious = 14,
    kPlaceRightOfCentred = 15,
    kPlaceRightOfCentredPrevious = 16,
    kPlaceRightOfBottom = 17,
    kPlaceRightOfBottomPrevious = 18,
    kPlaceRightOfParent = 19,
    kPlaceLeftOf = 20,
    kPlaceLeftOfPrevious = 21,
    kPlaceAtPointer = 22,
    kPlaceBottomLeft = 23,
    kPlaceAbove = 24,
    kPlaceAbovePrevious = 25,
    kPlaceCentredOn = 26,
    kPlaceCentredOnPrevious = 27,
};

// Notification codes of OnCommand.
constexpr uint32_t kCommandActivated = 0;
constexpr uint32_t kCommandChanged = 1;
constexpr uint32_t kCommandFirstShown = 2;

// Clipboard query types.
constexpr uint32_t kClipboardCarryOut = 1;
constexpr uint32_t kClipboardQuery = 0;

// Owned by its window; dropped again when every field is zero.
struct JWindowScrollData {
    int32_t m_ScrollX = 0;
    int32_t m_ScrollY = 0;
    int32_t m_ContentWidth = 0;  // 0: the window's width
    int32_t m_ContentHeight = 0; // 0: the window's height
    bool m_bScrollingOn = false;
    CJWindow* m_pVerticalBar = nullptr;
    CJWindow* m_pHorizontalBar = nullptr;

    bool IsAllZero() const
    {
        return m_ScrollX == 0 && m_ScrollY == 0 && m_ContentWidth == 0 && m_ContentHeight == 0 && !m_bScrollingOn &&
            !m_pVerticalBar && !m_pHorizontalBar;
    }
};

// Scrolled windows get CJScrollBar bars bound to them. A test may stand in
// its own bars: their maker, the update of their range and value, and the
// wheel; null hooks bring the real bar back.
using ScrollBarFactory = CJWindow* (*)(CJWindow* owner, bool vertical);
using ScrollBarUpdate = void (*)(CJWindow* bar, int32_t maximum, int32_t value);
using ScrollBarWheel = bool (*)(CJWindow* bar, int32_t delta, const CPoint& point);
void SetScrollBarFactory(ScrollBarFactory factory, ScrollBarUpdate update, ScrollBarWheel wheel);

class CJWindow : public CPooledClassBase {
public:
    explicit CJWindow(CJWindow* parent);
    CJWindow(CJWindow* parent, const CJString& title);
    CJWindow(CJWindow* parent, const char* title);
    virtual ~CJWindow();
    CJWindow(const CJWindow&) = delete;
    CJWindow& operator=(const CJWindow&) = delete;

    // Deleting a window while a dispatch runs keeps its block until the
    // outermost dispatch returns.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept { }

    // --- theme ------------------------------------------------------------------------------
    virtual void SetTheme(CSkinTheme* theme) { m_pTheme = theme; }
    virtual CSkinTheme* GetTheme() const { return m_pTheme; }

    // --- lifecycle -------------------------------------------------------------------------
    virtual void Update(float seconds);
    virtual void Draw(CFrameInterface* proxy);
    virtual bool IsTracking() { return false; }
    virtual void RequestClose() { m_bCloseRequested = true; }
    bool IsCloseRequested() const { return m_bCloseRequested; }
    virtual bool ProcessClose();
    virtual void Close();
    virtual bool CloseAllChildren();
    // True once the window was closed and only waits to be deleted.
    bool IsClosed() const { return m_bClosed; }

    // --- input (front to back; true when taken) ----------------------------------------------
    virtual void DrawFocusFrame(CFrameInterface* frame, const CColor& color);
    virtual bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled);
    virtual bool OnMouseDown(uint32_t button, const CPoint& point);
    virtual bool OnMouseUp(uint32_t button, const CPoint& point);
    virtual bool OnMouseRepeat(uint32_t button, const CPoint& point) { return OnMouseDown(button, point); }
    virtual bool OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor);
    virtual bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor);
    virtual void OnMouseCaptureReleased(const CPoint& point, uint32_t buttons);
    virtual void OnMouseCaptureCancelled(uint32_t buttons);
    virtual bool BroadcastTwoArgs(uintptr_t first, uintptr_t second);
    virtual bool OnMouseWheel(int32_t delta, const CPoint& point);
    virtual bool OnKeyDown(uint32_t key);
    virtual bool HandleShortcutKey(uint32_t character);
    virtual bool OnShortcut() { return false; }
    virtual void SetActive(bool active);
    virtual void OnShowChanged(bool visible);
    virtual void OnCommand(CJWindow* sender, uint32_t code);
    virtual bool WantsMouse() { return true; }
    virtual bool ClipboardCut(uint32_t type);
    virtual bool ClipboardCopy(uint32_t type);
    virtual bool ClipboardPaste(uint32_t type);
    virtual bool ClipboardDelete(uint32_t type);

    // --- tree ---------------------------------------------------------------------------------
    virtual void Show(bool visible, bool activate);
    virtual bool IsVisible() const { return m_bVisible; }
    virtual bool IsShownOnScreen() const;
    virtual void UpdateCommandState();
    virtual bool IsActiveWindow() const;
    virtual void AddChild(CJWindow* child, int32_t code = 0, CJWindow* reference = nullptr,
        int32_t dx = kDefaultOffset, int32_t dy = kDefaultOffset, uint32_t flags = 0);
    virtual void AddChildOnTop(CJWindow* child, int32_t code = 0, CJWindow* reference = nullptr,
        int32_t dx = kDefaultOffset, int32_t dy = kDefaultOffset, uint32_t flags = 0);
    virtual void RemoveChild(CJWindow* child);
    virtual bool ActivatesClickedChild() { return true; }
    virtual void ActivateChild(CJWindow* child);
    virtual void SendChildToBack(CJWindow* child);
    virtual CJWindow* GetNextTabStop();
    virtual CJWindow* GetPreviousTabStop();
    virtual void NotifyParent(uint32_t code);
    virtual bool IsScreenWindow() const { return false; }

    CJWindow* GetParent() const { return m_pParent; }
    CJWindow* GetFirstChild() const { return m_pFirstChild; }
    CJWindow* GetLastChild() const { return m_pLastChild; }
    CJWindow* GetNextSibling() const { return m_pNextSibling; }
    CJWindow* GetPreviousSibling() const { return m_pPreviousSibling; }
    CJWindow* GetRootWindow();
    CJWindow* GetScreenWindow();
    virtual bool HasChildren() const { return m_pFirstChild != nullptr; }
    uint32_t CountChildren() const;

    void OpenOnTop(CJWindow* window, int32_t code);
    void OpenModal(CJWindow* window, int32_t code);
    void OpenBelowModals(CJWindow* window, int32_t code);
    // A modal CJMessageBox with an "OK" button, centred over the host.
    void ShowMessageBox(const char* title, const char* text);

    void FocusFirstTabStop();
    bool FocusNextTabStop();
    bool FocusPreviousTabStop();

    // --- flags ---------------------------------------------------------------------------------
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabledInTree() const;
    bool HasFocus() const { return m_bActive; }
    bool IsModal() const { return m_bModal; }
    void SetModal(bool modal) { m_bModal = modal; }
    bool IsTransparent() const { return m_bTransparent; }
    void SetTransparent(bool transparent);
    bool IsTabStop() const { return m_bTabStop; }
    void SetTabStop(bool tabStop) { m_bTabStop = tabStop; }
    void SetTakesOwnShortcut(bool takes) { m_bTakesOwnShortcut = takes; }
    void SetHintOverChildren(bool on) { m_bHintOverChildren = on; }
    void SetMovesWhileDisabled(bool on) { m_bMovesWhileDisabled = on; }
    bool IsAlwaysFramed() const { return m_bAlwaysFramed; }
    void SetAlwaysFramed(bool framed) { m_bAlwaysFramed = framed; }
    uint8_t GetDrawLayer() const { return m_DrawLayer; }
    void SetDrawLayer(uint8_t layer) { m_DrawLayer = layer; }
    float GetOpacity() const { return m_Opacity; }
    void SetOpacity(float opacity) { m_Opacity = opacity; }
    bool WasFirstShownSent() const { return m_bFirstShownSent; }
    uint32_t GetDefaultPlacementFlags() const { return m_DefaultPlacementFlags; }
    void SetDefaultPlacementFlags(uint32_t flags) { m_DefaultPlacementFlags = flags; }
    void SetReadsMarkup(bool reads) { m_bReadsMarkup = reads; }
    // Pointer holders aimed at this window are cleared when it is deleted.
    CPointerToBeNulledArrayOwner& GetPointerHolders() { return m_PointerHolders; }
    // The section LoadLayout recorded; null while no layout was loaded or
    // when it was loaded under the title.
    const char* GetLayoutSection() const
    {
        return m_bLayoutLoaded && !m_LayoutSection.IsEmpty() ? m_LayoutSection.GetCString() : nullptr;
    }

    // --- titles and shortcuts -------------------------------------------------------------------
    virtual void SetShortcutChar(uint32_t character);
    virtual void SetShortcutCharFromTitle(uint32_t character);
    virtual void SetShortcutKeyWithName(uint32_t key);
    virtual uint32_t GetShortcutChar() const { return m_ShortcutChar; }
    virtual void ClearShortcut();
    virtual void SetTitle(const CJString& title);
    virtual const char* GetTitleText() const { return m_Title.GetCString(); }
    virtual const CJString& GetTitle() const { return m_Title; }
    virtual CFont* GetFont() const { return m_pFont; }
    virtual void SetFont(CFont* font) { m_pFont = font; }
    virtual int32_t GetTitleAsInt() const;
    virtual float GetTitleAsFloat() const;
    virtual void SetTitleFromInt(int32_t value);
    virtual void SetTitleFromFloat(float value);
    void ClearTitle() { SetTitle(CJString()); }
    void SetTitleText(const char* text) { SetTitle(CJString(text)); }
    uint32_t SetTitleString(const CJString& title)
    {
        SetTitle(title);
        return 0;
    }
    void SetTitleChar(uint32_t character);
    uint8_t GetShortcutIndex() const { return m_ShortcutIndex; }
    uint8_t GetShortcutLength() const { return m_ShortcutLength; }
    void AssignShortcutKeys();
    virtual bool WantsAutoShortcut() { return false; }
    void EqualizeWidths(CJWindow* last, int32_t alignment);
    void ArrangeRow(CJWindow* first, CJWindow* last, int32_t xShift, bool toBottom, bool equalWidths,
        int32_t spacing, bool growToFit);
    void GrowWidthToText(const CJString& text);
    // Line height / 5 of the window font.
    int32_t GetDialogUnit() const;
    int32_t GetMargin() const { return m_Margin; }
    void SetMargin(int32_t pixels) { m_Margin = int8_t(pixels); }
    int32_t GetHorizontalSpacing() const { return m_HorizontalSpacing; }
    int32_t GetVerticalSpacing() const { return m_VerticalSpacing; }
    void SetSpacing(int32_t horizontal, int32_t vertical)
    {
        m_HorizontalSpacing = horizontal;
        m_VerticalSpacing = vertical;
    }
    int32_t GetTitleLineGap() const { return m_TitleLineGap; }
    void SetTitleLineGap(int32_t units);

    // --- colours -----------------------------------------------------------------------------
    virtual void SetColor0(const CColor& color) { m_Colors[0] = color; }
    virtual void SetColor0RGB(uint32_t r, uint32_t g, uint32_t b) { m_Colors[0].InitRGBA(r, g, b, 255); }
    virtual const CColor& GetColor0() const { return m_Colors[0]; }
    virtual void SetColor1RGB(uint32_t r, uint32_t g, uint32_t b) { m_Colors[1].InitRGBA(r, g, b, 255); }
    virtual void SetColor2(const CColor& color) { m_Colors[2] = color; }
    virtual const CColor& GetColor2() const { return m_Colors[2]; }
    virtual void SetColor3RGB(uint32_t r, uint32_t g, uint32_t b) { m_Colors[3].InitRGBA(r, g, b, 255); }
    virtual void SetColor4(uint32_t r, uint32_t g, uint32_t b) { m_Colors[4].InitRGBA(r, g, b, 255); }
    virtual void SetColor5RGB(uint32_t r, uint32_t g, uint32_t b) { m_Colors[5].InitRGBA(r, g, b, 255); }
    const CColor& GetColor(uint32_t index) const { return m_Colors[index < 6 ? index : 0]; }

    // --- rectangles and placement --------------------------------------------------------------
    virtual void SetRect(const CRect& rect);
    virtual const CRect& GetRect() const { return m_Rect; }
    virtual void SetSize(int32_t width, int32_t height);
    virtual int32_t GetClientTop() { return 0; }
    virtual int32_t GetClientLeft() { return 0; }
    virtual void Place(int32_t code, CJWindow* reference, int32_t dx, int32_t dy, uint32_t flags);
    virtual void ExpandToFitChild(CJWindow* child, int32_t margin);
    virtual bool IsRectTaken(const CRect& screenRect, const CJWindow* except) const;
    virtual void DiscardPreviousMenus() { }
    virtual void BroadcastToVisibleChildren();
    virtual void LoadLayout(const char* section, bool withSize);
    virtual void SaveLayout(const char* section, bool withSize);
    virtual CSequence* GetCursor(const CPoint& point);
    virtual bool UpdateHint(const CPoint& point);
    virtual CFrameInterface* GetBackgroundTexture();
    virtual bool IsMenuWindow() const { return false; }
    // A title of several lines is drawn line under line, each placed by the
    // alignment on its own, without a shortcut mark.
    virtual void DrawTitle(CFrameInterface* frame, int32_t x, int32_t y, int32_t alignment);
    virtual void UpdateScrollBars();

    const CRect& GetScreenRect() const { return m_ScreenRect; }
    const CRect& GetVisibleRect() const { return m_VisibleRect; }
    const CRect& GetLocalVisibleRect() const { return m_LocalVisibleRect; }
    CPoint GetContentSize() const { return m_ContentSize; }
    int32_t GetWidth() const { return m_Rect.GetWidth(); }
    int32_t GetHeight() const { return m_Rect.GetHeight(); }
    void SetPositionAndSize(int32_t x, int32_t y, int32_t width, int32_t height);
    void MoveTo(int32_t x, int32_t y);
    void SetLeft(int32_t x);
    void SetTop(int32_t y);
    void SetWidth(int32_t width) { SetSize(width, GetHeight()); }
    void SetHeight(int32_t height) { SetSize(GetWidth(), height); }
    int32_t GetClientWidth();
    int32_t GetClientHeight();

    // --- scrolling -------------------------------------------------------------------------------
    void SetContentSize(int32_t width, int32_t height);
    void SetScrollPosition(int32_t x, int32_t y);
    // The content origin exactly as given, negative too: an image button puts
    // its images' hot spot at its own origin this way.
    void SetScrollOrigin(int32_t x, int32_t y);
    void SetScrollX(int32_t x);
    void SetScrollY(int32_t y);
    void EnableScrolling(bool on);
    int32_t GetScrollX() const { return m_pScroll ? m_pScroll->m_ScrollX : 0; }
    int32_t GetScrollY() const { return m_pScroll ? m_pScroll->m_ScrollY : 0; }
    CPoint GetScrollOffsetOrZero() const { return { GetScrollX(), GetScrollY() }; }
    void ScreenToContentPoint(const CPoint& screen, CPoint& out) const;
    bool GetVisibleClientRect(int32_t insetX, int32_t insetY, CRect& out);
    const JWindowScrollData* GetScrollData() const { return m_pScroll; }

    // --- drawing -------------------------------------------------------------------------------
    void DrawChildren(COffsetClippedProxyFrame* proxy, uint32_t layer);
    void SetDrawOffsetAndClip(COffsetClippedProxyFrame* proxy);

    // --- capture, repeat, hints ----------------------------------------------------------------
    uint32_t GetCapturedButtons() const { return m_CapturedButtons; }
    const CPoint& GetCaptureStart() const { return m_CaptureStart; }
    int32_t m_DragAccumulator = 0;
    void StartAutoRepeat(uint32_t delayMs, uint32_t intervalMs);
    bool IsAutoRepeating();
    void ShowHint(uint32_t kind, const CJString& text, int32_t x, int32_t y);
    void ShowHintBox(uint32_t kind, int32_t highlightIndex, const CJString& text, int32_t x, int32_t y,
        int32_t highlightLength);

protected:
    // The screen window's side of capture, repeat and hints; the base
    // (a window that is no screen window) does nothing.
    virtual void RedispatchPointer() { }
    virtual void RequestAutoRepeat(CJWindow*, uint32_t, uint32_t) { }
    virtual bool IsRepeatRunning() { return false; }
    virtual void PresentHint(CJWindow*, uint32_t, int32_t, const CJString&, int32_t, int32_t, int32_t) { }

    friend void ReleaseMouseCapture(CJWindow* window);
    friend class CLentParentScope;

private:
    void Init(CJWindow* parent, const CJString* title);
    // The destructor's steps, run once: layout saved, children closed, unlinked.
    void Detach();
    JWindowScrollData& MakeScrollData();
    void DropScrollDataWhenEmpty();
    void SetRectOfScrollBar(CJWindow* bar, const CRect& rect);
    void PlaceAtPointer(int32_t dx, int32_t dy, int32_t& x, int32_t& y);
    CJWindow* FirstInDispatchOrder(CToolkitDispatchScope& scope) const;
    // Static: the parent may be gone when they run.
    static CJWindow* TakeNextInDispatchOrder(CToolkitDispatchScope& scope, const CJWindow* child);
    static CJWindow* NextInDispatchOrder(const CJWindow* parent, CToolkitDispatchScope& scope, CJWindow* next);
    bool IsHitForPress(const CJWindow* child, const CPoint& point) const;
    bool OfferClipboard(bool (CJWindow::*operation)(uint32_t), uint32_t type);

    CRect m_Rect;
    CRect m_VisibleRect;
    CRect m_ScreenRect;
    CPoint m_ContentSize;
    CRect m_LocalVisibleRect;
    uint32_t m_DefaultPlacementFlags = 0;
    CSkinTheme* m_pTheme = nullptr;
    CJString m_Title;
    bool m_bLayoutLoaded = false;
    CJString m_LayoutSection;
    bool m_bLayoutWithSize = false;
    uint8_t m_ShortcutIndex = 255;
    uint8_t m_ShortcutLength = 0;
    uint8_t m_ShortcutChar = 0;
    bool m_bActive = false;
    bool m_bTabStop = false;
    bool m_bHintOverChildren = false;
    bool m_bTakesOwnShortcut = false;
    bool m_bVisible = true;
    bool m_bEnabled = true;
    bool m_bMovesWhileDisabled = false;
    bool m_bAlwaysFramed = false;
    bool m_bModal = false;
    bool m_bTransparent = false;
    uint8_t m_DrawLayer = 0;
    bool m_bFirstShownSent = false;
    uint8_t m_CapturedButtons = 0;
    float m_Opacity = 1.0f;
    CPoint m_CaptureStart;
    int8_t m_Margin = -1;
    int32_t m_HorizontalSpacing = -1;
    int32_t m_VerticalSpacing = -1;
    uint8_t m_TitleLineGap = 0;
    bool m_bReadsMarkup = true;
    CFont* m_pFont = nullptr;
    CColor m_Colors[6];
    CJWindow* m_pParent = nullptr;
    CJWindow* m_pFirstChild = nullptr;
    CJWindow* m_pLastChild = nullptr;
    CJWindow* m_pNextSibling = nullptr;
    CJWindow* m_pPreviousSibling = nullptr;
    bool m_bCloseRequested = false;
    bool m_bClosed = false;
    JWindowScrollData* m_pScroll = nullptr;
    CPointerToBeNulledArrayOwner m_PointerHolders;
};

// Ends the window's capture: the pointer goes back to where it began, the
// screen window re-dispatches it and the window hears the cancel.
void ReleaseMouseCapture(CJWindow* window);

// The toolkit cursor table entry, or entry 0 when it is empty. The table is
// never filled, so every answer is null: the pointer keeps the game's cursor.
CSequence* GetCursorByIndex(uint32_t index);

// A window with no parent whose theme is the skin theme of the given id in
// the skin theme list; passed as a constructor parent, it gives new windows
// that theme.
class CThemeSpecifier : public CJWindow {
public:
    explicit CThemeSpecifier(uint32_t themeId);
};

// Lends a window that belongs to no tree a parent for a while (a preview
// drawn as if it were on the screen): the window answers parent as its
// parent and takes its screen origin and visible rectangle from it, but it
// does not enter parent's list of children, which parent may be walking at
// that moment, and it is never activated. Both links go at the end of the
// scope. A window that has a parent of its own is left as it is.
class CLentParentScope {
public:
    CLentParentScope(CJWindow* window, CJWindow* parent);
    ~CLentParentScope();
    CLentParentScope(const CLentParentScope&) = delete;
    CLentParentScope& operator=(const CLentParentScope&) = delete;

private:
    CJWindow* m_pWindow = nullptr;
};

// Draws a bevel of font line height / 5 one-pixel lines inside rect. Edges:
// 1 left, 2 top, 4 right, 8 bottom.
void DrawBevelBox(CFont* font, CFrameInterface* frame, const CRect& rect, bool raised, uint32_t edges, bool strong);
// The same with the line height given.
void DrawBevelBoxLines(int32_t lineHeight, CFrameInterface* frame, const CRect& rect, bool raised, uint32_t edges,
    bool strong);

// A command that runs a member operation of a window.
template <class T> class CObjectFunctionCommand : public CCommand {
public:
    using Operation = void (T::*)();
    CObjectFunctionCommand(T* object, Operation operation)
        : m_pObject(object)
        , m_Operation(operation)
    {
    }
    void Execute() override { (m_pObject->*m_Operation)(); }

private:
    T* m_pObject;
    Operation m_Operation;
};
