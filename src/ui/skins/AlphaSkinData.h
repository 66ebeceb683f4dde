// CAlphaSkinData: the look of an alpha theme: fonts (font-library indexes,
// 0 for the toolkit's default), colours, metrics, hover sounds and the skin
// borders of frame windows and buttons.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"
#include "ui/skins/SkinBorder.h"

class CFont;

class CAlphaSkinData : public CObject {
    DECLARE_CLASS_INFO(CAlphaSkinData)

public:
    CFont* GetGeneralFont() const;
    // Fall back to the general font.
    CFont* GetStaticTextFont() const;
    CFont* GetHeadingFont() const;

    // Files written before the spacings were split give "Space Between
    // Controls": it sets both.
    void ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream) override;

    COwnedObjectPointer<CSkinBorder> m_pWindowBorder;
    int32_t m_HeadingOffset = 0;
    // -1: computed from the window's font.
    int32_t m_ContentsOffset = -1;
    CPoint m_IconOffset;
    int32_t m_VerticalSpacing = 8;
    int32_t m_HorizontalSpacing = 8;
    int32_t m_Margin = 8;
    // Saved with the theme; no window draws with it.
    COwnedObjectPointer<CSkinBorder> m_pListBoxBorder;
    COwnedObjectPointer<CSkinBorder> m_pButtonBorder;
    COwnedObjectPointer<CSkinBorder> m_pPressedButtonBorder;
    COwnedObjectPointer<CSkinBorder> m_pHoverButtonBorder;
    CColor m_ShortcutColor { 63, 154, 255, 255 };
    CColor m_BackgroundColor { 0, 0, 0, 255 };
    CColor m_SelectColor { 101, 91, 85, 255 };
    // Dialog units.
    int32_t m_SpaceAroundText = 2;
    bool m_bTextOffsetWhenPressed = true;
    int32_t m_EnterHoverSound = 0;
    int32_t m_ExitHoverSound = 0;
    int32_t m_GeneralFont = 0;
    int32_t m_StaticTextFont = 0;
    int32_t m_HeadingFont = 0;
};
