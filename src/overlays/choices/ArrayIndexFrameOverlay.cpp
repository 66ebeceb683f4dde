/*
 * Turns a substituted text into a list index and forwards drawing and ID searches to the entry
 * found there. Both go through GetChosenOverlay, so a search given the same substitutions as a
 * draw looks at the same entry. The choice is worked out anew on each call and not stored. Moving
 * differs: it reaches the whole list.
 */
#include "overlays/choices/ArrayIndexFrameOverlay.h"

#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/text/TextSubstitution.h"

DEFINE_CLASS_INFO(CArrayIndexFrameOverlay, CFrameOverlay, 1)

BEGIN_CLASS_PROPERTIES(CArrayIndexFrameOverlay)
classInfo.AddProperty(
    new CJStringProperty("String To Use As Index", PROPERTY_FIELD(m_IndexText), 1, "%s[Number]"));
classInfo.AddProperty(
    new CPropertyArrayProperty("Overlay Array List", PROPERTY_ARRAY_FIELD(m_pOverlayArray), true,
        new CPObjectProperty("Overlay Array", 0, sizeof(COwnedObjectPointer<CFrameOverlay>), 0,
            CFrameOverlay::SGetClassInfo(), 1),
        1));
END_CLASS_PROPERTIES()

CArrayIndexFrameOverlay::CArrayIndexFrameOverlay()
    : m_IndexText("%s[Number]")
{
}

CArrayIndexFrameOverlay::~CArrayIndexFrameOverlay() = default;

CFrameOverlay* CArrayIndexFrameOverlay::GetChosenOverlay(CTextSubstitutionList* substitutions) const
{
    const CJString text = substitutions ? substitutions->Apply(m_IndexText) : m_IndexText;
    // Taken as unsigned, so negative numbers fall past the end.
    const uint32_t index = static_cast<uint32_t>(text.ToInt());
    // In a list of 3, the text "2" picks the last entry, while "-1" becomes 4294967295 and fails
    // the bound.
    return index < m_pOverlayArray.GetCount() ? m_pOverlayArray[index].Get() : nullptr;
}

void CArrayIndexFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    if (CFrameOverlay* chosen = GetChosenOverlay(context.m_pSubstitutions))
        chosen->Draw(context);
}

void CArrayIndexFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    // All entries move, not only the chosen one: there are no substitutions here to choose with,
    // and entries left behind would be out of place once the index changed.
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_pOverlayArray) {
        if (overlay)
            overlay->OffsetBy(dx, dy);
    }
}

CFrameOverlay* CArrayIndexFrameOverlay::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    CFrameOverlay* chosen = GetChosenOverlay(substitutions);
    return chosen ? chosen->FindById(id, substitutions, windowOffset) : nullptr;
}

void CArrayIndexFrameOverlay::AddOverlay(CFrameOverlay* overlay)
{
    auto& overlays
        = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("Overlay Array List"));
    const uint32_t count = m_pOverlayArray.GetCount();
    // The overlay belongs to this object from the call on, so it is deleted when the list cannot
    // grow.
    if (!overlays.SetCount(this, count + 1)) {
        delete overlay;
        return;
    }
    m_pOverlayArray[count].Reset(overlay);
}
