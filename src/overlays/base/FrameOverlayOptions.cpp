/*
 * Draws a layout by passing one context through its overlays in list order, and searches the same
 * list by ID. DrawOnFrame fills a fresh context and hands it to DrawOverlays, which a caller with
 * a context of its own can use directly. Null entries are legal in the list, so both walks skip
 * them. The list grows through its reflected property, not directly.
 */
#include "overlays/base/FrameOverlayOptions.h"

#include "graphics/frames/FrameList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "ui/fonts/FontList.h"

DEFINE_CLASS_INFO(CFrameOverlayOptions, CObject, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayOptions)
    classInfo.AddProperty(new CListProperty("Text Font", PROPERTY_FIELD(m_TextFont), &GetFontList(), 1, nullptr));
    classInfo.AddProperty(new CListProperty(
        "Preview/Frame To Preview On", PROPERTY_FIELD(m_PreviewFrame), &GetFrameList(), 1, nullptr));
    // AddOverlay finds this property by its exact name and casts it to CPropertyArrayProperty, so
    // name and type must stay in step with that lookup.
    classInfo.AddProperty(new CPropertyArrayProperty("Text Overlays", PROPERTY_ARRAY_FIELD(m_ListOfOverlays), true,
        new CPObjectProperty("Array Item", 0, sizeof(COwnedObjectPointer<CFrameOverlay>), 0,
            CFrameOverlay::SGetClassInfo(), 1),
        1));
    classInfo.AddProperty(new CPObjectProperty("Preview/Preview Text Substitution List",
        PROPERTY_FIELD(m_pPreviewSubstitutions), 0, CTextSubstitutionList::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

CFrameOverlayOptions::~CFrameOverlayOptions() = default;

void CFrameOverlayOptions::DrawOverlays(CFrameOverlayDrawContext& context)
{
    context.m_pOptions = this;
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_ListOfOverlays) {
        if (overlay)
            DrawListedOverlay(*overlay.Get(), context);
    }
}

void CFrameOverlayOptions::DrawOnFrame(
    CFrameInterface* target, CTextSubstitutionList* substitutions, bool editing, const CPoint* pointer)
{
    CFrameOverlayDrawContext context;
    context.m_pTarget = target;
    context.m_pSubstitutions = substitutions;
    context.m_bEditing = editing;
    if (pointer) {
        context.m_PointerX = pointer->x;
        context.m_PointerY = pointer->y;
    }
    DrawOverlays(context);
}

CFrameOverlay* CFrameOverlayOptions::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_ListOfOverlays) {
        if (!overlay)
            continue;
        // The overlay's own search goes first, so a match inside a container is returned in
        // preference to the container, even when both carry the ID.
        if (CFrameOverlay* found = overlay->FindById(id, substitutions, windowOffset))
            return found;
        // A container does not answer for itself.
        if (overlay->HasId(id))
            return overlay.Get();
    }
    return nullptr;
}

void CFrameOverlayOptions::AddOverlay(CFrameOverlay* overlay)
{
    auto& overlays = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("Text Overlays"));
    const uint32_t count = m_ListOfOverlays.GetCount();
    // Ownership passes in with the call, so a refused resize deletes the overlay. With 2 entries
    // the count becomes 3 and the new overlay lands at index 2.
    if (!overlays.SetCount(this, count + 1)) {
        delete overlay;
        return;
    }
    m_ListOfOverlays[count].Reset(overlay);
}
