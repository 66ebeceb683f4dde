// CSkinBorder: a reflected painter of the background and the frame of a
// rectangle of a window. Alpha themes hold borders in their skin data and
// the window skins call the two drawing operations. Images are indexes into
// the frame library; index 0 means no image.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "objects/properties/ListFilter.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CFrame;
class CFrameInterface;
class CJWindow;
class CJWindowAlphaTheme;

class CSkinBorder : public CObject {
    DECLARE_CLASS_INFO(CSkinBorder)

public:
    // rect is in the window's own coordinates; frame is its drawing frame.
    virtual void DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
        CJWindowAlphaTheme* theme) = 0;
    // specialTopRight: a frame window carrying its close button.
    virtual void DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme* theme,
        bool specialTopRight) = 0;

    // Frame-library index of a power-of-two texture; 0 for none.
    int32_t m_BackgroundTexture = 0;
    CColor m_BackgroundColor { 255, 255, 255, 24 };
};

// Offers only uncompressed frames whose sides are powers of two: the
// texture blit wraps by bit masks.
class CFilterFrameListToOnlyPowerOfTwo : public CListFilter {
public:
    bool AcceptsItem(const CVirtualArray& array, uint32_t index) override;
};

// The frame of a frame-library index; null for 0 or a frame the library
// cannot give.
CFrame* GetSkinImage(int32_t index);

// Theme files may give any number for a metric, offset or overhang; they are
// held to what a window coordinate can be, so that sums of a few of them with
// a rectangle's edges cannot overflow.
constexpr int32_t kLargestSkinMetric = 32767;
inline int32_t HeldSkinMetric(int32_t value)
{
    return value < -kLargestSkinMetric ? -kLargestSkinMetric : (value > kLargestSkinMetric ? kLargestSkinMetric : value);
}

// Widens a window frame's clip to the parent's area (borders may draw
// outside their window, never outside its parent) and restores it.
class CSkinClipScope {
public:
    CSkinClipScope(CJWindow* window, CFrameInterface* frame);
    ~CSkinClipScope();
    CSkinClipScope(const CSkinClipScope&) = delete;
    CSkinClipScope& operator=(const CSkinClipScope&) = delete;

private:
    class COffsetClippedProxyFrame* m_pProxy;
    CRect m_Saved;
};
