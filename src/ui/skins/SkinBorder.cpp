/*
 * Holds what skin borders share: the background properties, the filter for texture choices, the
 * image lookup and the clip scope. The scope is made before drawing outside a window and restores
 * the frame's clip when it is destroyed.
 */
#include "ui/skins/SkinBorder.h"

#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/ListProperty.h"
#include "ui/windows/JWindow.h"

namespace {

CFilterFrameListToOnlyPowerOfTwo g_PowerOfTwoFilter;

} // namespace

DEFINE_ABSTRACT_CLASS_INFO(CSkinBorder, CObject, 0)

BEGIN_CLASS_PROPERTIES(CSkinBorder)
    CListProperty* texture = new CListProperty("Background Texture", PROPERTY_FIELD(m_BackgroundTexture),
        &GetFrameList(), 1, nullptr);
    texture->SetListFilter(&g_PowerOfTwoFilter);
    classInfo.AddProperty(texture);
    CColorProperty* color = new CColorProperty("Background Color", PROPERTY_FIELD(m_BackgroundColor), 1, 255, 255,
        255, 24);
    color->SetWithAlpha(true);
    classInfo.AddProperty(color);
END_CLASS_PROPERTIES()

bool CFilterFrameListToOnlyPowerOfTwo::AcceptsItem(const CVirtualArray&, uint32_t index)
{
    const CFrame* frame = GetFrameList().GetAt(index);
    if (!frame || frame->IsCompressed())
        return false;
    // A side passes when it equals 1 shifted by its log2: 64 does, 48 cannot.
    return frame->GetWidth() == (1u << frame->GetWidthLog2()) && frame->GetHeight() == (1u << frame->GetHeightLog2());
}

CFrame* GetSkinImage(int32_t index)
{
    if (index <= 0)
        return nullptr;
    CFrameList& frames = GetFrameList();
    // An index past the end of the library gives null, so callers must test the result.
    return uint32_t(index) < frames.GetCount() ? frames.GetAt(uint32_t(index)) : nullptr;
}

CSkinClipScope::CSkinClipScope(CJWindow* window, CFrameInterface* frame)
    : m_pProxy(dynamic_cast<COffsetClippedProxyFrame*>(frame))
{
    if (!m_pProxy)
        return;
    // Saved before the parent test, because the destructor restores it whenever there is a proxy.
    m_pProxy->GetRect(m_Saved);
    const CJWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    CRect area;
    // The parent's visible area in the window's own coordinates: a window at left 30 in an
    // unscrolled parent 200 wide gets -30 to 170.
    area.left = parent->GetScrollX() - window->GetRect().left;
    area.top = parent->GetScrollY() - window->GetRect().top;
    area.right = area.left + parent->GetWidth();
    area.bottom = area.top + parent->GetHeight();
    m_pProxy->SetClipRectangle(area);
}

CSkinClipScope::~CSkinClipScope()
{
    if (m_pProxy)
        m_pProxy->SetClipRectangle(m_Saved);
}
