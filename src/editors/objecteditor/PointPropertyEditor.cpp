/*
 * Serves the two-spin row for integer and float points from one template. CreateControls makes the
 * spins and fills them through UpdateFromValue, which reads the point straight from its field in
 * the edited object. A change runs the other way, from OnCommand through StoreSpins to the change
 * notice. Before CreateControls has run the spin pointers are null, and refreshing or enabling the
 * row does nothing.
 */
#include "editors/objecteditor/PointPropertyEditor.h"

#include <cstdlib>
#include <type_traits>

#include "editors/objecteditor/UndoCheckpoints.h"
#include "ui/controls/Spin.h"
#include "ui/controls/Static.h"

namespace {

template <class P> constexpr const char* kCheckpointName = "PointPropertyCheckpoint";
template <> constexpr const char* kCheckpointName<CFPointProperty> = "FPointPropertyCheckpoint";

// Integer points show whole numbers; float points their shortest exact
// form, which fits the field ("1.25", not "1.250000").
void ShowCoordinate(CJSpin& spin, int32_t value)
{
    spin.SetTitleFromInt(value);
}

void ShowCoordinate(CJSpin& spin, float value)
{
    CJString text;
    // Adds one significant digit per round until the text reads back as the same float: 0.75 gives
    // "0.8", which differs, then "0.75", which stops the loop. Nine digits are enough to tell any
    // two floats apart; a NaN never compares equal and keeps the ninth round's text.
    for (int digits = 1; digits <= 9; ++digits) {
        text.Format("%.*g", digits, double(value));
        if (std::strtof(text.GetCString(), nullptr) == value)
            break;
    }
    spin.SetTitle(text);
}

} // namespace

template <class P>
CPointRowEditor<P>::CPointRowEditor(
    P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
{
}

template <class P> CPointRowEditor<P>::~CPointRowEditor() = default;

template <class P> void CPointRowEditor<P>::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    pane->AddChild(new CJStatic(pane, "X:"), kPlaceRightOfPrevious);
    m_pXSpin = new CJSpin(pane, "", kSpinSample);
    m_pXSpin->SetEnabled(enabled);
    pane->AddChild(m_pXSpin, kPlaceRightOfPrevious);
    pane->AddChild(new CJStatic(pane, "Y:"), kPlaceRightOfPrevious);
    m_pYSpin = new CJSpin(pane, "", kSpinSample);
    m_pYSpin->SetEnabled(enabled);
    pane->AddChild(m_pYSpin, kPlaceRightOfPrevious);
    // Comes after both spins exist, because UpdateFromValue tests only the X spin before using
    // both.
    UpdateFromValue();
}

template <class P> void CPointRowEditor<P>::UpdateFromValue()
{
    if (!m_pXSpin)
        return;
    using Point = std::remove_cvref_t<decltype(m_pTypedProperty->GetDefaultPoint())>;
    const Point& point = *reinterpret_cast<const Point*>(
        static_cast<const char*>(GetEditedObject()) + m_pTypedProperty->GetFieldOffset());
    ShowCoordinate(*m_pXSpin, point.x);
    ShowCoordinate(*m_pYSpin, point.y);
}

template <class P> void CPointRowEditor<P>::SetEnabled(bool enabled)
{
    if (!m_pXSpin)
        return;
    m_pXSpin->SetEnabled(enabled);
    m_pYSpin->SetEnabled(enabled);
}

template <class P> bool CPointRowEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    // A null sender is refused first: before the controls exist it would equal the null spin
    // pointers.
    if (!sender || code != kCommandChanged || (sender != m_pXSpin && sender != m_pYSpin))
        return false;
    CCheckpointScope checkpoint(kCheckpointName<P>, GetProperty()->GetName());
    StoreSpins();
    NotifyValueChanged();
    return true;
}

template <class P> void CPointRowEditor<P>::StoreSpins()
{
    using Point = std::remove_cvref_t<decltype(m_pTypedProperty->GetDefaultPoint())>;
    // Both coordinates are read whichever spin changed, since the setter takes a whole point: X
    // edited to 320 beside an untouched 300 stores (320, 300).
    Point point;
    if constexpr (std::is_same_v<P, CFPointProperty>) {
        point.x = m_pXSpin->GetTitleAsFloat();
        point.y = m_pYSpin->GetTitleAsFloat();
    } else {
        point.x = m_pXSpin->GetTitleAsInt();
        point.y = m_pYSpin->GetTitleAsInt();
    }
    void* object = GetEditedObject();
    if (auto setter = m_pTypedProperty->GetSetter())
        setter(object, point);
    else
        *reinterpret_cast<Point*>(static_cast<char*>(object) + m_pTypedProperty->GetFieldOffset()) = point;
}

template class CPointRowEditor<CPointProperty>;
template class CPointRowEditor<CFPointProperty>;
