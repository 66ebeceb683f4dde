// A tiny overlay for the choosing and moving tests: a 2x2 square of its
// colour at its position, and an entry in a shared log naming it and the
// option file it was drawn in (the file whose font a text overlay would
// use, told by the ID of its first overlay), so a table can say which
// overlays drew, in what order and in which file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "overlays/base/FrameOverlay.h"

class COvChoiceProbe : public CFrameOverlay {
    DECLARE_CLASS_INFO(COvChoiceProbe)

public:
    COvChoiceProbe() = default;
    COvChoiceProbe(const char* id, int32_t x, int32_t y, const CColor& color);
    ~COvChoiceProbe() override;

    // Logs "ID@first overlay's ID" ("ID@-" outside a file) and fills the
    // square.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    CPoint m_Position;
    CColor m_Color { 255, 255, 255, 255 };
};

// The probes drawn since the last clear, separated by blanks.
std::string& ChoiceProbeLog();
