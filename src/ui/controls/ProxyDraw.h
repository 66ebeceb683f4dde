// Controls that a frame overlay draws itself, at the moment and through the
// frame it chooses: the window tree draws nothing for them, and they take
// input only while their owner allows it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "objects/reflection/PointerToBeNulled.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/windows/ToolkitState.h"

// Something the owner hands to the control to be deleted with it.
class CProxyDrawOwnedObject {
public:
    virtual ~CProxyDrawOwnedObject() = default;
};

class CJWindowControlProxyDrawMixIn {
public:
    virtual ~CJWindowControlProxyDrawMixIn() = default;
    virtual void DrawThroughProxy(COffsetClippedProxyFrame* frame) = 0;
    // The middle of the control's rectangle in its parent's coordinates.
    virtual void GetCentre(CFPoint& out) = 0;
    virtual bool IsInputEnabled() { return m_bInputEnabled; }
    virtual void SetInputEnabled(bool enabled) { m_bInputEnabled = enabled; }

    void SetOwnedObject(CProxyDrawOwnedObject* object) { m_pOwnedObject.reset(object); }
    CProxyDrawOwnedObject* GetOwnedObject() const { return m_pOwnedObject.get(); }

    // The links (CProxyDrawLink) aimed at this control; null until the first
    // one registers. Every link is cleared when the control is destroyed.
    CPointerToBeNulledArray* GetLinks() const { return m_Links.Get(); }

private:
    friend struct CProxyDrawLinksAccessor;

    std::unique_ptr<CProxyDrawOwnedObject> m_pOwnedObject;
    bool m_bInputEnabled = false;
    // Destroyed with the mix-in, before the control's window base: a link is
    // already cleared while the window unlinks itself from the tree, and a
    // control deleted inside a dispatch clears its links at once even though
    // its block is freed later.
    CPointerToBeNulledArrayOwner m_Links;
};

struct CProxyDrawLinksAccessor {
    static CPointerToBeNulledArray* Get(CJWindowControlProxyDrawMixIn* control) { return control->m_Links.Get(); }
    static void Set(CJWindowControlProxyDrawMixIn* control, CPointerToBeNulledArray* links)
    {
        control->m_Links.Set(links);
    }
};

// What an owner that draws a control keeps of it: a pointer that registers
// with the control (Set takes it out of the previous control's registry) and
// becomes null when the control is destroyed.
using CProxyDrawLink
    = CSmartPointerToBeNulledTemplate<CJWindowControlProxyDrawMixIn, CPointerToBeNulledArray, CProxyDrawLinksAccessor>;

template <class T> class CJButtonProxyDrawTemplate : public T, public CJWindowControlProxyDrawMixIn {
public:
    CJButtonProxyDrawTemplate(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader)
        : T(themeSpecifier, title, groupLeader)
    {
    }
    CJButtonProxyDrawTemplate(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
        : T(themeSpecifier, title, groupLeader)
    {
    }

    void Draw(CFrameInterface*) override { }
    void DrawFocusFrame(CFrameInterface*, const CColor&) override { }
    bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled) override
    {
        return IsInputEnabled() ? T::OnMouseDoubleClick(button, point, handled) : false;
    }
    bool OnMouseDown(uint32_t button, const CPoint& point) override
    {
        return IsInputEnabled() ? T::OnMouseDown(button, point) : false;
    }
    bool OnMouseUp(uint32_t button, const CPoint& point) override
    {
        return IsInputEnabled() ? T::OnMouseUp(button, point) : false;
    }
    bool OnMouseRepeat(uint32_t button, const CPoint& point) override
    {
        return IsInputEnabled() ? T::OnMouseRepeat(button, point) : false;
    }
    // Enter still counts as handled, so that a dialog does not press its
    // default button through a control that is switched off.
    bool OnKeyDown(uint32_t key) override { return IsInputEnabled() ? T::OnKeyDown(key) : key == 13; }

    void DrawThroughProxy(COffsetClippedProxyFrame* frame) override
    {
        // The proxy keeps its own offset on top of its target's.
        const CFrameInterface* target = frame->GetTarget();
        const int32_t offsetX = frame->GetOffsetX() - (target ? target->GetOffsetX() : 0);
        const int32_t offsetY = frame->GetOffsetY() - (target ? target->GetOffsetY() : 0);
        CRect clip;
        frame->GetRect(clip);
        this->SetDrawOffsetAndClip(frame);
        T::Draw(frame);
        frame->SetOffset(offsetX, offsetY);
        frame->SetClipRectangle(clip);
        if (!IsInputEnabled())
            return;
        if (this->HasFocus() && IsFocusVisible())
            T::DrawFocusFrame(frame, this->GetColor(3));
        else if (this->IsAlwaysFramed())
            T::DrawFocusFrame(frame, this->GetColor(5));
    }
    void GetCentre(CFPoint& out) override
    {
        const CRect& rect = this->GetRect();
        out.x = float((rect.right - rect.left) / 2 + rect.left);
        out.y = float((rect.bottom - rect.top) / 2 + rect.top);
    }
};
