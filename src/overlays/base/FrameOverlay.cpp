/*
 * Gives overlays their stored ID and opacity, a default search that matches only the overlay
 * itself, and the steps for drawing one overlay of a list. Those steps change the shared context
 * before the overlay's own Draw runs, so Draw sees the combined opacity.
 */
#include "overlays/base/FrameOverlay.h"

#include "objects/properties/NumericProperties.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"

DEFINE_ABSTRACT_CLASS_INFO(CFrameOverlay, CObject, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlay)
    classInfo.AddProperty(new CJStringProperty("ID", PROPERTY_FIELD(m_ID), 1, ""));
    classInfo.AddProperty(
        new CFloatProperty("Opacity", PROPERTY_FIELD(m_Opacity), 1, 1.0f, nullptr, 0.0f, 1.0f, 0.05f));
END_CLASS_PROPERTIES()

CFrameOverlay::~CFrameOverlay() = default;

CFrameOverlay* CFrameOverlay::FindById(const CJString& id, CTextSubstitutionList*, CPoint*)
{
    return HasId(id) ? this : nullptr;
}

bool CFrameOverlay::HasId(const CJString& id) const
{
    return m_ID.CompareNoCase(id) == 0;
}

void DrawListedOverlay(CFrameOverlay& overlay, CFrameOverlayDrawContext& context)
{
    const float keptOpacity = context.m_Opacity;
    context.m_bAnimating = false;
    // A context at 0.5 and an overlay at 0.5 draw at 0.25.
    if (!(context.m_Opacity >= 1.0f && overlay.m_Opacity >= 1.0f))
        context.m_Opacity *= overlay.m_Opacity;
    overlay.Draw(context);
    // The animating flag is not put back: what Draw left in it reaches the caller.
    context.m_Opacity = keptOpacity;
}

CJString& DescribeWithEntryFileName(
    const CObject& overlay, CJString& out, const char* removeText, const char* entryName)
{
    overlay.GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    if (!entryName)
        return out;
    const char* fileName = entryName;
    for (const char* c = entryName; *c; ++c) {
        // Either separator moves the start, so "a/b\c" gives "c".
        if (*c == '/' || *c == '\\')
            fileName = c + 1;
    }
    out += fileName;
    return out;
}
