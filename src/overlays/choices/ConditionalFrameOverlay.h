// CConditionalFrameOverlay: one of two overlays, chosen by whether a
// substituted string is empty ("Score: %s[Bonus]" shown only while there is
// a bonus, say). The string "0" counts as empty, exactly and nothing else:
// "00" and " " count as not empty.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "overlays/base/FrameOverlay.h"

class CConditionalFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CConditionalFrameOverlay)

public:
    CConditionalFrameOverlay();
    ~CConditionalFrameOverlay() override;

    // Draws the chosen overlay with the context as it is.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // Searches only the overlay that these substitutions would draw.
    CFrameOverlay* FindById(
        const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset) override;
    // The default description followed by the condition string.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // The overlay the condition picks under substitutions; may be null.
    CFrameOverlay* GetChosenOverlay(CTextSubstitutionList* substitutions) const;

    COwnedObjectPointer<CFrameOverlay> m_pOverlayWhenEmpty;
    COwnedObjectPointer<CFrameOverlay> m_pOverlayWhenNotEmpty;
    CJString m_StringToCheck;
};
