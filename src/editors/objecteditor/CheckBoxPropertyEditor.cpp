/*
 * Shows a bool or a single bit as a check box and writes clicks back to the object. CreateControls
 * and UpdateFromValue read the property into the box; OnCommand goes the other way, through Store,
 * then the change notice, then a second read that decides whether to rebuild. The two property
 * types differ just in how Store writes them.
 */
#include "editors/objecteditor/CheckBoxPropertyEditor.h"

#include <type_traits>

#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "ui/controls/CheckBox.h"

template <class P>
CCheckBoxPropertyEditor<P>::CCheckBoxPropertyEditor(
    P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
{
}

template <class P> void CCheckBoxPropertyEditor<P>::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    m_pCheckBox = new CJCheckBox(pane, "", nullptr);
    m_pCheckBox->SetChecked(m_pTypedProperty->GetValue(GetEditedObject()) ? 1 : 0);
    m_pCheckBox->SetEnabled(enabled);
    pane->AddChild(m_pCheckBox, kPlaceRightOfCentredPrevious);
}

template <class P> void CCheckBoxPropertyEditor<P>::Store(bool checked)
{
    void* object = GetEditedObject();
    // The field offset counts bytes from the start of the object, hence the char pointer.
    char* field = static_cast<char*>(object) + m_pTypedProperty->GetFieldOffset();
    const auto setter = m_pTypedProperty->GetSetter();
    if constexpr (std::is_same_v<P, CBitProperty>) {
        const uint32_t mask = m_pTypedProperty->GetBitMask();
        if (setter) {
            // A bit setter receives the mask itself and not 1: for mask 0x04 it gets 4 when
            // checked and 0 when not.
            setter(object, checked ? mask : 0);
            return;
        }
        uint32_t& word = *reinterpret_cast<uint32_t*>(field);
        // Changes one bit and keeps its neighbours: with mask 0x04, checking turns 0x0A into 0x0E,
        // and unchecking turns it back.
        word = checked ? (word | mask) : (word & ~mask);
    } else {
        if (setter) {
            setter(object, checked);
            return;
        }
        *reinterpret_cast<uint8_t*>(field) = checked ? 1 : 0;
    }
}

template <class P> bool CCheckBoxPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    if (!sender || sender != m_pCheckBox || code != kCommandActivated)
        return false;
    // Kept in a local so that the comparison below uses what the user chose, whatever the setter
    // or the notice does in between.
    const bool checked = m_pCheckBox->GetChecked() != 0;
    Store(checked);
    NotifyValueChanged();
    if (m_pTypedProperty->GetValue(GetEditedObject()) != checked) {
        // The last thing this editor does: the rebuild deletes it.
        RebuildObjectEditor();
    }
    return true;
}

template <class P> void CCheckBoxPropertyEditor<P>::SetEnabled(bool enabled)
{
    // Null until CreateControls has run.
    if (m_pCheckBox)
        m_pCheckBox->SetEnabled(enabled);
    if (CJWindow* label = GetLabel())
        label->SetEnabled(enabled);
}

template <class P> void CCheckBoxPropertyEditor<P>::UpdateFromValue()
{
    if (m_pCheckBox)
        m_pCheckBox->SetChecked(m_pTypedProperty->GetValue(GetEditedObject()) ? 1 : 0);
}

// The template bodies are visible in this source file alone, so a further property type needs its
// own instantiation here and an extern declaration in the header.
template class CCheckBoxPropertyEditor<CBoolProperty>;
template class CCheckBoxPropertyEditor<CBitProperty>;
