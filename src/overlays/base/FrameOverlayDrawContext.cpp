/*
 * Tells whether a context's transform changes anything, which the drawing scopes ask before adding
 * a proxy, and applies the optional substitution list.
 */
#include "overlays/base/FrameOverlayDrawContext.h"

#include "overlays/text/TextSubstitution.h"

bool CFrameOverlayDrawContext::IsIdentityTransform() const
{
    return m_ScaleX == 1.0f && m_ScaleY == 1.0f && m_OffsetX == 0.0f && m_OffsetY == 0.0f && m_Rotation == 0.0f;
}

CJString CFrameOverlayDrawContext::Substitute(const CJString& text) const
{
    return m_pSubstitutions ? m_pSubstitutions->Apply(text) : text;
}
