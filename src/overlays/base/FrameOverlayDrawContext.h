// CFrameOverlayDrawContext: what an overlay draws with, accumulated on the
// way down from the option file through animating groups: the target, the
// substitutions for its texts, and the opacity, offset, scale, rotation and
// time to apply. A plain copyable record passed by reference to Draw; every
// kind leaves the transform fields as it found them.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CFrameInterface;
class CFrameOverlayOptions;
class CTextSubstitutionList;

class CFrameOverlayDrawContext {
public:
    CFrameOverlayDrawContext() = default;

    // Offset (0, 0), scale (1, 1) and rotation 0, compared exactly.
    bool IsIdentityTransform() const;
    // The identity transform at full opacity: nothing to put in front of
    // the target.
    bool IsIdentityAndOpaque() const { return IsIdentityTransform() && m_Opacity >= 1.0f; }
    // A pointer position was given (x not negative): kinds with a tool tip
    // test it against what they draw.
    bool HasPointer() const { return m_PointerX >= 0; }
    // text through the substitution list, or as it is without one.
    CJString Substitute(const CJString& text) const;

    // The frame receiving the drawing; a kind may point it at a proxy of its
    // own while it draws and puts it back before returning.
    CFrameInterface* m_pTarget = nullptr;
    CTextSubstitutionList* m_pSubstitutions = nullptr;
    // The option file being drawn; supplies the default text font.
    CFrameOverlayOptions* m_pOptions = nullptr;
    // Drawn for editing or preview: guide marks, timelines stand still.
    bool m_bEditing = false;
    int32_t m_PointerX = -1;
    int32_t m_PointerY = -1;
    float m_Opacity = 1.0f;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Rotation = 0.0f; // degrees
    float m_Time = 0.0f; // seconds: the clock of timelines
    // Set by a timeline channel between two milestones; cleared before each
    // overlay of a list.
    bool m_bAnimating = false;
    // Between the toolkit windows built from overlays and drawing
    // coordinates.
    int32_t m_WindowOffsetX = 0;
    int32_t m_WindowOffsetY = 0;
    // Output: the tool tip of the last overlay drawn under the pointer. The
    // caller empties it before drawing.
    CJString m_HoverText;
};
