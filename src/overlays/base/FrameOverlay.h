// CFrameOverlay: one element of a screen layout (a text, picture, sequence,
// bar, box, window or a group of others) that draws itself onto a frame
// from a draw context. Overlays live in option files (CFrameOverlayOptions)
// and are found by their ID, which compares without regard to case.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CFrameOverlayDrawContext;
class CTextSubstitutionList;

class CFrameOverlay : public CObject {
    DECLARE_CLASS_INFO(CFrameOverlay)

public:
    CFrameOverlay() = default;
    ~CFrameOverlay() override;

    // Draws onto context.m_pTarget. On return the context's target, opacity,
    // offset, scale, rotation, time and window offset are as on entry.
    virtual void Draw(CFrameOverlayDrawContext& context) = 0;
    // Moves the overlay by whole pixels; containers move all they hold.
    virtual void OffsetBy(int32_t dx, int32_t dy) = 0;
    // This overlay when its ID matches id ignoring case, else null.
    // Containers search what they hold instead (depth first, first hit) and
    // are themselves found by their parent's search. substitutions lets a
    // container search only what it would draw; windowOffset may be null.
    virtual CFrameOverlay* FindById(
        const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset);
    virtual void SetSelected(bool selected) { m_bSelected = selected; }
    virtual bool IsSelected() const { return m_bSelected; }

    // The ID equals id ignoring case.
    bool HasId(const CJString& id) const;

    CJString m_ID;
    float m_Opacity = 1.0f;

private:
    // Run-time only: set by a timeline's search, read by the overlay button.
    bool m_bSelected = false;
};

// Draws one overlay of a list (an option file's, a nested file's): the
// context opacity is multiplied by the overlay's unless both are at least 1,
// the animating flag is cleared first, and the opacity is put back after.
// Containers draw what they hold directly, without this rule.
void DrawListedOverlay(CFrameOverlay& overlay, CFrameOverlayDrawContext& context);

// The description of a kind that refers to a library entry (frame,
// sequence, option file): the class's friendly name, a blank and the
// entry's file name (after the last '/' or '\'); entryName null (an index
// outside the library) leaves the name off.
CJString& DescribeWithEntryFileName(
    const CObject& overlay, CJString& out, const char* removeText, const char* entryName);
