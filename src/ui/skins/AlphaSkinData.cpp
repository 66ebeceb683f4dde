/*
 * Describes the alpha theme's options to the property system and turns the stored numbers into
 * usable fonts. The property table ties each saved name to a field, a default and, for borders, a
 * class to create. Fonts are held as indexes into the font list and looked up on every call, with
 * the heading and static text fonts falling back to the general one. A property name that is not
 * in the table reaches ReadCustomProperties, which still accepts the older single spacing.
 */
#include "ui/skins/AlphaSkinData.h"

#include <cstdlib>

#include "foundation/text/String.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "sound/SoundList.h"
#include "ui/fonts/FontList.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/windows/ToolkitState.h"

DEFINE_CLASS_INFO(CAlphaSkinData, CObject, 0)

namespace {

// Shortens the table entries for integers that carry a unit; the last three arguments of the
// property are the same for all of them.
CIntProperty* Metric(const char* name, const char* units, uint32_t offset, uint32_t size, int32_t value)
{
    return new CIntProperty(name, units, offset, size, 1, value, nullptr, 0, 0);
}

// The property accepts CSkinBorder objects, and defaultClass names the kind to start with. A null
// defaultClass is passed for borders that are optional.
CPObjectProperty* Border(const char* name, uint32_t offset, uint32_t size, CClassInfo* defaultClass)
{
    return new CPObjectProperty(name, offset, size, 0, CSkinBorder::SGetClassInfo(), 1, defaultClass);
}

CFont* FontAt(int32_t index)
{
    CFontList& fonts = GetFontList();
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number. Index 0 gives null here, so callers must deal with it first. With 5 fonts in the
    // list, indexes 1 to 4 are looked up and 5 gives null.
    return index > 0 && uint32_t(index) < fonts.GetCount() ? fonts.GetAt(uint32_t(index)) : nullptr;
}

} // namespace

// The defaults given here repeat the member initialisers in the header, so change both together.
BEGIN_CLASS_PROPERTIES(CAlphaSkinData)
    classInfo.AddProperty(new CListProperty("General Font", PROPERTY_FIELD(m_GeneralFont), &GetFontList(), 1, nullptr));
    classInfo.AddProperty(new CColorProperty("Shortcut Key Highlight Color", PROPERTY_FIELD(m_ShortcutColor), 1, 63,
        154, 255, 255));
    classInfo.AddProperty(new CColorProperty("Background Color", PROPERTY_FIELD(m_BackgroundColor), 1, 0, 0, 0, 255));
    classInfo.AddProperty(new CColorProperty("Select Color", PROPERTY_FIELD(m_SelectColor), 1, 101, 91, 85, 255));
    classInfo.AddProperty(new CListProperty("Static Text Control", PROPERTY_FIELD(m_StaticTextFont), &GetFontList(),
        1, nullptr));
    classInfo.AddProperty(new CListProperty("Window/Window Heading Font", PROPERTY_FIELD(m_HeadingFont),
        &GetFontList(), 1, nullptr));
    classInfo.AddProperty(new CIntProperty("Window/Window Heading Offset", PROPERTY_FIELD(m_HeadingOffset), 1, 0,
        nullptr, 0, 0));
    classInfo.AddProperty(Metric("Window/Window Contents Offset When Title Present", "Pixels",
        PROPERTY_FIELD(m_ContentsOffset), -1));
    classInfo.AddProperty(new CPointProperty("Window/Frame Window Icon Offset", PROPERTY_FIELD(m_IconOffset), 1, 0,
        0));
    classInfo.AddProperty(Metric("Window/Vertical Space Between Controls", "Pixels",
        PROPERTY_FIELD(m_VerticalSpacing), 8));
    classInfo.AddProperty(Metric("Window/Horizontal Space Between Controls", "Pixels",
        PROPERTY_FIELD(m_HorizontalSpacing), 8));
    classInfo.AddProperty(Metric("Window/Margin", "Pixels", PROPERTY_FIELD(m_Margin), 8));
    classInfo.AddProperty(Border("Window/Window Border", PROPERTY_FIELD(m_pWindowBorder),
        CAlphaSkinBorder::SGetClassInfo()));
    classInfo.AddProperty(Border("ListBox/ListBox Border", PROPERTY_FIELD(m_pListBoxBorder),
        CClassicSkinBorder::SGetClassInfo()));
    classInfo.AddProperty(Border("Button/Button Border", PROPERTY_FIELD(m_pButtonBorder),
        CClassicSkinBorder::SGetClassInfo()));
    // The pressed and hover borders have no default class: when they are null, the button skin
    // keeps using the ordinary button border.
    classInfo.AddProperty(Border("Button/Pressed Button Border", PROPERTY_FIELD(m_pPressedButtonBorder), nullptr));
    classInfo.AddProperty(Border("Button/Hover Button Border", PROPERTY_FIELD(m_pHoverButtonBorder), nullptr));
    classInfo.AddProperty(Metric("Button/Space Around Text", "Dialog Pixels", PROPERTY_FIELD(m_SpaceAroundText), 2));
    classInfo.AddProperty(new CBoolProperty("Button/Apply Button Text Offset When Pressed",
        PROPERTY_FIELD(m_bTextOffsetWhenPressed), 1, 1, nullptr));
    classInfo.AddProperty(new CListProperty("Button/Enter Hover Sound", PROPERTY_FIELD(m_EnterHoverSound),
        &GetSoundList(), 1, nullptr));
    classInfo.AddProperty(new CListProperty("Button/Exit Hover Sound", PROPERTY_FIELD(m_ExitHoverSound),
        &GetSoundList(), 1, nullptr));
END_CLASS_PROPERTIES()

CFont* CAlphaSkinData::GetGeneralFont() const
{
    // Only index 0 selects the toolkit's default font. An index beyond the list gives null and
    // does not fall back.
    if (m_GeneralFont == 0)
        return GetDefaultFont();
    return FontAt(m_GeneralFont);
}

CFont* CAlphaSkinData::GetStaticTextFont() const
{
    // The fallback depends on the index being 0, not on the lookup failing, so an index outside
    // the list gives null even when a general font is set.
    return m_StaticTextFont != 0 ? FontAt(m_StaticTextFont) : GetGeneralFont();
}

CFont* CAlphaSkinData::GetHeadingFont() const
{
    return m_HeadingFont != 0 ? FontAt(m_HeadingFont) : GetGeneralFont();
}

void CAlphaSkinData::ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream)
{
    if (name.CompareNoCaseChars("Space Between Controls") == 0) {
        // strtol gives 0 for text that does not start with a number, so such a value sets both
        // spacings to 0.
        const int32_t spacing = int32_t(std::strtol(value.GetCString(), nullptr, 10));
        m_HorizontalSpacing = spacing;
        m_VerticalSpacing = spacing;
        return;
    }
    // Names not handled above go on to the base class.
    CObject::ReadCustomProperties(name, value, stream);
}
