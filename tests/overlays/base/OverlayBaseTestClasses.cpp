/*
 * Implements two overlay kinds for tests. The picture kind copies what the draw context holds into
 * its own fields and then blits its frame, so a test sets a picture and a tool tip, draws, and
 * reads the noted fields. The group kind passes drawing, moving and searching on to the overlays
 * it holds. Both register properties, but the picture's frame pointer and noted fields are left
 * out of them.
 */
#include "overlays/base/OverlayBaseTestClasses.h"

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"

DEFINE_CLASS_INFO(COvBaseTestPicture, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(COvBaseTestPicture)
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
    classInfo.AddProperty(new CJStringProperty("Tool Tip", PROPERTY_FIELD(m_ToolTip), 1, ""));
END_CLASS_PROPERTIES()

COvBaseTestPicture::COvBaseTestPicture(const char* id, int32_t x, int32_t y)
{
    m_ID = id;
    m_Position = { x, y };
}

COvBaseTestPicture::~COvBaseTestPicture() = default;

void COvBaseTestPicture::Draw(CFrameOverlayDrawContext& context)
{
    // The notes are taken before the early return, so a draw without a picture or a target still
    // counts and records its context.
    ++m_DrawCount;
    m_SeenOpacity = context.m_Opacity;
    m_bSeenAnimating = context.m_bAnimating;
    m_bSeenEditing = context.m_bEditing;
    m_SeenPointer = { context.m_PointerX, context.m_PointerY };
    m_pSeenSubstitutions = context.m_pSubstitutions;
    if (!m_pPicture || !context.m_pTarget)
        return;
    const int32_t width = int32_t(m_pPicture->GetWidth());
    const int32_t height = int32_t(m_pPicture->GetHeight());
    // Integer halves round down: a picture 5 wide at x 10 gets its hot spot at 12.
    const CFPoint hotSpot { float(m_Position.x + width / 2), float(m_Position.y + height / 2) };
    // The scope lasts to the end of the method, so the blit and the hover test run inside it. The
    // target is noted after it, as the context holds it by then.
    CSeparateOpacityTransformScope transform(context, hotSpot);
    m_pSeenTarget = context.m_pTarget;
    context.m_pTarget->BlitAt(m_pPicture, m_Position.x, m_Position.y, &CBlitTrans::GetInstance());
    // The right and bottom edges are excluded: a picture 4 wide at x 10 is hit from 10 to 13.
    const bool over = context.m_PointerX >= m_Position.x && context.m_PointerX < m_Position.x + width
        && context.m_PointerY >= m_Position.y && context.m_PointerY < m_Position.y + height;
    if (over && m_ToolTip.IsNotEmpty())
        SetOverlayHoverText(context, m_ToolTip);
}

void COvBaseTestPicture::OffsetBy(int32_t dx, int32_t dy)
{
    m_Position.x += dx;
    m_Position.y += dy;
}

DEFINE_CLASS_INFO(COvBaseTestGroup, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(COvBaseTestGroup)
    classInfo.AddProperty(new CPropertyArrayProperty("Overlays", PROPERTY_ARRAY_FIELD(m_Overlays), true,
        new CPObjectProperty("Overlay", 0, sizeof(COwnedObjectPointer<CFrameOverlay>), 0,
            CFrameOverlay::SGetClassInfo(), 1),
        1));
END_CLASS_PROPERTIES()

COvBaseTestGroup::COvBaseTestGroup(const char* id)
{
    m_ID = id;
}

COvBaseTestGroup::~COvBaseTestGroup() = default;

void COvBaseTestGroup::Draw(CFrameOverlayDrawContext& context)
{
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_Overlays) {
        if (overlay)
            overlay->Draw(context);
    }
}

void COvBaseTestGroup::OffsetBy(int32_t dx, int32_t dy)
{
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_Overlays) {
        if (overlay)
            overlay->OffsetBy(dx, dy);
    }
}

// Returns the first match in list order. The group's own ID is not compared, so searching for it
// finds nothing unless a held overlay answers to it.
CFrameOverlay* COvBaseTestGroup::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_Overlays) {
        if (!overlay)
            continue;
        if (CFrameOverlay* found = overlay->FindById(id, substitutions, windowOffset))
            return found;
    }
    return nullptr;
}

// Takes ownership in either case: when the array cannot grow, the overlay is deleted. The property
// is looked up by name, so the text must match the one registered above.
void COvBaseTestGroup::Add(CFrameOverlay* overlay)
{
    auto& overlays = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("Overlays"));
    // The count before growing is the index of the new slot: with two held, the overlay goes to
    // index 2.
    const uint32_t count = m_Overlays.GetCount();
    if (!overlays.SetCount(this, count + 1)) {
        delete overlay;
        return;
    }
    m_Overlays[count].Reset(overlay);
}
