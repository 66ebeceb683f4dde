/*
 * Brings several kinds of input onto one route: OnMouseUp, OnMouseRepeat, OnKeyDown and OnShortcut
 * lead to Click, which plays the sound and calls Activate, and Activate runs the command or,
 * without one, notifies the parent. The pointer handlers also keep m_bPressed and m_bHover, which
 * the skin can read when DrawFace lets it paint. Hover drives m_HoverTime in Update, and
 * GetHoverScale derives from it the size Draw paints at. Radio groups are a circular, singly
 * linked list through m_pNextInRing, where a null link means no group; Construct joins the list,
 * SetChecked walks it and the destructor closes the gap.
 */
#include "ui/controls/Button.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/SkinTheme.h"
#include "objects/messages/Command.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "sound/SoundList.h"
#include "ui/input/KeyboardState.h"
#include "ui/skins/AlphaTheme.h"

CJButton::CJButton(CJWindow* themeSpecifier)
    : CSkinnedButton(themeSpecifier)
{
    Construct(nullptr);
}

CJButton::CJButton(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader)
    : CSkinnedButton(themeSpecifier, title)
{
    Construct(groupLeader);
}

CJButton::CJButton(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
    : CSkinnedButton(themeSpecifier, title)
{
    Construct(groupLeader);
}

// In a ring of two the member left behind gets a null link instead of one to itself, so it counts
// as ungrouped again. In a larger ring the previous member is linked to the next one.
CJButton::~CJButton()
{
    // Leave the ring so that the others never reach a deleted member.
    if (CJButton* previous = GetPreviousInRing())
        previous->m_pNextInRing = m_pNextInRing == previous ? nullptr : m_pNextInRing;
}

// Runs inside the constructor, so the virtual SetUpSkin call reaches CJButton's own version even
// if a subclass overrides it. The skin must be created before that call; without a theme m_pSkin
// stays null, which its users test for.
void CJButton::Construct(CJButton* groupLeader)
{
    SetTakesOwnShortcut(true);
    SetAlwaysFramed(true);
    SetHintOverChildren(true);
    if (CSkinTheme* theme = GetTheme())
        m_pSkin.reset(theme->CreateButtonSkin(this));
    SetUpSkin();
    if (!groupLeader) {
        SetTabStop(true);
        return;
    }
    // The leader gives up its tab stop because in a ring SetChecked hands the stop to the checked
    // member.
    groupLeader->SetTabStop(false);
    // Inserts right behind the leader. When A and then B join leader L, the links run from L to B
    // to A and back to L. For the first follower the leader itself is the next member, which
    // closes the ring.
    m_pNextInRing = groupLeader->m_pNextInRing ? groupLeader->m_pNextInRing : groupLeader;
    groupLeader->m_pNextInRing = this;
}

bool CJButton::SendSkinMessage(CMessage* message)
{
    return m_pSkin ? m_pSkin->HandleMessage(message) : false;
}

void CJButton::SetUpSkin()
{
    if (m_pSkin)
        m_pSkin->SetUpButton();
}

int32_t CJButton::SetTitleAlignment(int32_t alignment)
{
    m_TitleAlignment = alignment;
    return m_TitleAlignment;
}

void CJButton::SetTextJustification(uint32_t row)
{
    constexpr uint32_t kRightRow = 2;
    SetTitleAlignment(row <= kRightRow ? int32_t(row) : 0);
}

void CJButton::SetChecked(int32_t state)
{
    m_CheckState = state;
    if (!m_pNextInRing)
        return;
    SetTabStop(state != 0);
    if (state == 0)
        return;
    // The new state is already stored, and a checked member found here is set to 0, which returns
    // before starting a walk of its own. The walk ends on coming back to this button.
    for (CJButton* other = m_pNextInRing; other && other != this; other = other->m_pNextInRing)
        if (other->m_CheckState != 0)
            other->SetChecked(0);
}

bool CJButton::WasActivated()
{
    const bool was = m_bActivated;
    m_bActivated = false;
    return was;
}

void CJButton::Click()
{
    PlayClickSound();
    Activate();
}

// Both latches are set before the command runs. m_bActivated then stays until WasActivated is
// asked, m_bActivatedSinceDrawn until the next DrawFace.
void CJButton::Activate()
{
    m_bActivated = true;
    if (IsShownOnScreen())
        m_bActivatedSinceDrawn = true;
    if (m_pCommand)
        m_pCommand->Execute();
    else
        NotifyParent(0);
}

// The point is relative to the button's corner; the scroll offset, which SetImages sets from the
// images' left and top, turns it into image coordinates.
bool CJButton::IsImageOpaqueAt(const CPoint& point, CFrameInterface* image)
{
    return image->IsPixelOpaque(point.x + GetScrollX(), point.y + GetScrollY());
}

void CJButton::PlayClickSound()
{
    BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("UI/Button Action.wav"));
}

namespace {

// The member pointer picks which sound entry of the theme's options to play. Other kinds of theme,
// missing options and the index 0 all mean silence.
void PlayThemeSound(CJWindow* window, int32_t CAlphaSkinData::*entry)
{
    auto* theme = dynamic_cast<CJWindowAlphaTheme*>(window->GetTheme());
    if (!theme || !theme->GetOptions())
        return;
    const int32_t index = theme->GetOptions()->*entry;
    if (index != 0)
        GetSoundList().Play(uint32_t(index));
}

} // namespace

void CJButton::PlayEnterHoverSound()
{
    PlayThemeSound(this, &CAlphaSkinData::m_EnterHoverSound);
}

void CJButton::PlayExitHoverSound()
{
    PlayThemeSound(this, &CAlphaSkinData::m_ExitHoverSound);
}

void CJButton::SetCommand(CCommand* command)
{
    m_pCommand.reset(command);
}

void CJButton::SetToolTipWithShortcut(
    const CJString& text, int32_t highlightIndex, int32_t hintKind, int32_t highlightLength)
{
    m_ToolTip = text;
    m_HighlightIndex = highlightIndex;
    m_HintKind = hintKind;
    // A highlight position without a length marks one character: index 3 with length 0 becomes
    // length 1, while index -1 keeps length 0.
    m_HighlightLength = highlightLength == 0 && highlightIndex != -1 ? 1 : highlightLength;
}

void CJButton::SetToolTip(const CJString* text, int32_t hintKind)
{
    m_ToolTip = text ? *text : CJString();
    m_HintKind = hintKind;
    m_HighlightIndex = -1;
}

void CJButton::SetImages(CFrameInterface* normal, CFrameInterface* pressed, CFrameInterface* hover,
    bool positionFromImages, int32_t x, int32_t y)
{
    m_pNormalImage = normal;
    m_pPressedImage = pressed;
    m_pHoverImage = hover;
    CRect all {};
    bool any = false;
    // Collects the smallest rectangle around all images. With {0, 0, 20, 10} and {-2, -2, 22, 12}
    // the result is {-2, -2, 22, 12}, so 24 by 14. An all-zero rectangle is skipped, since it
    // would drag the union towards the origin.
    for (CFrameInterface* image : { normal, pressed, hover }) {
        if (!image)
            continue;
        CRect rect;
        image->GetRect(rect);
        if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
            continue;
        if (!any) {
            all = rect;
            any = true;
            continue;
        }
        all.left = std::min(all.left, rect.left);
        all.top = std::min(all.top, rect.top);
        all.right = std::max(all.right, rect.right);
        all.bottom = std::max(all.bottom, rect.bottom);
    }
    if (pressed) {
        SetAlwaysFramed(false);
        SetTitleLineGap(0);
    }
    // Read only after a pressed image has set the gap to 0, so that such a button is exactly as
    // large as its images.
    const int32_t gap = GetTitleLineGap();
    SetSize(all.GetWidth() + 2 * gap, all.GetHeight() + 2 * gap);
    if (positionFromImages) {
        SetAlwaysFramed(false);
        SetTitleLineGap(0);
        MoveTo(x + all.left, y + all.top);
        // Negative when the hot spot lies inside the images.
        SetScrollOrigin(all.left, all.top);
    }
    if (CJWindow* parent = GetParent())
        parent->ExpandToFitChild(this, -1000);
    // A button without a tool tip borrows its title. The shortcut index 255 means that there is
    // none, and is passed on as -1 with length 0 so that nothing is highlighted.
    if (m_ToolTip.IsEmpty() && !GetTitle().IsEmpty()) {
        const bool hasShortcut = GetShortcutIndex() != 255;
        SetToolTipWithShortcut(GetTitle(), hasShortcut ? int32_t(GetShortcutIndex()) : -1, 1,
            hasShortcut ? int32_t(GetShortcutLength()) : 0);
    }
}

// Clears the tool tip for either value, so a tip that is wanted must be set after this call.
void CJButton::SetDrawTitleAndImage(bool on)
{
    m_bDrawTitleAndImage = on;
    const CJString empty;
    SetToolTip(&empty, 1);
}

void CJButton::SetHoverScale(float multiplier, float adjustSeconds)
{
    // Written so that a value that is not a number (read from a layout) is
    // taken as 0.
    m_HoverScaleMultiplier = !(multiplier > 0.0f) ? 0.0f : (multiplier > 1.0f ? 1.0f : multiplier);
    m_HoverScaleAdjustTime = !(adjustSeconds > 0.0f) ? 0.0f : adjustSeconds;
}

float CJButton::GetHoverScale() const
{
    if (m_HoverScaleMultiplier <= 0.0f)
        return 1.0f;
    // Without an adjust time the button grows at once.
    if (m_HoverScaleAdjustTime <= 0.0f)
        return m_bHover ? 1.0f + m_HoverScaleMultiplier : 1.0f;
    // Linear growth: with multiplier 0.5, adjust time 0.1 and hover time 0.05 the scale is 1.25.
    // Update holds the hover time at the adjust time, which limits the scale to 1.5 here.
    return 1.0f + m_HoverTime * m_HoverScaleMultiplier / m_HoverScaleAdjustTime;
}

bool CJButton::HitTest(const CPoint& screenPoint)
{
    const CRect& screen = GetScreenRect();
    const CPoint local { screenPoint.x - screen.left, screenPoint.y - screen.top };
    if (local.x < 0 || local.y < 0 || local.x >= GetWidth() || local.y >= GetHeight())
        return false;
    // Only with both a pressed and a hover image does the shape count, and then the pressed image
    // decides; otherwise the whole rectangle is a hit.
    if (m_pPressedImage && m_pHoverImage)
        return IsImageOpaqueAt(local, m_pPressedImage);
    return true;
}

void CJButton::Update(float seconds)
{
    CJWindow::Update(seconds);
    if (m_HoverScaleMultiplier <= 0.0f)
        return;
    // The time runs back when the pointer leaves, so a half-grown button shrinks from where it is
    // instead of jumping.
    if (m_bHover)
        m_HoverTime = std::min(m_HoverTime + seconds, m_HoverScaleAdjustTime);
    else
        m_HoverTime = std::max(m_HoverTime - seconds, 0.0f);
}

void CJButton::DrawFace(CFrameInterface* frame)
{
    if (m_pSkin)
        m_pSkin->Draw(frame);
    // Cleared only after the skin has drawn, so that the skin can still show an activation that
    // began and ended between two frames.
    m_bActivatedSinceDrawn = false;
}

void CJButton::Draw(CFrameInterface* frame)
{
    const float scale = GetHoverScale();
    if (m_HoverScaleMultiplier <= 0.0f || scale == 1.0f) {
        DrawFace(frame);
        CJWindow::Draw(frame);
        return;
    }
    // Drawn enlarged about the centre: the parent's proxy clip grows by the
    // enlargement, and the face and the children go through a scaling proxy.
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    // The parent set the proxy's clip to our visible rectangle before drawing us.
    CRect clip = GetLocalVisibleRect();
    // Half of the enlargement goes to each side: a clip 100 wide at scale 1.25 gains 25, and the
    // 12.5 a side is rounded up to 13 so that the edge is not cut off.
    const int32_t growX = CeilToInt((float(clip.GetWidth()) * scale - float(clip.GetWidth())) * 0.5f);
    const int32_t growY = CeilToInt((float(clip.GetHeight()) * scale - float(clip.GetHeight())) * 0.5f);
    clip.left -= growX;
    clip.right += growX;
    clip.top -= growY;
    clip.bottom += growY;
    proxy->SetClipRectangle(clip);
    COffsetRotateScaleProxyFrame scaler;
    scaler.SetHotSpot(CFPoint { float(GetWidth()) * 0.5f, float(GetHeight()) * 0.5f });
    scaler.SetScale(scale);
    scaler.SetTarget(proxy);
    // Wraps the scaler so that the face and the children again receive the frame type that this
    // method casts to when a button is grown.
    COffsetClippedProxyFrame inner(&scaler);
    DrawFace(&inner);
    CJWindow::Draw(&inner);
}

bool CJButton::OnMouseDown(uint32_t button, const CPoint& point)
{
    // A second left press before the release is swallowed, so it neither reaches the base class
    // nor restarts the auto repeat.
    if (button == 0 && m_bPressed)
        return true;
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (button != 0 || !HitTest(point))
        return false;
    ScreenToContentPoint(point, m_PressPoint);
    m_bPressed = true;
    m_bHover = true;
    if (m_bAutoRepeat)
        StartAutoRepeat(0, 0);
    return true;
}

bool CJButton::OnMouseUp(uint32_t button, const CPoint& point)
{
    bool handled = CJWindow::OnMouseUp(button, point);
    if (button == 0 && m_bPressed) {
        m_bPressed = false;
        // Dragging off the button before the release cancels the click. While auto repeat runs,
        // OnMouseRepeat has done the clicking and the release adds none.
        if (m_bHover && !IsAutoRepeating())
            Click();
        handled = true;
    }
    return handled;
}

bool CJButton::OnMouseRepeat(uint32_t, const CPoint&)
{
    Click();
    return true;
}

bool CJButton::OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor)
{
    if (CJWindow::OnMouseMove(point, delta, cursor))
        return true;
    const CRect& visible = GetVisibleRect();
    CPoint pointer = point;
    // Pulls the pointer towards the centre before testing it. With a rectangle from 50 to 150 and
    // multiplier 0.25, a pointer at 160 becomes 100 + 60 * 0.75 = 145 and still hovers. Multiplier
    // 1 is left out because its factor 0 would put every pointer on the centre, and hover could
    // never end.
    if (m_bHover && m_HoverScaleMultiplier != 1.0f) {
        // A grown button keeps the pointer over a face larger than its rectangle.
        const int32_t centreX = int32_t(std::lround(float(visible.left) + float(visible.GetWidth()) * 0.5f));
        const int32_t centreY = int32_t(std::lround(float(visible.top) + float(visible.GetHeight()) * 0.5f));
        pointer.x = centreX + int32_t(float(point.x - centreX) * (1.0f - m_HoverScaleMultiplier));
        pointer.y = centreY + int32_t(float(point.y - centreY) * (1.0f - m_HoverScaleMultiplier));
    }
    const bool wasHover = m_bHover;
    m_bHover = pointer.x >= visible.left && pointer.x < visible.right && pointer.y >= visible.top
        && pointer.y < visible.bottom && HitTest(pointer);
    // A disabled button still tracks hover but changes it silently.
    if (IsEnabledInTree()) {
        if (!wasHover && m_bHover)
            PlayEnterHoverSound();
        else if (wasHover && !m_bHover)
            PlayExitHoverSound();
    }
    return false;
}

// The links run one way only, so the member before this one is found by walking the whole ring.
// Answers null outside a ring.
CJButton* CJButton::GetPreviousInRing() const
{
    if (!m_pNextInRing)
        return nullptr;
    CJButton* member = m_pNextInRing;
    while (member->m_pNextInRing && member->m_pNextInRing != this)
        member = member->m_pNextInRing;
    return member->m_pNextInRing == this ? member : nullptr;
}

void CJButton::ClickRingMember(CJButton* member)
{
    if (CJWindow* parent = member->GetParent())
        parent->ActivateChild(member);
    member->Click();
}

bool CJButton::OnKeyDown(uint32_t key)
{
    if (IsGameEditorOpen()) {
        if (key == ' ') {
            Click();
            return true;
        }
        if (m_pNextInRing && key == kKeyCommandRight) {
            ClickRingMember(m_pNextInRing);
            return true;
        }
        if (m_pNextInRing && key == kKeyCommandLeft) {
            if (CJButton* previous = GetPreviousInRing()) {
                ClickRingMember(previous);
                return true;
            }
        }
    }
    return CJWindow::OnKeyDown(key);
}

bool CJButton::OnShortcut()
{
    if (!IsEnabled())
        return false;
    Click();
    return true;
}

void CJButton::UpdateCommandState()
{
    // A command without a query leaves the enabled state as it was set by others.
    if (m_pCommand && m_pCommand->HasCanExecuteQuery())
        SetEnabled(m_pCommand->CanExecute());
}

// A point off the button, or on a transparent part of its image, is handed to the parent, so the
// parent's hint can show there.
bool CJButton::UpdateHint(const CPoint& point)
{
    if (!HitTest(point))
        return GetParent() ? GetParent()->UpdateHint(point) : false;
    if (!m_ToolTip.IsEmpty()) {
        ShowHintBox(uint32_t(m_HintKind), m_HighlightIndex, m_ToolTip, -1, -1, m_HighlightLength);
        return true;
    }
    return CJWindow::UpdateHint(point);
}
