/*
 * Each draw appends to one string shared by all probes, then fills a square if there is a target.
 * The string lasts for the whole run, so a test must clear it before the draws it wants to read.
 */
#include "ChoiceTestProbe.h"

#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/PointProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"

DEFINE_CLASS_INFO(COvChoiceProbe, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(COvChoiceProbe)
classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
auto* color = new CColorProperty("Color", PROPERTY_FIELD(m_Color), 1, 255, 255, 255, 255);
color->SetWithAlpha(true);
classInfo.AddProperty(color);
END_CLASS_PROPERTIES()

COvChoiceProbe::COvChoiceProbe(const char* id, int32_t x, int32_t y, const CColor& color)
    : m_Position { x, y }
    , m_Color(color)
{
    m_ID = id;
}

COvChoiceProbe::~COvChoiceProbe() = default;

void COvChoiceProbe::Draw(CFrameOverlayDrawContext& context)
{
    std::string& log = ChoiceProbeLog();
    // Probes a and b, drawn in a file that starts with a, give "a@a b@a".
    if (!log.empty())
        log += ' ';
    log += m_ID.GetCString();
    log += '@';
    // Missing options and an empty file both end up as "-".
    CFrameOverlay* first = context.m_pOptions && context.m_pOptions->GetOverlayCount()
        ? context.m_pOptions->GetOverlayAt(0)
        : nullptr;
    log += first ? first->m_ID.GetCString() : "-";
    // The entry is already logged, so a draw without a target still counts.
    if (!context.m_pTarget)
        return;
    CRect square;
    // At (3, 4) the edges are 3, 4, 5 and 6.
    square.Set(m_Position.x, m_Position.y, m_Position.x + 2, m_Position.y + 2);
    context.m_pTarget->FillRect(square, m_Color);
}

void COvChoiceProbe::OffsetBy(int32_t dx, int32_t dy)
{
    m_Position.x += dx;
    m_Position.y += dy;
}

std::string& ChoiceProbeLog()
{
    static std::string log;
    return log;
}
