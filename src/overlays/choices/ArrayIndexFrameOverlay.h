// CArrayIndexFrameOverlay: the overlay at a numbered place of a list, the
// number being a substituted string ("%s[Number]"). A number outside the
// list, negative ones included, draws nothing.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "overlays/base/FrameOverlay.h"

class CArrayIndexFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CArrayIndexFrameOverlay)

public:
    CArrayIndexFrameOverlay();
    ~CArrayIndexFrameOverlay() override;

    // Draws the chosen entry with the context as it is.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // Searches only the entry that these substitutions would draw.
    CFrameOverlay* FindById(
        const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset) override;

    // The entry the index text picks under substitutions; null when the
    // number is outside the list or the entry is null.
    CFrameOverlay* GetChosenOverlay(CTextSubstitutionList* substitutions) const;

    // Appends an owned overlay (null is kept as a null entry).
    void AddOverlay(CFrameOverlay* overlay);
    uint32_t GetOverlayCount() const { return m_pOverlayArray.GetCount(); }

    CJString m_IndexText;
    CPropertyArray<COwnedObjectPointer<CFrameOverlay>> m_pOverlayArray;
};
