// Window skins: small per-window objects that draw a button, a static text
// or a frame window in the look of their theme. The theme's factories make
// them; the window owns its skin. Skins read what they draw through the
// window: the skinned-window classes below name that state, and the
// controls implement it.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"
#include "ui/windows/JWindow.h"

class CFont;
class CFrameInterface;
class CMessage;

// A button as its skin sees it.
class CSkinnedButton : public CJWindow {
public:
    using CJWindow::CJWindow;

    virtual bool IsPressed() const = 0;
    virtual bool IsHover() const = 0;
    virtual bool WasActivatedSinceDrawn() const = 0;
    virtual int32_t GetCheckState() const = 0;
    // 0 left, 1 centred, 2 right.
    virtual int32_t GetTitleAlignment() const = 0;
    virtual CFrameInterface* GetNormalImage() const = 0;
    virtual CFrameInterface* GetPressedImage() const = 0;
    virtual CFrameInterface* GetHoverImage() const = 0;
    virtual bool DrawsHoverInBack() const = 0;
    virtual bool DrawsTitleAndImage() const = 0;

    // The pressed look: held under the pointer, just activated, or checked.
    bool LooksPressed() const { return (IsPressed() && IsHover()) || WasActivatedSinceDrawn() || GetCheckState() != 0; }
};

// A static text: its skin may choose its font.
class CSkinnedStaticText : public CJWindow {
public:
    using CJWindow::CJWindow;
    virtual void SetTextFont(CFont* font) = 0;
};

// A frame window: whether it carries its close button, and its icon.
class CSkinnedFrameWindow : public CJWindow {
public:
    using CJWindow::CJWindow;
    virtual bool HasCloseButton() const = 0;
    // Sequence-library index; 0 for none.
    virtual int32_t GetIconSequence() const = 0;
};

class CWindowSkin : public CPooledClassBase {
public:
    virtual ~CWindowSkin();
    virtual bool HandleMessage(CMessage* message);
};

class CButtonSkin : public CWindowSkin {
public:
    explicit CButtonSkin(CSkinnedButton* window)
        : m_pWindow(window)
    {
    }
    virtual void Draw(CFrameInterface* frame) = 0;
    // Sizes the button to its title.
    virtual void SetUpButton() = 0;

protected:
    CSkinnedButton* m_pWindow;
};

class CStaticTextSkin : public CWindowSkin {
public:
    explicit CStaticTextSkin(CSkinnedStaticText* window)
        : m_pWindow(window)
    {
    }

protected:
    CSkinnedStaticText* m_pWindow;
};

class CFrameWindowSkin : public CWindowSkin {
public:
    explicit CFrameWindowSkin(CSkinnedFrameWindow* window)
        : m_pWindow(window)
    {
    }
    // Under the children.
    virtual void DrawBackground(CFrameInterface* frame) = 0;
    // Over the children.
    virtual void DrawOverlay(CFrameInterface* frame) = 0;
    virtual CFont* GetTitleFont();
    // The frame window's client top.
    virtual int32_t GetTitleHeight() = 0;

protected:
    CSkinnedFrameWindow* m_pWindow;
};

// Sets the transparent-mask blit mode's opacity for the images of a button
// and puts both image modes back as they were when the skin started.
class CSkinOpacityScope {
public:
    CSkinOpacityScope();
    ~CSkinOpacityScope();
    CSkinOpacityScope(const CSkinOpacityScope&) = delete;
    CSkinOpacityScope& operator=(const CSkinOpacityScope&) = delete;
    void SetImageOpacity(float opacity);

private:
    float m_TransOpacity;
    float m_WrapAnyOpacity;
};

// The classic title height: lh + 4 (lh / 5) + 2 for a titled window, else 0.
int32_t GetClassicTitleHeight(CJWindow* window);
