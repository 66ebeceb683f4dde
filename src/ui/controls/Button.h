// CJButton: the toolkit's push button and the base of every clickable
// control. It tracks the pointer and the left button, grows while hovered,
// plays its click sound and runs its command (or notifies its parent), and
// can join a radio ring whose checked member is the only tab stop.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "ui/skins/WindowSkin.h"

class CCommand;

class CJButton : public CSkinnedButton {
public:
    explicit CJButton(CJWindow* themeSpecifier);
    // A non-null leader puts the button in the leader's radio ring.
    CJButton(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader);
    CJButton(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader);
    ~CJButton() override;

    virtual bool SendSkinMessage(CMessage* message);
    virtual void SetUpSkin();
    virtual int32_t SetTitleAlignment(int32_t alignment);
    // The title's place by a row of the layouts' justification table: 0 at
    // the left, 1 centred, 2 at the right. Any other row puts it at the left,
    // where the skins draw an alignment they do not know.
    void SetTextJustification(uint32_t row);
    virtual void SetChecked(int32_t state);
    virtual int32_t GetChecked() const { return m_CheckState; }
    // Answers the activated latch and clears it.
    virtual bool WasActivated();
    virtual void Click();
    virtual void Activate();
    virtual bool IsImageOpaqueAt(const CPoint& point, CFrameInterface* image);
    virtual void PlayClickSound();
    virtual void PlayEnterHoverSound();
    virtual void PlayExitHoverSound();

    // The button owns its command; the previous one is deleted.
    void SetCommand(CCommand* command);
    CCommand* GetCommand() const { return m_pCommand.get(); }
    void SetToolTipWithShortcut(
        const CJString& text, int32_t highlightIndex, int32_t hintKind, int32_t highlightLength);
    void SetToolTip(const CJString* text, int32_t hintKind);
    void SetToolTipString(const CJString& text, int32_t hintKind) { SetToolTip(&text, hintKind); }
    const CJString& GetToolTip() const { return m_ToolTip; }
    void SetImages(CFrameInterface* normal, CFrameInterface* pressed, CFrameInterface* hover,
        bool positionFromImages, int32_t x, int32_t y);
    void SetDrawTitleAndImage(bool on);
    void SetDrawHoverInBack(bool on) { m_bDrawHoverInBack = on; }
    // The multiplier is kept within 0..1 and the adjust time at 0 or above
    // (0: grown at once while hovered).
    void SetHoverScale(float multiplier, float adjustSeconds);
    float GetHoverScaleMultiplier() const { return m_HoverScaleMultiplier; }
    float GetHoverScaleAdjustTime() const { return m_HoverScaleAdjustTime; }
    // 1 when not grown.
    float GetHoverScale() const;
    void SetAutoRepeat(bool on) { m_bAutoRepeat = on; }
    CJButton* GetNextInRing() const { return m_pNextInRing; }
    bool HitTest(const CPoint& screenPoint);

    // What the skins read.
    bool IsPressed() const override { return m_bPressed; }
    bool IsHover() const override { return m_bHover; }
    bool WasActivatedSinceDrawn() const override { return m_bActivatedSinceDrawn; }
    int32_t GetCheckState() const override { return m_CheckState; }
    int32_t GetTitleAlignment() const override { return m_TitleAlignment; }
    CFrameInterface* GetNormalImage() const override { return m_pNormalImage; }
    CFrameInterface* GetPressedImage() const override { return m_pPressedImage; }
    CFrameInterface* GetHoverImage() const override { return m_pHoverImage; }
    bool DrawsHoverInBack() const override { return m_bDrawHoverInBack; }
    bool DrawsTitleAndImage() const override { return m_bDrawTitleAndImage; }

    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool IsTracking() override { return false; }
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnMouseRepeat(uint32_t button, const CPoint& point) override;
    bool OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor) override;
    bool OnKeyDown(uint32_t key) override;
    bool OnShortcut() override;
    void UpdateCommandState() override;
    bool UpdateHint(const CPoint& point) override;
    bool WantsAutoShortcut() override { return true; }

protected:
    void DrawFace(CFrameInterface* frame);

private:
    void Construct(CJButton* groupLeader);
    CJButton* GetPreviousInRing() const;
    void ClickRingMember(CJButton* member);

    CPoint m_PressPoint;
    bool m_bPressed = false;
    bool m_bHover = false;
    bool m_bActivated = false;
    bool m_bActivatedSinceDrawn = false;
    int32_t m_CheckState = 0;
    int32_t m_TitleAlignment = 1;
    CJButton* m_pNextInRing = nullptr;
    CFrameInterface* m_pNormalImage = nullptr;
    CFrameInterface* m_pPressedImage = nullptr;
    CFrameInterface* m_pHoverImage = nullptr;
    bool m_bDrawHoverInBack = false;
    CJString m_ToolTip;
    int32_t m_HintKind = 1;
    int32_t m_HighlightIndex = -1;
    int32_t m_HighlightLength = 0;
    bool m_bAutoRepeat = false;
    std::unique_ptr<CCommand> m_pCommand;
    bool m_bDrawTitleAndImage = false;
    std::unique_ptr<CButtonSkin> m_pSkin;
    float m_HoverScaleMultiplier = 0.0f;
    float m_HoverScaleAdjustTime = 0.1f;
    float m_HoverTime = 0.0f;
};
