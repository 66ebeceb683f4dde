// CJCheckBox: a box with a check mark and the title to its right. It keeps
// the push button's pointer handling and check state; a click toggles it.
#pragma once

#include <cstdint>

#include "ui/controls/Button.h"

class CJCheckBox : public CJButton {
public:
    CJCheckBox(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader);
    CJCheckBox(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader);

    virtual void DrawBoxDown(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawBoxNormal(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawCheckMark(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawCheckTitle(CFrameInterface* frame);

    uint32_t GetBoxSize() const { return m_BoxSize; }

    void Draw(CFrameInterface* frame) override;
    void SetTitle(const CJString& title) override;
    // Toggles without a sound; a checked box in a ring stays checked.
    void Click() override;
    void PlayClickSound() override;

protected:
    void FitToTitle();

    uint32_t m_BoxSize = 0;
};

// A check box whose box is drawn from images; each missing image falls back
// to the plain box's drawing.
class CJImageCheckBox : public CJCheckBox {
public:
    CJImageCheckBox(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader);
    CJImageCheckBox(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader);

    void SetNormalImage(CFrameInterface* image);
    void SetHoverImage(CFrameInterface* image);
    void SetCheckedImage(CFrameInterface* image);
    // Box as wide as the widest image, control as tall as the tallest.
    virtual void FitToImages();

    void DrawBoxDown(CFrameInterface* frame, int32_t x, int32_t y) override;
    void DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y) override;
    void DrawBoxNormal(CFrameInterface* frame, int32_t x, int32_t y) override;
    void DrawCheckMark(CFrameInterface* frame, int32_t x, int32_t y) override;
    void DrawCheckTitle(CFrameInterface* frame) override;

private:
    CFrameInterface* m_pBoxNormalImage = nullptr;
    CFrameInterface* m_pBoxHoverImage = nullptr;
    CFrameInterface* m_pBoxCheckedImage = nullptr;
};
