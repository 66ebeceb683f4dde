// COffsetScaledAmountFrameOverlay: moves its child by a fraction of an
// offset, the fraction being a substituted value over a substituted range
// held between a minimum and a maximum (a marker sliding along a track as
// a count grows, say).
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "overlays/base/FrameOverlay.h"

class CTextSubstitutionList;

class COffsetScaledAmountFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(COffsetScaledAmountFrameOverlay)

public:
    COffsetScaledAmountFrameOverlay();
    ~COffsetScaledAmountFrameOverlay() override;

    // Draws the child with the context as it is, moved by the scaled offset.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    // value / range (0 without a positive range), raised to the smaller of
    // minimum and maximum and then lowered to the maximum.
    float GetRatio(CTextSubstitutionList* substitutions) const;
    // The whole-pixel move the ratio gives; false when it is not a number
    // or leaves the drawable range.
    bool GetMove(CTextSubstitutionList* substitutions, CPoint& move) const;

    CJString m_Value;
    CJString m_Range;
    float m_Min = 0.0f; // fractions, shown as percentages
    float m_Max = 1.0f;
    CFPoint m_Offset;
    // "Overlayo Offset" (sic): stored layouts use that spelling.
    COwnedObjectPointer<CFrameOverlay> m_pOverlay;
};
