// Overlay kinds made for the base tests: a picture that draws a frame it is
// given through the separate-opacity transform step (as the frame overlay
// does), notes what it saw and sets its tool tip when the pointer is over
// it; and a group that holds other overlays, as containers do.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "overlays/base/FrameOverlay.h"

class CFrame;
class CFrameInterface;
class CTextSubstitutionList;

class COvBaseTestPicture : public CFrameOverlay {
    DECLARE_CLASS_INFO(COvBaseTestPicture)

public:
    COvBaseTestPicture() = default;
    COvBaseTestPicture(const char* id, int32_t x, int32_t y);
    ~COvBaseTestPicture() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    CPoint m_Position;
    CJString m_ToolTip;

    // Run-time only.
    CFrame* m_pPicture = nullptr; // not owned
    float m_SeenOpacity = -1.0f;
    bool m_bSeenAnimating = true;
    bool m_bSeenEditing = false;
    CPoint m_SeenPointer;
    CTextSubstitutionList* m_pSeenSubstitutions = nullptr;
    CFrameInterface* m_pSeenTarget = nullptr; // after the transform step
    uint32_t m_DrawCount = 0;
};

class COvBaseTestGroup : public CFrameOverlay {
    DECLARE_CLASS_INFO(COvBaseTestGroup)

public:
    COvBaseTestGroup() = default;
    explicit COvBaseTestGroup(const char* id);
    ~COvBaseTestGroup() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    CFrameOverlay* FindById(const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset) override;

    void Add(CFrameOverlay* overlay);

    CPropertyArray<COwnedObjectPointer<CFrameOverlay>> m_Overlays;
};
