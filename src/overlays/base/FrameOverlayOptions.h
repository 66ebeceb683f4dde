// CFrameOverlayOptions: one screen layout, the object of a ".FOO" file: an
// ordered list of overlays (the first at the bottom), the default font of
// its texts, and a background frame and sample substitutions used only by
// the editors' preview.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"
#include "overlays/base/FrameOverlay.h"
#include "overlays/text/TextSubstitution.h"

class CFrameInterface;
class CFrameOverlayDrawContext;

class CFrameOverlayOptions : public CObject {
    DECLARE_CLASS_INFO(CFrameOverlayOptions)

public:
    CFrameOverlayOptions() = default;
    ~CFrameOverlayOptions() override;

    // Makes this file the context's option file (and leaves it so), then
    // draws every overlay in order with the list opacity rule.
    void DrawOverlays(CFrameOverlayDrawContext& context);
    // Draws the whole file onto target from a default context; pointer may
    // be null (no pointer: no tool tips). The hover text is discarded.
    void DrawOnFrame(
        CFrameInterface* target, CTextSubstitutionList* substitutions, bool editing, const CPoint* pointer);
    // The first overlay, in order, whose own search finds one, or that has
    // the ID itself (ignoring case); null when none.
    CFrameOverlay* FindById(const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset);

    // Appends an owned overlay (null is kept as a null entry).
    void AddOverlay(CFrameOverlay* overlay);
    uint32_t GetOverlayCount() const { return m_ListOfOverlays.GetCount(); }
    CFrameOverlay* GetOverlayAt(uint32_t index) const { return m_ListOfOverlays[index].Get(); }

    uint32_t m_TextFont = 0; // index into the font library
    uint32_t m_PreviewFrame = 0; // index into the frame library
    CPropertyArray<COwnedObjectPointer<CFrameOverlay>> m_ListOfOverlays;
    COwnedObjectPointer<CTextSubstitutionList> m_pPreviewSubstitutions;
};
