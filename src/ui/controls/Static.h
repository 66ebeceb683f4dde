// CJStatic: the toolkit's label. It sizes itself to its title (one line or
// several), shows a cut-off caption whole in a hint over itself, carries an
// optional tool tip, and hands its shortcut on to the control after it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/text/String.h"
#include "ui/skins/WindowSkin.h"

class CJStatic : public CSkinnedStaticText {
public:
    // The theme specifier gives the label its theme; the caption is its title.
    CJStatic(CJWindow* themeSpecifier, const char* caption);
    CJStatic(CJWindow* themeSpecifier, const CJString& caption);
    ~CJStatic() override;

    // 0 left, 1 centred, 2 right.
    virtual void SetAlignment(int32_t alignment) { m_Alignment = alignment; }
    // The title without re-measuring the label.
    virtual void SetTitleOnly(const CJString& title) { CJWindow::SetTitle(title); }
    // The font without re-measuring the label.
    virtual void SetFontOnly(CFont* font) { CJWindow::SetFont(font); }

    void SetToolTip(const CJString& text, int32_t hintKind, int32_t hintAtCaption);
    void SetAutoSize(bool on) { m_bAutoSize = on; }

    int32_t GetAlignment() const { return m_Alignment; }
    bool IsMultiLine() const { return m_bMultiLine; }
    const CJString& GetToolTip() const { return m_ToolTip; }

    void Draw(CFrameInterface* frame) override;
    void SetTitle(const CJString& title) override;
    void SetFont(CFont* font) override;
    bool UpdateHint(const CPoint& point) override;
    bool WantsAutoShortcut() override;
    void SetTextFont(CFont* font) override { SetFontOnly(font); }

private:
    void Construct(const CJString& caption);
    // The line spacing a multi-line title is measured with.
    int32_t GetMeasuringLineSpacing() const;

    CJString m_ToolTip;
    int32_t m_HintKind = 1;
    int32_t m_HintAtCaption = 0;
    bool m_bMultiLine = false;
    bool m_bAutoSize = true;
    int32_t m_Alignment = 0;
    std::unique_ptr<CStaticTextSkin> m_pSkin;
};
