// CFrameOverlayButton: a position marker that describes a real, clickable
// toolkit button (push button, check box or image check box). The game
// builds the button with CreateButton and places it in a window of its own;
// when the overlay was picked out by a timeline's search, the button is the
// proxy-drawn kind and the overlay draws it with the layout, so it moves,
// scales and fades with the layout while the toolkit handles its input.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/toolkit/FrameOverlayPositionMarker.h"
#include "ui/controls/ProxyDraw.h"

class CJButton;
class CTextSubstitutionList;

class CFrameOverlayButton : public CFrameOverlayPositionMarker {
    DECLARE_CLASS_INFO(CFrameOverlayButton)

public:
    CFrameOverlayButton() = default;
    // Takes the link out of the real button's registry.
    ~CFrameOverlayButton() override;

    // While editing, a temporary button drawn plainly at its place; and,
    // when linked, the real button through the context's transform.
    void Draw(CFrameOverlayDrawContext& context) override;

    // A new button from the overlay's fields, owned by the caller, who
    // places it in a window and receives its click. Title and tool tip are
    // translated, then substituted when substitutions is given; groupLeader
    // (may be null) puts a check box in its radio group. When the overlay is
    // selected and the game's editor window is closed, the button is the
    // proxy-drawn kind and the overlay is linked to it; otherwise it is the
    // plain kind and the link is left as it was.
    [[nodiscard]] virtual CJButton* CreateButton(CTextSubstitutionList* substitutions, CJButton* groupLeader);
    // Links the overlay to a proxy-drawn button (null unlinks): the link
    // leaves the former button's registry and joins the new one's, so the
    // button's destruction clears it.
    virtual void SetProxyDrawTarget(CJWindowControlProxyDrawMixIn* target);
    CJWindowControlProxyDrawMixIn* GetProxyDrawTarget() const { return m_RealButton.Get(); }

    bool m_bSizeAutomatically = false;
    CPoint m_MaximumSize; // a limit of 5 or less limits nothing
    uint32_t m_Theme = 0; // index into the skin theme list
    // Frame library indexes; 0 is no image.
    uint32_t m_NormalImage = 0;
    uint32_t m_HoverImage = 0;
    uint32_t m_PressedImage = 0;
    bool m_bPositionFromImages = false;
    bool m_bDrawTitleAndImage = false;
    bool m_bDrawHoverInBack = false;
    bool m_bCheckBox = false;
    uint32_t m_CheckedImage = 0;
    uint32_t m_UncheckedImage = 0;
    // Rows of the justification table.
    uint32_t m_HotSpotJustification = kJustifyLeft;
    uint32_t m_TextJustification = kJustifyCenter;
    float m_HoverScaleMultiplier = 0.0f; // 0: the button does not grow
    float m_HoverScaleAdjustTime = 0.1f; // seconds

private:
    // CreateButton's work; proxyDrawn chooses the kind and links it.
    CJButton* BuildButton(CTextSubstitutionList* substitutions, CJButton* groupLeader, bool proxyDrawn);
    void DrawEditingButton(CFrameOverlayDrawContext& context);
    void DrawRealButton(CFrameOverlayDrawContext& context, CJWindowControlProxyDrawMixIn& button);

    // Run-time only: the real button this overlay draws.
    CProxyDrawLink m_RealButton;
};
