/*
 * Passes drawing and searching on to one of two child overlays. Both paths ask GetChosenOverlay
 * anew on each call and store no result, so the pick follows the substitutions passed in. Moving
 * and describing work without the choice: a move goes to both children, and the description shows
 * the raw condition text.
 */
#include "overlays/choices/ConditionalFrameOverlay.h"

#include "objects/properties/PObjectProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/text/TextSubstitution.h"

DEFINE_CLASS_INFO(CConditionalFrameOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CConditionalFrameOverlay)
classInfo.AddProperty(new CPObjectProperty("Overlay To Draw When String Is Empty",
    PROPERTY_FIELD(m_pOverlayWhenEmpty), 0, CFrameOverlay::SGetClassInfo(), 1));
classInfo.AddProperty(new CPObjectProperty("Overlay To Draw When String Is Not Empty",
    PROPERTY_FIELD(m_pOverlayWhenNotEmpty), 0, CFrameOverlay::SGetClassInfo(), 1));
classInfo.AddProperty(
    new CJStringProperty("String To Check", PROPERTY_FIELD(m_StringToCheck), 1, "%s[Something]"));
END_CLASS_PROPERTIES()

CConditionalFrameOverlay::CConditionalFrameOverlay()
    : m_StringToCheck("%s[Something]")
{
}

CConditionalFrameOverlay::~CConditionalFrameOverlay() = default;

CFrameOverlay* CConditionalFrameOverlay::GetChosenOverlay(CTextSubstitutionList* substitutions) const
{
    // Without a substitution list the raw text is tested, so the default "%s[Something]" counts as
    // not empty.
    const CJString condition = substitutions ? substitutions->Apply(m_StringToCheck) : m_StringToCheck;
    // Only the single digit zero counts as empty besides nothing at all:
    // layouts test counters with it.
    const bool isEmpty = condition.IsEmpty() || condition == "0";
    return isEmpty ? m_pOverlayWhenEmpty.Get() : m_pOverlayWhenNotEmpty.Get();
}

void CConditionalFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    // The chosen slot may hold no overlay, in which case nothing is drawn; the other child is not
    // used instead.
    if (CFrameOverlay* chosen = GetChosenOverlay(context.m_pSubstitutions))
        chosen->Draw(context);
}

void CConditionalFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    // Both children move, whichever is showing, so they stay aligned when the condition later
    // flips.
    if (m_pOverlayWhenEmpty)
        m_pOverlayWhenEmpty->OffsetBy(dx, dy);
    if (m_pOverlayWhenNotEmpty)
        m_pOverlayWhenNotEmpty->OffsetBy(dx, dy);
}

CFrameOverlay* CConditionalFrameOverlay::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    CFrameOverlay* chosen = GetChosenOverlay(substitutions);
    return chosen ? chosen->FindById(id, substitutions, windowOffset) : nullptr;
}

CJString& CConditionalFrameOverlay::GetDescription(CJString& out, const char* removeText) const
{
    CFrameOverlay::GetDescription(out, removeText);
    // Appended unsubstituted, since no substitution list is at hand here.
    out += m_StringToCheck;
    return out;
}
