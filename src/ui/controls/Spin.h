// CJSpin: a number field with up and down buttons. The buttons repeat while
// held; Up and Down, the wheel and a right-button drag change the value too.
// With limits (minimum or maximum not 0) a value past them is clamped with
// the error sound. The spin's title is its field's, and every change is
// announced to the parent with NotifyParent(kCommandChanged).
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"

class CJButton;
class CJEdit;

class CJSpin : public CJWindow {
public:
    // The sample text sets only the width of the number field ("19999" by
    // default); it is no limit.
    explicit CJSpin(CJWindow* themeSpecifier);
    CJSpin(CJWindow* themeSpecifier, const char* title, const char* sampleText);
    CJSpin(CJWindow* themeSpecifier, const CJString& title, const CJString& sampleText);

    // The field's value plus delta, clamped to the limits, shown in the
    // field; the parent is notified.
    void ChangeBy(float delta);
    // Both 0: no limits. The number field refuses typed values outside them.
    void SetLimits(float minimum, float maximum);
    float GetMinimum() const { return m_Minimum; }
    float GetMaximum() const { return m_Maximum; }
    void SetStep(float step) { m_Step = step; }
    float GetStep() const { return m_Step; }
    void SetToolTip(const CJString& text, int32_t hintKind);
    const CJString& GetToolTip() const { return m_ToolTip; }

    // The number field and the two buttons, children of the spin.
    CJEdit* GetNumberField() const { return m_pNumberField; }
    CJButton* GetUpButton() const { return m_pUpButton; }
    CJButton* GetDownButton() const { return m_pDownButton; }

    void OnCommand(CJWindow* sender, uint32_t code) override;
    bool OnKeyDown(uint32_t key) override;
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    // The title is the number field's.
    void SetTitle(const CJString& title) override;
    const char* GetTitleText() const override;
    const CJString& GetTitle() const override;
    int32_t GetTitleAsInt() const override;
    float GetTitleAsFloat() const override;
    // Whatever child is named, the number field takes the focus.
    void ActivateChild(CJWindow* child) override;
    bool UpdateHint(const CPoint& point) override;

private:
    void Init(const CJString& title, const CJString& sampleText);

    CJEdit* m_pNumberField = nullptr;
    CJButton* m_pUpButton = nullptr;
    CJButton* m_pDownButton = nullptr;
    float m_Minimum = 0.0f;
    float m_Maximum = 0.0f;
    float m_Step = 1.0f;
    CJString m_ToolTip;
    int32_t m_HintKind = 1;
};
