/*
 * Runs the object editor's row for a number, converting between the stored value and the text in
 * the spin. On the way out, the property's formula turns the stored value into its display form
 * and NumberText writes it; on the way back, the property itself parses the spin's text. Named
 * values bypass the text: their radios store the value directly and leave the spin empty.
 * CreateControls has to run before the other methods have any effect, as they return early or do
 * nothing while there is no spin.
 */
#include "editors/objecteditor/NumberSpinPropertyEditor.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "editors/objecteditor/UndoCheckpoints.h"
#include "foundation/lists/DynamicList.h"
#include "foundation/lists/TypedDynamicList.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/UintProperty.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Spin.h"
#include "ui/controls/Static.h"

namespace {

constexpr const char* kCheckpointName = "NumberSpinControlCheckpoint";

// The display form as text: integers exactly; floats in the shortest form
// that reads back as the same float ("%.12g" of a float widened to double
// would show noise digits, 0.3 as 0.300000011921, too wide for the field).
template <class T> CJString NumberText(T shown)
{
    // Enough for the longest text made here: the lowest 64-bit integer takes 20 characters and the
    // closing null.
    char text[32];
    if constexpr (std::is_floating_point_v<T>) {
        // Nine significant digits bring any 32-bit float back exactly, so the last round always
        // suffices for a finite value. 0.3 stops at six digits as "0.3"; 1234567 reads back as
        // 1234570 at six and needs seven.
        for (int digits = 6; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, double(shown));
            if (std::strtof(text, nullptr) == float(shown))
                break;
        }
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // Has a branch of its own because the casts to unsigned and int below would cut a 64-bit
        // value short.
        std::snprintf(text, sizeof text, "%" PRId64, shown);
    } else if constexpr (std::is_unsigned_v<T>) {
        // Through "%d" a value of 4,000,000,001 would show as -294,967,295.
        std::snprintf(text, sizeof text, "%u", unsigned(shown));
    } else {
        std::snprintf(text, sizeof text, "%d", int(shown));
    }
    return CJString(text);
}

// The spin's arrows write "%f" text (81.000000), wider than the field.
bool IsSpinStepText(const CJString& text)
{
    CJString stepped;
    stepped.Format("%f", double(text.ToFloat()));
    return text.Compare(stepped) == 0;
}

} // namespace

template <class P>
CNumberSpinPropertyEditor<P>::CNumberSpinPropertyEditor(
    P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
    , m_Units(property->GetUnits())
{
}

template <class P> CNumberSpinPropertyEditor<P>::~CNumberSpinPropertyEditor() = default;

// A missing list counts as 0, so a property with an empty list gets the same simple row as one
// with none.
template <class P> uint32_t CNumberSpinPropertyEditor<P>::GetNamedValueCount() const
{
    const auto* named = m_pTypedProperty->GetNamedValues();
    return named ? named->GetCount() : 0;
}

template <class P> void CNumberSpinPropertyEditor<P>::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    const P& property = *m_pTypedProperty;
    m_pSpin = new CJSpin(pane);
    const float step = float(property.GetSpinStep());
    m_pSpin->SetStep(step == 0.0f ? kDefaultStep : step);
    // The display forms of the range, in order (a formula may turn it round);
    // a property without a range gives the spin none.
    if (property.HasRange()) {
        // The limits are in display form, like the text in the spin. With a formula that changes
        // the sign, a range of 1 to 10 becomes -1 and -10 and is swapped to -10 and -1.
        const auto* formula = property.GetFormula();
        double low = double(formula->Forward(property.GetMinimum()));
        double high = double(formula->Forward(property.GetMaximum()));
        if (low > high)
            std::swap(low, high);
        m_pSpin->SetLimits(float(low), float(high));
    }
    m_pSpin->SetEnabled(enabled);

    const uint32_t namedCount = GetNamedValueCount();
    // The simple row has no radios: m_pPlainRadio stays null and m_NamedRadios empty, which the
    // other methods allow for.
    if (namedCount == 0) {
        pane->AddChild(m_pSpin, kPlaceRightOfPrevious);
        if (!m_Units.IsEmpty()) {
            auto* units = new CJStatic(pane, m_Units);
            units->SetEnabled(enabled);
            pane->AddChild(units, kPlaceRightOfPrevious);
        }
        UpdateFromValue();
        return;
    }

    // Made before the named radios because each of them is given this one to tie it to the group.
    m_pPlainRadio = new CJCheckBox(pane, m_Units, nullptr);
    m_pPlainRadio->SetEnabled(enabled);
    const auto* named = property.GetNamedValues();
    for (uint32_t i = 0; i < namedCount; ++i) {
        CJString name;
        named->GetItemNameString(name, i);
        auto* radio = new CJCheckBox(pane, name, m_pPlainRadio);
        radio->SetEnabled(enabled);
        // The position here equals the index in the property's named values; UpdateFromValue and
        // ChooseNamedValue rely on that.
        m_NamedRadios.push_back(radio);
    }
    // AddChild places each control to the right of the one before, so these calls set the layout,
    // whatever the order of creation. In both orders the spin directly follows the plain radio,
    // whose number it holds.
    if (m_Units.IsEmpty()) {
        pane->AddChild(m_pPlainRadio, kPlaceRightOfPrevious);
        pane->AddChild(m_pSpin, kPlaceRightOfPrevious);
        for (CJCheckBox* radio : m_NamedRadios)
            pane->AddChild(radio, kPlaceRightOfPrevious);
    } else {
        for (CJCheckBox* radio : m_NamedRadios)
            pane->AddChild(radio, kPlaceRightOfPrevious);
        pane->AddChild(m_pPlainRadio, kPlaceRightOfPrevious);
        pane->AddChild(m_pSpin, kPlaceRightOfPrevious);
    }
    // Comes last, since it checks a radio or fills the spin and needs them all to exist.
    UpdateFromValue();
}

template <class P> void CNumberSpinPropertyEditor<P>::UpdateFromValue()
{
    if (!m_pSpin)
        return;
    const ValueType value = m_pTypedProperty->GetValue(GetEditedObject());
    if (const auto* named = m_pTypedProperty->GetNamedValues()) {
        // The lookup uses the stored value, not its display form. The index is also held against
        // the number of radios, so a name without a radio falls through to the plain number.
        const int32_t index = named->FindValue(value);
        if (index >= 0 && uint32_t(index) < m_NamedRadios.size()) {
            m_NamedRadios[uint32_t(index)]->SetChecked(1);
            m_pSpin->ClearTitle();
            return;
        }
    }
    if (m_pPlainRadio)
        m_pPlainRadio->SetChecked(1);
    ShowValue(value);
}

template <class P> void CNumberSpinPropertyEditor<P>::ShowValue(ValueType stored)
{
    // For a one-based display, a stored 4 appears as "5".
    m_pSpin->SetTitle(NumberText(m_pTypedProperty->GetFormula()->Forward(stored)));
}

// Takes the value in stored form and applies no formula. Without a setter it writes straight into
// the object at a byte offset, hence the char pointer, so ValueType must be the field's real type.
template <class P> void CNumberSpinPropertyEditor<P>::StoreValue(ValueType value)
{
    void* object = GetEditedObject();
    if (auto setter = m_pTypedProperty->GetSetter())
        setter(object, value);
    else
        *reinterpret_cast<ValueType*>(static_cast<char*>(object) + m_pTypedProperty->GetFieldOffset()) = value;
}

template <class P> bool CNumberSpinPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    // m_pPlainRadio is null in a row without named values, and a null sender would otherwise match
    // it and reset the value.
    if (!sender || !m_pSpin)
        return false;
    // The spin answers to changes and the radios to activation; other codes from them are left
    // unhandled.
    if (sender == m_pSpin && code == kCommandChanged) {
        ApplySpinText();
        return true;
    }
    if (code != kCommandActivated)
        return false;
    if (sender == m_pPlainRadio) {
        ChoosePlainNumber();
        return true;
    }
    for (uint32_t i = 0; i < m_NamedRadios.size(); ++i) {
        if (sender == m_NamedRadios[i]) {
            ChooseNamedValue(i);
            return true;
        }
    }
    return false;
}

template <class P> void CNumberSpinPropertyEditor<P>::ApplySpinText()
{
    // Opened before the property is touched, so the value, the hook and the notice all fall within
    // one checkpoint.
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    m_pTypedProperty->SetValueFromShownText(GetEditedObject(), m_pSpin->GetTitle());
    // A step of the arrows, or a value the property clamped or its setter
    // changed, shows as stored; text being typed that reads as the value
    // ("3." on the way to "3.5") is left alone.
    const auto stored = m_pTypedProperty->GetShownValue(GetEditedObject());
    const CJString& shown = m_pSpin->GetTitle();
    // With a maximum of 100, a typed "500" is stored as 100, reads differently and is replaced by
    // "100". "81.000000" reads the same as 81, so only the first test catches it and shortens it
    // to "81".
    if (IsSpinStepText(shown) || std::strtod(m_pSpin->GetTitleText(), nullptr) != double(stored))
        m_pSpin->SetTitle(NumberText(stored));
    // Entering a number leaves any named value, so the plain radio takes over the mark.
    if (m_pPlainRadio)
        m_pPlainRadio->SetChecked(1);
    // Runs before the notice, so whatever an override changes is in place when the object hears of
    // it.
    AfterValueSet();
    NotifyValueChanged();
}

// Back to a plain number: the default, or, when the default is itself a
// named value, the minimum. The object hears of it like of any change.
template <class P> void CNumberSpinPropertyEditor<P>::ChoosePlainNumber()
{
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    void* object = GetEditedObject();
    const P& property = *m_pTypedProperty;
    // Done in both cases; if the default turns out to be a named value, the minimum overwrites it
    // below.
    property.SetDefault(object);
    const auto* named = property.GetNamedValues();
    if (named && named->FindValue(property.GetDefault()) >= 0) {
        // The spin's title carries the minimum: ShowValue writes it in display form and the
        // property parses it back. In a one-based display a minimum of 0 shows as "1" and is
        // stored as 0 again.
        ShowValue(property.GetMinimum());
        property.SetValueFromShownText(object, m_pSpin->GetTitle());
    } else {
        ShowValue(property.GetValue(object));
    }
    NotifyValueChanged();
}

// Stores through StoreValue because named values are already in stored form and need no parsing.
// AfterValueSet is not called, as it belongs to changes made in the spin.
template <class P> void CNumberSpinPropertyEditor<P>::ChooseNamedValue(uint32_t index)
{
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    m_pSpin->ClearTitle();
    StoreValue(m_pTypedProperty->GetNamedValues()->GetValueAt(index));
    NotifyValueChanged();
}

template <class P> void CNumberSpinPropertyEditor<P>::SetEnabled(bool enabled)
{
    if (m_pSpin)
        m_pSpin->SetEnabled(enabled);
}

// Both limits are taken in display form, with no formula applied. Before CreateControls the call
// does nothing, and the range is not remembered for later.
template <class P> void CNumberSpinPropertyEditor<P>::SetRange(float minimum, float maximum)
{
    if (!m_pSpin)
        return;
    m_pSpin->SetLimits(minimum, maximum);
    m_pSpin->SetStep(kRangeStep);
}

template <class P> void CNumberSpinPropertyEditor<P>::AfterValueSet() { }

// The members are defined in this source file, so other files can link only against the types
// instantiated here. A further numeric property needs a line here and its extern counterpart in
// the header.
template class CNumberSpinPropertyEditor<CIntProperty>;
template class CNumberSpinPropertyEditor<CUintProperty>;
template class CNumberSpinPropertyEditor<CLongProperty>;
template class CNumberSpinPropertyEditor<CFloatProperty>;
template class CNumberSpinPropertyEditor<CInt64Property>;
